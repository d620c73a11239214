/*
 * Validates UTF-8 incrementally. Between feed calls it keeps the number of continuation bytes
 * still due and the range the next one must fall in. A lead byte sets that count and, for E0, ED,
 * F0 and F4, narrows the range of the first continuation byte. Every continuation byte resets the
 * range to 80..BF. The first bad byte sets a sticky error, and every later feed then returns
 * false.
 */
#include "styles/utf8validator.h"

#include <cstring>

bool TUtf8Validator::feed(QByteArrayView bytes)
{
    if (m_error)
        return false;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        if (m_need == 0) {
            // Plain ASCII runs are the common case; skip them eight bytes at a time.
            while (end - p >= 8) {
                quint64 w;
                // memcpy avoids an unaligned load. Any byte with its top bit set ends the fast
                // path at that word, and bytes are then handled one at a time.
                std::memcpy(&w, p, 8);
                if (w & 0x8080808080808080ull)
                    break;
                p += 8;
            }
            if (p == end)
                break;
            const unsigned char b = *p++;
            if (b < 0x80)
                continue;
            m_lo = 0x80;
            m_hi = 0xBF;
            if (b >= 0xC2 && b <= 0xDF) {
                m_need = 1;
            } else if (b == 0xE0) {
                // A0 as the lower bound rejects overlong forms: E0 80 80 fails on its second byte.
                m_need = 2; m_lo = 0xA0;
            } else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) {
                m_need = 2;
            } else if (b == 0xED) {
                // 9F as the upper bound keeps surrogates out: ED A0 fails.
                m_need = 2; m_hi = 0x9F;
            } else if (b == 0xF0) {
                m_need = 3; m_lo = 0x90;
            } else if (b >= 0xF1 && b <= 0xF3) {
                m_need = 3;
            } else if (b == 0xF4) {
                // 8F as the upper bound keeps code points at or below U+10FFFF: F4 90 fails.
                m_need = 3; m_hi = 0x8F;
            } else {
                // C0, C1, F5 to FF, and a continuation byte with no lead before it all end here.
                m_error = true;
                return false;
            }
        } else {
            const unsigned char b = *p++;
            if (b < m_lo || b > m_hi) {
                m_error = true;
                return false;
            }
            --m_need;
            m_lo = 0x80;
            m_hi = 0xBF;
        }
    }
    return true;
}
