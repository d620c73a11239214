#pragma once

#include <QString>
#include <QStringView>

// Trimming the way the system's own string routines do it: blanks and every control character
// (all characters up to U+0020) count alike, while a no-break space or any other character stays.

// The text without such characters at either end.
QString TrimControls(QStringView text);

// Whether the text holds nothing but such characters (an empty text included).
bool IsBlankText(QStringView text);
