#include "engines/documents/documentreader.h"

#include "engines/documents/linebreaknormalizer.h"
#include "styles/ansicodepage.h"
#include "styles/encodingdetection.h"
#include "styles/filelayer.h"
#include "styles/utf8validator.h"

#include <QFile>
#include <QLocale>
#include <QStringDecoder>

#include <cstring>

namespace {

// The index of the first surrogate without its partner, or -1.
qsizetype unpairedSurrogate(QStringView s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= s.size() || !QChar::isLowSurrogate(s[i + 1].unicode()))
                return i;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return i;
        }
    }
    return -1;
}

// The offset of the first byte of bytes that starts no valid UTF-8 sequence.
qsizetype firstInvalidUtf8(QByteArrayView bytes)
{
    TUtf8Validator validator;
    qsizetype lead = 0; // of the sequence being checked
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const bool inSequence = !validator.finish();
        if (!validator.feed(bytes.sliced(i, 1)))
            return inSequence ? lead : i;
        if ((uchar(bytes[i]) & 0xC0) != 0x80)
            lead = i;
    }
    return lead;
}

bool isAscii(QByteArrayView bytes)
{
    // Or-ing whole words lets the compiler use wide registers.
    const char *p = bytes.data();
    qsizetype n = bytes.size();
    quint64 any = 0;
    for (; n >= 8; p += 8, n -= 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        any |= word;
    }
    for (; n > 0; ++p, --n)
        any |= uchar(*p);
    return (any & 0x8080808080808080ull) == 0;
}

QString byteOffset(qint64 offset)
{
    return QLocale::system().toString(offset);
}

} // namespace

