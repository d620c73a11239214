/*
 * Hands encoded pieces to a writing thread: the caller takes a buffer with take(), fills it and
 * queues it with put(), and run() writes the queued pieces in order through m_write, then returns
 * their buffers to m_free. m_inUse counts buffers taken and not yet written back, so take() blocks
 * while three are out. After a failed write later pieces are skipped and put() returns false;
 * finish() waits until the queue is drained.
 */
#include "engines/documents/piecewriter.h"

namespace {

// Two pieces in the queue and one being written keep the disk busy; more only costs memory.
constexpr int kBuffers = 3;

} // namespace

PieceWriter::PieceWriter(Write write)
    : m_write(std::move(write))
    , m_thread([this] { run(); })
{
}

PieceWriter::~PieceWriter()
{
    finish();
}

QByteArray PieceWriter::take()
{
    std::unique_lock lock(m_mutex);
    // Waking on m_failed too keeps the caller from waiting forever once the writer has given up.
    m_changed.wait(lock, [this] { return m_inUse < kBuffers || m_failed; });
    ++m_inUse;
    // Until written buffers come back, a take() gets a new, empty array.
    if (m_free.empty())
        return QByteArray();
    QByteArray buffer = std::move(m_free.back());
    m_free.pop_back();
    buffer.resize(0);
    return buffer;
}

bool PieceWriter::put(QByteArray piece)
{
    std::lock_guard lock(m_mutex);
    if (m_failed) {
        --m_inUse;
        return false;
    }
    m_queue.push_back(std::move(piece));
    m_changed.notify_all();
    return true;
}

bool PieceWriter::finish()
{
    {
        std::lock_guard lock(m_mutex);
        m_closing = true;
        m_changed.notify_all();
    }
    if (m_thread.joinable())
        m_thread.join();
    return !m_failed;
}

void PieceWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_queue.empty() || m_closing; });
        // Closing ends the loop only with the queue empty, so every piece put before finish() is
        // dealt with.
        if (m_queue.empty())
            return;
        QByteArray piece = std::move(m_queue.front());
        m_queue.pop_front();
        const bool skip = m_failed;
        // The write runs without the lock so that take() and put() can go on meanwhile.
        lock.unlock();
        const bool written = skip || m_write(piece);
        lock.lock();
        m_failed = m_failed || !written;
        m_free.push_back(std::move(piece));
        --m_inUse;
        m_changed.notify_all();
    }
}
