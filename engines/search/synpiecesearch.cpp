#include "engines/search/synpiecesearch.h"

#include <algorithm>

namespace {

// Lookbehind and word boundaries see this much of the text before a piece (and, searching
// backwards, after it).
constexpr qsizetype kContext = 256;
// The first piece read back in search of a line start.
constexpr qsizetype kLineStartReach = 4096;

bool isContinuation(char c)
{
    return (uchar(c) & 0xC0) == 0x80;
}

// Bytes of the UTF-8 sequence at i, 1 for a byte that starts no valid sequence.
qsizetype sequenceLength(const QByteArray &bytes, qsizetype i)
{
    const uchar c = uchar(bytes.at(i));
    qsizetype n = 1;
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 3;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 4;
    if (i + n > bytes.size())
        return 1;
    for (qsizetype k = 1; k < n; ++k) {
        if (!isContinuation(bytes.at(i + k)))
            return 1;
    }
    return n;
}

// The UTF-16 units of a character of the given UTF-8 byte count.
qsizetype units(qsizetype bytes)
{
    return bytes == 4 ? 2 : 1;
}

// One replacement character per byte that starts no sequence, so that offsets map one to one.
QString decodeLeniently(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype n = sequenceLength(bytes, i);
        const uchar c = uchar(bytes.at(i));
        if (n == 1)
            out += c < 0x80 ? QChar(c) : QChar(QChar::ReplacementCharacter);
        else
            out += QString::fromUtf8(bytes.constData() + i, n);
        i += n;
    }
    return out;
}

} // namespace

qsizetype TSynPieceSearch::Piece::utf16At(qsizetype byte) const
{
    const qsizetype rel = std::clamp<qsizetype>(byte - origin, 0, bytes.size());
    if (bytes.size() == text.size())
        return rel;
    qsizetype u = 0;
    for (qsizetype i = 0; i < rel;) {
        const qsizetype n = sequenceLength(bytes, i);
        if (i + n > rel)
            break;
        i += n;
        u += units(n);
    }
    return u;
}

qsizetype TSynPieceSearch::Piece::byteAt(qsizetype utf16) const
{
    if (bytes.size() == text.size())
        return origin + utf16;
    qsizetype i = 0;
    for (qsizetype u = 0; u < utf16 && i < bytes.size();) {
        const qsizetype n = sequenceLength(bytes, i);
        i += n;
        u += units(n);
    }
    return origin + i;
}

TSynPieceSearch::TSynPieceSearch(const TSynSearchEngine &engine, qsizetype length, Reader read)
    : m_engine(engine), m_length(length), m_read(std::move(read))
{
}

TSynPieceSearch::Piece TSynPieceSearch::read(qsizetype start, qsizetype end) const
{
    // A few bytes more on both sides, so that the piece starts and ends at whole characters.
    const qsizetype a = std::max<qsizetype>(0, start - 3);
    const qsizetype b = std::min(m_length, end + 3);
    QByteArray raw = m_read(a, b);
    start = std::clamp(start, a, b);
    end = std::clamp(end, start, b);
    while (start > a && start < b && isContinuation(raw.at(start - a)))
        --start;
    while (end < b && isContinuation(raw.at(end - a)))
        ++end;
    Piece p;
    p.origin = start;
    // Trimmed in place: a piece can be most of the document.
    raw.truncate(end - a);
    raw.remove(0, start - a);
    p.bytes = std::move(raw);
    p.text = QString::fromUtf8(p.bytes);
    // Text that is not valid UTF-8 is decoded so that every offset still has its byte.
    if (p.bytes.size() != p.text.size() && p.utf16At(end) != p.text.size())
        p.text = decodeLeniently(p.bytes);
    return p;
}

qsizetype TSynPieceSearch::lineStartBefore(qsizetype byte, qsizetype floor) const
{
    qsizetype end = byte;
    // A CR whose LF is the byte itself ends no line yet: a search must not begin between the two.
    if (end > floor && m_read(end - 1, end) == "\r" && m_read(end, end + 1) == "\n")
        --end;
    // Back in doubling pieces: a long line is read once, a short one costs a small piece.
    for (qsizetype reach = kLineStartReach; end > floor; reach *= 2) {
        const qsizetype start = std::max(floor, end - reach);
        const QByteArray before = m_read(start, end);
        const qsizetype nl = std::max(before.lastIndexOf('\n'), before.lastIndexOf('\r'));
        if (nl >= 0)
            return start + nl + 1;
        end = start;
    }
    return floor;
}

bool TSynPieceSearch::findFirst(qsizetype from, qsizetype to, qsizetype &start, qsizetype &end,
                                bool skipEmptyAtFrom) const
{
    from = std::clamp<qsizetype>(from, 0, m_length);
    to = std::clamp(to, from, m_length);
    for (qsizetype size = m_firstPiece;; size *= 2) {
        const qsizetype pieceEnd = std::min(m_length, from + size);
        const Piece p = read(std::max<qsizetype>(0, from - kContext), pieceEnd);
        const qsizetype last = p.origin + p.bytes.size();
        const bool more = last < m_length;
        const qsizetype t = to >= last ? p.text.size() : p.utf16At(to);
        TSynSearchEngine::Match m;
        const auto answer = m_engine.findInPiece(p.text, p.utf16At(from), t, more, m, skipEmptyAtFrom);
        if (answer == TSynSearchEngine::paFound) {
            start = p.byteAt(m.start);
            end = p.byteAt(m.start + m.length);
            return true;
        }
        // Without a match, only text after the piece can still hold one.
        if (answer == TSynSearchEngine::paNone && (!more || to <= last))
            return false;
    }
}

bool TSynPieceSearch::findLast(qsizetype from, qsizetype to, qsizetype &start, qsizetype &end,
                               bool skipEmptyAtTo) const
{
    from = std::clamp<qsizetype>(from, 0, m_length);
    to = std::clamp(to, from, m_length);
    for (qsizetype size = m_firstPiece;;) {
        qsizetype windowStart = std::max(from, to - size);
        // Forward matches of a regular expression chain from where they begin, so the window begins
        // where the chain from `from` passes too: at a line start, which no match runs over unless
        // it may hold a line break; such a pattern is searched from `from`.
        if (m_engine.isRegex() && windowStart > from)
            windowStart = m_engine.canMatchLineBreak() ? from : lineStartBefore(windowStart, from);
        const Piece p = read(std::max<qsizetype>(0, windowStart - kContext), std::min(m_length, to + kContext));
        TSynSearchEngine::Match m;
        if (m_engine.findLast(p.text, p.utf16At(windowStart), p.utf16At(to), m, skipEmptyAtTo)) {
            start = p.byteAt(m.start);
            end = p.byteAt(m.start + m.length);
            return true;
        }
        if (windowStart == from)
            return false;
        // Twice as far back as this window reached, which a line start may have taken far beyond
        // the size asked for: the same window must not be searched again.
        size = 2 * std::max(size, to - windowStart);
    }
}
