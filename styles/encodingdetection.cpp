/*
 * Guesses a file's text encoding from its first bytes. The UTF-8 test looks only at a byte-order
 * mark or at the first sequence above 7F, and DetectEncoding falls back to the UTF-16 marks and
 * then to ANSI.
 */
#include "styles/encodingdetection.h"

namespace {

// Only this many bytes are tested; a sequence cut off at this limit fails the test.
constexpr qsizetype kUtf8TestBytes = 16384;

bool isCont(unsigned char b)
{
    return b >= 0x80 && b <= 0xBF;
}

// Consecutive continuation bytes from i on, at most 4, stopping at the end of the n bytes.
int contRun(const unsigned char *p, qsizetype i, qsizetype n)
{
    int count = 0;
    // The cap of 4 keeps the count exact enough to compare: a continuation byte beyond what the
    // lead allows fails the test, e.g. C3 A9 A9 counts 2, not 1.
    while (i < n && count < 4 && isCont(p[i])) {
        ++count;
        ++i;
    }
    return count;
}

} // namespace

bool IsUtf8Text(QByteArrayView head, bool *withBom)
{
    if (withBom)
        *withBom = false;
    const qsizetype n = qMin(kUtf8TestBytes, head.size());
    // Empty input is not UTF-8, so DetectEncoding reports it as ANSI.
    if (n == 0)
        return false;
    const auto *p = reinterpret_cast<const unsigned char *>(head.data());
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
        if (withBom)
            *withBom = true;
        return true;
    }
    // Input that is all ASCII leaves the loop and is not UTF-8.
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = p[i];
        if (b < 0x80)
            continue;
        // The first byte above 7F decides.
        auto secondThen = [&](unsigned char lo, unsigned char hi, int count) {
            // For the leads E0, ED, F0 and F4 the second byte has a narrower range, which excludes
            // overlong forms, surrogates and code points above 10FFFF; count more continuation
            // bytes must follow it.
            if (i + 1 >= n || p[i + 1] < lo || p[i + 1] > hi)
                return false;
            return contRun(p, i + 2, n) == count;
        };
        if (b >= 0xC2 && b <= 0xDF)
            return contRun(p, i + 1, n) == 1;
        if (b == 0xE0)
            return secondThen(0xA0, 0xBF, 1);
        if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF)
            return contRun(p, i + 1, n) == 2;
        if (b == 0xED)
            return secondThen(0x80, 0x9F, 1);
        if (b == 0xF0)
            return secondThen(0x90, 0xBF, 2);
        if (b >= 0xF1 && b <= 0xF3)
            return contRun(p, i + 1, n) == 3;
        if (b == 0xF4)
            return secondThen(0x80, 0x8F, 2);
        // 80 to C1 and F5 to FF never begin a sequence.
        return false;
    }
    return false;
}

TTextEncoding::Kind DetectEncoding(QByteArrayView head)
{
    bool bom = false;
    if (IsUtf8Text(head, &bom))
        return bom ? TTextEncoding::Utf8Bom : TTextEncoding::Utf8NoBom;
    if (head.size() >= 2) {
        const auto *p = reinterpret_cast<const unsigned char *>(head.data());
        if (p[0] == 0xFF && p[1] == 0xFE)
            return TTextEncoding::Utf16LE;
        if (p[0] == 0xFE && p[1] == 0xFF)
            return TTextEncoding::Utf16BE;
    }
    return TTextEncoding::Ansi;
}
