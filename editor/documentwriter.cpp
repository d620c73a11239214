#include "editor/documentwriter.h"

#include "styles/ansicodepage.h"
#include "styles/filesaver.h"

#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>

#include <cstring>

namespace {

constexpr qsizetype kPiece = 1 << 20;

// Unlike QString::fromUtf8, keeps a U+FEFF at the start of the piece: it is text, not a mark.
// Stateless, so that bytes of a sequence cut short at the end become replacement characters as
// they do anywhere else, rather than wait for bytes that never come.
QString fromUtf8Piece(QByteArrayView utf8)
{
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return decoder.decode(utf8);
}

// Converts the line breaks of one piece to CR LF; afterCR carries a CR that ended the last piece.
void crlfPiece(QByteArrayView in, bool &afterCR, QByteArray &out)
{
    // Room for the worst case (every byte a break); the text between breaks is copied in runs, and
    // the next CR and the next LF are each looked up once, so a text of LF breaks is one pass.
    out.resize(in.size() * 2);
    char *o = out.data();
    const char *p = in.data();
    const char *const end = p + in.size();
    auto next = [end](const char *from, char c) {
        const void *at = std::memchr(from, c, end - from);
        return at ? static_cast<const char *>(at) : end;
    };
    if (afterCR && p < end && *p == '\n')
        ++p;
    afterCR = false;
    const char *cr = next(p, '\r');
    const char *lf = next(p, '\n');
    while (p < end) {
        if (cr < p)
            cr = next(p, '\r');
        if (lf < p)
            lf = next(p, '\n');
        const char *brk = std::min(cr, lf);
        std::memcpy(o, p, brk - p);
        o += brk - p;
        if (brk == end)
            break;
        *o++ = '\r';
        *o++ = '\n';
        p = brk + 1;
        // The LF of a CR LF is part of the same break; at the end of the piece it may come next.
        if (*brk == '\r') {
            if (p == end)
                afterCR = true;
            else if (*p == '\n')
                ++p;
        }
    }
    out.resize(o - out.constData());
}

// put(bytes) takes each encoded piece in turn and says whether it could. With unencodable given,
// a character the encoding lacks stops the walk and sets it.
template<typename Put>
bool writeAll(Put &&put, TTextEncoding encoding, qsizetype length, const DocumentWriter::RangeReader &range,
              bool *unencodable = nullptr)
{
    const QByteArray preamble = encoding.preamble();
    if (!preamble.isEmpty() && !put(preamble))
        return false;
    bool afterCR = false;
    QByteArray crlf;
    QByteArray bytes;
    for (qsizetype from = 0; from < length;) {
        // A few bytes more than a piece, so that a piece can end on a character boundary.
        const QByteArray raw = range(from, qMin(length, from + kPiece + 4));
        if (raw.isEmpty())
            return false;
        qsizetype end = qMin(raw.size(), kPiece);
        while (end < raw.size() && end > 0 && (uchar(raw[end]) & 0xC0) == 0x80)
            --end;
        if (end == 0)
            end = raw.size();
        crlfPiece(QByteArrayView(raw.constData(), end), afterCR, crlf);
        from += end;
        const QByteArray *chunk = &crlf;
        if (encoding == TTextEncoding::Ansi) {
            bool complete = true;
            TAnsiCodePage::encodeUtf8(crlf, bytes, unencodable ? &complete : nullptr);
            if (!complete) {
                *unencodable = true;
                return false;
            }
            chunk = &bytes;
        } else if (encoding == TTextEncoding::Utf16LE || encoding == TTextEncoding::Utf16BE) {
            const QString s = fromUtf8Piece(crlf);
            bytes.resize(s.size() * 2);
            auto *dst = reinterpret_cast<char16_t *>(bytes.data());
            const bool little = encoding == TTextEncoding::Utf16LE;
            for (qsizetype i = 0; i < s.size(); ++i) {
                const char16_t c = s[i].unicode();
                dst[i] = little ? qToLittleEndian(c) : qToBigEndian(c);
            }
            chunk = &bytes;
        }
        if (!put(*chunk))
            return false;
    }
    return true;
}

// The pieces are read in place: each is used up before the next is asked for.
DocumentWriter::RangeReader viewReader(QByteArrayView utf8)
{
    return [utf8](qsizetype from, qsizetype to) { return QByteArray::fromRawData(utf8.data() + from, to - from); };
}

} // namespace

QByteArray DocumentWriter::encode(TTextEncoding encoding, QByteArrayView utf8)
{
    QByteArray result;
    writeAll([&result](const QByteArray &bytes) { result += bytes; return true; }, encoding, utf8.size(),
             viewReader(utf8));
    return result;
}

bool DocumentWriter::write(const QString &fileName, TTextEncoding encoding, QByteArrayView utf8,
                           QString *error)
{
    return write(fileName, encoding, utf8.size(), viewReader(utf8), error);
}

bool DocumentWriter::write(const QString &fileName, TTextEncoding encoding, qsizetype length,
                           const RangeReader &range, QString *error)
{
    return writeChecked(fileName, encoding, length, range, nullptr, error);
}

bool DocumentWriter::writeEncodable(const QString &fileName, TTextEncoding encoding, qsizetype length,
                                    const RangeReader &range, bool &unencodable, QString *error)
{
    unencodable = false;
    return writeChecked(fileName, encoding, length, range, &unencodable, error);
}

bool DocumentWriter::writeChecked(const QString &fileName, TTextEncoding encoding, qsizetype length,
                                  const RangeReader &range, bool *unencodable, QString *error)
{
    auto fail = [&](const QString &reason) {
        if (error)
            *error = QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, reason);
        return false;
    };
    // The saver refuses a folder, a read-only file and anything but a regular file, in the
    // system's words.
    FileSaver file(fileName);
    if (!file.open())
        return fail(file.errorString());
    if (!writeAll([&file](const QByteArray &bytes) { return file.write(bytes); }, encoding, length, range,
                  unencodable)) {
        if (unencodable && *unencodable) {
            file.cancel();
            return false;
        }
        // A range that cannot be read fails before the file reports anything.
        const QString reason = file.errorString();
        return fail(reason.isEmpty() ? QStringLiteral("The text could not be read.") : reason);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}
