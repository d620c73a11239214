/*
 * Attaches to the main window a QObject child that completes the window's commands, places them on
 * the ribbon, status bar and radial menu, and keeps their enabled state in line with the active
 * document. install registers attach as a window extension once, and attach reuses a surface
 * already found as a direct child. The surface filters events of the window and of each document's
 * editors. Show and hide of the window make it awake or dormant, editor shortcut overrides give
 * window shortcuts priority, and context menus open the radial menu. Enabled states come from
 * TCommandEnabling applied to a snapshot taken by commandState.
 */
#include "editor/commands/tcommandsurface.h"

#include "editor/commands/actionlist.h"
#include "editor/commands/componentnames.h"
#include "editor/commands/ticonset.h"
#include "editor/commands/tribbonarranger.h"
#include "editor/tchildform.h"
#include "editor/tmform.h"
#include "platform/editorcontrol/tclipboardstate.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/ribbon.h"
#include "platform/ui/ribbongroup.h"
#include "platform/ui/ribbontab.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>

void TCommandSurface::install()
{
    // Only the first call registers the extension.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    TMForm::addExtension([](TMForm *form) { attach(form); });
}

TCommandSurface *TCommandSurface::attach(TMForm *form)
{
    if (!form)
        return nullptr;
    // A form that already has a surface keeps it, so repeated calls never stack filters or
    // connections.
    if (TCommandSurface *existing = of(form))
        return existing;
    return new TCommandSurface(form);
}

TCommandSurface *TCommandSurface::of(const TMForm *form)
{
    // Searches direct children only, which matches the parent the constructor gives the surface.
    return form ? form->findChild<TCommandSurface *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

TCommandSurface::TCommandSurface(TMForm *form) : QObject(form), m_form(form)
{
    setObjectName(QStringLiteral("CommandSurface"));
    // completeActions runs first so the ribbon and arrange steps find every command by name.
    completeActions();
    buildRibbonItems();
    buildStatusItems();
    buildRadialMenu();
    arrange();
    form->installEventFilter(this);

    if (QMdiArea *mdi = form->mdiArea()) {
        connect(mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
            // A null sub-window skips watching but still refreshes the enabled states.
            if (sub)
                watchDocument(qobject_cast<TChildForm *>(sub->widget()));
            updateActions();
        });
    }
    connect(form, &TMForm::activeChildChanged, this, &TCommandSurface::watchDocument);
    // Through the editors' kept answer, which forgets itself before this hears of the change.
    connect(TClipboardState::instance(), &TClipboardState::changed, this, &TCommandSurface::updateActions);
    updateActions();
}

QAction *TCommandSurface::command(const QString &name) const
{
    if (!m_form)
        return nullptr;
    // Looks among the form's registered actions first, then falls back to frameChild by object
    // name.
    if (QAction *a = m_form->action(name))
        return a;
    return m_form->frameChild<QAction>(name);
}

QAction *TCommandSurface::makeAction(const QString &name)
{
    // A command that already exists is returned untouched, so nothing the form defined gets
    // replaced or re-captioned.
    if (QAction *existing = command(name))
        return existing;
    // Starts from the button caption, which is empty for a name in neither table; for list members
    // the action caption then replaces it.
    auto *a = new QAction(ActionList::buttonCaption(name), m_form);
    a->setObjectName(name);
    if (const TActionInfo *info = ActionList::find(name)) {
        a->setText(info->caption);
        const QKeySequence key = ActionList::keySequence(info->shortcut);
        // Only a non-empty sequence is bound, and adding the action to the window lets the key
        // work anywhere in it; Undo's value gives an empty sequence and therefore no key.
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
            static_cast<QWidget *>(m_form)->addAction(a);
        }
    }
    // Records the actions this surface created.
    m_own << a;
    return a;
}

