#pragma once

#include <QByteArrayView>

// Checks UTF-8 piece by piece: well-formed sequences only (no overlong forms, no surrogates,
// nothing above U+10FFFF). A sequence may be split between pieces.
class TUtf8Validator
{
public:
    // False once any invalid sequence has been seen.
    bool feed(QByteArrayView bytes);
    // False when the last piece ended inside a sequence (or an error was seen before).
    bool finish() const { return !m_error && m_need == 0; }
    bool hasError() const { return m_error; }

private:
    int m_need = 0;
    unsigned char m_lo = 0x80;
    unsigned char m_hi = 0xBF;
    bool m_error = false;
};
