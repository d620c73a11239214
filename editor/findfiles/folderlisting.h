#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class QFileInfo;

// One entry of a folder as the listing gives it, before anything else is asked of the file system.
struct FolderEntry
{
    QString name;
    bool isDir = false;    // a folder, or a link to one
    bool isLink = false;
    bool isOther = false;  // neither file nor folder: pipe, device, socket
};

// The entries of a folder (without "." and ".."), names compared without regard to case; empty
// when it cannot be listed. Elsewhere than on Windows only links and file systems that do not
// tell an entry's kind cost a look at the entry itself.
// identity, when given, receives FolderIdentity of the folder (empty when it cannot be listed).
QList<FolderEntry> ListFolder(const QString &folder, QByteArray *identity = nullptr);

#ifndef Q_OS_WIN
// Fills the kind of the entry name of the open folder from the type its listing gave (DT_UNKNOWN
// where the file system keeps none), looking at the entry itself only when that does not tell.
void ReadEntryKind(int folderFd, const char *name, unsigned char type, FolderEntry &entry);
#endif

// What tells a folder apart from every other, whatever path leads to it; empty when unknown.
QByteArray FolderIdentity(const QString &folder);

// What a report tells of a file, as QFileInfo tells it: links followed; times in local time or UTC.
struct FileStatus
{
    qint64 size = 0;
    QDateTime created; // the status change time where the file system keeps no birth time
    QDateTime modified;
    QDateTime accessed;
    bool writable = false; // by its owner
    bool exists = false;   // false for a link whose target is gone
};
FileStatus StatusOf(const QFileInfo &info);

// The status of an entry of a folder, looked up from the folder held open rather than through the
// whole path once more where the platform allows it.
class OpenFolder
{
public:
    explicit OpenFolder(const QString &folder); // with a trailing separator
    ~OpenFolder();
    OpenFolder(const OpenFolder &) = delete;
    OpenFolder &operator=(const OpenFolder &) = delete;

    FileStatus status(const FolderEntry &entry) const;

private:
    static constexpr int NotOpened = -2; // the folder is opened with the first look
    QString m_folder;
    mutable int m_fd = NotOpened;
};
