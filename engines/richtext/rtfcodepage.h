#pragma once

#include <QByteArrayView>
#include <QString>

// Windows code pages as Rich Text names them: by number (\ansicpg, \cpg) or by a font's
// character set (\fcharset).
namespace RtfCodePage {

// The code page of a \fcharset value; 0 for the ANSI and default sets, which take the
// document's code page.
int ofCharset(int charset);
// Appends the bytes decoded in code page cp; a code page that cannot be decoded here is read as
// Windows-1252, so no byte is ever lost.
void decode(int cp, QByteArrayView bytes, QString &out);

} // namespace RtfCodePage
