#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class TIniFile;

// One entry of a recent list: the full path is its identity.
struct TRecentEntry
{
    QString Hint;        // full path
    QString Caption;     // last component of the path
    QString Description; // the path with its separators shown as " » "
    int ImageIndex = 0;  // 0 document, 1 folder
    bool Pinned = false;
};

// The recent documents, the recent folders and the current folder that the backstage view shows.
// Window-free: the backstage panes draw its lists and follow changed(). The two recent lists, with
// their pin flags, are kept in an INI file ("RecentDocuments.ini"); the current folder is not.
class TRecentDocumentsController : public QObject
{
    Q_OBJECT
public:
    enum List { RecentDocuments, RecentPaths, CurrentFolder };
    static constexpr int MaxEntries = 10;

    explicit TRecentDocumentsController(QObject *parent = nullptr);
    // Writes the lists to the INI file given by setIniFileName, if any; a write error goes to the
    // error handler (a warning without one), never out of the destructor.
    ~TRecentDocumentsController() override;

    void setIniFileName(const QString &fileName) { m_iniFileName = fileName; }
    void setErrorHandler(std::function<void(const QString &message)> handler) { m_errorHandler = std::move(handler); }
    QString iniFileName() const { return m_iniFileName; }

    // A document read a file or was saved under a new name.
    virtual void Add(const QString &AFileName);
    // The active document's file: its folder becomes the current folder (none when it has none).
    virtual void SetCurrentFileName(const QString &AFileName);

    // Never throws: a missing or unreadable file gives empty lists.
    void LoadFromIniFile(const QString &AFileName);
    // Throws ETarnelError when the file cannot be written.
    void SaveToIniFile(const QString &AFileName);

    const QList<TRecentEntry> &entries(List list) const { return m_lists[list]; }
    bool hasCurrentFolder() const { return !m_lists[CurrentFolder].isEmpty(); }
    void setPinned(List list, int index, bool pinned);

    // Path helpers (letter case of A to Z only ignored; "\", "/" and a drive's ":" delimit).
    static bool SamePath(const QString &a, const QString &b);
    static QString FolderPart(const QString &path);
    static QString CaptionOf(const QString &path);
    static QString DescriptionOf(const QString &path);

signals:
    void changed(TRecentDocumentsController::List list);

protected:
    virtual void LoadFromIni(const TIniFile &AIniFile);
    virtual void SaveToIni(TIniFile &AIniFile);

private:
    static TRecentEntry makeEntry(List list, const QString &path);
    int FindItem(List list, const QString &path) const;
    int AddItem(List list, const QString &path);
    void LoadGroup(List list, const TIniFile &AIniFile, const QString &section);
    void SaveGroup(List list, TIniFile &AIniFile, const QString &section) const;

    QList<TRecentEntry> m_lists[3];
    QString m_iniFileName;
    std::function<void(const QString &)> m_errorHandler;
};
