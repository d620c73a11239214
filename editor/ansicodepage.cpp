/*
 * Converts between text and the single-byte ANSI code page. On Windows it goes through Qt's system
 * converter. Elsewhere it uses a built-in table for bytes 0x80..0x9F, and every other byte stands
 * for the character of the same value. encode and canEncode both rely on byteFor, so any character
 * canEncode accepts is written by encode as its own byte rather than '?'.
 */
#include "editor/ansicodepage.h"

#ifdef Q_OS_WIN
#include <QStringDecoder>
#include <QStringEncoder>
#endif

namespace {

#ifndef Q_OS_WIN
// Windows-1252 bytes 0x80..0x9F; the undefined ones keep their own value (C1 controls).
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Bytes below 0x80 and from 0xA0 to 0xFF stand for the character of the same value. Any other
// character is looked up in the 32-entry table, and its index is added to 0x80. Returns -1 when
// the code page has no byte for it.
int byteFor(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == c)
            return 0x80 + i;
    }
    return -1;
}
#endif

} // namespace

QString AnsiCodePage::decode(QByteArrayView bytes)
{
#ifdef Q_OS_WIN
    QStringDecoder decoder(QStringConverter::System);
    return decoder.decode(bytes);
#else
    // Each byte becomes exactly one UTF-16 unit, so the string is allocated at its final size and
    // filled in place.
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    const auto *src = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i) {
        const unsigned char b = src[i];
        dst[i] = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char16_t(b);
    }
    return out;
#endif
}

QByteArray AnsiCodePage::encode(QStringView text)
{
#ifdef Q_OS_WIN
    QStringEncoder encoder(QStringConverter::System);
    return encoder.encode(text);
#else
    // Each UTF-16 unit or surrogate pair yields one byte, so the output never outgrows the text.
    // It is cut to n afterwards, so a lone surrogate pair (two units) leaves one byte.
    QByteArray out(text.size(), Qt::Uninitialized);
    char *dst = out.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A surrogate pair is one character and gets one replacement byte.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i;
        // For a pair, c is the high surrogate, which byteFor never finds, so the pair is written
        // as '?'.
        const int b = byteFor(c);
        dst[n++] = b < 0 ? '?' : char(b);
    }
    out.truncate(n);
    return out;
#endif
}

bool AnsiCodePage::canEncode(QStringView text)
{
#ifdef Q_OS_WIN
    // Windows has no table to search, so the text counts as encodable when encoding and decoding
    // again gives it back unchanged.
    return decode(encode(text)) == text;
#else
    for (QChar c : text) {
        if (byteFor(c.unicode()) < 0)
            return false;
    }
    return true;
#endif
}
