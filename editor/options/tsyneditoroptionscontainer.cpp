/*
 * Copies editor settings between a TSynEdit and this container, and between two containers. Assign
 * reads the editor's command set and properties into the fields and rebuilds the key bindings from
 * scratch. AssignTo writes them back: it changes only commands that the editor's set already has,
 * and clamps the caret types and the tab width. copyFrom goes through the XML form.
 */
#include "editor/options/tsyneditoroptionscontainer.h"

#include "editor/options/synshortcut.h"
#include "platform/editorcontrol/tsynedit.h"
#include "styles/tcolor.h"
#include "styles/xmlproperties.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QColor>

TSynEditorOptionsContainer::TSynEditorOptionsContainer(QObject *parent)
    : QObject(parent),
      m_options(int(SynDefaultEditorOptions().toInt())),
      m_rightEdge(new TSynRightEdge(this)),
      m_keystrokes(new TSynEditKeyStrokes(this))
{
    // The static local is initialized once per process, on the first construction. It registers
    // the option names under the type name that the Options property's set:Options class info
    // refers to.
    static const bool registered = [] {
        RegisterXmlSetType(QStringLiteral("TSynEditorOptions"), SynEditorOptionNames());
        return true;
    }();
    Q_UNUSED(registered);
}

void TSynEditorOptionsContainer::Assign(const TSynEdit *editor)
{
    if (!editor)
        return;
    // Bindings are rebuilt rather than merged: one per command in the editor's set, in that set's
    // order.
    m_keystrokes->clear();
    // QsciScintilla keeps the command set per editor; only its accessor is not const.
    const QList<QsciCommand *> &commands = const_cast<TSynEdit *>(editor)->standardCommands()->commands();
    for (const QsciCommand *c : commands) {
        TSynEditKeyStroke *k = m_keystrokes->add();
        k->setCommand(int(c->command()));
        k->setShortCut(QtKeyToShortCut(c->key()));
        k->setShortCut2(QtKeyToShortCut(c->alternateKey()));
    }
    m_bookMarkKeys = editor->BookMarkKeys();
    m_bookmarkVisible = editor->BookmarkGlyphsVisible();
    m_options = int(editor->Options().toInt());
    m_hideSelection = editor->HideSelection();
    m_insertCaret = CaretType(editor->InsertCaret());
    m_overwriteCaret = CaretType(editor->OverwriteCaret());
    m_maxScrollWidth = editor->MaxScrollWidth();
    m_maxUndo = editor->MaxUndo();
    m_rightEdge->setMouseMove(editor->RightEdgeMouseMove());
    m_rightEdge->setVisible(editor->RightEdgeVisible());
    m_rightEdge->setPosition(editor->RightEdge());
    m_rightEdge->setColor(QColorToColor(editor->RightEdgeColor()));
    m_rightEdge->setStyle(TSynRightEdge::TPenStyle(editor->RightEdgeStyle()));
    m_tabWidth = editor->TabWidth();
    m_wantTabs = editor->WantTabs();
}

void TSynEditorOptionsContainer::AssignTo(TSynEdit *editor) const
{
    if (!editor)
        return;
    QsciCommandSet *set = editor->standardCommands();
    for (int i = 0; i < m_keystrokes->count(); ++i) {
        const TSynEditKeyStroke *k = m_keystrokes->item(i);
        // A binding whose command the editor's set lacks is skipped. A command with no binding
        // keeps its current keys.
        if (QsciCommand *c = set->find(QsciCommand::Command(k->Command()))) {
            c->setKey(ShortCutToQtKey(k->ShortCut()));
            c->setAlternateKey(ShortCutToQtKey(k->ShortCut2()));
        }
    }
    editor->setBookMarkKeys(m_bookMarkKeys);
    editor->setBookmarkGlyphsVisible(m_bookmarkVisible);
    editor->setOptions(TSynEditorOptions::fromInt(m_options));
    editor->setHideSelection(m_hideSelection);
    // A stored value outside 0..3 is clamped before the cast, so 5 becomes 3 (the last caret type)
    // and -1 becomes 0.
    editor->setInsertCaret(TSynEditCaretType(qBound(0, int(m_insertCaret), 3)));
    editor->setOverwriteCaret(TSynEditCaretType(qBound(0, int(m_overwriteCaret), 3)));
    editor->setMaxScrollWidth(m_maxScrollWidth);
    editor->setMaxUndo(m_maxUndo);
    editor->setRightEdgeMouseMove(m_rightEdge->MouseMove());
    editor->setRightEdgeVisible(m_rightEdge->Visible());
    editor->setRightEdge(m_rightEdge->Position());
    editor->setRightEdgeColor(ColorToQColor(m_rightEdge->Color()));
    editor->setRightEdgeStyle(int(m_rightEdge->Style()));
    // A tab width below 1 would make Scintilla divide by zero when laying out tabs.
    editor->setTabWidth(qBound(1, m_tabWidth, 256));
    editor->setWantTabs(m_wantTabs);
}

void TSynEditorOptionsContainer::copyFrom(const TSynEditorOptionsContainer &other)
{
    // Saving the other container and loading the bytes here makes the copy follow the same
    // property rules as writing and reading a file.
    LoadFromXMLBytes(this, SaveToXMLBytes(&other));
}
