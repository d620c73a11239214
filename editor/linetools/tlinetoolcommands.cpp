/*
 * Builds the four line-tool actions for one main window and keeps them enabled only while the
 * active document's main editor exists and is not read-only. Each command hands a TLineTools
 * function to rewrite. rewrite reads the editor's lines, writes the result back inside one update
 * bracket, and then refreshes the split editor and the change state. updateActions runs on
 * sub-window activation, on activeChildChanged and on the watched editor's readOnlyChanged, and it
 * moves that last connection whenever the active editor changes. Removing blank lines asks first
 * and then empties the undo history.
 */
#include "editor/linetools/tlinetoolcommands.h"

#include "editor/commands/componentnames.h"
#include "editor/errorbox.h"
#include "editor/linetools/tlinetools.h"
#include "editor/linetools/toolcommands.h"
#include "editor/tchildform.h"
#include "editor/tmform.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/dialogseam.h"
#include "platform/ui/ribbongroup.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

// Parented to the main window, so the commands are freed with it; AttachToolCommands finds this
// object among the window's direct children and does not attach twice.
TLineToolCommands::TLineToolCommands(TMForm *form) : QObject(form), m_form(form)
{
    setObjectName(QStringLiteral("LineToolCommands"));
    struct Command
    {
        QLatin1String name;
        const char *caption;
        ToolButton button;
        void (TLineToolCommands::*run)();
    };
    // The order of the rows matters: m_actions.at(2) and at(3) below must be the two sorts.
    // ToolButton::None gives the sorts no button of their own, because they are placed together in
    // the small row instead.
    static const Command commands[] = {
        {Names::actDelBlank, "Remove Blank Lines", ToolButton::Large, &TLineToolCommands::actDelBlankExecute},
        {Names::actTrim, "Trim Lines", ToolButton::Large, &TLineToolCommands::actTrimExecute},
        {Names::actSort, "Sort Lines", ToolButton::None, &TLineToolCommands::actSortExecute},
        {Names::actSortZtoA, "Sort Lines Backwards", ToolButton::None, &TLineToolCommands::actSortZtoAExecute},
    };
    for (const Command &c : commands) {
        QAction *a = ToolAction(form, c.name, QLatin1String(c.caption), Names::Group::Utility, c.button);
        // The pointer-to-member is copied into the lambda, so each action calls its own row's
        // handler, wrapped in RunGuarded with the main window.
        connect(a, &QAction::triggered, this, [this, run = c.run] { RunGuarded(m_form, [this, run] { (this->*run)(); }); });
        m_actions << a;
    }
    // The two sorts share one row of small buttons.
    QAction *sort = m_actions.at(2), *sortZtoA = m_actions.at(3);
    // The row is added only when the Utility group exists and neither sort already has a button,
    // for example when ToolAction returned an action that was made elsewhere together with its
    // button.
    if (TRibbonGroup *g = form->ribbonGroup(Names::Group::Utility);
        g && !HasToolButton(form, sort) && !HasToolButton(form, sortZtoA))
        g->addSmallRow({sort, sortZtoA}, {Names::actSort, Names::actSortZtoA});
    connect(form->mdiArea(), &QMdiArea::subWindowActivated, this, &TLineToolCommands::updateActions);
    connect(form, &TMForm::activeChildChanged, this, &TLineToolCommands::updateActions);
    // No signal fires during construction, so the initial enabled state is set here.
    updateActions();
}

QString TLineToolCommands::confirmDelBlankText()
{
    return QStringLiteral("This action cannot be undone. Are you sure you want to remove all blank lines from the "
                          "current document?");
}

void TLineToolCommands::updateActions()
{
    TChildForm *child = m_form->ActiveChild();
    TSynEdit *editor = child ? child->Editor : nullptr;
    // Connections are moved only when the active editor changes, so repeated calls do not stack
    // connections. m_watched is a QPointer, so a destroyed editor reads as null and is not
    // disconnected.
    if (editor != m_watched) {
        if (m_watched)
            disconnect(m_watched, &TSynEdit::readOnlyChanged, this, &TLineToolCommands::updateActions);
        m_watched = editor;
        if (editor)
            connect(editor, &TSynEdit::readOnlyChanged, this, &TLineToolCommands::updateActions);
    }
    // A locked document keeps its text, so the tools are not offered for it.
    const bool enabled = editor && !editor->ReadOnly();
    for (QAction *a : std::as_const(m_actions))
        a->setEnabled(enabled);
}

bool TLineToolCommands::rewrite(const std::function<QStringList(const QStringList &)> &change)
{
    TChildForm *child = m_form->ActiveChild();
    TSynEdit *editor = child ? child->Editor : nullptr;
    // A locked document keeps its text.
    if (!editor || editor->ReadOnly())
        return false;
    // The guard calls EndUpdate on every path out of the function after BeginUpdate, including an
    // exception thrown by change.
    editor->BeginUpdate();
    struct EndUpdate
    {
        TSynEdit *e;
        ~EndUpdate() { e->EndUpdate(); }
    } guard{editor};
    const QStringList before = TLineTools::linesOf(editor);
    // When the new list equals the old one, for example when trimming text that is already
    // trimmed, setLines writes nothing, so no undo step is made and no change is reported.
    const bool changed = TLineTools::setLines(editor, before, change(before));
    if (changed) {
        child->UpdateSplitEditor();
        child->DoChanged();
    }
    return changed;
}

void TLineToolCommands::actDelBlankExecute()
{
    TChildForm *child = m_form->ActiveChild();
    // A locked document is rejected before the question is asked, so its user is never asked;
    // rewrite checks the lock again itself.
    if (!child || child->Editor->ReadOnly())
        return;
    DialogSeam::Message m;
    m.icon = QMessageBox::Question;
    m.title = QStringLiteral("Confirm");
    m.text = confirmDelBlankText();
    m.buttons = QMessageBox::Yes | QMessageBox::No;
    m.defaultButton = QMessageBox::Yes;
    // Any answer other than Yes, including closing the box, cancels the command.
    if (DialogSeam::showMessage(m_form, m) != QMessageBox::Yes)
        return;
    const bool changed = rewrite(&TLineTools::removeBlankLines);
    // The question said the action cannot be undone, so the history goes also when no line did.
    TSynEdit *editor = child->Editor;
    // Read after rewrite, so the flag already includes the rewrite's own change.
    const bool modified = editor->Modified();
    editor->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    // Emptying the history also forgets that the text differs from the file.
    editor->setModified(changed || modified);
    // Runs even when rewrite already called it, so the modified state set just above is reported
    // too.
    child->DoChanged();
}

void TLineToolCommands::actTrimExecute()
{
    rewrite(&TLineTools::trimLines);
}

void TLineToolCommands::actSortExecute()
{
    rewrite([](const QStringList &lines) { return TLineTools::sortLines(lines, false); });
}

void TLineToolCommands::actSortZtoAExecute()
{
    rewrite([](const QStringList &lines) { return TLineTools::sortLines(lines, true); });
}
