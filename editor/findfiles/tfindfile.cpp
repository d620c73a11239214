/*
 * Runs a TFileSearchEngine on a copy of Criteria and turns its callbacks into signals, either
 * inside Execute or on a QThread when Threaded is set. In threaded mode, every report, any failure
 * message and finally threadEnded are posted to this object as queued calls, so they arrive on its
 * thread in order. threadEnded joins and deletes the thread, clears m_busy and emits
 * searchFinished. The engine reads m_abort by reference, and only Abort sets it.
 */
#include "editor/findfiles/tfindfile.h"

#include "editor/findfiles/tfilesearchengine.h"

#include <QPointer>
#include <QThread>

#include <exception>

TFindFile::TFindFile(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<TFileDetails>();
}

// The engine holds a reference to m_abort and its callbacks capture this, so the thread is stopped
// and joined before the members go.
TFindFile::~TFindFile()
{
    // Reports still queued are dropped with this object; the thread must not outlive it.
    Abort();
    waitForThread();
    delete m_thread;
}

void TFindFile::Execute()
{
    if (m_busy)
        return;
    m_busy = true;
    m_abort = false;
    emit searchBegin();

    // The search works on its own copy, so changing Criteria during a run does not affect it.
    const TFindCriteria criteria = Criteria;
    // A slot run during the inline search may destroy this object; self turns null then, and
    // nothing below touches the members.
    QPointer<TFindFile> self(this);
    if (!Threaded) {
        QString failure;
        TFileSearchEngine engine(criteria, m_abort,
                                 {[this](const QString &f) { emit folderChanged(f); },
                                  [this](const TFileDetails &d) { emit fileMatched(d); }});
        try {
            engine.run();
        } catch (const std::exception &e) {
            failure = QString::fromLocal8Bit(e.what());
        }
        if (!self)
            return;
        if (!failure.isEmpty())
            emit searchFailed(failure);
        // The inline search ends through the same threadEnded as the threaded one, so
        // searchFinished follows searchFailed in both.
        threadEnded();
        return;
    }

    // Reports are posted to this object's thread through its event queue, which keeps their
    // order; the end is posted after the last of them once the thread has finished.
    m_thread = QThread::create([this, criteria] {
        TFileSearchEngine engine(criteria, m_abort,
                                 {[this](const QString &f) {
                                      QMetaObject::invokeMethod(this, [this, f] { emit folderChanged(f); },
                                                                Qt::QueuedConnection);
                                  },
                                  [this](const TFileDetails &d) {
                                      QMetaObject::invokeMethod(this, [this, d] { emit fileMatched(d); },
                                                                Qt::QueuedConnection);
                                  }});
        try {
            engine.run();
        } catch (const std::exception &e) {
            const QString message = QString::fromLocal8Bit(e.what());
            QMetaObject::invokeMethod(this, [this, message] { emit searchFailed(message); }, Qt::QueuedConnection);
        }
        // Posted after run() returns and after any failure message, so searchFinished is the last
        // thing delivered.
        QMetaObject::invokeMethod(this, &TFindFile::threadEnded, Qt::QueuedConnection);
    });
    m_thread->start(QThread::NormalPriority);
}

void TFindFile::Abort()
{
    if (m_busy)
        m_abort = true;
}

void TFindFile::waitForThread()
{
    if (m_thread)
        m_thread->wait();
}

void TFindFile::threadEnded()
{
    if (m_thread) {
        // The thread has posted this call as its last act; waiting makes sure it has returned
        // before it is deleted.
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    m_busy = false;
    emit searchFinished();
}
