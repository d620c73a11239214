#include "styles/filesaver.h"

#include <cstdlib>
#include <utility>

namespace {

// Small writes are gathered to this size; writes of a quarter of it or more go straight to the file,
// as copying them first would cost more than the call saved.
constexpr qsizetype kBufferSize = 1 << 20;
// Pieces of a write in place, so that a failure is seen near where it happened.
constexpr qint64 kPiece = 4 << 20;
constexpr qint64 kWritebackStep = 8 << 20;

FileSaver::Seam *g_seam = nullptr;

QString notWrittenInFull()
{
    return QStringLiteral("The file was not written in full.");
}

[[noreturn]] void killed()
{
    std::_Exit(137);
}

} // namespace

FileSaver::FileSaver(const QString &fileName)
    : m_fileName(fileName)
{
}

FileSaver::~FileSaver()
{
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
    }
    return QString();
}

int FileSaver::step(Call call)
{
    if (!g_seam)
        return 0;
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
    closeHandle();
    FileLayer::remove(m_tempName);
    m_tempName.clear();
    m_buffer = QByteArray();
    m_open = false;
}

bool FileSaver::open()
{
    cancel();
    m_error.clear();
    m_offset = 0;
    m_writtenBack = 0;
    int error = step(Call::Inspect);
    if (!error)
        error = FileLayer::inspect(m_fileName, m_target);
    if (!error && !m_target.inPlace) {
        error = step(Call::Open);
        if (!error)
            error = FileLayer::createTemp(m_target, m_handle, m_tempName);
    }
    if (error)
        return fail(error);
    m_open = true;
    return true;
}

int FileSaver::writeAt(qint64 offset, const char *data, qint64 size)
{
    if (const int error = step(Call::Write))
        return error;
    qint64 allowed = size;
    int fault = 0;
    if (g_seam && g_seam->failByte >= 0 && g_seam->written + size > g_seam->failByte) {
        allowed = qMax<qint64>(0, g_seam->failByte - g_seam->written);
        fault = g_seam->error;
        g_seam->failByte = -1;
    }
    qint64 done = 0;
    const int error = FileLayer::writeAt(m_handle, offset, data, allowed, done);
    if (g_seam)
        g_seam->written += done;
    // The disk writes while the next bytes are made ready, rather than all at the sync; in steps
    // large enough to keep the requests few.
    if (!error && !m_target.inPlace && offset + done - m_writtenBack >= kWritebackStep) {
        FileLayer::startWriteback(m_handle, m_writtenBack, offset + done - m_writtenBack);
        m_writtenBack = offset + done;
    }
    if (fault && g_seam->exit)
        killed();
    return error ? error : fault;
}

bool FileSaver::write(QByteArrayView bytes)
{
    if (!m_open)
        return false;
    // In place, nothing is touched until the new contents are complete.
    if (m_target.inPlace) {
        m_buffer.append(bytes);
        return true;
    }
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
    if (size != m_offset)
        return fail(notWrittenInFull());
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
    m_tempName.clear();
    FileLayer::syncFolder(m_target);
    return true;
}

bool FileSaver::commitInPlace()
{
    const QByteArray content = std::exchange(m_buffer, QByteArray());
    int error = step(Call::Open);
    if (!error)
        error = FileLayer::openInPlace(m_target, m_handle);
    qint64 oldSize = 0;
    if (!error)
        error = step(Call::Size);
    if (!error)
        error = FileLayer::fileSize(m_handle, oldSize);
    // The old contents are kept to be put back should the new ones fail half-way.
    QByteArray old;
    if (!error)
        error = step(Call::Read);
    if (!error) {
        old.resize(oldSize);
        qint64 done = 0;
        error = FileLayer::readAt(m_handle, 0, old.data(), oldSize, done);
    }
    // With the room taken beforehand, a full disk stops the save before the file is touched.
    if (!error)
        error = step(Call::Reserve);
    if (!error)
        error = FileLayer::reserve(m_handle, content.size());
    if (error)
        return fail(error);

    for (qint64 at = 0; !error && at < content.size(); at += kPiece)
        error = writeAt(at, content.constData() + at, qMin<qint64>(kPiece, content.size() - at));
    if (!error)
        error = step(Call::Truncate);
    if (!error)
        error = FileLayer::truncate(m_handle, content.size());
    if (!error)
        error = step(Call::Sync);
    if (!error)
        error = FileLayer::sync(m_handle);
    qint64 size = -1;
    if (!error)
        error = step(Call::Size);
    if (!error)
        error = FileLayer::fileSize(m_handle, size);
    if (!error && size != content.size()) {
        restore(old);
        return fail(notWrittenInFull());
    }
    if (!error)
        error = step(Call::Close);
    if (!error)
        error = FileLayer::close(m_handle);
    if (error) {
        restore(old);
        return fail(error);
    }
    return true;
}

void FileSaver::restore(const QByteArray &old)
{
    if (m_handle == FileLayer::kNoHandle && FileLayer::openInPlace(m_target, m_handle) != 0)
        return;
    qint64 done = 0;
    if (FileLayer::writeAt(m_handle, 0, old.constData(), old.size(), done) == 0
        && FileLayer::truncate(m_handle, old.size()) == 0)
        FileLayer::sync(m_handle);
    closeHandle();
}

bool FileSaver::save(const QString &fileName, QByteArrayView bytes, QString *reason)
{
    FileSaver file(fileName);
    const bool saved = file.open() && file.write(bytes) && file.commit();
    if (!saved && reason)
        *reason = file.errorString();
    return saved;
}
