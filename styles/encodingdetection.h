#pragma once

#include "styles/textencoding.h"

#include <QByteArrayView>

// Detects the encoding of a text file from its first bytes (pass at least the first 16,384 bytes,
// or the whole file when shorter). UTF-8 when the bytes start with its byte-order mark (with mark)
// or when their first byte above 7F begins a well-formed UTF-8 sequence (without mark); else
// UTF-16 LE/BE by the marks FF FE / FE FF; else ANSI, so plain ASCII is ANSI.
TTextEncoding::Kind DetectEncoding(QByteArrayView head);

// The UTF-8 test alone, over at most the first 16,384 bytes. withBom tells which way it matched.
bool IsUtf8Text(QByteArrayView head, bool *withBom = nullptr);
