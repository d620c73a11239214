#pragma once

#include <QColor>

// Marker and margin numbers and small conversions shared by the editor control's sources.
namespace SynEditDetail {

// Marker numbers: 0..9 bookmarks, then the two change marks; all below the fold markers.
constexpr int MarkModified = 20;
constexpr int MarkSaved = 21;
// A change to more lines than this marks the lines shown at once and the rest in slices.
constexpr int MarkAtOnceLines = 20000;
constexpr int MarkSliceLines = 50000;
// A change to more lines than this, in a text of more than MarkAtOnceLines, pauses line wrapping.
constexpr int WrapPauseLines = 1000;
constexpr int MarginNumbers = 0;
constexpr int MarginBookmarks = 1;
constexpr int MarginChanges = 2;
constexpr int ChangeMarginWidth = 4;
constexpr int BookmarkMarginWidth = 16;
constexpr unsigned BookmarkMask = 0x3FF;
// A caret on a line longer than this does not blink.
constexpr long SteadyCaretLineBytes = 64 * 1024;

inline long sciColor(const QColor &c)
{
    return long(c.red()) | (long(c.green()) << 8) | (long(c.blue()) << 16);
}

inline int digitsOf(int n)
{
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

} // namespace SynEditDetail
