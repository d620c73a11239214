#pragma once

#include "engines/findfiles/tfiledetails.h"
#include "engines/findfiles/tfindcriteria.h"

#include <QObject>

#include <atomic>
#include <memory>

class QThread;

// The file-search component of find in files. Execute copies the criteria and walks the folders,
// on a thread of its own when Threaded is set. searchBegin is raised inside Execute; every folder
// and match report reaches the component's thread in the order the walk raised them, and
// searchFinished follows all of them once the thread has ended. Destroying the component during a
// search stops it without waiting: the thread, which may be held by a file that does not answer,
// then reports to nobody and frees itself when it ends.
class TFindFile : public QObject
{
    Q_OBJECT
public:
    explicit TFindFile(QObject *parent = nullptr);
    ~TFindFile() override;

    TFindCriteria Criteria;
    bool Threaded = true;

    bool Busy() const { return m_busy; }
    bool Aborted() const;

    // Starts a search; does nothing while one runs.
    void Execute();
    // Tells a running search to stop before its next file or folder; does nothing otherwise.
    void Abort();

signals:
    void searchBegin();
    void folderChanged(const QString &folder);
    void fileMatched(const TFileDetails &details);
    void searchFinished();
    // An exception ended the search; searchFinished still follows.
    void searchFailed(const QString &message);

private:
    void threadEnded();

    // What the search thread shares with the component; it outlives the component when needed.
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    bool m_busy = false;
    QThread *m_thread = nullptr;
};
