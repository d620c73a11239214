/*
 * FileSaver writes a file so that a failure leaves the old contents readable. Normally the bytes
 * go to a fresh temporary file, which commit() checks, syncs and renames over the target. A file
 * with several hard links is rewritten in place instead, after its old contents are copied to a
 * synced backup, which is copied back if the save does not finish. Calls go open(), then write()
 * any number of times, then commit(); cancel(), run by fail(), commit() and the destructor, undoes
 * whatever is left. A Seam, when set, records every step and can make a chosen step or byte fail
 * or end the process.
 */
#include "styles/filesaver.h"

#include "styles/datafolders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <utility>

namespace {

// Small writes are gathered to this size; writes of a quarter of it or more go straight to the file,
// as copying them first would cost more than the call saved.
constexpr qsizetype kBufferSize = 1 << 20;
// Pieces of a write in place, so that a failure is seen near where it happened.
constexpr qint64 kPiece = 4 << 20;
// Bytes are handed to startWriteback in 8 MiB steps; for example, once writes reach 9 MiB, the
// range from 0 to 9 MiB is started and the next hand-off waits until 17 MiB.
constexpr qint64 kWritebackStep = 8 << 20;

// Shared by every FileSaver. It is null in normal use, so step() returns 0 and records nothing.
FileSaver::Seam *g_seam = nullptr;

QString notWrittenInFull()
{
    return QStringLiteral("The file was not written in full.");
}

const QString kBackupSuffix = QStringLiteral(".tarnel-backup");
// The bare suffix plus "-2" through "-9" gives nine names to try.
constexpr int kBackupNames = 9;
// Room left for the suffix and a number within the usual limit of 255 bytes for a name.
constexpr qsizetype kNameBytes = 200;

// name cut to at most kNameBytes bytes of the file system's encoding, on a character boundary.
QString shortened(const QString &name)
{
    QString cut = name;
    // The size is measured in encoded bytes, because one character can take several. A low
    // surrogate is chopped together with its pair so that no half character is left; for example,
    // 250 ASCII letters become 200.
    while (QFile::encodeName(cut).size() > kNameBytes)
        cut.chop(cut.size() > 1 && cut.back().isLowSurrogate() ? 2 : 1);
    return cut;
}

// The path of the file that will be written: a symbolic link is followed, as inspect() does.
QString resolved(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    const QString canonical = info.canonicalFilePath();
    // A dangling link gives the path it points to.
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

QString backupFolder()
{
    return GetUserDataFolder() + QStringLiteral("/Backups");
}

[[noreturn]] void killed()
{
    // _Exit skips destructors and exit handlers, so temporary and backup files stay behind as they
    // would after a crash.
    std::_Exit(137);
}

} // namespace

FileSaver::FileSaver(const QString &fileName)
    : m_fileName(fileName)
{
}

FileSaver::~FileSaver()
{
    // An unfinished save is undone, leaving the target as it was.
    cancel();
}

void FileSaver::setSeam(Seam *seam)
{
    g_seam = seam;
}

QString FileSaver::callName(Call call)
{
    switch (call) {
    case Call::Inspect: return QStringLiteral("inspect");
    case Call::Open: return QStringLiteral("open");
    case Call::Read: return QStringLiteral("read");
    case Call::Reserve: return QStringLiteral("reserve");
    case Call::Write: return QStringLiteral("write");
    case Call::Truncate: return QStringLiteral("truncate");
    case Call::Size: return QStringLiteral("size");
    case Call::Attributes: return QStringLiteral("attributes");
    case Call::Sync: return QStringLiteral("sync");
    case Call::Link: return QStringLiteral("link");
    case Call::Close: return QStringLiteral("close");
    case Call::Rename: return QStringLiteral("rename");
    case Call::Copy: return QStringLiteral("copy");
    }
    return QString();
}

int FileSaver::step(Call call)
{
    if (!g_seam)
        return 0;
    // index is this call's position among all steps recorded; with failCall 2, the third step
    // fails with the seam's error or ends the process. failCall is then reset to -1, so only one
    // step fails.
    const int index = int(g_seam->calls.size());
    g_seam->calls << call;
    if (index != g_seam->failCall)
        return 0;
    g_seam->failCall = -1;
    if (g_seam->exit)
        killed();
    return g_seam->error;
}

bool FileSaver::fail(int error)
{
    return fail(FileLayer::errorString(error));
}

bool FileSaver::fail(const QString &reason)
{
    // Only the first reason is kept, so failures during cleanup do not hide the one that started
    // it. Always returns false, so callers can return it directly.
    if (m_error.isEmpty())
        m_error = reason;
    cancel();
    return false;
}

void FileSaver::closeHandle()
{
    if (m_handle != FileLayer::kNoHandle)
        FileLayer::close(m_handle);
}

void FileSaver::cancel()
{
    // A file touched in place gets its old contents back; the copy stays where that fails.
    if (m_touched && !restore() && !m_backupName.isEmpty()) {
        m_error += QStringLiteral(" Its old contents are kept in \"%1\".").arg(QDir::toNativeSeparators(m_backupName));
        m_backupName.clear();
    }
    m_touched = false;
    closeHandle();
    dropBackup();
    FileLayer::remove(m_tempName);
    m_tempName.clear();
    m_buffer = QByteArray();
    m_open = false;
}

void FileSaver::dropBackup()
{
    // Both the unnamed copy and a named backup are removed, so neither is left after a clean end.
    if (m_backup != FileLayer::kNoHandle)
        FileLayer::close(m_backup);
    FileLayer::remove(m_backupTemp);
    m_backupTemp.clear();
    FileLayer::remove(m_backupName);
    m_backupName.clear();
}

bool FileSaver::open()
{
    // An unfinished earlier save is abandoned first. m_error is cleared only after that, since
    // cancel() may add to it.
    cancel();
    m_error.clear();
    m_offset = 0;
    m_writtenBack = 0;
    int error = step(Call::Inspect);
    if (!error)
        error = FileLayer::inspect(m_fileName, m_target);
    if (error)
        return fail(error);
    if (m_target.inPlace)
        return openInPlace();
    error = step(Call::Open);
    if (!error)
        error = FileLayer::createTemp(m_target, m_handle, m_tempName);
    if (error)
        return fail(error);
    m_open = true;
    return true;
}

bool FileSaver::openInPlace()
{
    // The old size is read before anything is written: it is how much the backup copies and what
    // restore() truncates to.
    int error = step(Call::Open);
    if (!error)
        error = FileLayer::openInPlace(m_target, m_handle);
    if (!error)
        error = step(Call::Size);
    if (!error)
        error = FileLayer::fileSize(m_handle, m_oldSize);
    if (error)
        return fail(error);
    if (!keepOldContents())
        return false;
    m_open = true;
    return true;
}

bool FileSaver::keepOldContents()
{
    // The first name is beside the file when its folder can be written, and in the user's Backups
    // folder otherwise, which is made if missing.
    const QStringList names = backupNamesIn(m_target.path, m_target.folderWritable);
    FileLayer::Target backup;
    backup.path = names.first();
    backup.exists = true; // made private to this user
    if (!m_target.folderWritable)
        QDir().mkpath(QFileInfo(backup.path).absolutePath());
    int error = step(Call::Open);
    if (!error)
        error = FileLayer::createTemp(backup, m_backup, m_backupTemp);
    if (!error)
        error = step(Call::Copy);
    if (!error)
        error = FileLayer::copyContents(m_handle, m_backup, m_oldSize);
    if (!error)
        error = step(Call::Sync);
    if (!error)
        error = FileLayer::sync(m_backup);
    if (!error)
        error = step(Call::Link);
    // The copy gets its name only when it is whole, and never the name of one a crash has left.
    for (const QString &name : names) {
        if (error)
            break;
        error = FileLayer::linkAs(m_backup, m_backupTemp, name);
        if (!error) {
            m_backupName = name;
            break;
        }
        // A taken name moves on to the next; for example, an existing ".tarnel-backup" leads to
        // "-2". A taken last name keeps the error.
        if (FileLayer::isExisting(error) && name != names.last())
            error = 0;
    }
    if (!error) {
        FileLayer::syncFolder(backup);
        return true;
    }
    if (m_target.folderWritable)
        return fail(error);
    // Elsewhere than beside the file, the system's words alone would mislead.
    return fail(QStringLiteral("It has to be written in place, and no copy of its old contents could be kept in "
                               "\"%1\" first: %2")
                    .arg(QDir::toNativeSeparators(QFileInfo(backup.path).absolutePath()), qt_error_string(error)));
}

int FileSaver::writeAt(qint64 offset, const char *data, qint64 size)
{
    if (const int error = step(Call::Write))
        return error;
    // failByte counts bytes across all writes; for example, with 100 written, failByte 150 and
    // size 80, only 50 are written and the seam's error follows.
    qint64 allowed = size;
    int fault = 0;
    if (g_seam && g_seam->failByte >= 0 && g_seam->written + size > g_seam->failByte) {
        allowed = qMax<qint64>(0, g_seam->failByte - g_seam->written);
        fault = g_seam->error;
        g_seam->failByte = -1;
    }
    qint64 done = 0;
    // Set before writing, since even a partial write changes a file rewritten in place.
    m_touched = m_touched || m_target.inPlace;
    const int error = FileLayer::writeAt(m_handle, offset, data, allowed, done);
    if (g_seam)
        g_seam->written += done;
    // The disk writes while the next bytes are made ready, rather than all at the sync; in steps
    // large enough to keep the requests few.
    if (!error && !m_target.inPlace && offset + done - m_writtenBack >= kWritebackStep) {
        FileLayer::startWriteback(m_handle, m_writtenBack, offset + done - m_writtenBack);
        m_writtenBack = offset + done;
    }
    // The process ends only after written has counted the bytes that reached the file.
    if (fault && g_seam->exit)
        killed();
    // An error from the file itself takes precedence over the seam's injected one.
    return error ? error : fault;
}

bool FileSaver::write(QByteArrayView bytes)
{
    if (!m_open)
        return false;
    // Writes of kBufferSize / 4 (256 KiB) or more go straight to the file after the buffer is
    // flushed, which keeps the bytes in order. Smaller ones are gathered, with a flush first when
    // they would push the buffer past 1 MiB. For example, 300 KiB after 10 KiB buffered writes the
    // 10 KiB at offset 0 and the 300 KiB at 10 KiB.
    if ((bytes.size() >= kBufferSize / 4 || m_buffer.size() + bytes.size() > kBufferSize) && !flush())
        return false;
    if (bytes.size() < kBufferSize / 4) {
        m_buffer.append(bytes);
        return true;
    }
    if (const int error = writeAt(m_offset, bytes.data(), bytes.size()))
        return fail(error);
    m_offset += bytes.size();
    return true;
}

bool FileSaver::flush()
{
    if (m_buffer.isEmpty())
        return true;
    if (const int error = writeAt(m_offset, m_buffer.constData(), m_buffer.size()))
        return fail(error);
    m_offset += m_buffer.size();
    // resize(0) empties the buffer but keeps its capacity for the next writes.
    m_buffer.resize(0);
    return true;
}

bool FileSaver::commit()
{
    if (!m_open) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("The file is not open.");
        return false;
    }
    // cancel() runs either way. After success there is nothing left to undo, so it only closes and
    // resets; after failure, fail() has already run it.
    const bool done = m_target.inPlace ? commitInPlace() : commitReplacement();
    cancel();
    return done;
}

