#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The system's single-byte "ANSI" code page. On Windows it is the code page of the system locale;
// elsewhere it is Windows-1252, where the five bytes the code page leaves undefined map to the C1
// controls of the same value, so every byte sequence survives a decode/encode round trip.
class AnsiCodePage
{
public:
    static QString decode(QByteArrayView bytes);
    // Characters the code page lacks become '?', the code page's replacement character.
    static QByteArray encode(QStringView text);
    // True when every character of the text has a byte of its own in the code page.
    static bool canEncode(QStringView text);
};
