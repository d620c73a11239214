#pragma once

#include "editor/commands/tchildcontrols.h"
#include "editor/commands/tcommandenabling.h"

#include <QObject>
#include <QPointer>

class QAction;
class QKeyEvent;
class QLabel;
class QToolButton;
class TChildForm;
class TKeyboardState;
class TMForm;
class TRadialMenu;
class TSynEdit;

// The main window's command surface: the clipboard, undo, redo, select-all and block-indent
// commands on the current editor, the enabling rules of every command, the read-only lock and
// column-selection toggles, images for all commands, the status bar's items and keyboard-state
// panel, UpdateChildControls and the radial menu of a right click in an editor. One per main
// window, its child; commands that other parts of the program made are completed, never made twice.
class TCommandSurface : public QObject
{
    Q_OBJECT
public:
    // Makes every main window built from now on get its command surface (once per program).
    static void install();
    static TCommandSurface *attach(TMForm *form);
    static TCommandSurface *of(const TMForm *form);
    explicit TCommandSurface(TMForm *form);

    // A command, toggle or action of the window by component name, whoever made it; or nullptr.
    QAction *command(const QString &name) const;

    // The state the enabling rules read, taken from the active document.
    TCommandState commandState() const;
    static TDocumentStatus statusOf(TChildForm *document);
    // Runs the Update handlers: every command whose enabling is decided here follows the state.
    void updateActions();
    void UpdateChildControls(TChildForm *document);
    // Shows a language in the syntax box (none for an empty name) without running its handler.
    void showSyntaxName(const QString &name);

    // Execute handlers (they do nothing without a document or when the command is disabled).
    void actPasteExecute();
    void actCutExecute();
    void actCopyExecute();
    void actSelectAllExecute();
    void actUndoExecute();
    void actRedoExecute();
    void actIndentExecute();
    void actUnindentExecute();
    // Click handlers of the toggles made here, with the button's new state.
    void btnLockClick(bool down);
    void btnColModeClick(bool down);

    TRadialMenu *radialMenu() const { return m_radial; }
    // Opens the radial menu centred on a global position.
    void showRadialMenu(const QPoint &globalPos);
    TKeyboardState *keyboardState() const { return m_keys; }
    QToolButton *lockButton() const;
    QLabel *whichEditor() const;

    // Puts the ribbon's items and the status bar's panels in their order (other parts of the
    // program may have added theirs in between); done again when the window is first shown.
    void arrange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *makeAction(const QString &name);
    void completeActions();
    void buildRibbonItems();
    void buildStatusItems();
    void buildRadialMenu();
    void watchDocument(TChildForm *child);
    void arrangeStatusBar();
    void updateKeyboardPanel();
    bool windowOwnsKey(const QKeyEvent *key) const;
    void runOnCurrentEditor(QLatin1String name, void (*op)(TSynEdit *));

    QPointer<TMForm> m_form;
    QList<QAction *> m_own;
    TRadialMenu *m_radial = nullptr;
    TKeyboardState *m_keys = nullptr;
    bool m_arrangedAtShow = false;
    // Set once the window has been hidden (closed or going): nothing is followed until it shows.
    bool m_dormant = false;
};