bool FileSaver::commitReplacement()
{
    if (!flush())
        return false;
    int error = 0;
    if (m_target.exists) {
        error = step(Call::Attributes);
        if (!error)
            error = FileLayer::copyAttributes(m_target, m_handle);
        if (error)
            return fail(error);
    }
    qint64 size = -1;
    error = step(Call::Size);
    if (!error)
        error = FileLayer::fileSize(m_handle, size);
    if (error)
        return fail(error);
    // A file whose size differs from the bytes given was cut short somewhere, and is not put in
    // the target's place.
    if (size != m_offset)
        return fail(notWrittenInFull());
    // Synced before the rename, so the target's name never points at data not yet on the disk; the
    // handle is closed before the rename.
    error = step(Call::Sync);
    if (!error)
        error = FileLayer::sync(m_handle);
    if (!error)
        error = step(Call::Link);
    if (!error)
        error = FileLayer::link(m_target, m_handle, m_tempName);
    if (!error)
        error = step(Call::Close);
    if (!error)
        error = FileLayer::close(m_handle);
    if (!error)
        error = step(Call::Rename);
    if (!error)
        error = FileLayer::rename(m_tempName, m_target);
    if (error)
        return fail(error);
    // Cleared so that cancel() does not delete the file that now bears the target's name.
    m_tempName.clear();
    FileLayer::syncFolder(m_target);
    return true;
}

