#pragma once

#include <array>

// The 12 elements of a style, in the order of the style's properties: the caption the element list
// shows, the Object Pascal highlighter attribute that previews it, and the style's property prefix.
struct StyleElement
{
    const char *caption;
    const char *attribute;
    const char *prefix;
};

inline constexpr std::array<StyleElement, 12> StyleElements = {{
    {"Alternative Code", "AsmAttri", "AltCode"},
    {"Keyword", "KeyAttri", "Keyw"},
    {"Comment", "CommentAttri", "Comment"},
    {"Character", "CharAttri", "Char"},
    {"Identifier", "IdentifierAttri", "Ident"},
    {"Directive", "DirectiveAttri", "Dir"},
    {"Float Number", "FloatAttri", "Float"},
    {"Hex Number", "HexAttri", "Hex"},
    {"Integer Number", "NumberAttri", "Num"},
    {"Space", "SpaceAttri", "Space"},
    {"String", "StringAttri", "Str"},
    {"Symbol", "SymbolAttri", "Sym"},
}};
