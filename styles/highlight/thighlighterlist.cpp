/*
 * Keeps name and highlighter pairs in insertion order until sort() is called. indexOf scans
 * linearly with CompareHighlighterNames, so lookups work whether or not the list is sorted.
 */
#include "styles/highlight/thighlighterlist.h"

#include "styles/highlight/highlighternames.h"

#include <algorithm>

QStringList THighlighterList::names() const
{
    QStringList result;
    result.reserve(m_entries.size());
    for (const THighlighterEntry &e : m_entries)
        result.append(e.name);
    return result;
}

void THighlighterList::add(const QString &name, TSynCustomHighlighter *highlighter)
{
    // Duplicates are not checked; indexOf then finds the first of them.
    m_entries.append({name, highlighter});
}

int THighlighterList::indexOf(QStringView name) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (CompareHighlighterNames(m_entries.at(i).name, name) == 0)
            return i;
    return -1;
}

void THighlighterList::sort()
{
    // A stable sort keeps names that compare equal in the order they were added.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const THighlighterEntry &a, const THighlighterEntry &b) {
                         return CompareHighlighterNames(a.name, b.name) < 0;
                     });
}
