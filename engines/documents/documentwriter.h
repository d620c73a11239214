#pragma once

#include "styles/textencoding.h"

#include <QByteArrayView>
#include <QByteArray>
#include <QString>

#include <functional>

// Writes a document's text to its file: the preamble of the encoding, then the lines joined by
// CR LF (every CR, LF or CR LF of the text counts as one break) encoded in that encoding, through
// FileSaver, so a failed or interrupted save leaves the old file whole.
class DocumentWriter
{
public:
    // utf8 is the text as the editor holds it. Returns false with a message naming the file.
    static bool write(const QString &fileName, TTextEncoding encoding, QByteArrayView utf8,
                      QString *error = nullptr);
    // The same for a text read piece by piece: range(from, to) gives its bytes [from, to).
    using RangeReader = std::function<QByteArray(qsizetype from, qsizetype to)>;
    static bool write(const QString &fileName, TTextEncoding encoding, qsizetype length, const RangeReader &range,
                      QString *error = nullptr);
    // As write(), but when the encoding cannot hold every character of the text (ANSI) nothing is
    // written: returns false with unencodable set and the file as it was, without a message.
    static bool writeEncodable(const QString &fileName, TTextEncoding encoding, qsizetype length,
                               const RangeReader &range, bool &unencodable, QString *error = nullptr);
    // The bytes write() would put in the file (for small texts and tests).
    static QByteArray encode(TTextEncoding encoding, QByteArrayView utf8);

private:
    static bool writeChecked(const QString &fileName, TTextEncoding encoding, qsizetype length,
                             const RangeReader &range, bool *unencodable, QString *error);
};
