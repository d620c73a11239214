/*
 * Opens regular files for reading and reads them at given offsets, with no shared file position:
 * `ReadFile` with an `OVERLAPPED` offset on Windows, `pread` elsewhere. `FolderHandle` may keep a
 * folder open, and `RegularFile::open` passes both that handle and the folder's path to
 * `FileLayer`. `open` refuses anything that is not a regular file. It marks files of size 0, or on
 * a pseudo file system, as bounded, so `readAt` caps them at `FileLayer`'s limit. `close` clears
 * the size and the bound, and the destructor calls it.
 */
#include "engines/findfiles/regularfile.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <unistd.h>
#endif

RegularFile::~RegularFile()
{
    close();
}

FolderHandle::FolderHandle(const QString &folder, const FileLayer::NativePath &native, bool hold,
                           bool onPseudoFileSystem)
    : m_path(folder), m_native(native), m_pseudo(onPseudoFileSystem)
{
    // A failed open is not an error: the handle goes back to `kNoHandle`, so the destructor closes
    // nothing.
    if (hold && FileLayer::openFolder(native, m_handle) != 0)
        m_handle = FileLayer::kNoHandle;
}

FolderHandle::~FolderHandle()
{
    if (m_handle != FileLayer::kNoHandle)
        FileLayer::close(m_handle);
}

bool RegularFile::open(const FolderHandle &folder, const FileLayer::NativePath &name)
{
    // Closing first lets one object be reopened: the old handle is released, and the size and
    // bound are cleared before the new ones are set.
    close();
    FileLayer::Kind kind = FileLayer::Kind::Other;
    if (FileLayer::openForReadingIn(folder.handle(), folder.nativePath(), name, false, m_handle, kind, m_size) != 0)
        return false;
    if (kind != FileLayer::Kind::Regular) {
        // The file opened but is a pipe, device or the like: its handle is released before
        // refusing it.
        close();
        return false;
    }
    // A reported size of 0 or a pseudo file system means the size cannot be trusted, so reads are
    // capped; a file that reports 100 bytes on an ordinary disk is not capped.
    m_bounded = m_size == 0 || folder.onPseudoFileSystem();
    return true;
}

qint64 RegularFile::readAt(char *data, qint64 len, qint64 offset) const
{
    if (!m_bounded)
        return readRaw(data, len, offset);
    // One byte past the bound tells a file that goes on beyond it.
    constexpr qint64 limit = FileLayer::kPseudoFileReadLimit;
    // With limit L, offset L-10 and len 100, only 11 bytes are asked. Getting 11 means offset+got
    // is L+1, past the bound, so the result is -1; getting 10 returns 10.
    if (offset > limit)
        return -1;
    const qint64 got = readRaw(data, qMin(len, limit + 1 - offset), offset);
    return got >= 0 && offset + got > limit ? -1 : got;
}

void RegularFile::close()
{
    if (m_handle != FileLayer::kNoHandle)
        FileLayer::close(m_handle);
    m_size = 0;
    m_bounded = false;
}

#ifdef Q_OS_WIN

qint64 RegularFile::readRaw(char *data, qint64 len, qint64 offset) const
{
    qint64 total = 0;
    while (total < len) {
        OVERLAPPED at = {};
        at.Offset = DWORD(quint64(offset + total) & 0xFFFFFFFFu);
        at.OffsetHigh = DWORD(quint64(offset + total) >> 32);
        DWORD got = 0;
        // `ReadFile` takes a `DWORD` count, so each call asks at most 1 GiB and the loop gathers
        // the rest.
        const DWORD want = DWORD(qMin<qint64>(len - total, 1 << 30));
        if (!ReadFile(m_handle, data + total, want, &got, &at))
            return GetLastError() == ERROR_HANDLE_EOF ? total : -1;
        if (got == 0)
            break;
        total += got;
    }
    return total;
}

#else

qint64 RegularFile::readRaw(char *data, qint64 len, qint64 offset) const
{
    qint64 total = 0;
    while (total < len) {
        const ssize_t got = ::pread(m_handle, data + total, size_t(len - total), off_t(offset + total));
        if (got < 0) {
            // A call cut short by a signal is simply retried at the same position.
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (got == 0)
            break;
        total += got;
        // A short read that reaches the size needs no second call to find the end; files that
        // tell no size (those of the kernel's own file systems) are read until it.
        if (total < len && m_size > 0 && offset + total >= m_size)
            break;
    }
    return total;
}

#endif
