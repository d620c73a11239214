/*
 * Searches a file or a byte array for a phrase by decoding it piece by piece into a sliding text
 * buffer. searchFile and searchBytes only supply readers. run detects a byte-order mark from the
 * first bytes, picks the decoder and scans each decoded piece. It keeps a short tail so that
 * matches across piece boundaries are seen. Whole-word matching checks the characters on both
 * sides of a match.
 */
#include "editor/findfiles/tcontentsearch.h"

#include "styles/ansicodepage.h"

#include <QFile>
#include <QStringDecoder>

namespace {

constexpr qint64 PieceSize = 1 << 20;

enum class Bom { None, Utf8, Utf16LE, Utf16BE };

// Sets skip to the mark's length so the caller can strip it; with no mark, skip is 0.
Bom detectBom(const QByteArray &head, int &skip)
{
    const auto *b = reinterpret_cast<const uchar *>(head.constData());
    if (head.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        skip = 3;
        return Bom::Utf8;
    }
    if (head.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        skip = 2;
        return Bom::Utf16LE;
    }
    if (head.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        skip = 2;
        return Bom::Utf16BE;
    }
    skip = 0;
    return Bom::None;
}

} // namespace

TContentSearch::TContentSearch(const QString &phrase, bool caseSensitive, bool wholeWord)
    : m_phrase(phrase), m_cs(caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive), m_wholeWord(wholeWord)
{
}

bool TContentSearch::isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c.isMark();
}

TContentSearch::Result TContentSearch::searchFile(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::Unreadable;
    return run([&file](QByteArray &piece) {
        // Ask only for what the file holds: small files are the rule, and a full piece costs.
        const qint64 left = file.size() - file.pos();
        // When the size reads as zero or less, a whole piece is asked for, and the end is found by
        // a short read.
        piece = file.read(left > 0 ? qMin(PieceSize, left) : PieceSize);
        if (piece.isEmpty() && file.error() != QFileDevice::NoError)
            return -1;
        return file.atEnd() || piece.size() < PieceSize ? 1 : 0;
    });
}

TContentSearch::Result TContentSearch::searchBytes(const QByteArray &bytes, qsizetype pieceSize) const
{
    if (pieceSize <= 0)
        pieceSize = qMax<qsizetype>(1, bytes.size());
    qsizetype at = 0;
    return run([&](QByteArray &piece) {
        piece = bytes.mid(at, pieceSize);
        at += piece.size();
        return at >= bytes.size() ? 1 : 0;
    });
}

// read(piece) fills the next piece and returns 1 at the end, 0 when more follows, -1 on error.
template <typename Reader>
TContentSearch::Result TContentSearch::run(Reader &&read) const
{
    const qsizetype n = m_phrase.size();
    // An empty phrase is found in any file that opens, even an empty one.
    if (n == 0)
        return Result::Found;

    QString buf;
    bool bufAtStart = true;
    bool first = true;
    Bom bom = Bom::None;
    QStringDecoder decoder;
    QByteArray head;
    for (;;) {
        QByteArray piece;
        const int state = read(piece);
        if (state < 0)
            return Result::Unreadable;
        const bool eof = state == 1;
        if (first) {
            // The mark is read from the first three bytes, however the file comes in.
            head += piece;
            // With one-byte pieces, the first two are only collected; the third completes the
            // head, and all of it is decoded.
            if (head.size() < 3 && !eof)
                continue;
            piece = head;
            int skip = 0;
            bom = detectBom(piece, skip);
            piece.remove(0, skip);
            if (bom == Bom::Utf8)
                decoder = QStringDecoder(QStringDecoder::Utf8);
            else if (bom == Bom::Utf16LE)
                decoder = QStringDecoder(QStringDecoder::Utf16LE);
            else if (bom == Bom::Utf16BE)
                decoder = QStringDecoder(QStringDecoder::Utf16BE);
            first = false;
        }
        if (bom == Bom::None)
            TAnsiCodePage::decode(piece, buf);
        else
            buf += decoder.decode(piece);

        qsizetype from = 0;
        for (;;) {
            const qsizetype i = buf.indexOf(m_phrase, from, m_cs);
            if (i < 0)
                break;
            // from moves past every match, so a rejected whole-word match does not stop the scan.
            from = i + 1;
            const qsizetype end = i + n;
            if (!m_wholeWord)
                return Result::Found;
            // The character after the match is not decoded yet; the kept tail brings the match
            // back with the next piece.
            if (!eof && end >= buf.size())
                break; // the next piece decides
            if (i == 0 && !bufAtStart)
                continue; // looked at with the previous piece
            const bool before = i == 0 || !isWordChar(buf[i - 1]);
            const bool after = end >= buf.size() || !isWordChar(buf[end]);
            if (before && after)
                return Result::Found;
        }
        if (eof)
            return Result::NotFound;
        // Keep enough to see a phrase that straddles two pieces, with the character before it.
        const qsizetype keep = n + 1;
        if (buf.size() > keep) {
            buf = buf.right(keep);
            bufAtStart = false;
        }
    }
}
