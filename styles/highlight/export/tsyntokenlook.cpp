/*
 * Builds the look a token is exported with from its attribute, and gives each distinct look a
 * number in order of first use, so an equal look seen again gets its earlier number back.
 */
#include "styles/highlight/export/tsyntokenlook.h"

#include "styles/highlight/tsynhighlighterattributes.h"

TSynTokenLook TSynTokenLook::of(const TSynHighlighterAttributes *attr, bool useBackground)
{
    TSynTokenLook look;
    // A null attribute gives the plain look: no colours and no style.
    if (!attr)
        return look;
    look.foreground = attr->Foreground();
    look.background = useBackground ? attr->Background() : clNone;
    // Only bold, italic, underline and strike-out are kept, so only these flags decide whether two
    // looks are equal.
    look.style = attr->Style() & (fsBold | fsItalic | fsUnderline | fsStrikeOut);
    return look;
}

int TSynTokenLooks::indexOf(const TSynTokenLook &look)
{
    const qsizetype i = m_looks.indexOf(look);
    if (i >= 0)
        return int(i);
    m_looks << look;
    return int(m_looks.size() - 1);
}
