/*
 * Builds a phrase for UTF-8 or for a single-byte ANSI code page and finds it in raw bytes without
 * decoding them. Each builder fills m_fold, which maps every byte to the representative byte of
 * its class, stores the pattern already folded, derives Horspool shifts, and then calls
 * makeProbes. find compares bytes through m_fold: it uses memmem when every byte is its own class,
 * an SSE2 scan of first and last bytes when probes exist, and Horspool otherwise. standsAlone
 * judges the neighbours of a match and decodes UTF-8 neighbours beyond ASCII.
 */
#include "engines/findfiles/bytephrase.h"

#include "engines/findfiles/tcontentsearch.h"
#include "styles/ansicodepage.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define BYTEPHRASE_SSE2 1
#endif

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// The characters of the 256 bytes when the ANSI code page takes one byte a character.
bool singleByteAnsi(std::array<char16_t, 256> &chars)
{
#ifdef Q_OS_WIN
    CPINFO info;
    if (!GetCPInfo(CP_ACP, &info) || info.MaxCharSize != 1)
        return false;
#endif
    // Decoding all 256 bytes at once must give exactly 256 UTF-16 units, so that byte b decodes to
    // text[b]; any other length means bytes and characters do not pair one to one.
    QByteArray all(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);
    QString text;
    TAnsiCodePage::decode(all, text);
    if (text.size() != 256)
        return false;
    for (int b = 0; b < 256; ++b)
        chars[size_t(b)] = text[b].unicode();
    return true;
}

char16_t folded(char16_t c)
{
    return QChar(c).toCaseFolded().unicode();
}

} // namespace

BytePhrase BytePhrase::forUtf8(const QString &phrase, bool caseSensitive, bool wholeWord)
{
    BytePhrase p;
    p.m_utf8 = true;
    p.m_wholeWord = wholeWord;
    for (int b = 0; b < 256; ++b)
        p.m_fold[size_t(b)] = uchar(b);
    // Only ASCII letters fold byte by byte, so any character at or above 0x80 that has a case
    // mapping leaves the phrase with m_usable false.
    if (!caseSensitive) {
        for (QChar c : phrase)
            if (c.unicode() >= 0x80 && (c.toCaseFolded() != c || c.toUpper() != c || c.toLower() != c))
                return p; // a letter beyond ASCII: only decoding can fold it
        for (int b = 'A'; b <= 'Z'; ++b)
            p.m_fold[size_t(b)] = uchar(b - 'A' + 'a');
        p.m_folded = true;
    }
    p.m_pattern = phrase.toUtf8();
    p.m_usable = !p.m_pattern.isEmpty();
    for (char &c : p.m_pattern)
        c = char(p.m_fold[uchar(c)]);
    // Horspool shifts: a byte moves the window by the pattern length unless it occurs before the
    // last position; for "abc", a gives 2, b gives 1 and every other byte 3.
    p.m_shift.fill(p.m_pattern.size());
    for (qsizetype i = 0; i + 1 < p.m_pattern.size(); ++i)
        p.m_shift[uchar(p.m_pattern[i])] = p.m_pattern.size() - 1 - i;
    p.m_exact = !p.m_folded;
    for (int b = 0; b < 0x80; ++b)
        p.m_wordByte[size_t(b)] = TContentSearch::isWordChar(QChar(b));
    // find indexes m_shift by the raw byte, so an upper-case letter must shift as far as the
    // lower-case letter it folds to.
    if (p.m_folded)
        for (int b = 'A'; b <= 'Z'; ++b)
            p.m_shift[size_t(b)] = p.m_shift[size_t(b - 'A' + 'a')];
    p.makeProbes();
    return p;
}

