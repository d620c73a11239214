#include "styles/filelayer.h"

#ifndef Q_OS_WIN

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <cstdlib>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#ifdef Q_OS_LINUX
#include <sys/vfs.h>
#include <sys/xattr.h>
#endif

namespace FileLayer {

const Handle kNoHandle = -1;

namespace {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

QByteArray folderOf(const Target &target)
{
    return native(QFileInfo(target.path).absolutePath());
}

bool inGroup(gid_t gid)
{
    if (gid == ::getegid())
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(count);
    const int got = ::getgroups(count, groups.data());
    for (int i = 0; i < got; ++i) {
        if (groups[i] == gid)
            return true;
    }
    return false;
}

// Calls transfer(bytes done so far) until size bytes are done; noProgress is the error of a call
// that moves nothing (end of file, or a full disk that reports no error).
template<typename Transfer>
int repeat(qint64 size, qint64 &done, int noProgress, Transfer &&transfer)
{
    done = 0;
    while (done < size) {
        const ssize_t n = transfer(done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return noProgress;
        done += n;
    }
    return 0;
}

#ifdef O_TMPFILE
QByteArray procPath(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}
#endif

#ifdef Q_OS_LINUX
bool unsupported(int error)
{
    return error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS;
}

// Extended attributes hold ACLs too ("system.posix_acl_access"). Attributes this user may not set
// (trusted or security ones) are left behind; any other failure fails the save.
int copyExtendedAttributes(const QByteArray &from, int fd)
{
    QByteArray names;
    for (int attempt = 0;; ++attempt) {
        const ssize_t size = ::llistxattr(from.constData(), nullptr, 0);
        if (size < 0)
            return unsupported(errno) ? 0 : errno;
        if (size == 0)
            return 0;
        names.resize(size);
        const ssize_t got = ::llistxattr(from.constData(), names.data(), names.size());
        if (got >= 0) {
            names.resize(got);
            break;
        }
        if (errno != ERANGE || attempt == 3)
            return errno;
    }
    for (qsizetype start = 0; start < names.size();) {
        const char *name = names.constData() + start;
        start += qstrlen(name) + 1;
        const ssize_t size = ::lgetxattr(from.constData(), name, nullptr, 0);
        if (size < 0) {
            if (errno == ENODATA)
                continue;
            return errno;
        }
        QByteArray value(size, Qt::Uninitialized);
        const ssize_t got = ::lgetxattr(from.constData(), name, value.data(), value.size());
        if (got < 0)
            return errno == ENODATA ? 0 : errno;
        if (::fsetxattr(fd, name, value.constData(), got, 0) != 0 && errno != EPERM && errno != EACCES
            && !unsupported(errno))
            return errno;
    }
    return 0;
}
#endif

} // namespace

NativePath nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

QString fromNativePath(const NativePath &path)
{
    return QFile::decodeName(path);
}

bool survivesAsText(const NativePath &path)
{
    for (const char c : path)
        if (uchar(c) >= 0x80)
            return QFile::encodeName(QFile::decodeName(path)) == path;
    return true;
}

bool isPseudoFileSystemType(quint64 type)
{
#ifdef Q_OS_LINUX
    // The magic numbers of linux/magic.h, written out since older headers lack some. devtmpfs
    // reports the type of tmpfs, which holds real files, so /dev cannot be told apart: nothing in it
    // is read but regular files, and its links into /proc lead to a file system that is.
    switch (quint32(type)) {
    case 0x9fa0:     // proc
    case 0x62656572: // sysfs
    case 0x27e0eb:   // cgroup
    case 0x63677270: // cgroup2
    case 0x64626720: // debugfs
    case 0x74726163: // tracefs
    case 0x73636673: // securityfs
    case 0x6165676c: // pstore
    case 0xcafe4a11: // bpf
    case 0x62656570: // configfs
    case 0x65735543: // fusectl
    case 0x19800202: // mqueue
    case 0x958458f6: // hugetlbfs
    case 0x1cd1:     // devpts
    case 0x42494e4d: // binfmt_misc
    case 0xde5e81e4: // efivarfs
    case 0xf97cff8c: // selinuxfs
    case 0x43415d53: // smackfs
    case 0x6e736673: // nsfs
    case 0x7655821:  // resctrl
    case 0xabba1974: // xenfs
        return true;
    default:
        return false;
    }
#else
    Q_UNUSED(type);
    return false;
#endif
}

bool onPseudoFileSystem(Handle handle)
{
#ifdef Q_OS_LINUX
    struct statfs st;
    return ::fstatfs(handle, &st) == 0 && isPseudoFileSystemType(quint64(st.f_type));
#else
    Q_UNUSED(handle);
    return false;
#endif
}

int diskFullError()
{
    return ENOSPC;
}

int folderError()
{
    return EISDIR;
}

bool isNotFound(int error)
{
    return error == ENOENT;
}

bool isExisting(int error)
{
    return error == EEXIST;
}

namespace {

int openForReadingAt(int folder, const QByteArray &path, bool exclusive, Handle &handle, Kind &kind, qint64 &size)
{
    handle = kNoHandle;
    const int fd = ::openat(folder, path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return errno;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    kind = S_ISREG(st.st_mode) ? Kind::Regular : S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
    size = st.st_size;
    if (exclusive && kind != Kind::Folder && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    // The handle stays non-blocking: files on disk ignore that, while the few regular files of the
    // kernel that wait for data (/proc/kmsg) fail the read at once instead of holding the reader.
    handle = fd;
    return 0;
}

} // namespace

int openForReading(const QString &fileName, bool exclusive, Handle &handle, Kind &kind, qint64 &size)
{
    return openForReadingAt(AT_FDCWD, native(fileName), exclusive, handle, kind, size);
}

int openFolder(const NativePath &folder, Handle &handle)
{
    handle = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return handle >= 0 ? 0 : errno;
}

int openForReadingIn(Handle folderHandle, const NativePath &folder, const NativePath &name, bool exclusive,
                     Handle &handle, Kind &kind, qint64 &size)
{
    return openForReadingAt(folderHandle == kNoHandle ? AT_FDCWD : folderHandle,
                            folderHandle == kNoHandle ? folder + name : name, exclusive, handle, kind, size);
}

bool adopt(Handle &handle, QFile &file)
{
    const int fd = handle;
    handle = kNoHandle;
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

namespace {

// Resolves the symbolic links on the way to path as the system does, but refuses a link that
// mayFollowLink() does not allow. Where the path leads to nothing, the rest is kept as written.
int resolveLinks(const QByteArray &path, QByteArray &resolved)
{
    QByteArray start = path;
    if (!start.startsWith('/')) {
        char *cwd = ::getcwd(nullptr, 0);
        if (!cwd)
            return errno;
        start = QByteArray(cwd) + '/' + start;
        ::free(cwd);
    }
    QList<QByteArray> todo = start.split('/');
    std::reverse(todo.begin(), todo.end());
    QByteArray done; // no link in it; empty for the root
    int links = 0;
    while (!todo.isEmpty()) {
        const QByteArray part = todo.takeLast();
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            done.truncate(qMax<qsizetype>(0, done.lastIndexOf('/')));
            continue;
        }
        const QByteArray next = done + '/' + part;
        struct stat st;
        if (::lstat(next.constData(), &st) != 0) {
            if (errno != ENOENT)
                return errno;
            done = next;
            while (!todo.isEmpty())
                done += '/' + todo.takeLast();
            break;
        }
        if (!S_ISLNK(st.st_mode)) {
            done = next;
            continue;
        }
        if (++links > 40)
            return ELOOP;
        struct stat folder;
        if (::stat(done.isEmpty() ? "/" : done.constData(), &folder) != 0)
            return errno;
        if (!mayFollowLink(folder.st_mode, folder.st_uid, st.st_uid, ::geteuid()))
            return kForeignLinkError;
        QByteArray target(qMax<qsizetype>(st.st_size, 255) + 1, Qt::Uninitialized);
        const ssize_t length = ::readlink(next.constData(), target.data(), target.size());
        if (length < 0)
            return errno;
        if (length == target.size())
            return ENAMETOOLONG;
        target.truncate(length);
        if (target.startsWith('/'))
            done.clear();
        const QList<QByteArray> parts = target.split('/');
        for (auto it = parts.crbegin(); it != parts.crend(); ++it)
            todo << *it;
    }
    resolved = done.isEmpty() ? QByteArray("/") : done;
    return 0;
}

} // namespace

int inspect(const QString &fileName, Target &target)
{
    target = Target();
    QByteArray path;
    if (const int error = resolveLinks(native(fileName), path))
        return error;
    target.path = QFile::decodeName(path);
    struct stat st;
    if (::stat(path.constData(), &st) != 0)
        return errno == ENOENT ? 0 : errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (!S_ISREG(st.st_mode))
        return kNotRegularError;
    if (::access(path.constData(), W_OK) != 0)
        return errno;
    target.exists = true;
    target.size = st.st_size;
    const uid_t me = ::geteuid();
    const bool keepsOwner = me == 0 || (st.st_uid == me && inGroup(st.st_gid));
    target.folderWritable = ::access(folderOf(target).constData(), W_OK | X_OK) == 0;
    target.inPlace = st.st_nlink > 1 || !keepsOwner || !target.folderWritable;
    return 0;
}

int createTemp(const Target &target, Handle &handle, QString &tempName)
{
    tempName.clear();
    // A replacement starts private; copyAttributes() gives it the target's bits.
    const mode_t mode = target.exists ? 0600 : 0666;
#ifdef O_TMPFILE
    const int fd = ::open(folderOf(target).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (fd >= 0) {
        // Naming it later goes through /proc, which a sandbox may not have.
        if (::access(procPath(fd).constData(), F_OK) == 0) {
            handle = fd;
            return 0;
        }
        ::close(fd);
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        return errno;
    }
#endif
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = randomName(target);
        const int fd = ::open(native(name).constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, mode);
        if (fd >= 0) {
            handle = fd;
            tempName = name;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

int copyAttributes(const Target &target, Handle handle)
{
    // The file found by inspect(): should a link have taken its place since, the save fails
    // rather than copy what the link leads to.
    const QByteArray path = native(target.path);
    struct stat st;
    if (::lstat(path.constData(), &st) != 0)
        return errno;
    if (!S_ISREG(st.st_mode))
        return kNotRegularError;
    // Owner first: a change of owner clears the set-user-ID bits that fchmod sets last.
    if (::fchown(handle, st.st_uid, st.st_gid) != 0 && errno != EPERM)
        return errno;
#ifdef Q_OS_LINUX
    if (const int error = copyExtendedAttributes(path, handle))
        return error;
#endif
    return ::fchmod(handle, st.st_mode & 07777) == 0 ? 0 : errno;
}

int link(const Target &target, Handle handle, QString &tempName)
{
    if (!tempName.isEmpty())
        return 0;
#ifdef O_TMPFILE
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = randomName(target);
        if (::linkat(AT_FDCWD, procPath(handle).constData(), AT_FDCWD, native(name).constData(),
                     AT_SYMLINK_FOLLOW) == 0) {
            tempName = name;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
#else
    Q_UNUSED(target);
    Q_UNUSED(handle);
    return EINVAL;
#endif
}

int linkAs(Handle handle, QString &tempName, const QString &name)
{
    const QByteArray to = native(name);
    if (tempName.isEmpty()) {
#ifdef O_TMPFILE
        return ::linkat(AT_FDCWD, procPath(handle).constData(), AT_FDCWD, to.constData(), AT_SYMLINK_FOLLOW) == 0
                   ? 0
                   : errno;
#else
        Q_UNUSED(handle);
        return EINVAL;
#endif
    }
    const QByteArray from = native(tempName);
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        tempName.clear();
        return 0;
    }
    if (errno == EEXIST)
        return EEXIST;
    // A file system without hard links: a rename that replaces nothing.
#ifdef Q_OS_LINUX
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) {
        tempName.clear();
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
#endif
    struct stat st;
    if (::lstat(to.constData(), &st) == 0)
        return EEXIST;
    if (::rename(from.constData(), to.constData()) != 0)
        return errno;
    tempName.clear();
    return 0;
}

bool isOwnRegularFile(const QString &path)
{
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

int rename(const QString &tempName, const Target &target)
{
    return ::rename(native(tempName).constData(), native(target.path).constData()) == 0 ? 0 : errno;
}

void remove(const QString &tempName)
{
    if (!tempName.isEmpty())
        ::unlink(native(tempName).constData());
}

void syncFolder(const Target &target)
{
    const int fd = ::open(folderOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

int openInPlace(const Target &target, Handle &handle)
{
    // The path has no link left (inspect() resolved them); one put there since is not followed.
    const int fd = ::open(native(target.path).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno;
    handle = fd;
    return 0;
}

int reserve(Handle handle, qint64 size)
{
#ifdef Q_OS_LINUX
    if (size > 0 && ::fallocate(handle, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && !unsupported(errno) && errno != EINVAL)
        return errno;
#else
    Q_UNUSED(handle);
    Q_UNUSED(size);
#endif
    return 0;
}

int readAt(Handle handle, qint64 offset, char *data, qint64 size, qint64 &done)
{
    return repeat(size, done, EIO, [&](qint64 at) {
        return ::pread(handle, data + at, size_t(size - at), off_t(offset + at));
    });
}

int copyContents(Handle from, Handle to, qint64 size)
{
    qint64 done = 0;
#ifdef Q_OS_LINUX
    // Within the kernel, and a shared extent where the file system can.
    while (done < size) {
        loff_t in = done;
        loff_t out = done;
        const ssize_t n = ::copy_file_range(from, &in, to, &out, size_t(qMin<qint64>(size - done, 1 << 30)), 0);
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            return EIO; // the file ended early
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP && errno != EBADF)
            return errno;
        break;
    }
#endif
    QByteArray buffer(int(qMin<qint64>(qMax<qint64>(size - done, 1), 1 << 20)), Qt::Uninitialized);
    while (done < size) {
        const qint64 n = qMin<qint64>(buffer.size(), size - done);
        qint64 got = 0;
        if (const int error = readAt(from, done, buffer.data(), n, got))
            return error;
        if (const int error = writeAt(to, done, buffer.constData(), n, got))
            return error;
        done += n;
    }
    return 0;
}

int writeAt(Handle handle, qint64 offset, const char *data, qint64 size, qint64 &done)
{
    return repeat(size, done, ENOSPC, [&](qint64 at) {
        return ::pwrite(handle, data + at, size_t(size - at), off_t(offset + at));
    });
}

int truncate(Handle handle, qint64 size)
{
    while (::ftruncate(handle, off_t(size)) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

int fileSize(Handle handle, qint64 &size)
{
    struct stat st;
    if (::fstat(handle, &st) != 0)
        return errno;
    size = st.st_size;
    return 0;
}

int sync(Handle handle)
{
    return ::fsync(handle) == 0 ? 0 : errno;
}

void startWriteback(Handle handle, qint64 offset, qint64 size)
{
#ifdef Q_OS_LINUX
    ::sync_file_range(handle, off_t(offset), off_t(size), SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(handle);
    Q_UNUSED(offset);
    Q_UNUSED(size);
#endif
}

int close(Handle &handle)
{
    const int fd = handle;
    handle = kNoHandle;
    // On Linux the descriptor is gone even when close reports EINTR.
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

} // namespace FileLayer

#endif
