#pragma once

#include <QChar>
#include <QStringView>

// Character tests shared by the tokenizers. ASCII is decided by table; everything above it by
// QChar, so letters of any script form identifiers and unpaired surrogates fall to symbols.
namespace SynScan {

inline bool isAsciiLetter(char16_t c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
inline bool isDigit(char16_t c) { return c >= '0' && c <= '9'; }
inline bool isHexDigit(char16_t c) { return isDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }
inline char16_t lowerAscii(char16_t c) { return (c >= 'A' && c <= 'Z') ? char16_t(c | 0x20) : c; }

inline bool isSpace(char16_t c)
{
    if (c < 0x80)
        return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
    return QChar(c).isSpace();
}

inline bool isWordChar(char16_t c)
{
    if (c < 0x80)
        return isAsciiLetter(c) || isDigit(c) || c == '_';
    return !QChar::isSurrogate(c) && QChar(c).isLetterOrNumber();
}

inline bool isWordStart(char16_t c)
{
    if (c < 0x80)
        return isAsciiLetter(c) || c == '_';
    return !QChar::isSurrogate(c) && QChar(c).isLetter();
}

// Whether only blanks stand before pos.
inline bool atLineStart(QStringView line, qsizetype pos)
{
    for (qsizetype i = 0; i < pos; ++i)
        if (!isSpace(line[i].unicode()))
            return false;
    return true;
}

// Whether text at pos begins with what (ASCII case folded when caseless).
inline bool matchAt(QStringView line, qsizetype pos, QStringView what, bool caseless)
{
    if (what.isEmpty() || pos + what.size() > line.size())
        return false;
    const char16_t *p = reinterpret_cast<const char16_t *>(line.data()) + pos;
    const char16_t *w = reinterpret_cast<const char16_t *>(what.data());
    for (qsizetype i = 0; i < what.size(); ++i) {
        char16_t a = p[i], b = w[i];
        if (a != b && (!caseless || lowerAscii(a) != lowerAscii(b)))
            return false;
    }
    return true;
}

// Finds what in line from pos on; -1 when absent.
inline qsizetype findFrom(QStringView line, qsizetype pos, QStringView what, bool caseless)
{
    if (pos >= line.size())
        return -1;
    return line.indexOf(what, pos, caseless ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

} // namespace SynScan
