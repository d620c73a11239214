#pragma once

#include "editor/findfiles/contentreaders.h"
#include "editor/findfiles/tcontentsearch.h"
#include "editor/findfiles/tfiledetails.h"
#include "editor/findfiles/tfindcriteria.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <deque>
#include <functional>

struct FileStatus;
struct FolderEntry;
class OpenFolder;

// The walk of one file search, free of windows: it goes through the locations and their
// subfolders, tests every entry against the criteria and calls back, on the calling thread, for
// every folder it enters and every match, in that order. Contents are read by threads of its own
// while the walk goes on; the walk waits for no single file beyond an abort. The abort flag is read
// before every folder and file.
class TFileSearchEngine
{
public:
    struct Callbacks
    {
        std::function<void(const QString &folder)> folderChanged;
        std::function<void(const TFileDetails &match)> fileMatched;
    };

    TFileSearchEngine(const TFindCriteria &criteria, const std::atomic_bool &abort, Callbacks callbacks);
    void run();

    // One location entry with its depth prefix read: "<dir" this folder only, ">dir" with its
    // subfolders, "m>dir" down to depth m, "n-m>dir" down to depth m with files from depth n on.
    struct Location
    {
        QString folder;      // full path with a trailing separator
        int minDepth = 1;    // files are reported from this depth on
        int maxDepth = 1;    // 0: no limit
    };
    static QList<Location> parseLocations(const QString &text, bool subfolders);
    static QStringList parseMasks(const QString &text);
    // Whether the file passes the filter lines (exclusion, or inclusion with ">").
    static bool passesFilters(const QStringList &filters, const QString &fullPath);
    static bool passesTime(const TTimeLimit &limit, const QDateTime &stamp, bool before);
    bool passesAttributes(quint32 attributes) const;

private:
    // A report waiting for the ones before it, or for the contents of its file.
    struct Pending
    {
        QString folder;        // a folder report when details.Name is empty
        TFileDetails details;
        ContentReaders::JobPtr job;
        QString path;          // set when the details are still to be read from the file
        quint32 attributes = 0;
    };

    void searchFolder(const QString &folder, int depth, const Location &location);
    enum class Verdict { No, Yes, ByContent };
    Verdict matches(const OpenFolder &folder, const FolderEntry &entry, quint32 attributes, TFileDetails &details) const;
    quint32 attributesOf(const QString &folder, const FolderEntry &entry) const;
    bool enterSubfolder(quint32 attributes) const;
    bool passesSizeAndTimes(const FileStatus &info, bool isDir) const;
    void fillDetails(const FileStatus &info, quint32 attributes, TFileDetails &details) const;
    void report(Pending &pending);
    void queue(Pending &&pending);
    // Hands on the reports at the head whose contents are known, and waits for more until no
    // more than keep are left.
    bool deliver(size_t keep);

    TFindCriteria m_criteria;
    const std::atomic_bool &m_abort;
    Callbacks m_callbacks;
    QStringList m_masks;
    TContentSearch m_content;
    bool m_statForAttributes = true;
    bool m_needStamps = false;
    QList<QByteArray> m_ancestors; // the folders of the walk from its location down to here
    std::unique_ptr<ContentReaders> m_readers;
    std::deque<Pending> m_pending;
    bool m_stopped = false;
};
