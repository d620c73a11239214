#include "engines/findfiles/contentreaders.h"

#include "engines/findfiles/regularfile.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

struct ContentReaders::Job
{
    std::shared_ptr<const FolderHandle> folder;
    FileLayer::NativePath name;
    std::atomic_bool done = false;
    TContentSearch::Result result = TContentSearch::Result::Unreadable;
};

struct ContentReaders::Shared
{
    Shared(const TContentSearch &s, int count) : search(s), threads(count) {}
    const TContentSearch search;
    const int threads;
    std::mutex mutex; // the queue
    std::condition_variable work;
    std::deque<JobPtr> queue;
    bool closing = false;
    std::mutex doneMutex; // the walk waiting for a job
    std::condition_variable finished;
    std::atomic<const Job *> awaited = nullptr;
    std::atomic_bool cancel = false;
};

namespace {

// Batches wait for more files at most this long.
constexpr auto BatchAge = std::chrono::milliseconds(2);

} // namespace

void ContentReaders::readFiles(const std::shared_ptr<Shared> &shared)
{
    std::vector<JobPtr> mine;
    for (;;) {
        {
            std::unique_lock lock(shared->mutex);
            shared->work.wait(lock, [&] { return shared->closing || !shared->queue.empty(); });
            if (shared->queue.empty())
                return;
            // A few files at a time when there are many: the threads meet less often at the queue.
            const size_t take = std::clamp<size_t>(shared->queue.size() / size_t(shared->threads), 1, 8);
            for (size_t i = 0; i < take; ++i) {
                mine.push_back(std::move(shared->queue.front()));
                shared->queue.pop_front();
            }
        }
        for (const JobPtr &job : mine) {
            job->result = shared->search.searchFile(*job->folder, job->name, &shared->cancel);
            job->folder.reset(); // the last job of a folder lets it go
            job->done = true;
            // Seen either here, or by the walk before it waits (both sides are sequentially consistent).
            if (shared->awaited == job.get()) {
                std::lock_guard lock(shared->doneMutex);
                shared->finished.notify_all();
            }
        }
        mine.clear();
    }
}

ContentReaders::ContentReaders(const TContentSearch &search, int threads)
    : m_shared(std::make_shared<Shared>(search, qMax(1, threads))), m_threads(qMax(1, threads))
{
}

ContentReaders::~ContentReaders()
{
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->closing = true;
        m_shared->queue.clear();
    }
    m_shared->cancel = true;
    m_shared->work.notify_all();
}

ContentReaders::JobPtr ContentReaders::submit(const std::shared_ptr<const FolderHandle> &folder,
                                               const FileLayer::NativePath &name)
{
    auto job = std::make_shared<Job>();
    job->folder = folder;
    job->name = name;
    if (m_batch.empty())
        m_batchStart = std::chrono::steady_clock::now();
    m_batch.push_back(job);
    if (m_batch.size() >= 64)
        flush();
    return job;
}

void ContentReaders::flushOld()
{
    if (!m_batch.empty() && std::chrono::steady_clock::now() - m_batchStart >= BatchAge)
        flush();
}

void ContentReaders::flush()
{
    if (m_batch.empty())
        return;
    // Handed over together: waking a thread costs more than reading a small file, and no more
    // threads are woken than there are files.
    const size_t count = m_batch.size();
    {
        std::lock_guard lock(m_shared->mutex);
        for (JobPtr &job : m_batch)
            m_shared->queue.push_back(std::move(job));
    }
    m_batch.clear();
    if (count >= size_t(m_threads))
        m_shared->work.notify_all();
    else
        for (size_t i = 0; i < count; ++i)
            m_shared->work.notify_one();
    // Threads start with the first files, so that a search by name alone starts none.
    for (; m_started < m_threads; ++m_started)
        std::thread(readFiles, m_shared).detach();
}

bool ContentReaders::isDone(const JobPtr &job)
{
    return job->done;
}

bool ContentReaders::wait(const JobPtr &job, const std::atomic_bool &abort)
{
    flush();
    std::unique_lock lock(m_shared->doneMutex);
    m_shared->awaited = job.get();
    while (!job->done) {
        // The abort flag is a plain flag without a signal: look at it often.
        if (abort)
            break;
        m_shared->finished.wait_for(lock, std::chrono::milliseconds(10));
    }
    m_shared->awaited = nullptr;
    return job->done;
}

TContentSearch::Result ContentReaders::result(const JobPtr &job)
{
    return job->result;
}
