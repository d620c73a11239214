/*
 * Works out which part of a text a search covers and whether an empty match at the caret is passed
 * over. Both decisions read the same options and the same optional kept span.
 */
#include "engines/search/searchscope.h"

#include <algorithm>

void searchScope(qsizetype length, qsizetype selStart, qsizetype selEnd, qsizetype caret,
                 TSynSearchOptions options, const TSynSearchTarget::Span *kept, qsizetype &from, qsizetype &to)
{
    from = 0;
    to = length;
    selStart = std::clamp<qsizetype>(selStart, 0, length);
    selEnd = std::clamp<qsizetype>(selEnd, selStart, length);
    // The kept span bounds the search, and the selection's far end in the search direction narrows
    // it. For example, kept 10..50 with selection 20..25 gives 25..50 forwards and 10..20
    // backwards.
    if (kept) {
        from = std::clamp<qsizetype>(kept->start, 0, length);
        to = std::clamp<qsizetype>(kept->end, from, length);
        if (options & ssoEntireScope)
            return;
        if (options & ssoBackwards)
            to = std::clamp(selStart, from, to);
        else
            from = std::clamp(selEnd, from, to);
    } else if ((options & ssoSelectedOnly) && selStart != selEnd) {
        // The whole selection is searched: the caret sits at one of its ends.
        from = selStart;
        to = selEnd;
    } else if (!(options & ssoEntireScope)) {
        caret = std::clamp<qsizetype>(caret, 0, length);
        if (options & ssoBackwards)
            to = caret;
        else
            from = caret;
    }
}

bool skipsEmptyAtCaret(qsizetype selStart, qsizetype selEnd, TSynSearchOptions options,
                       const TSynSearchTarget::Span *kept)
{
    if (options & ssoEntireScope)
        return false;
    // A search in the selection skips an empty match only when nothing is selected.
    if ((options & ssoSelectedOnly) && !kept)
        return selStart == selEnd;
    return true;
}
