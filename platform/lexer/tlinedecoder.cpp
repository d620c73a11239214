/*
 * Decodes one line's bytes into UTF-16 and, for non-ASCII UTF-8, records the starting byte of each
 * unit. Pure ASCII and non-UTF-8 input take a Latin-1 path with no offset table, and byteOffset
 * then returns the index itself.
 */
#include "platform/lexer/tlinedecoder.h"

void TLineDecoder::decode(QByteArrayView bytes, bool utf8)
{
    const qsizetype n = bytes.size();
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    qsizetype i = 0;
    // An ASCII run is scanned first. If it covers the whole line, every byte is one unit.
    if (utf8)
        while (i < n && p[i] < 0x80)
            ++i;
    if (!utf8 || i == n) {
        m_identity = true;
        m_text = QString::fromLatin1(bytes.data(), n);
        return;
    }
    m_identity = false;
    m_text.resize(0);
    m_text.reserve(n);
    m_offsets.resize(0);
    m_offsets.reserve(n + 1);
    m_text.append(QLatin1StringView(bytes.data(), i));
    for (qsizetype k = 0; k < i; ++k)
        m_offsets.append(int(k));
    while (i < n) {
        const unsigned char b = p[i];
        char32_t cp = 0xFFFD;
        int len = 1;
        if (b < 0x80) {
            cp = b;
        } else {
            int need = 0;
            char32_t min = 0;
            // Lead bytes C0, C1 and F5 to FF keep need at 0. Each one fails and becomes one U+FFFD
            // spanning one byte.
            if (b >= 0xC2 && b <= 0xDF) { need = 1; cp = b & 0x1F; min = 0x80; }
            else if (b >= 0xE0 && b <= 0xEF) { need = 2; cp = b & 0x0F; min = 0x800; }
            else if (b >= 0xF0 && b <= 0xF4) { need = 3; cp = b & 0x07; min = 0x10000; }
            bool ok = need > 0;
            for (int k = 1; ok && k <= need; ++k) {
                if (i + k >= n || (p[i + k] & 0xC0) != 0x80)
                    ok = false;
                else
                    cp = (cp << 6) | (p[i + k] & 0x3F);
            }
            // Rejects overlong forms, values past 10FFFF, and surrogates. Example: E0 80 80
            // decodes to 0, which is below 0x800, so it is rejected.
            if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
                ok = false;
            if (ok)
                len = need + 1;
            else
                cp = 0xFFFD;
        }
        // Both surrogate units map to the sequence's first byte.
        if (cp >= 0x10000) {
            m_text.append(QChar::highSurrogate(cp));
            m_text.append(QChar::lowSurrogate(cp));
            m_offsets.append(int(i));
            m_offsets.append(int(i));
        } else {
            m_text.append(QChar(char16_t(cp)));
            m_offsets.append(int(i));
        }
        i += len;
    }
    // End sentinel, so byteOffset(text().size()) gives n.
    m_offsets.append(int(n));
}
