#pragma once

#include <array>

// The 12 elements of a style, in the order of the style's properties: the caption the element list
// shows and the Object Pascal highlighter attribute that previews it.
struct StyleElement
{
    const char *caption;
    const char *attribute;
};

inline constexpr std::array<StyleElement, 12> StyleElements = {{
    {"Alternative Code", "AsmAttri"},
    {"Keyword", "KeyAttri"},
    {"Comment", "CommentAttri"},
    {"Character", "CharAttri"},
    {"Identifier", "IdentifierAttri"},
    {"Directive", "DirectiveAttri"},
    {"Float Number", "FloatAttri"},
    {"Hex Number", "HexAttri"},
    {"Integer Number", "NumberAttri"},
    {"Space", "SpaceAttri"},
    {"String", "StringAttri"},
    {"Symbol", "SymbolAttri"},
}};
