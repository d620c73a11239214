#pragma once

#include <QString>

// "LastUsed.style" in the per-user data folder: the name of the style applied last.
namespace LastUsedStyle {

QString path();
// The remembered name: the file's text (a byte-order mark honoured, otherwise ANSI) without
// leading and trailing blanks and control characters; "Default" when there is no file.
QString read();
// The text a file's bytes give (exposed for tests).
QString fromBytes(const QByteArray &bytes);
// The file's bytes for a name: ANSI, followed by CR LF; nothing at all for an empty name.
QByteArray toBytes(const QString &name);
// Replaces the file; throws EFileError when it cannot be written.
void write(const QString &name);

} // namespace LastUsedStyle
