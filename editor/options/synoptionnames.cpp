/*
 * Supplies the dialog's readable text: fixed caption and hint lists indexed by option bit, command
 * names read from QScintilla's standard command set, and shortcut text built by first converting a
 * stored value to a Qt key. The lists and the name table are function-local statics, built on
 * first use and shared by every later call.
 */
#include "editor/options/synoptionnames.h"

#include "editor/options/synshortcut.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <QCoreApplication>
#include <QHash>
#include <QKeySequence>

const QStringList &SynEditorOptionCaptions()
{
    // 29 captions for bits 0 to 28; the dialog makes one list item per entry and uses its index as
    // the bit, so inserting an entry shifts every later option.
    static const QStringList captions{
        QStringLiteral("Alt sets column mode"),
        QStringLiteral("Auto indent"),
        QStringLiteral("Auto-size scroll width"),
        QStringLiteral("Disable scroll arrows"),
        QStringLiteral("Drag and drop editing"),
        QStringLiteral("Accept dropped files"),
        QStringLiteral("Smart Home key"),
        QStringLiteral("Smart End key"),
        QStringLiteral("Group undo"),
        QStringLiteral("Half-page scrolling"),
        QStringLiteral("Scroll bars only when needed"),
        QStringLiteral("Keep caret column"),
        QStringLiteral("Hide caret"),
        QStringLiteral("No selection"),
        QStringLiteral("Right click moves caret"),
        QStringLiteral("Scroll by one line less"),
        QStringLiteral("Scroll hint follows mouse"),
        QStringLiteral("Scroll past end of file"),
        QStringLiteral("Scroll past end of line"),
        QStringLiteral("Show scroll hint"),
        QStringLiteral("Show special characters"),
        QStringLiteral("Smart tab delete"),
        QStringLiteral("Smart tabs"),
        QStringLiteral("Special lines keep default text colour"),
        QStringLiteral("Tab indents selection"),
        QStringLiteral("Tabs to spaces"),
        QStringLiteral("Trim trailing spaces"),
        QStringLiteral("Triple click selects line"),
        QStringLiteral("Non-blinking caret"),
    };
    return captions;
}

const QStringList &SynEditorOptionHints()
{
    // Must keep the same length and order as the captions, since the dialog looks up each hint by
    // the caption's index.
    static const QStringList hints{
        QStringLiteral("Holding Alt while dragging the mouse selects a column."),
        QStringLiteral("A new line starts at the indent of the line above."),
        QStringLiteral("The horizontal scroll range grows with the longest line."),
        QStringLiteral("Scroll bars show no arrow buttons."),
        QStringLiteral("Selected text can be moved or copied with the mouse."),
        QStringLiteral("Files dropped on the editor are opened."),
        QStringLiteral("Home goes to the first non-blank character, then to the line start."),
        QStringLiteral("End goes to the last non-blank character, then to the line end."),
        QStringLiteral("Undo takes back a run of like changes in one step."),
        QStringLiteral("Page Up and Page Down move half a page."),
        QStringLiteral("Scroll bars are shown only when the text does not fit."),
        QStringLiteral("Moving up and down keeps the caret's column."),
        QStringLiteral("The caret is not drawn."),
        QStringLiteral("Text cannot be selected."),
        QStringLiteral("A right click moves the caret to the clicked place."),
        QStringLiteral("Paging keeps one more line of the previous page in view."),
        QStringLiteral("The scroll hint moves with the mouse."),
        QStringLiteral("The view can scroll beyond the last line."),
        QStringLiteral("The caret can move beyond the end of a line."),
        QStringLiteral("Dragging the scroll bar shows the top line number."),
        QStringLiteral("Spaces, tabs and line ends are drawn as marks."),
        QStringLiteral("Backspace in leading blanks removes one indent level."),
        QStringLiteral("Tab moves to the next word start of the line above."),
        QStringLiteral("Marked lines keep the normal text colour."),
        QStringLiteral("Tab and Shift+Tab indent and unindent lines."),
        QStringLiteral("Tab inserts spaces instead of a tab character."),
        QStringLiteral("Blanks at line ends are removed when Enter is pressed."),
        QStringLiteral("Three clicks select the whole line."),
        QStringLiteral("The caret does not blink."),
    };
    return hints;
}

// Looks a command number up in a table built once from every command of QScintilla's standard set,
// keyed by the command value and holding its description.
QString SynCommandName(int command)
{
    // The editor component keeps its command descriptions with a live editor's command set, so
    // one editor is made once to read them.
    static const QHash<int, QString> names = [] {
        QHash<int, QString> h;
        // The probe is a widget, so the first call needs the application object to exist; it is
        // destroyed when the lambda returns, after its descriptions have gone into the hash.
        QsciScintilla probe;
        // If two commands share a number, insert keeps the later description.
        for (const QsciCommand *c : probe.standardCommands()->commands())
            h.insert(int(c->command()), c->description());
        return h;
    }();
    const QString name = names.value(command);
    // A number missing from the table, or one with an empty description, falls back to a generic
    // translated label instead of an empty cell.
    return name.isEmpty() ? QCoreApplication::translate("SynCommandName", "Other editor command") : name;
}

QString SynShortCutText(int shortCut)
{
    // Goes through ShortCutToQtKey so the text matches what the capture fields show; e.g. 0x4074
    // becomes Ctrl+F5 before formatting.
    const int key = ShortCutToQtKey(shortCut);
    return key ? QKeySequence(key).toString(QKeySequence::NativeText) : QString();
}
