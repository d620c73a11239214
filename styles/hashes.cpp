#include "styles/hashes.h"

#include "styles/efileerror.h"
#include "styles/filelayer.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/provider.h>
#include <zlib.h>

#include <memory>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

constexpr qsizetype kPieceSize = 32768;

// One digest computation: OpenSSL for the standard digests, zlib's table for the CRC32 variant.
class Digest
{
public:
    explicit Digest(THashKind kind) : m_kind(kind)
    {
        if (kind == hkCRC32)
            return;
        m_ctx.reset(EVP_MD_CTX_new());
        const EVP_MD *md = nullptr;
        switch (kind) {
        case hkMD5: md = EVP_md5(); break;
        case hkSHA1: md = EVP_sha1(); break;
        case hkSHA256: md = EVP_sha256(); break;
        case hkSHA512: md = EVP_sha512(); break;
        case hkRIPEMD160: md = EVP_ripemd160(); break;
        default: break;
        }
        if (!md || !m_ctx)
            throw ETarnelError(QStringLiteral("Unsupported hash algorithm"));
        if (EVP_DigestInit_ex(m_ctx.get(), md, nullptr) != 1 && kind == hkRIPEMD160) {
            // Some OpenSSL 3 builds keep RIPEMD-160 in the legacy provider only.
            OSSL_PROVIDER_load(nullptr, "legacy");
            OSSL_PROVIDER_load(nullptr, "default");
            if (EVP_DigestInit_ex(m_ctx.get(), md, nullptr) != 1)
                throw ETarnelError(QStringLiteral("Unsupported hash algorithm"));
        } else if (!EVP_MD_CTX_get0_md(m_ctx.get())) {
            throw ETarnelError(QStringLiteral("Unsupported hash algorithm"));
        }
    }

    void update(const uchar *data, qsizetype len)
    {
        if (m_kind == hkCRC32)
            m_crc = UpdateCrc32Variant(m_crc, data, len);
        else
            EVP_DigestUpdate(m_ctx.get(), data, size_t(len));
    }

    QString finishHex()
    {
        QByteArray bytes;
        if (m_kind == hkCRC32) {
            // Register bytes, least significant first.
            for (int i = 0; i < 4; ++i)
                bytes += char((m_crc >> (8 * i)) & 0xFF);
        } else {
            unsigned char md[EVP_MAX_MD_SIZE];
            unsigned int len = 0;
            EVP_DigestFinal_ex(m_ctx.get(), md, &len);
            bytes = QByteArray(reinterpret_cast<const char *>(md), int(len));
        }
        return QString::fromLatin1(bytes.toHex());
    }

private:
    struct CtxFree {
        void operator()(EVP_MD_CTX *c) const { EVP_MD_CTX_free(c); }
    };
    THashKind m_kind;
    std::unique_ptr<EVP_MD_CTX, CtxFree> m_ctx;
    quint32 m_crc = 0;
};

[[noreturn]] void throwOpen(const QString &fileName, const QString &reason)
{
    const QString full = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    throw EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(full, reason));
}

[[noreturn]] void throwRead(const QString &fileName, const QString &reason)
{
    const QString full = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    throw EFileError(QStringLiteral("Cannot read file \"%1\". %2").arg(full, reason));
}

// The file to hash, opened without waiting for a pipe's writer, while no other program holds it and
// none can take it. Only a regular file has contents that end: a pipe, socket or device is refused.
struct OpenedFile
{
    explicit OpenedFile(const QString &fileName) : name(fileName)
    {
        FileLayer::Kind kind = FileLayer::Kind::Other;
        if (const int e = FileLayer::openForReading(fileName, true, handle, kind, size))
            throwOpen(fileName, qt_error_string(e));
        if (kind != FileLayer::Kind::Regular) {
            FileLayer::close(handle);
            throwOpen(fileName, kind == FileLayer::Kind::Folder
                                    ? qt_error_string(FileLayer::folderError())
                                    : QStringLiteral("It is a pipe, socket or device, not a file: what it gives "
                                                     "does not end, or cannot be read without waiting."));
        }
        // The kernel's own files report no size (most in /proc) or one that is not their contents
        // (those of /sys): they are read to their end.
        toEnd = size == 0 || FileLayer::onPseudoFileSystem(handle);
    }
    ~OpenedFile() { FileLayer::close(handle); }
    OpenedFile(const OpenedFile &) = delete;
    OpenedFile &operator=(const OpenedFile &) = delete;

