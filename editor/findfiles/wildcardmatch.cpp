#include "editor/findfiles/wildcardmatch.h"

namespace {

bool sameChar(QChar a, QChar b)
{
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

} // namespace

bool WildcardMatch(QStringView pattern, QStringView text)
{
    // Iterative matching with one backtrack point: linear in practice, no recursion on long names.
    qsizetype p = 0, t = 0, starP = -1, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && (pattern[p] == QLatin1Char('?') || sameChar(pattern[p], text[t]))) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

bool NameMaskMatch(QStringView mask, QStringView name)
{
    if (mask == u"*" || mask == u"*.*")
        return true;
    if (WildcardMatch(mask, name))
        return true;
    // "name." finds "name"; "*." finds every name without a dot.
    if (mask.endsWith(QLatin1Char('.')) && !name.contains(QLatin1Char('.')))
        return WildcardMatch(mask.chopped(1), name);
    return false;
}
