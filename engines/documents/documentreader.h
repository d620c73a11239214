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
        bool stopped = false;  // the receiver asked to stop before the end
        qint64 size = 0;       // the file's size in bytes
        // Why the file could not be read, or what was lost in decoding: a sentence or two.
        QString error;
    };
    // Receives the text piece by piece, with how many bytes of the file are read so far, and
    // returns false to stop reading; when the result is rejected the receiver must drop what it
    // received.
    using Sink = std::function<bool(QByteArrayView utf8, qint64 bytesRead)>;

    // A device, pipe or socket is refused without being read, so that it can never block.
    static Result read(const QString &fileName, const Sink &sink, qsizetype chunkSize = 4 << 20);
    // The same, collecting the text (for small files and tests).
    static QString readText(const QString &fileName, Result *result = nullptr);
};