void TCommandSurface::completeActions()
{
    struct Handler
    {
        QLatin1String name;
        void (TCommandSurface::*run)();
    };
    static const Handler handlers[] = {
        {Names::actPaste, &TCommandSurface::actPasteExecute},
        {Names::actCut, &TCommandSurface::actCutExecute},
        {Names::actCopy, &TCommandSurface::actCopyExecute},
        {Names::actSelectAll, &TCommandSurface::actSelectAllExecute},
        {Names::actUndo, &TCommandSurface::actUndoExecute},
        {Names::actRedo, &TCommandSurface::actRedoExecute},
        {Names::actIndent, &TCommandSurface::actIndentExecute},
        {Names::actUnindent, &TCommandSurface::actUnindentExecute},
    };
    for (const Handler &h : handlers) {
        // Only actions created here get a handler; a command the form already had keeps its own
        // triggered wiring.
        const bool existed = command(h.name);
        QAction *a = makeAction(h.name);
        if (!existed)
            connect(a, &QAction::triggered, this, h.run);
    }

    if (!command(Names::btnColMode)) {
        QAction *col = makeAction(Names::btnColMode);
        // Checkable, so triggered passes the new checked state to the click handler.
        col->setCheckable(true);
        connect(col, &QAction::triggered, this, &TCommandSurface::btnColModeClick);
    }
    if (!command(Names::btnLock)) {
        QAction *lock = makeAction(Names::btnLock);
        lock->setCheckable(true);
        // The lock starts unpressed, reading "Read/Write" with the writable hint.
        lock->setText(TChildControls::lockCaption(false));
        lock->setToolTip(TChildControls::lockHint(false));
        connect(lock, &QAction::triggered, this, &TCommandSurface::btnLockClick);
    }

    // Images, categories and hints for every command of the list that exists by now.
    for (const TActionInfo &info : ActionList::actions()) {
        QAction *a = command(info.name);
        if (!a)
            continue;
        // An icon the form already set is kept.
        if (a->icon().isNull())
            a->setIcon(TIconSet::icon(info.image));
        a->setProperty("category", info.category);
        // An empty hint falls back to the caption: actFind's tooltip is "Find", while actPageWidth
        // uses its hint.
        a->setToolTip(info.hint.isEmpty() ? info.caption : info.hint);
        const QString button = ActionList::buttonCaption(info.name);
        // Only Indent and Unindent differ, so only they get "Indent block" and "Unindent block" as
        // icon text.
        if (button != info.caption)
            a->setIconText(button);
    }
    for (const TToggleInfo &info : ActionList::toggles()) {
        QAction *a = command(info.name);
        // The lock is skipped because its text and tooltip follow its state in completeActions and
        // btnLockClick.
        if (!a || info.name == Names::btnLock)
            continue;
        if (a->icon().isNull())
            a->setIcon(TIconSet::icon(info.name == Names::btnTabletMode ? TIconSet::TouchGlyph : info.image));
        // A tooltip is replaced only when it is empty or a plain copy of the text.
        if (a->toolTip().isEmpty() || a->toolTip() == a->text())
            a->setToolTip(info.caption);
    }
}

void TCommandSurface::buildRibbonItems()
{
    // Each group is looked up by caption; a form without the group gets no buttons in it.
    if (TRibbonGroup *clipboard = m_form->ribbonGroup(Names::Group::Clipboard)) {
        for (QLatin1String name : {Names::actPaste, Names::actCut, Names::actCopy, Names::actSelectAll})
            clipboard->addLargeButton(command(name));
    }
    if (TRibbonGroup *actions = m_form->ribbonGroup(Names::Group::Actions)) {
        // Undo and Redo share one row of small buttons, each with its own object name.
        actions->addSmallRow({command(Names::actUndo), command(Names::actRedo)},
                             {Names::dxBarButtonUndo, Names::dxBarButtonRedo});
    }
    if (TRibbonGroup *coding = m_form->ribbonGroup(Names::Group::Coding)) {
        coding->addLargeButton(command(Names::actIndent), Names::dxBarLargeButtonIndent);
        coding->addLargeButton(command(Names::actUnindent), Names::dxBarLargeButtonUnindent);
        coding->addLargeButton(command(Names::btnColMode), Names::btnColMode);
    }
}

