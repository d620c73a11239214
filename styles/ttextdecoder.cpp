/*
 * Implements chunked decoding. feed() first settles whether the stream opens with the encoding's
 * preamble, holding bytes back until that is known. It then hands the body to decodeBody, which
 * routes ANSI to the code page and everything else through a QStringDecoder, validating UTF-8
 * first. finish() decodes any held-back bytes and reports errors.
 */
#include "styles/ttextdecoder.h"

#include "styles/ansicodepage.h"

#include <utility>

namespace {

// ANSI bytes never go through m_decoder, so the Utf8 default also serves that kind.
QStringConverter::Encoding converterFor(TTextEncoding e)
{
    switch (e.kind()) {
    case TTextEncoding::Utf16LE: return QStringConverter::Utf16LE;
    case TTextEncoding::Utf16BE: return QStringConverter::Utf16BE;
    default: return QStringConverter::Utf8;
    }
}

} // namespace

TTextDecoder::TTextDecoder(TTextEncoding encoding)
    : m_encoding(encoding),
      // The preamble is skipped here, once; a second mark is text and must stay.
      m_decoder(converterFor(encoding), QStringConverter::Flag::ConvertInitialBom)
{
}

bool TTextDecoder::feed(QByteArrayView chunk, QString &out)
{
    if (m_error)
        return false;
    // Example for UTF-16 LE: a first chunk of the single byte FF is held back. A next chunk FE 41
    // 00 makes four held bytes, the mark is cut off and 41 00 is decoded.
    if (!m_headDone) {
        const QByteArray pre = m_encoding.preamble();
        if (m_head.isEmpty() && chunk.size() >= pre.size()) {
            m_headDone = true;
            if (!pre.isEmpty() && chunk.startsWith(pre))
                chunk = chunk.sliced(pre.size());
        } else {
            m_head += chunk;
            if (m_head.size() < pre.size() && pre.startsWith(m_head))
                return true;
            m_headDone = true;
            QByteArray head = std::exchange(m_head, QByteArray());
            decodeBody(head.startsWith(pre) ? QByteArrayView(head).sliced(pre.size()) : QByteArrayView(head), out);
            return !m_error;
        }
    }
    decodeBody(chunk, out);
    return !m_error;
}

bool TTextDecoder::finish(QString &out)
{
    // A text shorter than the preamble, such as EF BB alone for UTF-8 with BOM, is decoded as text
    // rather than dropped as a mark.
    if (!m_headDone) {
        m_headDone = true;
        QByteArray head = std::exchange(m_head, QByteArray());
        decodeBody(head, out);
    }
    if (m_error)
        return false;
    if (m_encoding.isUtf8()) {
        if (!m_validator.finish()) {
            m_error = true;
            return false;
        }
    } else if (m_encoding.kind() != TTextEncoding::Ansi) {
        // Example: five body bytes give two code units and one stray byte, which becomes one
        // U+FFFD.
        if (m_bodyBytes % 2 != 0)
            out += QChar(QChar::ReplacementCharacter); // an odd last byte cannot be a code unit
    }
    return true;
}

void TTextDecoder::decodeBody(QByteArrayView bytes, QString &out)
{
    if (bytes.isEmpty() || m_error)
        return;
    switch (m_encoding.kind()) {
    case TTextEncoding::Ansi:
        TAnsiCodePage::decode(bytes, out);
        return;
    case TTextEncoding::Utf8Bom:
    case TTextEncoding::Utf8NoBom:
        if (!m_validator.feed(bytes)) {
            m_error = true;
            return;
        }
        break;
    default:
        break;
    }
    m_bodyBytes += bytes.size();
    out += m_decoder.decode(bytes);
}
