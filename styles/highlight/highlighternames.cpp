#include "styles/highlight/highlighternames.h"

#include <QString>

#include <algorithm>

bool IsWordSortMark(QChar c)
{
    return c == u'-' || c == u'\'' || c == QChar(0x2019);
}

namespace {

// Word-sort weight classes: punctuation and blanks, then digits, then letters.
int weightClass(QChar c)
{
    if (c.isLetter())
        return 2;
    if (c.isDigit())
        return 1;
    return 0;
}

int sign(qsizetype v)
{
    return (v > 0) - (v < 0);
}

} // namespace

int CompareHighlighterNames(QStringView a, QStringView b)
{
    qsizetype i = 0, j = 0;
    for (;;) {
        while (i < a.size() && IsWordSortMark(a[i]))
            ++i;
        while (j < b.size() && IsWordSortMark(b[j]))
            ++j;
        if (i == a.size() || j == b.size())
            break;
        const QChar ca = a[i].toCaseFolded();
        const QChar cb = b[j].toCaseFolded();
        if (ca != cb) {
            const int ka = weightClass(ca), kb = weightClass(cb);
            if (ka != kb)
                return ka < kb ? -1 : 1;
            return ca.unicode() < cb.unicode() ? -1 : 1;
        }
        ++i;
        ++j;
    }
    const bool endA = i == a.size(), endB = j == b.size();
    if (endA != endB)
        return endA ? -1 : 1;
    // Equal but for the passed-over marks (or case): a mark sorts after the letter it stands
    // beside ("coop" before "co-op"); case never decides.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype k = 0; k < n; ++k) {
        const QChar ca = a[k].toCaseFolded(), cb = b[k].toCaseFolded();
        if (ca == cb)
            continue;
        if (IsWordSortMark(ca) != IsWordSortMark(cb))
            return IsWordSortMark(ca) ? 1 : -1;
        return ca.unicode() < cb.unicode() ? -1 : 1;
    }
    return sign(int(a.size() - b.size()));
}