void TCommandSurface::arrange()
{
    if (!m_form)
        return;
    for (const TRibbonGroupInfo &g : ActionList::ribbon())
        TRibbonArranger::arrange(m_form->ribbonGroup(g.group), g.items);
    arrangeStatusBar();
}

bool TCommandSurface::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form) {
        // Only a hide the program asks for makes the surface dormant; a spontaneous hide from the
        // window system leaves it awake.
        if (event->type() == QEvent::Hide && !event->spontaneous()) {
            m_dormant = true;
        } else if (event->type() == QEvent::Show) {
            const bool wasDormant = m_dormant;
            m_dormant = false;
            // Coming back from dormancy replays the child-control update for the active document,
            // since changes were ignored while dormant.
            if (wasDormant && m_form->ActiveChild())
                UpdateChildControls(m_form->ActiveChild());
            // The second completion and arrangement happen once, at the first show.
            if (!m_arrangedAtShow) {
                m_arrangedAtShow = true;
                // Other parts of the program may have added their commands since construction.
                completeActions();
                arrange();
            }
            updateActions();
        }
        // Window events are never consumed.
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride && qobject_cast<TSynEdit *>(watched)) {
        // The window's commands see their keys before the editor does.
        if (windowOwnsKey(static_cast<QKeyEvent *>(event))) {
            // Ignoring the override while consuming it keeps the editor from claiming the key, so
            // the window's shortcut fires instead of the key being typed.
            event->ignore();
            return true;
        }
    }
    if (event->type() == QEvent::ContextMenu) {
        // The viewport's parent is the editor, so right clicks on the text area open the radial
        // menu too.
        if (qobject_cast<TSynEdit *>(watched) || qobject_cast<TSynEdit *>(watched->parent())) {
            showRadialMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool TCommandSurface::windowOwnsKey(const QKeyEvent *key) const
{
    // A press with no known key never counts.
    if (!m_form || key->key() == Qt::Key_unknown)
        return false;
    const QKeySequence pressed(key->keyCombination());
    for (QAction *a : m_form->actions()) {
        // Only enabled commands with an exact match count, so a key whose command is disabled goes
        // on to the editor.
        if (a->isEnabled() && a->shortcut().matches(pressed) == QKeySequence::ExactMatch)
            return true;
    }
    for (QShortcut *s : m_form->findChildren<QShortcut *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (s->isEnabled() && s->key().matches(pressed) == QKeySequence::ExactMatch)
            return true;
    }
    return false;
}

void TCommandSurface::watchDocument(TChildForm *child)
{
    // The property marks a document as watched, so reactivating it adds no second set of filters
    // or connections; while the surface is dormant no document is watched.
    if (!child || m_dormant || child->property("tarnelCommandsWatched").toBool())
        return;
    child->setProperty("tarnelCommandsWatched", true);
    // Both the main and split editors are watched, and either may be null.
    for (TSynEdit *e : {child->Editor, child->SplitEditor}) {
        if (e) {
            e->installEventFilter(this);
            // A right click reaches the text area, which hands it to the editor past its filters.
            e->viewport()->installEventFilter(this);
        }
    }
    // The document window's own menu closes with Ctrl+W on some systems, which is New here.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(child->parentWidget()); sub && sub->systemMenu()) {
        for (QAction *item : sub->systemMenu()->actions()) {
            QList<QKeySequence> keep;
            // A system-menu key equal to any window action's shortcut is dropped; Ctrl+W (16471)
            // stays with actNew.
            for (const QKeySequence &key : item->shortcuts()) {
                bool taken = false;
                for (QAction *a : m_form->actions())
                    taken = taken || a->shortcut() == key;
                if (!taken)
                    keep << key;
            }
            // Writes back only when something was removed.
            if (keep.size() != item->shortcuts().size())
                item->setShortcuts(keep);
        }
    }
    // The last document going leaves nothing to act on; follow once it is gone.
    connect(child, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, &TCommandSurface::updateActions); });
}

