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
