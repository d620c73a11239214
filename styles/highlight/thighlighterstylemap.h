#pragma once

#include "styles/tcolor.h"

#include <QList>
#include <QString>

#include <array>

// The 12 elements of a style, in the style's property order.
enum class TStyleElement { AltCode, Keyw, Comment, Char, Ident, Dir, Float, Hex, Num, Space, Str, Sym };
constexpr int StyleElementCount = 12;

// Background, foreground and font style of one element, as a style holds them.
struct TElementLook
{
    TColor background = clNone;
    TColor foreground = clNone;
    TFontStyles style = 0;
};
using TElementLooks = std::array<TElementLook, StyleElementCount>;

// One line of the style map: the attribute `attribute` of the holder's highlighter `component`
// takes the look of `element`; colorsOnly keeps the attribute's own font style.
struct TStyleMapEntry
{
    const char *component;
    const char *attribute;
    TStyleElement element;
    bool colorsOnly = false;
};

// The map from style elements to highlighter attributes, in the order the highlighters are visited.
const QList<TStyleMapEntry> &HighlighterStyleMap();

// The element's name as the style's properties spell it ("AltCode", "Keyw", ...).
QString StyleElementName(TStyleElement element);
