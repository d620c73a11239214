#include "editor/documentreader.h"

#include "styles/ansicodepage.h"
#include "styles/encodingdetection.h"
#include "editor/linebreaknormalizer.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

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
    if (!file.open(QIODevice::ReadOnly)) {
        r.error = file.errorString();
        return r;
    }

    QByteArray head = file.read(16384);
    if (file.error() != QFileDevice::NoError) {
        r.error = file.errorString();
        return r;
    }
    r.encoding = DetectEncoding(head);
    const QByteArray preamble = r.encoding.preamble();

    LineBreakNormalizer breaks;
    QByteArray pending = head; // bytes read but not yet handed on
    if (pending.startsWith(preamble))
        pending.remove(0, preamble.size());

    QStringDecoder utf16;
    if (r.encoding == TTextEncoding::Utf16LE)
        utf16 = QStringDecoder(QStringConverter::Utf16LE, QStringConverter::Flag::ConvertInitialBom);
    else if (r.encoding == TTextEncoding::Utf16BE)
        utf16 = QStringDecoder(QStringConverter::Utf16BE, QStringConverter::Flag::ConvertInitialBom);
    const bool isUtf8 = r.encoding == TTextEncoding::Utf8Bom || r.encoding == TTextEncoding::Utf8NoBom;
    const bool isUtf16 = r.encoding == TTextEncoding::Utf16LE || r.encoding == TTextEncoding::Utf16BE;

    bool lossless = true;
    bool atEnd = false;
    QByteArray out;
    QString carry; // a high surrogate that ended the last UTF-16 piece
    QByteArray chunk;
    const qsizetype step = qMax<qsizetype>(2, (chunkSize + 1) & ~qsizetype(1));
    while (true) {
        // Keep a few bytes beyond the piece so that a character cut by it can be completed.
        while (!atEnd && pending.size() < step + 4) {
            chunk.resize(qMax<qsizetype>(step, 65536));
            const qint64 got = file.read(chunk.data(), chunk.size());
            if (got < 0) {
                r.error = file.errorString();
                return r;
            }
            atEnd = got == 0;
            pending.append(chunk.constData(), got);
        }
        if (pending.isEmpty())
            break;

        qsizetype take = qMin(pending.size(), step);
        out.clear();
        if (isUtf8) {
            while (take < pending.size() && (uchar(pending[take]) & 0xC0) == 0x80)
                ++take;
            const QByteArrayView piece(pending.constData(), take);
            if (!piece.isValidUtf8()) {
                r.error = QStringLiteral("The file holds an invalid UTF-8 sequence.");
                r.opened = true;
                r.rejected = true;
                return r;
            }
            if (breaks.passesThrough(piece)) {
                sink(piece);
            } else {
                breaks.feed(piece, out);
                sink(out);
            }
        } else {
            QString text;
            if (isUtf16) {
                take &= ~qsizetype(1);
                text = carry + utf16.decode(QByteArrayView(pending.constData(), take));
                if (atEnd && pending.size() - take == 1) {
                    lossless = false; // an odd last byte
                    take = pending.size();
                }
            } else {
                TAnsiCodePage::decode(QByteArrayView(pending.constData(), take), text);
            }
            const bool last = atEnd && take == pending.size();
            carry.clear();
            if (!last && !text.isEmpty() && text.back().isHighSurrogate()) {
                carry = text.back();
                text.chop(1);
            }
            if (isUtf16 && hasUnpairedSurrogate(text))
                lossless = false;
            breaks.feed(text.toUtf8(), out);
            sink(out);
        }
        pending.remove(0, take);
    }
    r.opened = true;
    r.faithful = lossless;
    if (!lossless)
        r.error = QStringLiteral("The file holds bytes that are not valid UTF-16.");
    return r;
}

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
