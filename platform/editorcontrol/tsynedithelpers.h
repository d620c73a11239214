#pragma once

#include <Qsci/qsciscintillabase.h>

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

// Shows the Scintilla document doc in view, keeping the view's line-break mode, which a change of
// document resets. Documents are shared by pointer: TSynEdit makes its document itself, which
// QScintilla's own document object does not know of.
inline void showDocument(QsciScintillaBase *view, void *doc)
{
    const long eol = view->SendScintilla(QsciScintillaBase::SCI_GETEOLMODE);
    view->SendScintilla(QsciScintillaBase::SCI_SETDOCPOINTER, 0UL, doc);
    view->SendScintilla(QsciScintillaBase::SCI_SETEOLMODE, eol);
}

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
