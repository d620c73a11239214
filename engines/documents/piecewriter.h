#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Hands pieces of a file to a thread that writes them in order, so that the next piece is prepared
// while the last one goes to the disk. The pieces' buffers come back for reuse: a large save then
// touches a few megabytes of fresh memory instead of its whole size.
class PieceWriter
{
public:
    using Write = std::function<bool(QByteArrayView)>;
    explicit PieceWriter(Write write);
    ~PieceWriter();

    // A buffer to fill; empty content, capacity kept from earlier pieces.
    QByteArray take();
    // Queues the piece for writing; false once a write failed (nothing later is written).
    bool put(QByteArray piece);
    // Waits until every queued piece is written; false if a write failed.
    bool finish();

private:
    void run();

    Write m_write;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_queue;
    std::vector<QByteArray> m_free;
    int m_inUse = 0;
    bool m_failed = false;
    bool m_closing = false;
    std::thread m_thread;
};
