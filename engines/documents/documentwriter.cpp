#include "engines/documents/documentwriter.h"

#include "engines/documents/piecewriter.h"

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

// sink.take() gives a buffer for the next piece and sink.put(piece) takes each encoded piece in
// turn and says whether it could. With unencodable given, a character the encoding lacks stops the
// walk and sets it.
template<typename Sink>
bool writeAll(Sink &sink, TTextEncoding encoding, qsizetype length, const DocumentWriter::RangeReader &range,
              bool *unencodable = nullptr)
{
    if (const QByteArray preamble = encoding.preamble(); !preamble.isEmpty()) {
        QByteArray head = sink.take();
        head.append(preamble);
        if (!sink.put(std::move(head)))
            return false;
    }
    bool afterCR = false;
    QByteArray crlf;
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
        from += end;
        QByteArray bytes = sink.take();
        if (encoding == TTextEncoding::Ansi) {
            crlfPiece(QByteArrayView(raw.constData(), end), afterCR, crlf);
            bool complete = true;
            TAnsiCodePage::encodeUtf8(crlf, bytes, unencodable ? &complete : nullptr);
            if (!complete) {
                *unencodable = true;
                return false;
            }
        } else if (encoding == TTextEncoding::Utf16LE || encoding == TTextEncoding::Utf16BE) {
            crlfPiece(QByteArrayView(raw.constData(), end), afterCR, crlf);
            const QString s = fromUtf8Piece(crlf);
            bytes.resize(s.size() * 2);
            auto *dst = reinterpret_cast<char16_t *>(bytes.data());
            const bool little = encoding == TTextEncoding::Utf16LE;
            for (qsizetype i = 0; i < s.size(); ++i) {
                const char16_t c = s[i].unicode();
                dst[i] = little ? qToLittleEndian(c) : qToBigEndian(c);
            }
        } else {
            crlfPiece(QByteArrayView(raw.constData(), end), afterCR, bytes);
        }
        if (!sink.put(std::move(bytes)))
            return false;
    }
    return true;
}

// Collects the pieces in memory.
struct MemorySink
{
    QByteArray result;
    QByteArray take() { return QByteArray(); }
    bool put(const QByteArray &piece)
    {
        result += piece;
        return true;
    }
};

// Writes each piece as it comes, reusing one buffer: for texts of a piece or two, where a writing
// thread would cost more than it saves.
struct DirectSink
{
    FileSaver &file;
    QByteArray spare;
    QByteArray take() { return std::move(spare); }
    bool put(QByteArray piece)
    {
        const bool written = file.write(piece);
        spare = std::move(piece);
        return written;
    }
};

// The pieces are read in place: each is used up before the next is asked for.
DocumentWriter::RangeReader viewReader(QByteArrayView utf8)
{
    return [utf8](qsizetype from, qsizetype to) { return QByteArray::fromRawData(utf8.data() + from, to - from); };
}

} // namespace

QByteArray DocumentWriter::encode(TTextEncoding encoding, QByteArrayView utf8)
{
    MemorySink sink;
    writeAll(sink, encoding, utf8.size(), viewReader(utf8));
    return sink.result;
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
    bool walked = false;
    if (length <= 2 * kPiece) {
        DirectSink sink{file, {}};
        walked = writeAll(sink, encoding, length, range, unencodable);
    } else {
        PieceWriter sink([&file](QByteArrayView bytes) { return file.write(bytes); });
        walked = writeAll(sink, encoding, length, range, unencodable);
        // The file is only looked at again once its writer is done with it.
        walked = sink.finish() && walked;
    }
    if (!walked) {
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
