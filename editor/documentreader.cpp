/*
 * Opens a regular file, detects its encoding from the first 16 KB and then loops over one buffer,
 * cutting it into pieces of about chunkSize bytes and handing each to the sink as UTF-8. Valid
 * UTF-8 is passed on as it is. ANSI is passed on unchanged when it is plain ASCII and is converted
 * through the code page otherwise. UTF-16 is decoded with a high surrogate carried across pieces.
 * One LineBreakNormalizer serves every piece, so a CR LF split between pieces still becomes one
 * LF. The Result flags record whether the file existed, was read to its end, was rejected, or lost
 * bytes.
 */
#include "editor/documentreader.h"

#include "styles/ansicodepage.h"
#include "styles/encodingdetection.h"
#include "editor/linebreaknormalizer.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstring>

namespace {

// A high surrogate followed by a low one is skipped as a pair: D83D DE00 passes, while D83D at the
// end or DE00 alone returns true.
bool hasUnpairedSurrogate(QStringView s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= s.size() || !QChar::isLowSurrogate(s[i + 1].unicode()))
                return true;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return true;
        }
    }
    return false;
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
    // Tests bit 7 of every byte lane, so a single byte of 0x80 or more anywhere makes the piece
    // non-ASCII.
    return (any & 0x8080808080808080ull) == 0;
}

} // namespace

