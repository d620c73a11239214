// The status bar's items, the keyboard-state panel and UpdateChildControls.
#include "editor/commands/tcommandsurface.h"

#include "editor/commands/componentnames.h"
#include "editor/commands/tkeyboardstate.h"
#include "editor/commands/tstatusbarinfo.h"
#include "editor/tchildform.h"
#include "editor/tmform.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/ribbonstatusbar.h"

#include <QAction>
#include <QComboBox>
#include <QSignalBlocker>

namespace {

// UpdateChildControls' settings on the main window's own parts.
class WindowControls : public TChildControlsTarget
{
public:
    // m_info may be null. The status-bar setters then do nothing, while the toggle, syntax and
    // lock-hint setters still work through the command lookup by name.
    WindowControls(TCommandSurface &commands, TStatusBarInfo *info) : m_commands(commands), m_info(info) {}

    void setLockVisible(bool visible) override
    {
        if (m_info)
            m_info->setLockVisible(visible);
    }
    void setCaretVisible(bool visible) override
    {
        if (m_info)
            m_info->setCaretVisible(visible);
    }
    void setModifiedVisible(bool visible) override
    {
        if (m_info)
            m_info->setModifiedVisible(visible);
    }
    void setCaret(int line, int column) override
    {
        if (m_info)
            m_info->setCaret(line, column);
    }
    void setDown(QLatin1String toggle, bool down) override
    {
        if (QAction *a = m_commands.command(toggle))
            a->setChecked(down); // toggled only: the click handlers stay quiet
    }
    void setSyntaxName(const QString &name) override { m_commands.showSyntaxName(name); }
    void setWhichEditor(bool shown, bool mainCurrent) override
    {
        if (m_info)
            m_info->setWhichEditor(shown, mainCurrent);
    }
    void setLockHint(const QString &hint) override
    {
        if (QAction *lock = m_commands.command(Names::btnLock))
            lock->setToolTip(hint);
    }

private:
    TCommandSurface &m_commands;
    TStatusBarInfo *m_info;
};

} // namespace

// Panels are added only when the bar lacks them, so existing ones are kept. The keyboard-state
// object is made only when a bar exists, and its signal keeps the overwrite indicator in step with
// Insert.
void TCommandSurface::buildStatusItems()
{
    TRibbonStatusBar *bar = m_form->ribbonStatusBar();
    if (!bar)
        return;
    if (TStatusBarInfo *info = m_form->statusBarInfo())
        info->setLockAction(command(Names::btnLock));
    if (!bar->panel(Names::StatusText))
        bar->addTextPanel(Names::StatusText);
    if (!bar->panel(Names::KeyboardState))
        bar->addKeyboardStatePanel(Names::KeyboardState);
    m_keys = new TKeyboardState(this);
    m_keys->watchApplication();
    connect(m_keys, &TKeyboardState::insertToggleChanged, this, &TCommandSurface::updateKeyboardPanel);
    // Sets the indicator once now, because the signal fires only on a later toggle.
    updateKeyboardPanel();
}

QToolButton *TCommandSurface::lockButton() const
{
    TStatusBarInfo *info = m_form ? m_form->statusBarInfo() : nullptr;
    return info ? info->lockButton() : nullptr;
}

QLabel *TCommandSurface::whichEditor() const
{
    TStatusBarInfo *info = m_form ? m_form->statusBarInfo() : nullptr;
    return info ? info->whichEditor() : nullptr;
}

void TCommandSurface::updateKeyboardPanel()
{
    // A true toggle state puts the bar in overwrite mode.
    if (TRibbonStatusBar *bar = m_form ? m_form->ribbonStatusBar() : nullptr)
        bar->setOverwriteMode(m_keys->insertToggled());
}

void TCommandSurface::arrangeStatusBar()
{
    TRibbonStatusBar *bar = m_form ? m_form->ribbonStatusBar() : nullptr;
    if (!bar)
        return;
    // Panels from left to right; those of other parts of the program (the logo) follow.
    QStringList order = {Names::StatusBarInfo, Names::StatusText, Names::ZoomBar, Names::KeyboardState};
    // Panels not in the fixed list are appended after it, in the bar's own order, so every panel
    // is put back.
    for (const QString &name : bar->panelNames()) {
        if (!order.contains(name))
            order << name;
    }
    // Each panel's hidden flag is captured before removal, because taking a widget out of a status
    // bar can hide it; the flag is restored after the widget is added again.
    QList<QPair<QWidget *, bool>> panels;
    for (const QString &name : order) {
        if (QWidget *w = bar->panel(name))
            panels.append({w, w->isHidden()});
    }
    for (const auto &p : panels)
        bar->removeWidget(p.first);
    for (const auto &p : panels) {
        // Only the status text gets stretch 1, so it takes the spare width while the other panels
        // keep their natural size.
        bar->addPermanentWidget(p.first, p.first->objectName() == Names::StatusText ? 1 : 0);
        p.first->setVisible(!p.second);
    }
}

// A null document gives a default-constructed status. Values come from the current editor, main or
// split, except mainModified and mainHasHighlighter, which always read the main Editor.
TDocumentStatus TCommandSurface::statusOf(TChildForm *document)
{
    TDocumentStatus d;
    if (!document)
        return d;
    TSynEdit *e = document->CurrEditor();
    d.mainModified = document->Editor->Modified();
    d.caretX = e->CaretX();
    d.caretY = e->CaretY();
    d.readOnly = e->ReadOnly();
    d.mainHasHighlighter = document->Editor->Highlighter();
    if (TSynCustomHighlighter *h = e->Highlighter())
        d.highlighterName = h->GetFriendlyLanguageName();
    d.columnMode = e->SelectionMode() == smColumn;
    d.specialChars = e->Options().testFlag(eoShowSpecialChars);
    d.wordWrap = e->WordWrap();
    d.minimap = e->MinimapVisible();
    d.splitShown = document->isSplitShown();
    d.currentIsMain = e == document->Editor;
    return d;
}

void TCommandSurface::showSyntaxName(const QString &name)
{
    QComboBox *box = m_form ? m_form->syntaxBox() : nullptr;
    if (!box)
        return;
    const QSignalBlocker block(box);
    // The blocker keeps the box's change handler from running. Qt::MatchFixedString compares
    // case-insensitively, and a name that is not listed gives -1 from findText, which clears the
    // selection just as an empty name does.
    box->setCurrentIndex(name.isEmpty() ? -1 : box->findText(name, Qt::MatchFixedString));
}

void TCommandSurface::UpdateChildControls(TChildForm *document)
{
    // Nothing is applied once the window is dormant or gone.
    if (!m_form || m_dormant)
        return;
    const TDocumentStatus status = statusOf(document);
    WindowControls window(*this, m_form->statusBarInfo());
    // A null document is passed on as a null status, so TChildControls::apply knows no document is
    // open; the enabling rules are rerun afterwards.
    TChildControls::apply(document ? &status : nullptr, window);
    updateActions();
}
