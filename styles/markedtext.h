#pragma once

#include "styles/textencoding.h"

#include <QByteArrayView>
#include <QString>

// Decodes the bytes of a small settings file (a session list, an override list) by its
// byte-order mark: EF BB BF as UTF-8, where invalid sequences become replacement characters
// rather than hiding the whole file; FF FE / FE FF as UTF-16 LE / BE; without a mark, as ANSI.
// The mark is not part of the text. kind, when given, receives the encoding found, so that the
// file can be written back the way it came.
QString DecodeMarkedText(QByteArrayView bytes, TTextEncoding::Kind *kind = nullptr);

// The bytes of such a file: the mark of kind, then the text in that encoding. ANSI stays ANSI only
// while the code page holds every character of the text; otherwise the file becomes UTF-8 with a
// mark, so that no character is spoilt.
QByteArray EncodeMarkedText(QStringView text, TTextEncoding::Kind kind);
