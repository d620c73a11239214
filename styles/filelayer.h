#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// The few system calls under FileSaver and the readers of files, one small function each, so that
// the routines above them are the same on every platform. Every function returns 0 or the system's
// error code, which qt_error_string() turns into the system's own text.
namespace FileLayer {

#ifdef Q_OS_WIN
using Handle = void *;
// A path as the file system takes it: on Windows its text.
using NativePath = QString;
#else
using Handle = int;
// A path as the file system takes it: on Linux its bytes, which need not be valid UTF-8, so that a
// name the program can show only with replacement characters is still found by its own bytes.
using NativePath = QByteArray;
#endif
extern const Handle kNoHandle;

// Errors of the layer's own, beside the system's codes.
constexpr int kNotRegularError = -1001;
constexpr int kForeignLinkError = -1002;
// The text of an error code: the system's own words, or the layer's for its own codes.
QString errorString(int error);

NativePath nativePath(const QString &path);
// The path as text; bytes that are not valid UTF-8 become replacement characters.
QString fromNativePath(const NativePath &path);
// Whether the text gives the path back: false for a path whose bytes are not valid UTF-8.
bool survivesAsText(const NativePath &path);

// The error code of a full disk, for tests that make the layer fail.
int diskFullError();
// The system's error for a folder opened as a file.
int folderError();
// Whether error says that the file or a folder on its path does not exist.
bool isNotFound(int error);
// Whether error says that a file of that name exists already.
bool isExisting(int error);

// What openForReading() found.
enum class Kind { Regular, Folder, Other };
// Opens fileName for reading without waiting: a named pipe, terminal or device opens at once
// instead of waiting for a writer or for data, and the handle never waits for data either (a few of
// the kernel's own regular files, /proc/kmsg among them, would): a read that would wait fails;
// kind tells what it is, so that a caller can refuse it, and size is its size. exclusive keeps
// other programs that open or lock the file out while it is open (a share mode on Windows, an
// advisory lock elsewhere) and fails while one of them has it. Close the handle with close().
int openForReading(const QString &fileName, bool exclusive, Handle &handle, Kind &kind, qint64 &size);
// A folder held open for openForReadingIn(); kNoHandle where the platform opens files by path only.
int openFolder(const NativePath &folder, Handle &handle);
// openForReading() of the file name in folder (its path with a trailing separator, and its handle
// from openFolder() or kNoHandle): from the open folder by name alone where it is one, so that the
// folders of the path are not looked up again for every file.
int openForReadingIn(Handle folderHandle, const NativePath &folder, const NativePath &name, bool exclusive,
                     Handle &handle, Kind &kind, qint64 &size);

// Files of the file systems that the kernel makes up as they are read (proc, sysfs, cgroup,
// debugfs and the like) report sizes that are not their contents (0 for most), and some never end.
// Whether the open file or folder lies on one; told by the file system's type, never by the path.
bool onPseudoFileSystem(Handle handle);
// The same for a file system type as statfs() reports it; false for every type on Windows.
bool isPseudoFileSystemType(quint64 type);
// How much of a file that reports no size, or lies on such a file system, is read at most: far more
// than any of the kernel's text files hold, and far less than the endless ones would give.
constexpr qint64 kPseudoFileReadLimit = 64 * 1024 * 1024;
// Hands an open handle to file, which closes it from then on; on failure the handle is closed.
bool adopt(Handle &handle, QFile &file);

// What the save needs to know of the file it replaces.
struct Target {
    QString path;            // the file to write: a symbolic link is followed to its target
    bool exists = false;
    qint64 size = 0;
    // The file keeps its identity (other hard links, an owner the saver could not give a new
    // file, a folder where no new file can be made): it is overwritten in place.
    bool inPlace = false;
    // A new file can be made beside it.
    bool folderWritable = true;
};

// A random name beside the target (its name and a dot and six letters or digits); a free one is
// found by trying a few.
QString randomName(const Target &target);

// Looks at fileName; fails for a folder, a file that is not a regular file or a read-only file.
// The symbolic links on the way are followed only where mayFollowLink() allows it.
int inspect(const QString &fileName, Target &target);

// The rule of the kernel's protected symbolic links, applied to every folder that others may write
// (not only to sticky ones, and also where the kernel's rule is off): a link there is followed
// only when the follower or the folder's owner made it. Otherwise another user could plant a link
// to a file of the follower's and have the follower's save write over it.
bool mayFollowLink(uint folderMode, uint folderOwner, uint linkOwner, uint follower);

// A new file beside the target, open for reading and writing; private to this user when the target
// exists. Where the system can make it without a name, tempName stays empty until link() or
// linkAs() names it, so an interrupted save leaves nothing behind.
int createTemp(const Target &target, Handle &handle, QString &tempName);
// Gives a file made by createTemp() the name name, which must not exist yet: nothing is replaced
// (isExisting() tells that error). tempName is empty afterwards.
int linkAs(Handle handle, QString &tempName, const QString &name);
// Whether path is a regular file of this user's (not a link, not another user's file).
bool isOwnRegularFile(const QString &path);
// Gives the new file the owner, group, extended attributes (ACLs among them) and permission bits
// of the target, as far as the saver may set them.
int copyAttributes(const Target &target, Handle handle);
// Names an unnamed new file beside the target (nothing to do when it has a name).
int link(const Target &target, Handle handle, QString &tempName);
// Puts the new file in the target's place in one step.
int rename(const QString &tempName, const Target &target);
void remove(const QString &tempName);
// Makes the rename itself durable; a failure here cannot undo it, so it is not reported.
void syncFolder(const Target &target);

// The target itself, for reading and writing in place.
int openInPlace(const Target &target, Handle &handle);
// Makes room for size bytes without changing the file's size, where the file system can.
int reserve(Handle handle, qint64 size);
int readAt(Handle handle, qint64 offset, char *data, qint64 size, qint64 &done);
// Copies the first size bytes of from over the first size bytes of to.
int copyContents(Handle from, Handle to, qint64 size);
int truncate(Handle handle, qint64 size);
int fileSize(Handle handle, qint64 &size);

int writeAt(Handle handle, qint64 offset, const char *data, qint64 size, qint64 &done);
int sync(Handle handle);
// Starts writing the given bytes to the disk without waiting, so that the sync at the end has less
// left to do; only a hint, where the system has it.
void startWriteback(Handle handle, qint64 offset, qint64 size);
int close(Handle &handle);

} // namespace FileLayer
