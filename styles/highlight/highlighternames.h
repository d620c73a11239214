#pragma once

#include <QChar>
#include <QStringView>

// Compares friendly language names (and override-file keys) the way the syntax list sorts them:
// letter case ignored, a hyphen or apostrophe passed over unless the names are otherwise equal,
// blanks and other punctuation before digits, digits before letters. Returns <0, 0 or >0.
int CompareHighlighterNames(QStringView a, QStringView b);

// The marks a word sort passes over unless the texts are otherwise equal: hyphen and apostrophes.
bool IsWordSortMark(QChar c);
