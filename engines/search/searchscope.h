#pragma once

#include "engines/search/synsearchreplace.h"

// The part of a text of the given length that a search covers: the selection when searching in it,
// otherwise from the caret in the search's direction or, for the entire scope, all of it. A kept
// scope takes the place of both, and the search goes on past the selection (the match found last).
void searchScope(qsizetype length, qsizetype selStart, qsizetype selEnd, qsizetype caret,
                 TSynSearchOptions options, const TSynSearchTarget::Span *kept, qsizetype &from, qsizetype &to);

// From the caret, an empty match right at the caret is the one found last time: a search moves past it.
bool skipsEmptyAtCaret(qsizetype selStart, qsizetype selEnd, TSynSearchOptions options,
                       const TSynSearchTarget::Span *kept);