DocumentReader::Result DocumentReader::read(const QString &fileName, const Sink &sink, qsizetype chunkSize)
{
    Result r;
    // Opened without waiting, so that a pipe or device is told apart before anything blocks on it.
    FileLayer::Handle handle = FileLayer::kNoHandle;
    FileLayer::Kind kind = FileLayer::Kind::Regular;
    qint64 size = 0;
    if (const int error = FileLayer::openForReading(fileName, false, handle, kind, size)) {
        r.exists = !FileLayer::isNotFound(error);
        if (r.exists)
            r.error = qt_error_string(error) + u'.';
        return r;
    }
    r.exists = true;
    r.size = size;
    if (kind != FileLayer::Kind::Regular) {
        FileLayer::close(handle);
        r.error = kind == FileLayer::Kind::Folder
                      ? QStringLiteral("It is a folder.")
                      : QStringLiteral("It is not a regular file but a device, pipe or socket, which are not read.");
        return r;
    }
    QFile file;
    if (!FileLayer::adopt(handle, file)) {
        r.error = file.errorString() + u'.';
        return r;
    }

    QByteArray head = file.read(16384);
    if (file.error() != QFileDevice::NoError) {
        r.error = file.errorString() + u'.';
        return r;
    }
    r.encoding = DetectEncoding(head);
    const QByteArray preamble = r.encoding.preamble();

    LineBreakNormalizer breaks;
    // Bytes read but not yet handed on are buf[begin, end), and buf starts at offset bufAt of the
    // file. The file is read straight into buf, and only the few bytes of a character cut by a
    // piece's end are moved.
    QByteArray buf = head;
    qsizetype begin = buf.startsWith(preamble) ? preamble.size() : 0;
    qsizetype end = buf.size();
    qint64 bufAt = 0;

    QStringDecoder utf16;
    if (r.encoding == TTextEncoding::Utf16LE)
        utf16 = QStringDecoder(QStringConverter::Utf16LE, QStringConverter::Flag::ConvertInitialBom);
    else if (r.encoding == TTextEncoding::Utf16BE)
        utf16 = QStringDecoder(QStringConverter::Utf16BE, QStringConverter::Flag::ConvertInitialBom);
    const bool isUtf8 = r.encoding == TTextEncoding::Utf8Bom || r.encoding == TTextEncoding::Utf8NoBom;
    const bool isUtf16 = r.encoding == TTextEncoding::Utf16LE || r.encoding == TTextEncoding::Utf16BE;

    bool more = true; // the sink wants more
    // UTF-8 text, or ANSI text that is plain ASCII (the same bytes in every ANSI code page).
    auto passUtf8 = [&](QByteArrayView piece, QByteArray &out, qint64 done) {
        if (breaks.passesThrough(piece)) {
            more = sink(piece, done);
        } else {
            breaks.feed(piece, out);
            more = sink(out, done);
        }
    };

    QString lost; // what the UTF-16 decoding could not keep
    bool atEnd = false;
    QByteArray out;
    QByteArray decoded; // ANSI text as UTF-8
    QString carry; // a high surrogate that ended the last UTF-16 piece
    const qsizetype step = qMax<qsizetype>(2, (chunkSize + 1) & ~qsizetype(1));
    // Keep a few bytes beyond the piece so that a character cut by it can be completed.
    const qsizetype want = step + 4;
    while (more) {
        if (!atEnd && end - begin < want) {
            if (begin > 0) {
                std::memmove(buf.data(), buf.constData() + begin, end - begin);
                end -= begin;
                bufAt += begin;
                begin = 0;
            }
            buf.resize(qMax<qsizetype>(want, 65536));
            while (!atEnd && end < want) {
                const qint64 got = file.read(buf.data() + end, buf.size() - end);
                if (got < 0) {
                    r.error = file.errorString() + u'.';
                    return r;
                }
                atEnd = got == 0;
                end += got;
            }
        }
        const qsizetype pending = end - begin;
        if (pending == 0)
            break;
        const char *const data = buf.constData() + begin;
        const qint64 pieceAt = bufAt + begin;

        qsizetype take = qMin(pending, step);
        out.resize(0);
        if (isUtf8) {
            while (take < pending && (uchar(data[take]) & 0xC0) == 0x80)
                ++take;
            const QByteArrayView piece(data, take);
            if (!piece.isValidUtf8()) {
                r.error = QStringLiteral("It was taken for UTF-8 text, but the bytes at offset %1 are not valid "
                                         "UTF-8.")
                              .arg(byteOffset(pieceAt + firstInvalidUtf8(piece)));
                r.opened = true;
                r.rejected = true;
                return r;
            }
            passUtf8(piece, out, pieceAt + take);
        } else if (!isUtf16) {
            const QByteArrayView piece(data, take);
            if (isAscii(piece)) {
                passUtf8(piece, out, pieceAt + take);
            } else {
                decoded.resize(0);
                TAnsiCodePage::decodeToUtf8(piece, decoded);
                passUtf8(decoded, out, pieceAt + take);
            }
        } else {
            take &= ~qsizetype(1);
            const qsizetype carried = carry.size();
            QString text = carry + utf16.decode(QByteArrayView(data, take));
            bool oddByte = false;
            if (atEnd && pending - take == 1) {
                oddByte = true;
                take = pending;
            }
            const bool last = atEnd && take == pending;
            carry.clear();
            if (!last && !text.isEmpty() && text.back().isHighSurrogate()) {
                carry = text.back();
                text.chop(1);
            }
            if (const qsizetype at = unpairedSurrogate(text); at >= 0 && lost.isEmpty()) {
                lost = QStringLiteral("It holds a lone surrogate at offset %1, which UTF-16 text may not have.")
                           .arg(byteOffset(pieceAt + 2 * (at - carried)));
            }
            if (oddByte && lost.isEmpty())
                lost = QStringLiteral("It has an odd number of bytes, so its last byte is no UTF-16 character.");
            breaks.feed(text.toUtf8(), out);
            more = sink(out, pieceAt + take);
        }
        begin += take;
    }
    r.opened = true;
    r.stopped = !more;
    r.faithful = lost.isEmpty() && !r.stopped;
    r.error = lost;
    return r;
}

QString DocumentReader::readText(const QString &fileName, Result *result)
{
    QByteArray all;
    const Result r = read(fileName, [&all](QByteArrayView piece, qint64) {
        all.append(piece);
        return true;
    });
    if (result)
        *result = r;
    if (!r.opened || r.rejected)
        return {};
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(all);
}
