#pragma once

#include <QByteArray>
#include <QString>

// The five encodings a document can be read and written in.
enum class DocumentEncoding {
    Utf8Bom,   // UTF-8 with byte-order mark
    Utf8NoBom, // UTF-8 without byte-order mark, the encoding of every new document
    Utf16LE,
    Utf16BE,
    Ansi,      // the system's ANSI code page
};

// Bytes written before the text in that encoding.
QByteArray documentPreamble(DocumentEncoding encoding);
// A short display name ("UTF-8", "UTF-16 LE", ...).
QString documentEncodingName(DocumentEncoding encoding);
