#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The ANSI code page of documents. On Windows the system's; elsewhere Windows-1252, whose five
// undefined bytes 81, 8D, 8F, 90, 9D map to and from the C1 controls of the same value, so that
// every byte sequence decodes and encodes back unchanged.
class TAnsiCodePage
{
public:
    // Appends the decoded bytes to out; never fails.
    static void decode(QByteArrayView bytes, QString &out);
    // The same, appended to out as UTF-8.
    static void decodeToUtf8(QByteArrayView bytes, QByteArray &out);
    // Characters the code page lacks become '?', one per character; complete, when given, tells
    // whether there were none, as canEncode() would.
    static QByteArray encode(QStringView text, bool *complete = nullptr);
    // encode() of the text whose UTF-8 is given, decoded as QStringDecoder does without state (a
    // U+FEFF at the start is a character), into out, whose room is used again; runs of ASCII are
    // copied as they are.
    static void encodeUtf8(QByteArrayView utf8, QByteArray &out, bool *complete = nullptr);
    // Whether encode() keeps every character of text, so that decoding gives text back.
    static bool canEncode(QStringView text);
};
