#pragma once

#include "styles/textencoding.h"
#include "styles/utf8validator.h"

#include <QStringDecoder>

// Decodes a text piece by piece (to load a large file in chunks without copying it whole).
// A leading preamble of the encoding is skipped. feed() appends the decoded characters of each
// chunk to out; finish() flushes what an incomplete sequence left. For UTF-8 any invalid
// sequence, anywhere, makes feed() or finish() return false; the caller then discards the text.
class TTextDecoder
{
public:
    explicit TTextDecoder(TTextEncoding encoding);

    bool feed(QByteArrayView chunk, QString &out);
    bool finish(QString &out);
    bool hasError() const { return m_error; }
    TTextEncoding encoding() const { return m_encoding; }

private:
    void decodeBody(QByteArrayView bytes, QString &out);

    TTextEncoding m_encoding;
    QStringDecoder m_decoder;
    TUtf8Validator m_validator;
    QByteArray m_head;       // bytes held back until the preamble is decided
    bool m_headDone = false;
    qint64 m_bodyBytes = 0;
    bool m_error = false;
};
