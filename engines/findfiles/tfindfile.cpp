#include "engines/findfiles/tfindfile.h"

#include "engines/findfiles/tfilesearchengine.h"

#include <QPointer>
#include <QThread>

#include <exception>
#include <mutex>

struct TFindFile::Shared
{
    std::atomic_bool abort = false;
    std::mutex mutex;
    TFindFile *owner = nullptr; // cleared when the component goes

    // Posts f(component) to the component's thread while the component lives.
    template <typename F>
    void post(F f)
    {
        std::lock_guard lock(mutex);
        if (TFindFile *to = owner)
            QMetaObject::invokeMethod(to, [to, f = std::move(f)] { f(to); }, Qt::QueuedConnection);
    }
};

TFindFile::TFindFile(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<TFileDetails>();
}

TFindFile::~TFindFile()
{
    // Reports still queued are dropped with this object; the thread is told to stop and left to
    // end on its own, so that no file can hold the window that goes.
    if (m_shared) {
        std::lock_guard lock(m_shared->mutex);
        m_shared->owner = nullptr;
        m_shared->abort = true;
    }
}

bool TFindFile::Aborted() const
{
    return m_shared && m_shared->abort;
}

void TFindFile::Execute()
{
    if (m_busy)
        return;
    m_busy = true;
    m_shared = std::make_shared<Shared>();
    m_shared->owner = this;
    emit searchBegin();

    const TFindCriteria criteria = Criteria;
    if (!Threaded) {
        QPointer<TFindFile> self(this);
        const std::shared_ptr<Shared> shared = m_shared;
        QString failure;
        TFileSearchEngine engine(criteria, shared->abort,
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
        threadEnded();
        return;
    }

    // Reports are posted to this object's thread through its event queue, which keeps their
    // order; the end is posted after the last of them once the walk is over.
    m_thread = QThread::create([shared = m_shared, criteria] {
        TFileSearchEngine engine(criteria, shared->abort,
                                 {[&shared](const QString &f) {
                                      shared->post([f](TFindFile *to) { emit to->folderChanged(f); });
                                  },
                                  [&shared](const TFileDetails &d) {
                                      shared->post([d](TFindFile *to) { emit to->fileMatched(d); });
                                  }});
        try {
            engine.run();
        } catch (const std::exception &e) {
            const QString message = QString::fromLocal8Bit(e.what());
            shared->post([message](TFindFile *to) { emit to->searchFailed(message); });
        }
        shared->post([](TFindFile *to) { to->threadEnded(); });
    });
    connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    m_thread->start(QThread::NormalPriority);
}

void TFindFile::Abort()
{
    if (m_busy && m_shared)
        m_shared->abort = true;
}

void TFindFile::threadEnded()
{
    if (m_thread) {
        // Posted as the thread's last act: it is about to end and frees itself then.
        m_thread->wait();
        m_thread = nullptr;
    }
    m_busy = false;
    emit searchFinished();
}
