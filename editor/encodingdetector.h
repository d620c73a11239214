#pragma once

#include "editor/documentencoding.h"

#include <QByteArrayView>

// Decides a document file's encoding from its first bytes: the UTF-8 test on at most the first
// 16,384 bytes, then the UTF-16 byte-order marks, else the ANSI code page.
class EncodingDetector
{
public:
    static constexpr qsizetype Utf8TestSize = 16384;
    static constexpr qsizetype BomTestSize = 1048576;

    enum class Utf8Result { NotUtf8, Utf8WithBom, Utf8WithoutBom };

    // The UTF-8 test over the first min(16,384, size) bytes of head.
    static Utf8Result utf8Test(QByteArrayView head);
    // The whole decision; head holds the first bytes of the file (at least 16,384 when the file is longer).
    static DocumentEncoding detect(QByteArrayView head);
};
