#pragma once

#include "engines/findfiles/contentreaders.h"
#include "engines/findfiles/tcontentsearch.h"
#include "engines/findfiles/tfiledetails.h"
#include "engines/findfiles/tfindcriteria.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <deque>
#include <functional>

struct FileStatus;
struct FolderEntry;
class FolderListing;
class OpenFolder;

// The walk of one file search, free of windows: it goes through the locations and their
// subfolders, tests every entry against the criteria and calls back, on the calling thread, for
// every folder it enters and every match, in that order. Contents are read by threads of its own
// while the walk goes on; the walk waits for no single file beyond an abort. The abort flag is read
// before every folder and file.
// Each location is a walk of its own, which searches a folder once however many paths lead to it:
// linked folders are followed after every folder reached without a link, so that a folder is found
// under its own path where it has one, and a folder reached again is passed over. The kernel's
// made-up file systems (proc, sysfs...) are entered only from a location on them, and a walk from
// such a location stays on its file system.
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
        FileLayer::NativePath path; // set when the details are still to be read from the file
        quint32 attributes = 0;
    };

    // A folder to search: its path as shown and as the file system takes it, both with a trailing
    // separator, its depth in the walk, and whether its path holds a name that is not valid text.
    struct Folder
    {
        QString path;
        FileLayer::NativePath native;
        int depth = 1;
        bool lossy = false;
    };

    void searchFolder(const Folder &folder, const Location &location);
    // Whether the walk enters the listed folder; pseudo tells whether it lies on one of the
    // kernel's made-up file systems.
    bool mayEnter(const FolderListing &listing, bool isLocation, bool &pseudo);
    enum class Verdict { No, Yes, ByContent };
    Verdict matches(const OpenFolder &folder, const FolderEntry &entry, quint32 attributes, TFileDetails &details) const;
    quint32 attributesOf(const Folder &folder, const OpenFolder &open, const FolderEntry &entry) const;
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
    QSet<QByteArray> m_searched;    // the folders of this walk, by identity
    std::deque<Folder> m_linked;    // linked folders, followed once the others are done
    quint64 m_locationDevice = 0;
    bool m_locationPseudo = false;
    QHash<quint64, bool> m_pseudoDevices; // other devices met, whether they are made up
    std::unique_ptr<ContentReaders> m_readers;
    std::deque<Pending> m_pending;
    bool m_stopped = false;
};
