/*
 * Runs content searches on worker threads. submit batches paths, and flush queues them and starts
 * threads up to the limit. Each thread searches one file at a time and marks its job done. Jobs
 * and the Shared block are held by shared pointers, so the detached threads keep them alive after
 * the ContentReaders object is gone. wait flushes, then polls for one job while watching an abort
 * flag.
 */
#include "editor/findfiles/contentreaders.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

struct ContentReaders::Job
{
    QString path;
    // Atomic so isDone can read it without the mutex; it is set only after result is written.
    std::atomic_bool done = false;
    TContentSearch::Result result = TContentSearch::Result::Unreadable;
};

struct ContentReaders::Shared
{
    explicit Shared(const TContentSearch &s) : search(s) {}
    const TContentSearch search;
    std::mutex mutex;
    std::condition_variable work;
    std::condition_variable finished;
    std::deque<JobPtr> queue;
    bool closing = false;
    int waiting = 0; // the walk waits for a result
    std::atomic_bool cancel = false;
};

ContentReaders::ContentReaders(const TContentSearch &search, int threads)
    : m_shared(std::make_shared<Shared>(search)), m_threads(qMax(1, threads))
{
}

ContentReaders::~ContentReaders()
{
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->closing = true;
        // Queued files are dropped. A thread finishes its current file, finds the queue empty and
        // closing set, and exits.
        m_shared->queue.clear();
    }
    m_shared->cancel = true;
    m_shared->work.notify_all();
}

ContentReaders::JobPtr ContentReaders::submit(const QString &path)
{
    auto job = std::make_shared<Job>();
    job->path = path;
    m_batch.push_back(job);
    // Batches of 64 paths: the 64th submit queues all of them at once.
    if (m_batch.size() >= 64)
        flush();
    return job;
}

void ContentReaders::flush()
{
    if (m_batch.empty())
        return;
    // Handed over together: waking a thread costs more than reading a small file.
    const size_t count = m_batch.size();
    {
        std::lock_guard lock(m_shared->mutex);
        for (JobPtr &job : m_batch)
            m_shared->queue.push_back(std::move(job));
    }
    m_batch.clear();
    if (count > 1)
        m_shared->work.notify_all();
    else
        m_shared->work.notify_one();
    // Threads start with the first files, so that a search by name alone starts none.
    while (m_started < m_threads) {
        ++m_started;
        std::thread([shared = m_shared] {
            for (;;) {
                JobPtr next;
                {
                    std::unique_lock lock(shared->mutex);
                    shared->work.wait(lock, [&] { return shared->closing || !shared->queue.empty(); });
                    // The queue is only empty here when closing: otherwise the wait returns only
                    // once work is queued.
                    if (shared->queue.empty())
                        return;
                    next = std::move(shared->queue.front());
                    shared->queue.pop_front();
                }
                next->result = shared->search.searchFile(next->path, &shared->cancel);
                bool wake;
                {
                    std::lock_guard lock(shared->mutex);
                    next->done = true;
                    // Waking is skipped when no wait is sleeping on finished.
                    wake = shared->waiting > 0;
                }
                if (wake)
                    shared->finished.notify_all();
            }
        }).detach();
    }
}

bool ContentReaders::isDone(const JobPtr &job)
{
    return job->done;
}

bool ContentReaders::wait(const JobPtr &job, const std::atomic_bool &abort)
{
    // The awaited job may still be in the unflushed batch, where no thread would ever take it.
    flush();
    std::unique_lock lock(m_shared->mutex);
    while (!job->done) {
        // The abort flag is a plain flag without a signal: look at it often.
        if (abort)
            return false;
        ++m_shared->waiting;
        m_shared->finished.wait_for(lock, std::chrono::milliseconds(10));
        --m_shared->waiting;
    }
    return true;
}

TContentSearch::Result ContentReaders::result(const JobPtr &job)
{
    return job->result;
}
