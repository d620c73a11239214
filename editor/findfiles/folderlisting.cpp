#include "editor/findfiles/folderlisting.h"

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

#ifdef Q_OS_WIN

OpenFolder::OpenFolder(const QString &folder) : m_folder(folder) {}

OpenFolder::~OpenFolder() = default;

FileStatus OpenFolder::status(const FolderEntry &entry) const
{
    return StatusOf(QFileInfo(m_folder + entry.name));
}

QList<FolderEntry> ListFolder(const QString &folder, QByteArray *identity)
{
    QList<FolderEntry> out;
    if (identity)
        *identity = FolderIdentity(folder);
    const QFileInfoList infos =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    out.reserve(infos.size());
    for (const QFileInfo &info : infos)
        out.append({info.fileName(), info.isDir(), info.isSymLink() || info.isJunction(),
                    !info.isDir() && !info.isFile()});
    sortByName(out);
    return out;
}

QByteArray FolderIdentity(const QString &folder)
{
    return QFileInfo(folder).canonicalFilePath().toCaseFolded().toUtf8();
}

#else

void ReadEntryKind(int folderFd, const char *name, unsigned char type, FolderEntry &entry)
{
    struct stat st;
    // A file system that keeps no types: the entry itself, not what a link leads to, tells first.
    if (type == DT_UNKNOWN) {
        if (fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            type = DT_REG;
        else
            type = S_ISLNK(st.st_mode) ? DT_LNK : S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_FIFO;
    }
    entry.isLink = type == DT_LNK;
    if (entry.isLink && fstatat(folderFd, name, &st, 0) == 0)
        type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_FIFO;
    entry.isDir = type == DT_DIR;
    entry.isOther = type != DT_DIR && type != DT_REG && type != DT_LNK;
}

QList<FolderEntry> ListFolder(const QString &folder, QByteArray *identity)
{
    QList<FolderEntry> out;
    if (identity)
        identity->clear();
    DIR *dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return out;
    const int fd = dirfd(dir);
    struct stat self;
    if (identity && fstat(fd, &self) == 0)
        *identity = QByteArray::number(quint64(self.st_dev)) + ':' + QByteArray::number(quint64(self.st_ino));
    while (const dirent *e = readdir(dir)) {
        const char *n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        FolderEntry entry;
        entry.name = QFile::decodeName(n);
        ReadEntryKind(fd, n, e->d_type, entry);
        out.append(std::move(entry));
    }
    closedir(dir);
    sortByName(out);
    return out;
}

OpenFolder::OpenFolder(const QString &folder) : m_folder(folder) {}

OpenFolder::~OpenFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FileStatus OpenFolder::status(const FolderEntry &entry) const
{
#ifdef STATX_BTIME
    if (m_fd == NotOpened)
        m_fd = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Links, and whatever cannot be looked at so, go the whole way: QFileInfo tells of them.
    struct statx st;
    if (m_fd >= 0 && !entry.isLink
        && statx(m_fd, QFile::encodeName(entry.name).constData(), 0,
                 STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_CTIME | STATX_BTIME, &st) == 0) {
        // Milliseconds, and none for a zero time, as QFileInfo has them; left in UTC, since each
        // conversion to local time looks at the time zone file again.
        auto time = [](const struct statx_timestamp &t) {
            const qint64 ms = qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
            return ms ? QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC) : QDateTime();
        };
        const QDateTime born = st.stx_mask & STATX_BTIME ? time(st.stx_btime) : QDateTime();
        return {qint64(st.stx_size), born.isValid() ? born : time(st.stx_ctime), time(st.stx_mtime),
                time(st.stx_atime), (st.stx_mode & S_IWUSR) != 0, true};
    }
#endif
    return StatusOf(QFileInfo(m_folder + entry.name));
}

QByteArray FolderIdentity(const QString &folder)
{
    struct stat st;
    if (stat(QFile::encodeName(folder).constData(), &st) != 0)
        return {};
    return QByteArray::number(quint64(st.st_dev)) + ':' + QByteArray::number(quint64(st.st_ino));
}

#endif
