#include "styles/ansicodepage.h"

#ifdef Q_OS_WIN
#include <QStringDecoder>
#include <QStringEncoder>
#else
#include <array>
#endif

#ifndef Q_OS_WIN
namespace {

constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte of c, or -1 for characters the code page lacks.
int byteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace
#endif

void TAnsiCodePage::decode(QByteArrayView bytes, QString &out)
{
#ifdef Q_OS_WIN
    QStringDecoder dec(QStringDecoder::System, QStringConverter::Flag::ConvertInitialBom);
    out += dec.decode(bytes);
#else
    const qsizetype start = out.size();
    out.resize(start + bytes.size());
    char16_t *d = reinterpret_cast<char16_t *>(out.data()) + start;
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i) {
        const unsigned char b = s[i];
        d[i] = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char16_t(b);
    }
#endif
}

QByteArray TAnsiCodePage::encode(QStringView text, bool *complete)
{
#ifdef Q_OS_WIN
    QStringEncoder enc(QStringEncoder::System);
    const QByteArray out = enc.encode(text);
    if (complete) {
        // The system code page may substitute best-fit characters, so only a round trip tells.
        QString back;
        decode(out, back);
        *complete = !enc.hasError() && back == text;
    }
    return out;
#else
    // At most one byte a character; written through a pointer, as appending byte by byte is slow
    // for a whole document.
    QByteArray out(text.size(), Qt::Uninitialized);
    char *o = out.data();
    const char16_t *s = text.utf16();
    bool lost = false;
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t c = s[i];
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
            *o++ = '?';
            lost = true;
            ++i;
            continue;
        }
        const int b = byteOf(c);
        lost |= b < 0;
        *o++ = b < 0 ? '?' : char(b);
    }
    out.truncate(o - out.constData());
    if (complete)
        *complete = !lost;
    return out;
#endif
}

bool TAnsiCodePage::canEncode(QStringView text)
{
#ifdef Q_OS_WIN
    bool complete = false;
    encode(text, &complete);
    return complete;
#else
    for (const QChar c : text) {
        if (byteOf(c.unicode()) < 0)
            return false;
    }
    return true;
#endif
}
