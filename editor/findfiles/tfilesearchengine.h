#pragma once

#include "editor/findfiles/tcontentsearch.h"
#include "editor/findfiles/tfiledetails.h"
#include "editor/findfiles/tfindcriteria.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class QFileInfo;

// The walk of one file search, free of windows and threads: it goes through the locations and
// their subfolders, tests every entry against the criteria and calls back for every folder it
// enters and every match, in that order. The abort flag is read before every folder and file.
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
    void searchFolder(const QString &folder, int depth, const Location &location);
    bool matches(const QFileInfo &info, quint32 attributes, TFileDetails &details) const;
    bool enterSubfolder(quint32 attributes) const;

    TFindCriteria m_criteria;
    const std::atomic_bool &m_abort;
    Callbacks m_callbacks;
    QStringList m_masks;
    TContentSearch m_content;
    QSet<QString> m_visited;
};
