#pragma once

#include "styles/textencoding.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

// Reads a document file: detects its encoding, decodes it in pieces and hands the text on as UTF-8
// with every line break (CR LF, LF, CR, U+2028 and U+2028 followed by one of the others) turned
// into one LF. Nothing is ever held as a whole-file copy, so large files open in little memory.
class DocumentReader
{
public:
    struct Result
    {
        TTextEncoding encoding = TTextEncoding::Utf8NoBom;
        bool exists = false;  // the file was there
        bool opened = false;  // it could be opened and read to its end
        bool rejected = false; // UTF-8 with an invalid sequence: the text reads as empty
        bool faithful = false; // the text received is the whole file, decoded without loss
        QString error;
    };
    // Receives the text piece by piece; when the result is rejected the receiver must drop
    // what it received.
    using Sink = std::function<void(QByteArrayView utf8)>;

    static Result read(const QString &fileName, const Sink &sink, qsizetype chunkSize = 4 << 20);
    // The same, collecting the text (for small files and tests).
    static QString readText(const QString &fileName, Result *result = nullptr);
};
