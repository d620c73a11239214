#pragma once

#include "engines/findfiles/tcontentsearch.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

// Threads that look for the phrase in the files one search hands them, several files at once.
// They own what they use: a thread held by a read that does not return (a stalled network
// share) holds nobody else, and ends on its own when the read does.
class ContentReaders
{
public:
    ContentReaders(const TContentSearch &search, int threads);
    // Tells the threads to end without waiting for them.
    ~ContentReaders();
    ContentReaders(const ContentReaders &) = delete;
    ContentReaders &operator=(const ContentReaders &) = delete;

    struct Job;
    using JobPtr = std::shared_ptr<Job>;
    // Jobs are handed to the threads in batches: at the latest by flush or wait.
    JobPtr submit(const std::shared_ptr<const FolderHandle> &folder, const FileLayer::NativePath &name);
    void flush();
    // Flushes a batch that has waited long enough for more files.
    void flushOld();
    static bool isDone(const JobPtr &job);
    // Waits until the job is done; false when abort was set first.
    bool wait(const JobPtr &job, const std::atomic_bool &abort);
    static TContentSearch::Result result(const JobPtr &job);

private:
    struct Shared;
    // The loop of one thread.
    static void readFiles(const std::shared_ptr<Shared> &shared);
    std::shared_ptr<Shared> m_shared;
    std::vector<JobPtr> m_batch;
    std::chrono::steady_clock::time_point m_batchStart;
    int m_threads;
    int m_started = 0;
};
