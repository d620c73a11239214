/*
 * Windows implementation of the FileLayer calls that FileSaver builds on: inspecting the target,
 * opening it for reading or for rewriting in place, creating a uniquely named temporary file,
 * positional reads and writes, truncation, flushing, and the final replace or move. Every int
 * result is a Win32 error code taken from GetLastError, with 0 for success. Handles are raw
 * HANDLEs, and functions that give one up reset the caller's variable to kNoHandle. Reads and
 * writes pass their offset in an OVERLAPPED rather than seeking first. Several calls (openFolder,
 * copyAttributes, link, reserve, syncFolder, startWriteback) do nothing here and report success.
 */
#include "styles/filelayer.h"

#ifdef Q_OS_WIN

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace FileLayer {

// The value each function here stores when it gives a handle up; FileSaver compares against it
// before closing.
const Handle kNoHandle = INVALID_HANDLE_VALUE;

namespace {

// Turns "/" into "\" and yields the wide string the W functions take; for example, "C:/a/b.txt"
// becomes L"C:\a\b.txt".
std::wstring native(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// Splits a 64-bit offset into the two 32-bit halves OVERLAPPED holds; for example, 0x100000010
// gives Offset 0x10 and OffsetHigh 1. The read or write then goes to that position without a
// separate seek.
OVERLAPPED overlappedAt(qint64 offset)
{
    OVERLAPPED o = {};
    o.Offset = DWORD(offset & 0xFFFFFFFF);
    o.OffsetHigh = DWORD(quint64(offset) >> 32);
    return o;
}

// Calls transfer(bytes done so far, bytes to ask for, bytes moved) until size bytes are done;
// noProgress is the error of a call that moves nothing.
template<typename Transfer>
int repeat(qint64 size, qint64 &done, int noProgress, Transfer &&transfer)
{
    // Bytes moved by calls that succeeded stay counted in done even when a later call fails, so a
    // caller can tell how far it got.
    done = 0;
    while (done < size) {
        DWORD n = 0;
        // A piece is capped at 1 << 30 bytes so that it fits a DWORD; a 3 GiB transfer takes three
        // calls.
        if (!transfer(done, DWORD(qMin<qint64>(size - done, 1 << 30)), n))
            return int(GetLastError());
        // A call that succeeds but moves nothing would otherwise loop forever; it is reported as
        // noProgress instead.
        if (n == 0)
            return noProgress;
        done += n;
    }
    return 0;
}

} // namespace

// Paths need no conversion on Windows, so the QString is returned unchanged in both directions.
NativePath nativePath(const QString &path)
{
    return path;
}

QString fromNativePath(const NativePath &path)
{
    return path;
}

// Always true here, since Windows names and QString are both UTF-16.
bool survivesAsText(const NativePath &)
{
    return true;
}

bool isPseudoFileSystemType(quint64)
{
    return false;
}

bool onPseudoFileSystem(Handle)
{
    return false;
}

int diskFullError()
{
    return ERROR_DISK_FULL;
}

int folderError()
{
    return ERROR_ACCESS_DENIED;
}

// A missing file and a missing folder on the way to it both count as "not found".
bool isNotFound(int error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool isExisting(int error)
{
    // CREATE_NEW reports a taken name as ERROR_FILE_EXISTS, and a move without replacement may
    // report ERROR_ALREADY_EXISTS; both mean the name is in use.
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

int openForReading(const QString &fileName, bool exclusive, Handle &handle, Kind &kind, qint64 &size)
{
    // Reset first so that every failure leaves the caller with kNoHandle.
    handle = kNoHandle;
    // Backup semantics open a folder as well, so that it is told apart rather than denied.
    const HANDLE h = CreateFileW(native(fileName).c_str(), GENERIC_READ,
                                 exclusive ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return int(GetLastError());
    // Anything but a disk file, such as a pipe or a device, stays Kind::Other with size 0.
    kind = Kind::Other;
    size = 0;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(h) == FILE_TYPE_DISK) {
        if (!GetFileInformationByHandle(h, &info)) {
            const int error = int(GetLastError());
            // Closed here because the caller receives no handle on failure.
            CloseHandle(h);
            return error;
        }
        kind = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? Kind::Folder : Kind::Regular;
        // The two 32-bit halves are joined into one size; for example, high 1 and low 5 give
        // 4294967301.
        size = qint64((quint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    }
    handle = h;
    return 0;
}

// No folder handles are kept on Windows. openForReadingIn ignores the handle and joins folder and
// name as plain strings, so folder has to end in a separator.
int openFolder(const NativePath &, Handle &handle)
{
    handle = kNoHandle;
    return 0;
}

int openForReadingIn(Handle, const NativePath &folder, const NativePath &name, bool exclusive, Handle &handle,
                     Kind &kind, qint64 &size)
{
    return openForReading(folder + name, exclusive, handle, kind, size);
}

// Ownership leaves the caller's variable at once. After that, h is either owned by file, whose
// AutoCloseHandle closes the descriptor and with it the HANDLE, or it is closed on the failure
// path. Once _open_osfhandle succeeds, only _close may release it.
bool adopt(Handle &handle, QFile &file)
{
    const HANDLE h = handle;
    handle = kNoHandle;
    const int fd = _open_osfhandle(intptr_t(h), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(h);
        return false;
    }
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    _close(fd);
    return false;
}

int inspect(const QString &fileName, Target &target)
{
    // A symbolic link that resolves is followed to its canonical path; a dangling one keeps the
    // name as given.
    target = Target();
    const QFileInfo info(fileName);
    target.path = info.isSymLink() && !info.canonicalFilePath().isEmpty() ? info.canonicalFilePath() : fileName;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(native(target.path).c_str(), GetFileExInfoStandard, &data)) {
        const DWORD error = GetLastError();
        // A missing file is not an error: exists stays false and the save creates the file.
        return error == ERROR_FILE_NOT_FOUND ? 0 : int(error);
    }
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return ERROR_DIRECTORY;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
        return ERROR_ACCESS_DENIED;
    target.exists = true;
    target.size = (qint64(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    // Opened with no access rights, only to read the link count. A file with more than one hard
    // link is marked inPlace, because replacing it by rename would leave its other names on the
    // old contents. If this open fails, inPlace stays false.
    const HANDLE h = CreateFileW(native(target.path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        BY_HANDLE_FILE_INFORMATION byHandle;
        if (GetFileInformationByHandle(h, &byHandle))
            target.inPlace = byHandle.nNumberOfLinks > 1;
        CloseHandle(h);
    }
    return 0;
}

int createTemp(const Target &target, Handle &handle, QString &tempName)
{
    // Only a name collision leads to another try; any other error returns at once, and 100
    // collisions in a row give up with ERROR_FILE_EXISTS.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = randomName(target);
        // Shared for deletion only, so that linkAs() can name it while it is open.
        const HANDLE h = CreateFileW(native(name).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                                     CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            handle = h;
            tempName = name;
            return 0;
        }
        if (GetLastError() != ERROR_FILE_EXISTS)
            return int(GetLastError());
    }
    return ERROR_FILE_EXISTS;
}

// ReplaceFileW carries the target's security descriptor and attributes over to the new file.
int copyAttributes(const Target &, Handle)
{
    return 0;
}

// The temporary file already has a name on Windows, so there is nothing to link and tempName is
// left as it is.
int link(const Target &, Handle, QString &)
{
    return 0;
}

int linkAs(Handle, QString &tempName, const QString &name)
{
    // Without MOVEFILE_REPLACE_EXISTING an existing name is an error.
    if (!MoveFileExW(native(tempName).c_str(), native(name).c_str(), MOVEFILE_WRITE_THROUGH))
        return int(GetLastError());
    // Cleared so that a later remove() does not delete the file under its new name.
    tempName.clear();
    return 0;
}

// A symbolic link or junction bearing a backup's name is not counted, because reparse points are
// excluded along with folders.
bool isOwnRegularFile(const QString &path)
{
    const DWORD attributes = GetFileAttributesW(native(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES
           && !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
}

int rename(const QString &tempName, const Target &target)
{
    // ReplaceFileW is used when the target exists. Its ERROR_UNABLE_TO_REMOVE_REPLACED falls
    // through to a plain move that replaces; any other error is returned. A new target goes
    // straight to the move.
    if (target.exists
        && ReplaceFileW(native(target.path).c_str(), native(tempName).c_str(), nullptr,
                        REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
        return 0;
    if (target.exists && GetLastError() != ERROR_UNABLE_TO_REMOVE_REPLACED)
        return int(GetLastError());
    if (MoveFileExW(native(tempName).c_str(), native(target.path).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    return int(GetLastError());
}

void remove(const QString &tempName)
{
    // An empty name means there is nothing to delete, and a failed delete is ignored.
    if (!tempName.isEmpty())
        DeleteFileW(native(tempName).c_str());
}

void syncFolder(const Target &)
{
}

int openInPlace(const Target &target, Handle &handle)
{
    // Read-write, shared for reading only, so others may read the file while it is rewritten but
    // cannot write to it or delete it.
    const HANDLE h = CreateFileW(native(target.path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return int(GetLastError());
    handle = h;
    return 0;
}

int reserve(Handle, qint64)
{
    return 0;
}

int readAt(Handle handle, qint64 offset, char *data, qint64 size, qint64 &done)
{
    // Reaching the end of the file before size bytes shows as a zero-byte read, reported as
    // ERROR_HANDLE_EOF.
    return repeat(size, done, ERROR_HANDLE_EOF, [&](qint64 at, DWORD want, DWORD &n) {
        OVERLAPPED o = overlappedAt(offset + at);
        return ReadFile(handle, data + at, want, &n, &o);
    });
}

int copyContents(Handle from, Handle to, qint64 size)
{
    // The buffer is size clamped to between 1 byte and 1 MiB; for example, a 3 MiB copy runs in
    // three 1 MiB pieces, each at the same offset in both files.
    QByteArray buffer(int(qMin<qint64>(qMax<qint64>(size, 1), 1 << 20)), Qt::Uninitialized);
    for (qint64 done = 0; done < size;) {
        const qint64 n = qMin<qint64>(buffer.size(), size - done);
        qint64 moved = 0;
        if (const int error = readAt(from, done, buffer.data(), n, moved))
            return error;
        if (const int error = writeAt(to, done, buffer.constData(), n, moved))
            return error;
        done += n;
    }
    return 0;
}

int writeAt(Handle handle, qint64 offset, const char *data, qint64 size, qint64 &done)
{
    return repeat(size, done, ERROR_DISK_FULL, [&](qint64 at, DWORD want, DWORD &n) {
        OVERLAPPED o = overlappedAt(offset + at);
        return WriteFile(handle, data + at, want, &n, &o);
    });
}

int truncate(Handle handle, qint64 size)
{
    LARGE_INTEGER to;
    to.QuadPart = size;
    // SetEndOfFile cuts or extends the file at the pointer just set, so the file ends up exactly
    // size bytes long.
    if (!SetFilePointerEx(handle, to, nullptr, FILE_BEGIN) || !SetEndOfFile(handle))
        return int(GetLastError());
    return 0;
}

int fileSize(Handle handle, qint64 &size)
{
    LARGE_INTEGER s;
    if (!GetFileSizeEx(handle, &s))
        return int(GetLastError());
    size = s.QuadPart;
    return 0;
}

int sync(Handle handle)
{
    return FlushFileBuffers(handle) ? 0 : int(GetLastError());
}

// Nothing is started early on Windows; the data reaches the disk at sync().
void startWriteback(Handle, qint64, qint64)
{
}

int close(Handle &handle)
{
    const HANDLE h = handle;
    // Reset before closing, so the handle is never closed twice even when CloseHandle fails.
    handle = kNoHandle;
    return CloseHandle(h) ? 0 : int(GetLastError());
}

} // namespace FileLayer

#endif