bool FileSaver::commitInPlace()
{
    if (!flush())
        return false;
    int error = step(Call::Truncate);
    if (!error) {
        // Set before truncating, since truncation changes the file; a failure from here on lets
        // cancel() restore the old contents.
        m_touched = true;
        error = FileLayer::truncate(m_handle, m_offset);
    }
    if (!error)
        error = step(Call::Sync);
    if (!error)
        error = FileLayer::sync(m_handle);
    qint64 size = -1;
    if (!error)
        error = step(Call::Size);
    if (!error)
        error = FileLayer::fileSize(m_handle, size);
    // fail() runs cancel(), which copies the backup back because m_touched is set.
    if (!error && size != m_offset)
        return fail(notWrittenInFull());
    if (!error)
        error = step(Call::Close);
    if (!error)
        error = FileLayer::close(m_handle);
    if (error)
        return fail(error);
    // The new contents are on the disk: the old ones are no longer needed.
    m_touched = false;
    dropBackup();
    return true;
}

bool FileSaver::restore()
{
    // Nothing can be restored without a backup. If the target's handle is already closed, it is
    // opened again.
    if (m_backup == FileLayer::kNoHandle
        || (m_handle == FileLayer::kNoHandle && FileLayer::openInPlace(m_target, m_handle) != 0))
        return false;
    // The old bytes are copied back, the file is cut to the old size in case the new contents were
    // longer, and the result is synced; any failure returns false.
    return FileLayer::copyContents(m_backup, m_handle, m_oldSize) == 0
           && FileLayer::truncate(m_handle, m_oldSize) == 0 && FileLayer::sync(m_handle) == 0;
}

