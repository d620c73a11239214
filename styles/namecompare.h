#pragma once

#include <QString>
#include <QStringView>

// Comparison of names (file names, ini sections and keys, list texts) the way the system's own
// file and list routines compare them: letters a to z count as A to Z, every other character
// compares by its code, so accented letters of different case stay apart.

// Whether the two texts are equal with the case of A-Z ignored.
bool SameTextAZ(QStringView a, QStringView b);

// Order with the case of A-Z ignored; a text that begins another comes first.
// Negative, zero or positive.
int CompareTextAZ(QStringView a, QStringView b);

// The text with a-z turned into A-Z: two texts are SameTextAZ exactly when these are equal, so
// it serves as a hash key for such names.
QString UpperAZ(QStringView text);
