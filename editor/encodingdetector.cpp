/*
 * Gives each document encoding its preamble bytes and display name, and picks an encoding from a
 * file's first bytes. detect tries utf8Test first, then the two UTF-16 marks, and otherwise falls
 * back to ANSI. utf8Test decides on a UTF-8 mark or on the first byte above 7F alone and never
 * looks at the bytes after that sequence, so a head without any such byte counts as not UTF-8.
 */
#include "editor/encodingdetector.h"

QByteArray documentPreamble(DocumentEncoding encoding)
{
    switch (encoding) {
    case DocumentEncoding::Utf8Bom: return QByteArray("\xEF\xBB\xBF", 3);
    case DocumentEncoding::Utf16LE: return QByteArray("\xFF\xFE", 2);
    case DocumentEncoding::Utf16BE: return QByteArray("\xFE\xFF", 2);
    case DocumentEncoding::Utf8NoBom:
    case DocumentEncoding::Ansi: break;
    }
    // Encodings without a mark get an empty array, as does any value outside the enum.
    return {};
}

QString documentEncodingName(DocumentEncoding encoding)
{
    switch (encoding) {
    case DocumentEncoding::Utf8Bom: return QStringLiteral("UTF-8 BOM");
    case DocumentEncoding::Utf8NoBom: return QStringLiteral("UTF-8");
    case DocumentEncoding::Utf16LE: return QStringLiteral("UTF-16 LE");
    case DocumentEncoding::Utf16BE: return QStringLiteral("UTF-16 BE");
    case DocumentEncoding::Ansi: return QStringLiteral("ANSI");
    }
    return {};
}

EncodingDetector::Utf8Result EncodingDetector::utf8Test(QByteArrayView head)
{
    const qsizetype n = qMin(Utf8TestSize, head.size());
    const auto *p = reinterpret_cast<const unsigned char *>(head.data());
    // An empty head is not UTF-8, and detect then finds no UTF-16 mark, so an empty file reads as
    // ANSI.
    if (n == 0)
        return Utf8Result::NotUtf8;
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        return Utf8Result::Utf8WithBom;

    // When the whole tested head is ASCII, the loop ends without a result, and detect gives ANSI.
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = p[i];
        if (b < 0x80)
            continue;
        // The first byte above 7F decides: which byte must follow, and how many continuation bytes then.
        qsizetype from = i + 1;
        int need = 0;
        auto secondIn = [&](unsigned char lo, unsigned char hi) {
            if (i + 1 >= n || p[i + 1] < lo || p[i + 1] > hi)
                return false;
            from = i + 2;
            return true;
        };
        // A lead byte of C0, C1, F5 to FF, or a bare continuation byte, ends the test as not
        // UTF-8.
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
        } else if (b == 0xE0) {
            if (!secondIn(0xA0, 0xBF))
                return Utf8Result::NotUtf8;
            need = 1;
        } else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) {
            need = 2;
        } else if (b == 0xED) {
            if (!secondIn(0x80, 0x9F))
                return Utf8Result::NotUtf8;
            need = 1;
        } else if (b == 0xF0) {
            if (!secondIn(0x90, 0xBF))
                return Utf8Result::NotUtf8;
            need = 2;
        } else if (b >= 0xF1 && b <= 0xF3) {
            need = 3;
        } else if (b == 0xF4) {
            if (!secondIn(0x80, 0x8F))
                return Utf8Result::NotUtf8;
            need = 2;
        } else {
            return Utf8Result::NotUtf8;
        }
        // Continuation bytes are counted up to the first other byte, 4, or the end of the tested bytes.
        int count = 0;
        // E2 82 AC counts 2 of the 2 needed and is UTF-8; E2 82 41 counts 1 and is not. C3 A9 A9
        // counts 2 where 1 is needed and is not UTF-8, and neither is a sequence cut off by the
        // end of the tested bytes.
        for (qsizetype j = from; j < n && count < 4 && p[j] >= 0x80 && p[j] <= 0xBF; ++j)
            ++count;
        return count == need ? Utf8Result::Utf8WithoutBom : Utf8Result::NotUtf8;
    }
    return Utf8Result::NotUtf8;
}

DocumentEncoding EncodingDetector::detect(QByteArrayView head)
{
    switch (utf8Test(head)) {
    case Utf8Result::Utf8WithBom: return DocumentEncoding::Utf8Bom;
    case Utf8Result::Utf8WithoutBom: return DocumentEncoding::Utf8NoBom;
    case Utf8Result::NotUtf8: break;
    }
    const auto *p = reinterpret_cast<const unsigned char *>(head.data());
    // FF and FE are never UTF-8 lead bytes, so a UTF-16 mark always gets past utf8Test to these
    // checks.
    if (head.size() >= 2 && p[0] == 0xFF && p[1] == 0xFE)
        return DocumentEncoding::Utf16LE;
    if (head.size() >= 2 && p[0] == 0xFE && p[1] == 0xFF)
        return DocumentEncoding::Utf16BE;
    return DocumentEncoding::Ansi;
}
