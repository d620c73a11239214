/*
 * Reads and writes small settings files by their byte-order mark. The mark is checked once on
 * decoding, and the kind found is handed back to the caller, which passes it to EncodeMarkedText
 * so that the file keeps its encoding.
 */
#include "styles/markedtext.h"

#include "styles/ansicodepage.h"

#include <QStringDecoder>

QString DecodeMarkedText(QByteArrayView bytes, TTextEncoding::Kind *kind)
{
    TTextEncoding::Kind found = TTextEncoding::Ansi;
    QString text;
    // The UTF-8 mark is tested first; UTF-16 comes next and ANSI is the fallback.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        found = TTextEncoding::Utf8Bom;
        text = QString::fromUtf8(bytes.sliced(3));
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // The first byte decides the byte order: FF means FF FE, which is little-endian.
        const bool le = bytes.at(0) == '\xFF';
        found = le ? TTextEncoding::Utf16LE : TTextEncoding::Utf16BE;
        QStringDecoder decoder(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        text = decoder.decode(bytes.sliced(2));
    } else {
        TAnsiCodePage::decode(bytes, text);
    }
    if (kind)
        *kind = found;
    return text;
}

QByteArray EncodeMarkedText(QStringView text, TTextEncoding::Kind kind)
{
    // An ANSI file that now holds a character the code page lacks is written as UTF-8 with a mark;
    // the next read sees that mark and keeps UTF-8.
    if (kind == TTextEncoding::Ansi && !TAnsiCodePage::canEncode(text))
        kind = TTextEncoding::Utf8Bom;
    const TTextEncoding encoding(kind);
    return encoding.preamble() + encoding.encode(text);
}
