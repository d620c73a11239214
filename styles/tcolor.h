#pragma once

#include <QtGlobal>

class QColor;

// A Windows colour value as stored in style files and highlighter attributes:
// 0x00BBGGRR for an RGB colour, 0xFF000000 plus an index for a system colour, clNone for none.
using TColor = qint32;

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSystemColor = qint32(0xFF000000);
constexpr TColor clWindow = clSystemColor | 5;     // COLOR_WINDOW
constexpr TColor clWindowText = clSystemColor | 8; // COLOR_WINDOWTEXT
constexpr TColor clBtnFace = clSystemColor | 15;   // COLOR_BTNFACE
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;

// Font style bits of a style's font-style sets and of highlighter attributes.
enum TFontStyle : quint8 { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = quint8;

// Resolves a colour value to a QColor: system colours to the system's present colour (whatever
// skin the application shows), clNone (and anything unresolvable) to an invalid QColor.
QColor ColorToQColor(TColor c);
// The RGB colour value of a QColor; an invalid QColor gives clNone.
TColor QColorToColor(const QColor &c);
// A system colour resolved to its RGB value; other values unchanged.
TColor ColorToRGB(TColor c);
