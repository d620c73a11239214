#include "editor/findfiles/folderlisting.h"

#include <QFileInfo>

#include <algorithm>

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

void sortByName(QList<FolderEntry> &entries)
{
    std::sort(entries.begin(), entries.end(), [](const FolderEntry &a, const FolderEntry &b) {
        const int c = a.name.compare(b.name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.name < b.name;
    });
}

} // namespace

FileStatus StatusOf(const QFileInfo &info)
{
    // Not every file system keeps a creation time; the status change time stands in for it.
    const QDateTime born = info.birthTime();
    return {info.size(), born.isValid() ? born : info.metadataChangeTime(), info.lastModified(), info.lastRead(),
            info.permission(QFileDevice::WriteOwner)};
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
        unsigned char type = e->d_type;
        if (type == DT_LNK || type == DT_UNKNOWN) {
            entry.isLink = type == DT_LNK;
            struct stat st;
            if (fstatat(fd, n, &st, 0) == 0)
                type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_FIFO;
            else if (!entry.isLink)
                type = DT_REG;
        }
        entry.isDir = type == DT_DIR;
        entry.isOther = type != DT_DIR && type != DT_REG && type != DT_LNK;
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
                time(st.stx_atime), (st.stx_mode & S_IWUSR) != 0};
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