    // Reads up to len bytes; 0 at the end.
    qint64 readPiece(unsigned char *data, qint64 len) const;

    // Hands the whole contents to consume(data, len) piece by piece: a file's size, or, for one
    // read to its end, all it gives up to the bound beyond which it counts as never ending.
    template <typename Consume>
    void readAll(Consume consume) const
    {
        alignas(64) static thread_local unsigned char buf[kPieceSize];
        if (!toEnd) {
            for (qint64 left = size; left > 0;) {
                const qint64 got = readPiece(buf, qMin<qint64>(left, kPieceSize));
                if (got == 0)
                    throwRead(name, QStringLiteral("The file became shorter while it was read."));
                consume(buf, got);
                left -= got;
            }
            return;
        }
        for (qint64 total = 0;;) {
            const qint64 got = readPiece(buf, kPieceSize);
            if (got == 0)
                return;
            total += got;
            if (total > FileLayer::kPseudoFileReadLimit)
                throwRead(name, QStringLiteral("It reports no size of its own and gives more than %1 bytes: it "
                                               "does not end.")
                                    .arg(FileLayer::kPseudoFileReadLimit));
            consume(buf, got);
        }
    }

    QString name;
    FileLayer::Handle handle = FileLayer::kNoHandle;
    qint64 size = 0;
    bool toEnd = false;
};

#ifdef Q_OS_WIN

qint64 OpenedFile::readPiece(unsigned char *data, qint64 len) const
{
    DWORD got = 0;
    if (!ReadFile(handle, data, DWORD(len), &got, nullptr))
        throwRead(name, qt_error_string(int(GetLastError())));
    return got;
}

#else

qint64 OpenedFile::readPiece(unsigned char *data, qint64 len) const
{
    for (;;) {
        const ssize_t got = ::read(handle, data, size_t(len));
        if (got >= 0)
            return got;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            throwRead(name, QStringLiteral("It has nothing to give now and would wait for more: what it gives "
                                           "does not end."));
        if (errno != EINTR)
            throwRead(name, qt_error_string(errno));
    }
}

#endif

} // namespace

quint32 UpdateCrc32Variant(quint32 crc, const uchar *data, qsizetype len)
{
    // zlib inverts on entry and exit; undo both to get the plain register update.
    crc = ~crc;
    while (len > 0) {
        const uInt piece = uInt(qMin<qsizetype>(len, 1 << 30));
        crc = quint32(crc32(crc, data, piece));
        data += piece;
        len -= piece;
    }
    return ~crc;
}

QString GetStringHash(const QString &text, THashKind kind)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    const auto *s = reinterpret_cast<const char16_t *>(text.utf16());
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = char(s[i] & 0xFF);
    return GetBytesHash(bytes, kind);
}

QString GetBytesHash(QByteArrayView bytes, THashKind kind)
{
    Digest digest(kind);
    digest.update(reinterpret_cast<const uchar *>(bytes.data()), bytes.size());
    return digest.finishHex();
}

QString GetFileHash(const QString &fileName, THashKind kind)
{
    Digest digest(kind);
    const OpenedFile file(fileName);
#ifdef POSIX_FADV_SEQUENTIAL
    posix_fadvise(file.handle, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    file.readAll([&digest](const unsigned char *data, qint64 len) { digest.update(data, len); });
    return digest.finishHex();
}

bool ReadPseudoFile(const QString &fileName, QByteArray &contents)
{
    contents.clear();
    const OpenedFile file(fileName);
    if (!file.toEnd)
        return false;
    file.readAll([&contents](const unsigned char *data, qint64 len) {
        contents.append(reinterpret_cast<const char *>(data), len);
    });
    return true;
}
