/*
 * Lists a folder's entries, sorts them by name and tells the status of files. On Windows it goes
 * through QDir and QFileInfo. Elsewhere FolderListing reads the folder with opendir and readdir
 * and takes each entry's kind from the listing. OpenFolder there looks up statuses relative to a
 * folder descriptor that it opens on first use. There, entries closes the listing, so isOpen and
 * onPseudoFileSystem must be asked first; names whose bytes are not valid UTF-8 keep those bytes
 * in lossyName, so that NativeNameOf and SubfolderOf can still reach them.
 */
#include "engines/findfiles/folderlisting.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

#ifdef Q_OS_WIN
#include <QDir>
#else
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Names without regard to case, then with it. Most names are ASCII: their folded bytes are made
// once for each entry rather than at every comparison.
void sortByName(QList<FolderEntry> &entries)
{
    struct Keyed
    {
        QByteArray ascii; // the name folded, when it is all ASCII
        qsizetype index;
    };
    std::vector<Keyed> keys;
    keys.reserve(size_t(entries.size()));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString &name = entries[i].name;
        QByteArray folded(name.size(), Qt::Uninitialized);
        for (qsizetype k = 0; k < name.size(); ++k) {
            const char16_t c = name[k].unicode();
            // One character at or above 0x80 clears the key, and an empty key sends the comparison
            // to QString's case-insensitive compare.
            if (c >= 0x80) {
                folded.clear();
                break;
            }
            folded[k] = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
        keys.push_back({folded, i});
    }
    std::sort(keys.begin(), keys.end(), [&entries](const Keyed &a, const Keyed &b) {
        const QString &x = entries[a.index].name, &y = entries[b.index].name;
        // Case-insensitive first, then case-sensitive to break ties, so the order is total: a,
        // B.txt, b.txt.
        const int c = !a.ascii.isEmpty() && !b.ascii.isEmpty() ? a.ascii.compare(b.ascii)
                                                               : x.compare(y, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : x < y;
    });
    QList<FolderEntry> sorted;
    sorted.reserve(entries.size());
    for (const Keyed &k : keys)
        sorted.append(std::move(entries[k.index]));
    entries = std::move(sorted);
}

} // namespace

FileStatus StatusOf(const QFileInfo &info)
{
    // Not every file system keeps a creation time; the status change time stands in for it.
    const QDateTime born = info.birthTime();
    return {info.size(), born.isValid() ? born : info.metadataChangeTime(), info.lastModified(), info.lastRead(),
            info.permission(QFileDevice::WriteOwner), info.exists()};
}

FileLayer::NativePath NativeNameOf(const FolderEntry &entry)
{
#ifdef Q_OS_WIN
    return entry.name;
#else
    // The raw bytes when the name did not survive decoding, else the decoded name encoded back.
    return entry.lossyName.isEmpty() ? QFile::encodeName(entry.name) : entry.lossyName;
#endif
}

FileLayer::NativePath SubfolderOf(const FileLayer::NativePath &folder, const FolderEntry &entry)
{
#ifdef Q_OS_WIN
    return folder + entry.name + QLatin1Char('/');
#else
    return folder + NativeNameOf(entry) + '/';
#endif
}

#ifdef Q_OS_WIN

OpenFolder::OpenFolder(const FileLayer::NativePath &folder) : m_folder(folder) {}

OpenFolder::~OpenFolder() = default;

FileStatus OpenFolder::status(const FolderEntry &entry) const
{
    return StatusOf(QFileInfo(m_folder + entry.name));
}

FileStatus StatusOfPath(const FileLayer::NativePath &path)
{
    return StatusOf(QFileInfo(path));
}

FolderListing::FolderListing(const FileLayer::NativePath &folder) : m_folder(folder)
{
    const QFileInfo info(folder);
    // Only a folder gets an identity, and isOpen depends on it; folding case makes paths that
    // differ only in case share one identity.
    if (info.isDir())
        m_identity = info.canonicalFilePath().toCaseFolded().toUtf8();
}

FolderListing::~FolderListing() = default;

bool FolderListing::isOpen() const
{
    return !m_identity.isEmpty();
}

bool FolderListing::onPseudoFileSystem() const
{
    return false;
}

QList<FolderEntry> FolderListing::entries()
{
    QList<FolderEntry> out;
    const QFileInfoList infos =
        QDir(m_folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    out.reserve(infos.size());
    for (const QFileInfo &info : infos)
        out.append({info.fileName(), {}, info.isDir(), info.isSymLink() || info.isJunction(),
                    !info.isDir() && !info.isFile()});
    sortByName(out);
    return out;
}

#else

namespace {

// The status of name in the open folder (AT_FDCWD: name is a whole path); a link that leads
// nowhere tells of itself, as missing. False when nothing can be told.
bool statusAt(int folderFd, const char *name, FileStatus &out)
{
#ifdef STATX_BTIME
    // Milliseconds, and none for a zero time, as QFileInfo has them; left in UTC, since each
    // conversion to local time looks at the time zone file again.
    auto time = [](const struct statx_timestamp &t) {
        // Whole milliseconds: 1 s and 500000000 ns give 1500; a time of exactly 0 becomes an
        // invalid QDateTime.
        const qint64 ms = qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
        return ms ? QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC) : QDateTime();
    };
    constexpr unsigned mask =
        STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_CTIME | STATX_BTIME;
    struct statx st;
    bool exists = true;
    // Links are followed first; when that fails the entry itself is looked at, so a link whose
    // target is gone reports exists false and size 0. The result is false only when neither look
    // works.
    if (statx(folderFd, name, 0, mask, &st) != 0) {
        exists = false;
        if (statx(folderFd, name, AT_SYMLINK_NOFOLLOW, mask, &st) != 0)
            return false;
    }
    // The birth time is used only when the file system filled it in; otherwise the status change
    // time is used.
    const QDateTime born = st.stx_mask & STATX_BTIME ? time(st.stx_btime) : QDateTime();
    out = {exists ? qint64(st.stx_size) : 0, born.isValid() ? born : time(st.stx_ctime), time(st.stx_mtime),
           time(st.stx_atime), (st.stx_mode & S_IWUSR) != 0, exists};
    return true;
#else
    auto time = [](const struct timespec &t) {
        const qint64 ms = qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
        return ms ? QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC) : QDateTime();
    };
    struct stat st;
    bool exists = true;
    if (fstatat(folderFd, name, &st, 0) != 0) {
        exists = false;
        if (fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
    }
    out = {exists ? qint64(st.st_size) : 0, time(st.st_ctim), time(st.st_mtim), time(st.st_atim),
           (st.st_mode & S_IWUSR) != 0, exists};
    return true;
#endif
}

} // namespace

