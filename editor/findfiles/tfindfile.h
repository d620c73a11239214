#pragma once

#include "editor/findfiles/tfiledetails.h"
#include "editor/findfiles/tfindcriteria.h"

#include <QObject>

#include <atomic>
#include <memory>

class QThread;

// The file-search component of find in files. Execute copies the criteria and walks the folders,
// on a thread of its own when Threaded is set. searchBegin is raised inside Execute; every folder
// and match report reaches the component's thread in the order the walk raised them, and
// searchFinished follows all of them once the thread has ended. Destroying the component during a
// search stops it and waits for its thread.
class TFindFile : public QObject
{
    Q_OBJECT
public:
    explicit TFindFile(QObject *parent = nullptr);
    ~TFindFile() override;

    TFindCriteria Criteria;
    bool Threaded = true;

    bool Busy() const { return m_busy; }
    bool Aborted() const { return m_abort; }

    // Starts a search; does nothing while one runs.
    void Execute();
    // Tells a running search to stop before its next file or folder; does nothing otherwise.
    void Abort();
    // Blocks until the search thread has ended (no reports are delivered meanwhile).
    void waitForThread();

signals:
    void searchBegin();
    void folderChanged(const QString &folder);
    void fileMatched(const TFileDetails &details);
    void searchFinished();
    // An exception ended the search; searchFinished still follows.
    void searchFailed(const QString &message);

private:
    void threadEnded();

    std::atomic_bool m_abort = false;
    bool m_busy = false;
    QThread *m_thread = nullptr;
};