bool FileSaver::save(const QString &fileName, QByteArrayView bytes, QString *reason)
{
    // file is destroyed at the end of this call, so a save that failed partway is cancelled.
    FileSaver file(fileName);
    const bool saved = file.open() && file.write(bytes) && file.commit();
    if (!saved && reason)
        *reason = file.errorString();
    return saved;
}

QStringList FileSaver::backupNamesIn(const QString &path, bool beside)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    // The first 16 hex digits of a SHA-256 of the absolute path tell apart files with the same
    // name in different folders once they share the Backups folder.
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(QFile::encodeName(info.absoluteFilePath()), QCryptographicHash::Sha256)
            .toHex()
            .left(16));
    QString base;
    if (!beside)
        base = backupFolder() + u'/' + shortened(name) + u'.' + digest;
    else if (QFile::encodeName(name).size() > kNameBytes)
        base = info.absolutePath() + u'/' + shortened(name) + u'.' + digest;
    else
        base = info.absolutePath() + u'/' + name;
    // For example, "notes.txt" beside its folder gives "notes.txt.tarnel-backup", then
    // "notes.txt.tarnel-backup-2" up to "-9".
    QStringList names{base + kBackupSuffix};
    for (int n = 2; n <= kBackupNames; ++n)
        names << base + kBackupSuffix + u'-' + QString::number(n);
    return names;
}

QStringList FileSaver::backupNames(const QString &fileName)
{
    FileLayer::Target target;
    // inspect()'s error is ignored: the path is set before any check can fail.
    FileLayer::inspect(fileName, target);
    return backupNamesIn(target.path, target.folderWritable);
}

QStringList FileSaver::leftBackups(const QString &fileName)
{
    // Both places: whether the folder can be written may have changed since.
    const QString path = resolved(fileName);
    QStringList left;
    for (bool beside : {true, false}) {
        // Only regular files that are not links count as left backups.
        for (const QString &name : backupNamesIn(path, beside)) {
            if (FileLayer::isOwnRegularFile(name))
                left << name;
        }
    }
    return left;
}
