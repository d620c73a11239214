#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// One of the five text encodings a document can have. A small value type: copy it freely.
// ANSI is the system code page on Windows and Windows-1252 elsewhere; there its five undefined
// bytes map to and from the C1 controls U+0081, U+008D, U+008F, U+0090, U+009D so that any bytes
// read as ANSI are written back unchanged. Decoding ANSI never fails; decoding UTF-8 rejects
// invalid sequences (overlong forms, surrogates, truncated sequences included).
class TTextEncoding
{
public:
    enum Kind { Utf8Bom, Utf8NoBom, Utf16LE, Utf16BE, Ansi };

    constexpr TTextEncoding(Kind kind = Utf8NoBom) : m_kind(kind) {}
    constexpr Kind kind() const { return m_kind; }
    constexpr bool operator==(const TTextEncoding &o) const { return m_kind == o.m_kind; }

    // The byte-order mark written before the text: EF BB BF, FF FE, FE FF or nothing.
    QByteArray preamble() const;
    // A short display name ("UTF-8", "UTF-8 with BOM", "UTF-16 LE", "UTF-16 BE", "ANSI").
    QString name() const;
    // Whether undecodable bytes make decode() fail (the UTF-8 kinds).
    bool isUtf8() const { return m_kind == Utf8Bom || m_kind == Utf8NoBom; }

    // Decodes a whole text. A leading preamble of this encoding is skipped. Returns false, with
    // out empty, when a UTF-8 text holds an invalid sequence.
    bool decode(QByteArrayView bytes, QString &out) const;
    // Encodes a text without preamble; ANSI writes '?' for characters the code page lacks.
    QByteArray encode(QStringView text) const;

private:
    Kind m_kind;
};

// The text encoding the constant name stands for: UTF-8 that writes no byte-order mark.
inline constexpr TTextEncoding TUTF8EncodingNoBOM{TTextEncoding::Utf8NoBom};