BytePhrase BytePhrase::forAnsi(const QString &phrase, bool caseSensitive, bool wholeWord)
{
    BytePhrase p;
    p.m_wholeWord = wholeWord;
    if (phrase.isEmpty() || !singleByteAnsi(p.m_ansiChars))
        return p;
    p.m_usable = true;
    p.m_folded = !caseSensitive;
    // Each byte stands for the first byte whose character compares equal to its own.
    for (int b = 0; b < 256; ++b) {
        const char16_t key = caseSensitive ? p.m_ansiChars[size_t(b)] : folded(p.m_ansiChars[size_t(b)]);
        // Only bytes below b are scanned, so the lowest byte of each class is its representative
        // and m_fold[b] <= b; two bytes whose characters fold alike both map to the lower one.
        int first = b;
        for (int o = 0; o < b; ++o) {
            const char16_t k = caseSensitive ? p.m_ansiChars[size_t(o)] : folded(p.m_ansiChars[size_t(o)]);
            if (k == key) {
                first = o;
                break;
            }
        }
        p.m_fold[size_t(b)] = uchar(first);
    }
    for (QChar c : phrase) {
        // Each phrase character takes the representative of the first byte whose character
        // matches; a character that no byte decodes to makes the phrase impossible in this code
        // page.
        const char16_t want = caseSensitive ? c.unicode() : folded(c.unicode());
        int byte = -1;
        for (int b = 0; b < 256 && byte < 0; ++b) {
            const char16_t have = caseSensitive ? p.m_ansiChars[size_t(b)] : folded(p.m_ansiChars[size_t(b)]);
            if (have == want)
                byte = p.m_fold[size_t(b)];
        }
        if (byte < 0) {
            p.m_impossible = true;
            return p;
        }
        p.m_pattern += char(byte);
    }
    p.m_shift.fill(p.m_pattern.size());
    for (qsizetype i = 0; i + 1 < p.m_pattern.size(); ++i)
        p.m_shift[uchar(p.m_pattern[i])] = p.m_pattern.size() - 1 - i;
    p.m_exact = true;
    for (int b = 0; b < 256; ++b) {
        // Gives every byte the shift of its class's representative, because find looks the shift
        // up by the raw byte.
        p.m_shift[size_t(b)] = p.m_shift[p.m_fold[size_t(b)]];
        p.m_exact = p.m_exact && p.m_fold[size_t(b)] == b;
        p.m_wordByte[size_t(b)] = TContentSearch::isWordChar(QChar(p.m_ansiChars[size_t(b)]));
    }
    p.makeProbes();
    return p;
}

void BytePhrase::makeProbes()
{
    const qsizetype m = m_pattern.size();
    if (m == 0)
        return;
    m_probed = true;
    const qsizetype at[2] = {0, m - 1};
    for (int k = 0; k < 2; ++k) {
        const auto want = uchar(m_pattern[at[k]]);
        int members[3];
        int count = 0;
        for (int b = 0; b < 256 && count < 3; ++b)
            if (m_fold[size_t(b)] == want)
                members[count++] = b;
        // One member is matched exactly with orMask 0; two members that differ only in 0x20 are
        // matched by OR-ing 0x20 in, so 0x41 and 0x61 give want 0x61, which (b | 0x20) reaches
        // only for those two bytes.
        if (count == 1)
            m_probes[size_t(k)] = {uchar(members[0]), 0};
        else if (count == 2 && (members[0] ^ members[1]) == 0x20)
            m_probes[size_t(k)] = {uchar(members[0] | 0x20), 0x20};
        else
            m_probed = false;
    }
}