void ReadEntryKind(int folderFd, const char *name, unsigned char type, FolderEntry &entry)
{
    struct stat st;
    // A file system that keeps no types: the entry itself, not what a link leads to, tells first.
    if (type == DT_UNKNOWN) {
        // An entry that cannot be looked at is taken for a regular file; pipes, devices and
        // sockets all become DT_FIFO, which stands for any other kind.
        if (fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            type = DT_REG;
        else
            type = S_ISLNK(st.st_mode) ? DT_LNK : S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_FIFO;
    }
    entry.isLink = type == DT_LNK;
    // A link takes the kind of its target; a broken link stays DT_LNK, so it counts neither as
    // folder nor as other.
    if (entry.isLink && fstatat(folderFd, name, &st, 0) == 0)
        type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_FIFO;
    entry.isDir = type == DT_DIR;
    entry.isOther = type != DT_DIR && type != DT_REG && type != DT_LNK;
}

FolderListing::FolderListing(const FileLayer::NativePath &folder) : m_folder(folder)
{
    DIR *dir = opendir(folder.constData());
    if (!dir)
        return;
    m_dir = dir;
    struct stat self;
    if (fstat(dirfd(dir), &self) == 0) {
        // Device and inode number tell the folder apart, whatever path leads to it.
        m_identity = QByteArray::number(quint64(self.st_dev)) + ':' + QByteArray::number(quint64(self.st_ino));
        m_device = quint64(self.st_dev);
    }
}

FolderListing::~FolderListing()
{
    if (m_dir)
        closedir(static_cast<DIR *>(m_dir));
}

bool FolderListing::isOpen() const
{
    return m_dir != nullptr;
}

bool FolderListing::onPseudoFileSystem() const
{
    return m_dir && FileLayer::onPseudoFileSystem(dirfd(static_cast<DIR *>(m_dir)));
}

QList<FolderEntry> FolderListing::entries()
{
    QList<FolderEntry> out;
    auto *dir = static_cast<DIR *>(m_dir);
    if (!dir)
        return out;
    const int fd = dirfd(dir);
    while (const dirent *e = readdir(dir)) {
        const char *n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        FolderEntry entry;
        entry.name = QFile::decodeName(n);
        // lossyName keeps the raw bytes only when decoding lost something: a replacement character
        // that re-encodes to different bytes.
        if (entry.name.contains(QChar::ReplacementCharacter) && QFile::encodeName(entry.name) != n)
            entry.lossyName = n;
        ReadEntryKind(fd, n, e->d_type, entry);
        out.append(std::move(entry));
    }
    // The listing is closed after one pass, so a second call returns nothing and isOpen turns
    // false.
    closedir(dir);
    m_dir = nullptr;
    sortByName(out);
    return out;
}

// The path is decoded once, or left empty when decoding would lose bytes.
OpenFolder::OpenFolder(const FileLayer::NativePath &folder)
    : m_folder(folder), m_folderAsText(FileLayer::survivesAsText(folder) ? QFile::decodeName(folder) : QString())
{
}

OpenFolder::~OpenFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FileStatus OpenFolder::status(const FolderEntry &entry) const
{
    // Links go the whole way, as QFileInfo tells of them, unless their names lead it nowhere.
    if (entry.isLink && entry.lossyName.isEmpty() && !m_folderAsText.isEmpty())
        return StatusOf(QFileInfo(m_folderAsText + entry.name));
    // The descriptor is opened on first need; a failed open leaves -1, which differs from
    // NotOpened, so it is not tried again.
    if (m_fd == NotOpened)
        m_fd = ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    FileStatus st;
    if (m_fd >= 0 && statusAt(m_fd, NativeNameOf(entry).constData(), st))
        return st;
    return StatusOfPath(m_folder + NativeNameOf(entry));
}

FileStatus StatusOfPath(const FileLayer::NativePath &path)
{
    // A path that survives as text goes through QFileInfo; otherwise statusAt reads the raw bytes,
    // and a default status with exists false is returned when that fails too.
    if (FileLayer::survivesAsText(path))
        return StatusOf(QFileInfo(QFile::decodeName(path)));
    FileStatus st;
    statusAt(AT_FDCWD, path.constData(), st);
    return st;
}

#endif
