/*
 * Opens a path only when it is a regular file, and reads it at explicit offsets without a shared
 * file position. There is one implementation for Windows handles and one for POSIX descriptors.
 * open closes whatever was open before and records the size; the destructor closes.
 */
#include "editor/findfiles/regularfile.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

RegularFile::~RegularFile()
{
    close();
}

#ifdef Q_OS_WIN

bool RegularFile::open(const QString &path)
{
    close();
    HANDLE h = CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    // Pipes, consoles and other non-disk handles are turned away, as non-regular files are on the
    // other platforms.
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileSizeEx(h, &size)) {
        CloseHandle(h);
        return false;
    }
    m_handle = h;
    m_size = size.QuadPart;
    return true;
}

void RegularFile::close()
{
    if (m_handle)
        CloseHandle(HANDLE(m_handle));
    m_handle = nullptr;
    m_size = 0;
}

qint64 RegularFile::readAt(char *data, qint64 len, qint64 offset) const
{
    qint64 total = 0;
    while (total < len) {
        OVERLAPPED at = {};
        // The 64-bit offset is split into the two 32-bit halves that OVERLAPPED takes.
        at.Offset = DWORD(quint64(offset + total) & 0xFFFFFFFFu);
        at.OffsetHigh = DWORD(quint64(offset + total) >> 32);
        DWORD got = 0;
        // One call reads at most 1 GiB, since its count is a DWORD.
        const DWORD want = DWORD(qMin<qint64>(len - total, 1 << 30));
        // Reading past the end reports ERROR_HANDLE_EOF; the bytes read so far then count as
        // success.
        if (!ReadFile(HANDLE(m_handle), data + total, want, &got, &at))
            return GetLastError() == ERROR_HANDLE_EOF ? total : -1;
        if (got == 0)
            break;
        total += got;
    }
    return total;
}

#else

bool RegularFile::open(const QString &path)
{
    close();
    // Not blocking: opening a named pipe would otherwise wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_size = st.st_size;
    return true;
}

void RegularFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_size = 0;
}

qint64 RegularFile::readAt(char *data, qint64 len, qint64 offset) const
{
    qint64 total = 0;
    while (total < len) {
        const ssize_t got = ::pread(m_fd, data + total, size_t(len - total), off_t(offset + total));
        if (got < 0) {
            // A read cut off by a signal is retried.
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (got == 0)
            break;
        // For a 100-byte file and len 4096, the first pread returns 100 and total reaches the
        // size, so the loop ends.
        total += got;
        // A short read that reaches the size needs no second call to find the end; files that
        // tell no size (those of the kernel's own file systems) are read until it.
        if (total < len && m_size > 0 && offset + total >= m_size)
            break;
    }
    return total;
}

#endif
