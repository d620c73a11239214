#pragma once

#include <QString>
#include <QStringView>

// Names and paths as the file system reads them. On Windows "\" and "/" separate folders, a colon
// ends a drive ("C:") and names compare without regard to the case of A-Z; elsewhere only "/"
// separates, a colon or a backslash is a character of a name like any other, and names compare
// exactly ("CASE.txt" and "case.txt" are two files).

// Whether c separates folders in a path.
bool IsPathSeparator(QChar c);
// Whether c ends the folder or drive part of a path: a separator, or a drive's colon on Windows.
bool IsPathDelimiter(QChar c);
// The position of the last delimiter of path, -1 when it has none.
qsizetype LastPathDelimiter(QStringView path);
// Whether two paths name the same file as the file system compares names.
bool SameFileName(QStringView a, QStringView b);