DocumentReader::Result DocumentReader::read(const QString &fileName, const Sink &sink, qsizetype chunkSize)
{
    Result r;
    QFile file(fileName);
    const QFileInfo info(fileName);
    r.exists = info.exists();
    if (info.isDir()) {
        r.error = QStringLiteral("\"%1\" is a folder.").arg(fileName);
        return r;
    }
    // Pipes and devices could block the program or never end.
    if (r.exists && !info.isFile()) {
        r.error = QStringLiteral("\"%1\" is not a regular file.").arg(fileName);
        return r;
    }
    // A missing path reaches here and fails to open, with QFile's message; exists then stays
    // false.
    if (!file.open(QIODevice::ReadOnly)) {
        r.error = file.errorString();
        return r;
    }

    // These bytes both decide the encoding and become the first contents of buf, so they are not
    // read twice.
    QByteArray head = file.read(16384);
    if (file.error() != QFileDevice::NoError) {
        r.error = file.errorString();
        return r;
    }
    r.encoding = DetectEncoding(head);
    const QByteArray preamble = r.encoding.preamble();

    LineBreakNormalizer breaks;
    // Bytes read but not yet handed on are buf[begin, end). The file is read straight into buf, and
    // only the few bytes of a character cut by a piece's end are moved.
    QByteArray buf = head;
    // The preamble is skipped only when the bytes really start with it.
    qsizetype begin = buf.startsWith(preamble) ? preamble.size() : 0;
    qsizetype end = buf.size();

    QStringDecoder utf16;
    // The mark was already skipped by begin, so ConvertInitialBom keeps a second U+FEFF as text
    // instead of dropping it.
    if (r.encoding == TTextEncoding::Utf16LE)
        utf16 = QStringDecoder(QStringConverter::Utf16LE, QStringConverter::Flag::ConvertInitialBom);
    else if (r.encoding == TTextEncoding::Utf16BE)
        utf16 = QStringDecoder(QStringConverter::Utf16BE, QStringConverter::Flag::ConvertInitialBom);
    const bool isUtf8 = r.encoding == TTextEncoding::Utf8Bom || r.encoding == TTextEncoding::Utf8NoBom;
    const bool isUtf16 = r.encoding == TTextEncoding::Utf16LE || r.encoding == TTextEncoding::Utf16BE;

    // UTF-8 text, or ANSI text that is plain ASCII (the same bytes in every ANSI code page).
    auto passUtf8 = [&](QByteArrayView piece, QByteArray &out) {
        if (breaks.passesThrough(piece)) {
            sink(piece);
        } else {
            breaks.feed(piece, out);
            sink(out);
        }
    };

    bool lossless = true;
    bool atEnd = false;
    QByteArray out;
    QByteArray decoded; // ANSI text as UTF-8
    QString carry; // a high surrogate that ended the last UTF-16 piece
    // The step is even and at least 2: chunkSize 5 gives 6, 4 stays 4 and 0 gives 2.
    const qsizetype step = qMax<qsizetype>(2, (chunkSize + 1) & ~qsizetype(1));
    // Keep a few bytes beyond the piece so that a character cut by it can be completed.
    const qsizetype want = step + 4;
    while (true) {
        // The buffer is refilled only while the file has more and fewer than want bytes are
        // pending; the pending bytes move to the front first.
        if (!atEnd && end - begin < want) {
            if (begin > 0) {
                std::memmove(buf.data(), buf.constData() + begin, end - begin);
                end -= begin;
                begin = 0;
            }
            buf.resize(qMax<qsizetype>(want, 65536));
            // A read returning 0 marks the end of the file, and the loop stops once want bytes are
            // pending.
            while (!atEnd && end < want) {
                const qint64 got = file.read(buf.data() + end, buf.size() - end);
                if (got < 0) {
                    r.error = file.errorString();
                    return r;
                }
                atEnd = got == 0;
                end += got;
            }
        }
        const qsizetype pending = end - begin;
        // Nothing is pending only after the end was reached, which ends the loop.
        if (pending == 0)
            break;
        const char *const data = buf.constData() + begin;

        qsizetype take = qMin(pending, step);
        out.resize(0);
        if (isUtf8) {
            // Extends the piece over continuation bytes so it ends on a character: with take 4
            // over "ab" E2 82 AC, data[4] is AC, so take becomes 5.
            while (take < pending && (uchar(data[take]) & 0xC0) == 0x80)
                ++take;
            const QByteArrayView piece(data, take);
            // The sink may already hold earlier pieces; opened and rejected together tell it to
            // drop them.
            if (!piece.isValidUtf8()) {
                r.error = QStringLiteral("The file holds an invalid UTF-8 sequence.");
                r.opened = true;
                r.rejected = true;
                return r;
            }
            passUtf8(piece, out);
        } else if (!isUtf16) {
            const QByteArrayView piece(data, take);
            if (isAscii(piece)) {
                passUtf8(piece, out);
            } else {
                decoded.resize(0);
                TAnsiCodePage::decodeToUtf8(piece, decoded);
                passUtf8(decoded, out);
            }
        } else {
            // Whole code units only; the odd byte left at the end of the file is consumed without
            // decoding and marks the result lossy: pending 7 gives take 6, then take 7.
            take &= ~qsizetype(1);
            QString text = carry + utf16.decode(QByteArrayView(data, take));
            if (atEnd && pending - take == 1) {
                lossless = false; // an odd last byte
                take = pending;
            }
            const bool last = atEnd && take == pending;
            carry.clear();
            // A trailing high surrogate waits for the next piece's low one; on the last piece it
            // stays, and hasUnpairedSurrogate reports it.
            if (!last && !text.isEmpty() && text.back().isHighSurrogate()) {
                carry = text.back();
                text.chop(1);
            }
            if (hasUnpairedSurrogate(text))
                lossless = false;
            // Unlike the other encodings, UTF-16 text always goes through the normalizer, with no
            // pass-through check.
            breaks.feed(text.toUtf8(), out);
            sink(out);
        }
        begin += take;
    }
    r.opened = true;
    // Only UTF-16 loss clears faithful here, because invalid UTF-8 has already returned.
    r.faithful = lossless;
    if (!lossless)
        r.error = QStringLiteral("The file holds bytes that are not valid UTF-16.");
    return r;
}

// Collects every piece into one array and decodes it once; a rejected or unopened file returns an
// empty string, while result still gets its flags and error.
QString DocumentReader::readText(const QString &fileName, Result *result)
{
    QByteArray all;
    const Result r = read(fileName, [&all](QByteArrayView piece) { all.append(piece); });
    if (result)
        *result = r;
    if (!r.opened || r.rejected)
        return {};
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(all);
}
