/*
 * Maps each encoding kind to its byte-order mark and display name, and converts whole texts.
 * Decoding goes through TTextDecoder in a single chunk, and encoding uses Qt's UTF-8 and UTF-16
 * encoders or the ANSI code page.
 */
#include "styles/textencoding.h"

#include "styles/ansicodepage.h"
#include "styles/ttextdecoder.h"

#include <QStringEncoder>

QByteArray TTextEncoding::preamble() const
{
    switch (m_kind) {
    case Utf8Bom: return QByteArray("\xEF\xBB\xBF", 3);
    case Utf16LE: return QByteArray("\xFF\xFE", 2);
    case Utf16BE: return QByteArray("\xFE\xFF", 2);
    default: return QByteArray();
    }
}

QString TTextEncoding::name() const
{
    switch (m_kind) {
    case Utf8Bom: return QStringLiteral("UTF-8 with BOM");
    case Utf8NoBom: return QStringLiteral("UTF-8");
    case Utf16LE: return QStringLiteral("UTF-16 LE");
    case Utf16BE: return QStringLiteral("UTF-16 BE");
    case Ansi: return QStringLiteral("ANSI");
    }
    return QString();
}

// Feeding everything at once and then finishing lets TTextDecoder skip the preamble and check the
// UTF-8. On failure out is cleared, so no partial text is left behind.
bool TTextEncoding::decode(QByteArrayView bytes, QString &out) const
{
    out.clear();
    TTextDecoder dec(*this);
    if (dec.feed(bytes, out) && dec.finish(out))
        return true;
    out.clear();
    return false;
}

QByteArray TTextEncoding::encode(QStringView text) const
{
    switch (m_kind) {
    // Both UTF-8 kinds give the same bytes, because the mark comes only from preamble().
    case Utf8Bom:
    case Utf8NoBom:
        return text.toUtf8();
    case Utf16LE: {
        QStringEncoder enc(QStringEncoder::Utf16LE);
        return enc.encode(text);
    }
    case Utf16BE: {
        QStringEncoder enc(QStringEncoder::Utf16BE);
        return enc.encode(text);
    }
    case Ansi:
        break;
    }
    return TAnsiCodePage::encode(text);
}
