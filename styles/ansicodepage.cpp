#include "styles/ansicodepage.h"

#include <QStringDecoder>
#ifdef Q_OS_WIN
#include <QStringEncoder>
#else
#include <array>
#include <cstring>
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

// The code point of the valid UTF-8 sequence at s (n bytes left), and its length in len; -1 for
// anything else.
int decodeSequence(const unsigned char *s, qsizetype n, int &len)
{
    const unsigned char b = s[0];
    auto tail = [&](int i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return i < n && s[i] >= lo && s[i] <= hi;
    };
    if (b >= 0xC2 && b <= 0xDF && tail(1)) {
        len = 2;
        return ((b & 0x1F) << 6) | (s[1] & 0x3F);
    }
    if (b >= 0xE0 && b <= 0xEF
        && tail(1, b == 0xE0 ? 0xA0 : 0x80, b == 0xED ? 0x9F : 0xBF) && tail(2)) {
        len = 3;
        return ((b & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F);
    }
    if (b >= 0xF0 && b <= 0xF4 && tail(1, b == 0xF0 ? 0x90 : 0x80, b == 0xF4 ? 0x8F : 0xBF) && tail(2) && tail(3)) {
        len = 4;
        return ((b & 0x07) << 18) | ((s[1] & 0x3F) << 12) | ((s[2] & 0x3F) << 6) | (s[3] & 0x3F);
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

void TAnsiCodePage::decodeToUtf8(QByteArrayView bytes, QByteArray &out)
{
#ifdef Q_OS_WIN
    QString text;
    decode(bytes, text);
    out += text.toUtf8();
#else
    // At most three bytes a byte, written through a pointer; runs of ASCII are copied whole.
    const qsizetype start = out.size();
    out.resize(start + bytes.size() * 3);
    char *o = out.data() + start;
    const char *s = bytes.data();
    const char *const end = s + bytes.size();
    while (s < end) {
        const char *run = s;
        while (end - s >= 8) {
            quint64 word;
            std::memcpy(&word, s, 8);
            if (word & 0x8080808080808080ull)
                break;
            s += 8;
        }
        while (s < end && uchar(*s) < 0x80)
            ++s;
        std::memcpy(o, run, s - run);
        o += s - run;
        if (s == end)
            break;
        const uchar b = uchar(*s++);
        const char16_t c = b < 0xA0 ? kHigh[b - 0x80] : char16_t(b);
        if (c < 0x800) {
            *o++ = char(0xC0 | (c >> 6));
        } else {
            *o++ = char(0xE0 | (c >> 12));
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
        }
        *o++ = char(0x80 | (c & 0x3F));
    }
    out.resize(o - out.constData());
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

void TAnsiCodePage::encodeUtf8(QByteArrayView utf8, QByteArray &out, bool *complete)
{
#ifndef Q_OS_WIN
    // At most one byte a character, so the text's size is room enough.
    out.resize(utf8.size());
    char *o = out.data();
    const auto *s = reinterpret_cast<const unsigned char *>(utf8.data());
    const qsizetype n = utf8.size();
    bool lost = false;
    bool valid = true;
    for (qsizetype i = 0; i < n && valid;) {
        // Eight ASCII bytes at a time.
        if (i + 8 <= n) {
            quint64 word;
            std::memcpy(&word, s + i, 8);
            if (!(word & 0x8080808080808080ull)) {
                std::memcpy(o, s + i, 8);
                o += 8;
                i += 8;
                continue;
            }
        }
        if (s[i] < 0x80) {
            *o++ = char(s[i++]);
            continue;
        }
        int len = 0;
        const int c = decodeSequence(s + i, n - i, len);
        valid = c >= 0;
        // A character beyond the first plane is a surrogate pair in UTF-16, one '?' here.
        const int b = c > 0xFFFF ? -1 : byteOf(char16_t(c));
        lost |= b < 0;
        *o++ = b < 0 ? '?' : char(b);
        i += len;
    }
    if (valid) {
        out.resize(o - out.constData());
        if (complete)
            *complete = !lost;
        return;
    }
#endif
    // Invalid bytes are left to the decoder, which decides how many replacement characters they make.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    out = encode(QString(decoder.decode(utf8)), complete);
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
