/*
 * Normalises line breaks piece by piece with two flags carried between calls: m_afterCR after a CR
 * and m_afterLS after a U+2028, so that an LF or CR following them, in the same or the next piece,
 * is folded into the break already written. passesThrough() lets a caller skip the copy when
 * feed() would return the piece unchanged.
 */
#include "engines/documents/linebreaknormalizer.h"

#include <cstring>

bool LineBreakNormalizer::passesThrough(QByteArrayView utf8) const
{
    // A pending flag can swallow the piece's first byte, so the piece has to go through feed().
    if (m_afterCR || m_afterLS)
        return false;
    const char *p = utf8.data();
    const qsizetype n = utf8.size();
    if (n && std::memchr(p, '\r', n))
        return false;
    // U+2028 is E2 80 A8.
    const char *q = p;
    const char *end = p + n;
    while (q < end && (q = static_cast<const char *>(std::memchr(q, '\xE2', end - q)))) {
        if (end - q >= 3 && q[1] == '\x80' && q[2] == '\xA8')
            return false;
        ++q;
    }
    return true;
}

void LineBreakNormalizer::feed(QByteArrayView utf8, QByteArray &out)
{
    const char *p = utf8.data();
    const qsizetype n = utf8.size();
    out.reserve(out.size() + n);
    qsizetype runStart = 0;
    auto flush = [&](qsizetype upTo) {
        if (upTo > runStart)
            out.append(p + runStart, upTo - runStart);
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        if (c == '\n') {
            if (m_afterCR || m_afterLS) {
                // Second half of a break already written.
                flush(i);
                runStart = i + 1;
            }
            m_afterCR = m_afterLS = false;
        } else if (c == '\r') {
            flush(i);
            runStart = i + 1;
            // After U+2028 a CR adds no LF, but m_afterCR is set so that an LF after it is dropped
            // too: E2 80 A8 CR LF gives one LF.
            if (m_afterLS) {
                m_afterLS = false;
                m_afterCR = true; // U+2028 CR, possibly followed by LF: still one break
            } else {
                out.append('\n');
                m_afterCR = true;
            }
        } else if (c == '\xE2' && i + 2 < n && p[i + 1] == '\x80' && p[i + 2] == '\xA8') {
            flush(i);
            out.append('\n');
            i += 2;
            runStart = i + 1;
            m_afterCR = false;
            m_afterLS = true;
        } else {
            // Any other byte ends the pending break.
            m_afterCR = m_afterLS = false;
        }
    }
    flush(n);
}
