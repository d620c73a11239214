#include "styles/storedfile.h"

#include "styles/efileerror.h"
#include "styles/filelayer.h"

#include <QDir>
#include <QFile>

namespace {

QString notRegular()
{
    return QStringLiteral("It is not a regular file.");
}

QString tooLarge(qint64 limit)
{
    return QStringLiteral("The file is larger than %1 bytes.").arg(limit);
}

// Opens fileName for reading only when it is a regular file, without waiting for a pipe's writer.
StoredFile::Status openRegular(QFile &file, const QString &fileName, QString &error)
{
    FileLayer::Handle handle = FileLayer::kNoHandle;
    FileLayer::Kind kind = FileLayer::Kind::Other;
    qint64 size = 0;
    if (const int e = FileLayer::openForReading(fileName, false, handle, kind, size)) {
        error = qt_error_string(e);
        return FileLayer::isNotFound(e) ? StoredFile::Status::Missing : StoredFile::Status::Failed;
    }
    if (kind != FileLayer::Kind::Regular) {
        FileLayer::close(handle);
        error = notRegular();
        return StoredFile::Status::NotRegular;
    }
    if (!FileLayer::adopt(handle, file)) {
        error = file.errorString();
        return StoredFile::Status::Failed;
    }
    return StoredFile::Status::Ok;
}

} // namespace

namespace StoredFile {

Result read(const QString &fileName, qint64 limit)
{
    Result r;
    QFile file;
    r.status = openRegular(file, fileName, r.error);
    if (r.status != Status::Ok)
        return r;
    const qint64 size = file.size();
    if (size > limit) {
        r.status = Status::TooLarge;
        r.error = tooLarge(limit);
        return r;
    }
    // The buffer fits the size found, not the bound: QIODevice::read allocates what it is asked
    // for. One byte more tells a file that grew while it was read; such a file is read on to the
    // bound and one byte beyond it, which tells one that grew too far.
    r.bytes = file.read(size + 1);
    if (r.bytes.size() > size && file.error() == QFileDevice::NoError)
        r.bytes += file.read(limit - size);
    if (file.error() != QFileDevice::NoError) {
        r.status = Status::Failed;
        r.error = file.errorString();
        r.bytes.clear();
    } else if (r.bytes.size() > limit) {
        r.status = Status::TooLarge;
        r.error = tooLarge(limit);
        r.bytes.clear();
    }
    return r;
}

QByteArray readOrThrow(const QString &fileName, qint64 limit)
{
    Result r = read(fileName, limit);
    if (!r.ok())
        throw EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(fileName), r.error));
    return std::move(r.bytes);
}

} // namespace StoredFile