qsizetype BytePhrase::find(const uchar *data, qsizetype from, qsizetype end) const
{
    const qsizetype m = m_pattern.size();
    if (m == 0 || end - from < m)
        return -1;
    const auto *pat = reinterpret_cast<const uchar *>(m_pattern.constData());
#ifdef __GLIBC__
    if (m_exact) {
        // Exact bytes: the C library's search is the quickest there is.
        const void *at = memmem(data + from, size_t(end - from), pat, size_t(m));
        return at ? static_cast<const uchar *>(at) - data : -1;
    }
#endif
    const uchar *fold = m_fold.data();
    auto matchesAt = [&](qsizetype i) {
        qsizetype k = 0;
        while (k < m && fold[data[i + k]] == pat[k])
            ++k;
        return k == m;
    };
#ifdef BYTEPHRASE_SSE2
    if (m_probed) {
        // The first and last bytes of 16 places at once; only where both fit is the rest compared.
        const __m128i firstWant = _mm_set1_epi8(char(m_probes[0].want)), firstOr = _mm_set1_epi8(char(m_probes[0].orMask));
        const __m128i lastWant = _mm_set1_epi8(char(m_probes[1].want)), lastOr = _mm_set1_epi8(char(m_probes[1].orMask));
        qsizetype i = from;
        // The second load reads 16 bytes from i + m - 1, so this loop runs only while that load
        // ends by end; the scalar tail handles the rest of the range.
        for (; i + m - 1 + 16 <= end; i += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i + m - 1));
            const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, firstOr), firstWant),
                                               _mm_cmpeq_epi8(_mm_or_si128(b, lastOr), lastWant));
            // Bit k marks a candidate at i + k; mask &= mask - 1 drops the lowest bit, so
            // candidates are tried in ascending order and the first full match is the leftmost.
            for (unsigned mask = unsigned(_mm_movemask_epi8(both)); mask != 0; mask &= mask - 1) {
                const qsizetype p = i + std::countr_zero(mask);
                if (matchesAt(p))
                    return p;
            }
        }
        for (; i + m <= end; ++i)
            if (matchesAt(i))
                return i;
        return -1;
    }
#endif
    // Horspool over byte classes.
    const uchar last = pat[m - 1];
    for (qsizetype i = from; i + m <= end;) {
        const uchar c = fold[data[i + m - 1]];
        if (c == last) {
            qsizetype k = 0;
            while (k < m - 1 && fold[data[i + k]] == pat[k])
                ++k;
            if (k == m - 1)
                return i;
        }
        // The raw byte's shift entry already holds the shift of its class.
        i += m_shift[data[i + m - 1]];
    }
    return -1;
}

QChar BytePhrase::charBefore(const uchar *data, qsizetype p, qsizetype lo)
{
    qsizetype j = p - 1;
    // Steps back over continuation bytes (10xxxxxx), at most three of them and not past lo, to
    // reach the lead byte; for C3 A9 ending at p, j stops at p - 2 and two bytes are decoded.
    while (j > lo && j > p - 4 && (data[j] & 0xC0) == 0x80)
        --j;
    const QString s = QString::fromUtf8(reinterpret_cast<const char *>(data + j), p - j);
    // A character beyond the basic plane ends with a low surrogate, which is no word character.
    return s.isEmpty() ? QChar(QChar::ReplacementCharacter) : s.back();
}

QChar BytePhrase::charAt(const uchar *data, qsizetype p, qsizetype end)
{
    const uchar b = data[p];
    const qsizetype len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    const QString s = QString::fromUtf8(reinterpret_cast<const char *>(data + p), qMin(len, end - p));
    return s.isEmpty() ? QChar(QChar::ReplacementCharacter) : s.front();
}

bool BytePhrase::standsAlone(const uchar *data, qsizetype p, qsizetype lo, qsizetype end) const
{
    const qsizetype after = p + m_pattern.size();
    if (p > lo) {
        const uchar b = data[p - 1];
        // The byte table serves ANSI and ASCII bytes; otherwise the whole UTF-8 character that
        // ends at p is decoded and judged.
        if ((!m_utf8 || b < 0x80) ? m_wordByte[b] : TContentSearch::isWordChar(charBefore(data, p, lo)))
            return false;
    }
    if (after >= end)
        return true;
    const uchar a = data[after];
    return !((!m_utf8 || a < 0x80) ? m_wordByte[a] : TContentSearch::isWordChar(charAt(data, after, end)));
}