TCommandState TCommandSurface::commandState() const
{
    TCommandState s;
    TChildForm *c = m_form ? m_form->ActiveChild() : nullptr;
    // With no active child every field stays false, so only the always-enabled commands remain on.
    if (!c)
        return s;
    TSynEdit *e = c->CurrEditor();
    s.documentOpen = true;
    // Modified comes from the main editor; the other flags come from the current one, which may be
    // the split editor.
    s.mainModified = c->Editor->Modified();
    s.canPaste = e->CanPaste();
    s.selAvail = e->SelAvail();
    s.canUndo = e->CanUndo();
    s.canRedo = e->CanRedo();
    return s;
}

void TCommandSurface::updateActions()
{
    // A dormant surface leaves the states as they are; the show handler refreshes them when the
    // window returns.
    if (!m_form || m_dormant)
        return;
    const TCommandState s = commandState();
    for (const TActionInfo &info : ActionList::actions()) {
        if (QAction *a = command(info.name)) {
            // A name without a rule keeps the enabled state the form gave it.
            if (const auto on = TCommandEnabling::enabled(info.name, s))
                a->setEnabled(*on);
        }
    }
    for (const TToggleInfo &info : ActionList::toggles()) {
        if (QAction *a = command(info.name)) {
            if (const auto on = TCommandEnabling::enabled(info.name, s))
                a->setEnabled(*on);
        }
    }
    if (QComboBox *syntax = m_form->syntaxBox())
        syntax->setEnabled(TCommandEnabling::enabled(Names::cbSyntax, s).value_or(true));
}

void TCommandSurface::runOnCurrentEditor(QLatin1String name, void (*op)(TSynEdit *))
{
    // The Update handler runs before the command, so a stale enabled state never lets it through.
    updateActions();
    // Checks again on a fresh snapshot; value_or(false) refuses a name that has no rule.
    if (!TCommandEnabling::enabled(name, commandState()).value_or(false))
        return;
    // With no current editor the command does nothing.
    if (TSynEdit *e = m_form->CurrEditor())
        op(e);
}

void TCommandSurface::actPasteExecute()
{
    runOnCurrentEditor(Names::actPaste, [](TSynEdit *e) { e->PasteFromClipboard(); });
}

void TCommandSurface::actCutExecute()
{
    runOnCurrentEditor(Names::actCut, [](TSynEdit *e) { e->CutToClipboard(); });
}

void TCommandSurface::actCopyExecute()
{
    runOnCurrentEditor(Names::actCopy, [](TSynEdit *e) { e->CopyToClipboard(); });
}

void TCommandSurface::actSelectAllExecute()
{
    runOnCurrentEditor(Names::actSelectAll, [](TSynEdit *e) { e->SelectAll(); });
}

void TCommandSurface::actUndoExecute()
{
    runOnCurrentEditor(Names::actUndo, [](TSynEdit *e) { e->Undo(); });
}

void TCommandSurface::actRedoExecute()
{
    runOnCurrentEditor(Names::actRedo, [](TSynEdit *e) { e->Redo(); });
}

void TCommandSurface::actIndentExecute()
{
    runOnCurrentEditor(Names::actIndent, [](TSynEdit *e) { e->DoBlockIndent(); });
}

void TCommandSurface::actUnindentExecute()
{
    runOnCurrentEditor(Names::actUnindent, [](TSynEdit *e) { e->DoBlockUnindent(); });
}

void TCommandSurface::btnLockClick(bool down)
{
    // Both editors of the active document follow the lock; with no document only the caption and
    // hint change.
    if (TChildForm *c = m_form ? m_form->ActiveChild() : nullptr) {
        c->Editor->setReadOnly(down);
        c->SplitEditor->setReadOnly(down);
    }
    if (QAction *lock = command(Names::btnLock)) {
        // When pressed, the lock reads "Read-Only" and shows the read-only hint.
        lock->setText(TChildControls::lockCaption(down));
        lock->setToolTip(TChildControls::lockHint(down));
    }
}

void TCommandSurface::btnColModeClick(bool down)
{
    // Switches only the current editor between column and normal selection.
    if (TSynEdit *e = m_form ? m_form->CurrEditor() : nullptr)
        e->setSelectionMode(down ? smColumn : smNormal);
}
