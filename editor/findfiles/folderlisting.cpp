#include "editor/findfiles/folderlisting.h"

#include <algorithm>

#ifdef Q_OS_WIN
#include <QDir>
#include <QFileInfo>
#else
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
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

#ifdef Q_OS_WIN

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

QByteArray FolderIdentity(const QString &folder)
{
    struct stat st;
    if (stat(QFile::encodeName(folder).constData(), &st) != 0)
        return {};
    return QByteArray::number(quint64(st.st_dev)) + ':' + QByteArray::number(quint64(st.st_ino));
}

#endif
