#include "editor/commands/tcommandsurface.h"

#include "editor/commands/actionlist.h"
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
#include <QLabel>
#include <QEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>

void TCommandSurface::install()
{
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
    if (TCommandSurface *existing = of(form))
        return existing;
    return new TCommandSurface(form);
}

TCommandSurface *TCommandSurface::of(const TMForm *form)
{
    return form ? form->findChild<TCommandSurface *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

TCommandSurface::TCommandSurface(TMForm *form) : QObject(form), m_form(form)
{
    setObjectName(QStringLiteral("CommandSurface"));
    completeActions();
    buildRibbonItems();
    buildStatusItems();
    buildRadialMenu();
    arrange();
    form->installEventFilter(this);

    if (QMdiArea *mdi = form->mdiArea()) {
        connect(mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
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
    if (QAction *a = m_form->action(name))
        return a;
    return m_form->frameChild<QAction>(name);
}

QAction *TCommandSurface::makeAction(const QString &name)
{
    if (QAction *existing = command(name))
        return existing;
    auto *a = new QAction(ActionList::buttonCaption(name), m_form);
    a->setObjectName(name);
    if (const TActionInfo *info = ActionList::find(name)) {
        a->setText(info->caption);
        const QKeySequence key = ActionList::keySequence(info->shortcut);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
            static_cast<QWidget *>(m_form)->addAction(a);
        }
    }
    m_own << a;
    return a;
}

void TCommandSurface::completeActions()
{
    struct Handler
    {
        const char *name;
        void (TCommandSurface::*run)();
    };
    static const Handler handlers[] = {
        {"actPaste", &TCommandSurface::actPasteExecute},     {"actCut", &TCommandSurface::actCutExecute},
        {"actCopy", &TCommandSurface::actCopyExecute},       {"actSelectAll", &TCommandSurface::actSelectAllExecute},
        {"actUndo", &TCommandSurface::actUndoExecute},       {"actRedo", &TCommandSurface::actRedoExecute},
        {"actIndent", &TCommandSurface::actIndentExecute},   {"actUnindent", &TCommandSurface::actUnindentExecute},
    };
    for (const Handler &h : handlers) {
        const bool existed = command(QLatin1String(h.name));
        QAction *a = makeAction(QLatin1String(h.name));
        if (!existed)
            connect(a, &QAction::triggered, this, h.run);
    }

    if (!command(QStringLiteral("btnColMode"))) {
        QAction *col = makeAction(QStringLiteral("btnColMode"));
        col->setCheckable(true);
        connect(col, &QAction::triggered, this, &TCommandSurface::btnColModeClick);
    }
    if (!command(QStringLiteral("btnLock"))) {
        QAction *lock = makeAction(QStringLiteral("btnLock"));
        lock->setCheckable(true);
        lock->setText(TChildControls::lockCaption(false));
        lock->setToolTip(TChildControls::lockHint(false));
        connect(lock, &QAction::triggered, this, &TCommandSurface::btnLockClick);
    }

    // Images, categories and hints for every command of the list that exists by now.
    for (const TActionInfo &info : ActionList::actions()) {
        QAction *a = command(info.name);
        if (!a)
            continue;
        if (a->icon().isNull())
            a->setIcon(TIconSet::icon(info.image));
        a->setProperty("category", info.category);
        a->setToolTip(info.hint.isEmpty() ? info.caption : info.hint);
        const QString button = ActionList::buttonCaption(info.name);
        if (button != info.caption)
            a->setIconText(button);
    }
    for (const TToggleInfo &info : ActionList::toggles()) {
        QAction *a = command(info.name);
        if (!a || info.name == QLatin1String("btnLock"))
            continue;
        if (a->icon().isNull())
            a->setIcon(TIconSet::icon(info.name == QLatin1String("btnTabletMode") ? TIconSet::TouchGlyph : info.image));
        if (a->toolTip().isEmpty() || a->toolTip() == a->text())
            a->setToolTip(info.caption);
    }
}

void TCommandSurface::buildRibbonItems()
{
    TRibbonGroup *clipboard = m_form->ribbonGroup(QStringLiteral("Clipboard"));
    TRibbonGroup *actions = m_form->ribbonGroup(QStringLiteral("Actions"));
    TRibbonGroup *coding = m_form->ribbonGroup(QStringLiteral("Coding"));
    if (clipboard) {
        for (const char *name : {"actPaste", "actCut", "actCopy", "actSelectAll"})
            clipboard->addLargeButton(command(QLatin1String(name)));
    }
    if (actions) {
        actions->addSmallRow({command(QStringLiteral("actUndo")), command(QStringLiteral("actRedo"))},
                             {QStringLiteral("dxBarButtonUndo"), QStringLiteral("dxBarButtonRedo")});
    }
    if (coding) {
        coding->addLargeButton(command(QStringLiteral("actIndent")), QStringLiteral("dxBarLargeButtonIndent"));
        coding->addLargeButton(command(QStringLiteral("actUnindent")), QStringLiteral("dxBarLargeButtonUnindent"));
        coding->addLargeButton(command(QStringLiteral("btnColMode")), QStringLiteral("btnColMode"));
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
        if (event->type() == QEvent::Hide && !event->spontaneous()) {
            m_dormant = true;
        } else if (event->type() == QEvent::Show) {
            const bool wasDormant = m_dormant;
            m_dormant = false;
            if (wasDormant && m_form->ActiveChild())
                UpdateChildControls(m_form->ActiveChild());
            if (!m_arrangedAtShow) {
                m_arrangedAtShow = true;
                // Other parts of the program may have added their commands since construction.
                completeActions();
                arrange();
            }
            updateActions();
        }
        return false;
    }
    if (m_modifGlyph && watched->objectName() == QLatin1String("slbModif")
        && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
        m_modifGlyph->setVisible(event->type() == QEvent::ShowToParent);
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride && qobject_cast<TSynEdit *>(watched)) {
        // The window's commands see their keys before the editor does.
        if (windowOwnsKey(static_cast<QKeyEvent *>(event))) {
            event->ignore();
            return true;
        }
    }
    if (event->type() == QEvent::ContextMenu) {
        if (qobject_cast<TSynEdit *>(watched) || qobject_cast<TSynEdit *>(watched->parent())) {
            showRadialMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool TCommandSurface::windowOwnsKey(const QKeyEvent *key) const
{
    if (!m_form || key->key() == Qt::Key_unknown)
        return false;
    const QKeySequence pressed(key->keyCombination());
    for (QAction *a : m_form->actions()) {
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
    if (!child || m_dormant || child->property("tarnelCommandsWatched").toBool())
        return;
    child->setProperty("tarnelCommandsWatched", true);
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
            for (const QKeySequence &key : item->shortcuts()) {
                bool taken = false;
                for (QAction *a : m_form->actions())
                    taken = taken || a->shortcut() == key;
                if (!taken)
                    keep << key;
            }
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
    if (!c)
        return s;
    TSynEdit *e = c->CurrEditor();
    s.documentOpen = true;
    s.mainModified = c->Editor->Modified();
    s.canPaste = e->CanPaste();
    s.selAvail = e->SelAvail();
    s.canUndo = e->CanUndo();
    s.canRedo = e->CanRedo();
    return s;
}

void TCommandSurface::updateActions()
{
    if (!m_form || m_dormant)
        return;
    const TCommandState s = commandState();
    for (const TActionInfo &info : ActionList::actions()) {
        if (QAction *a = command(info.name)) {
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
    if (auto *syntax = m_form->frameChild<QComboBox>(QStringLiteral("cbSyntax")))
        syntax->setEnabled(TCommandEnabling::enabled(QStringLiteral("cbSyntax"), s).value_or(true));
}

void TCommandSurface::runOnCurrentEditor(const char *name, void (*op)(TSynEdit *))
{
    // The Update handler runs before the command, so a stale enabled state never lets it through.
    updateActions();
    if (!TCommandEnabling::enabled(QLatin1String(name), commandState()).value_or(false))
        return;
    if (TSynEdit *e = m_form->CurrEditor())
        op(e);
}

void TCommandSurface::actPasteExecute()
{
    runOnCurrentEditor("actPaste", [](TSynEdit *e) { e->PasteFromClipboard(); });
}

void TCommandSurface::actCutExecute()
{
    runOnCurrentEditor("actCut", [](TSynEdit *e) { e->CutToClipboard(); });
}

void TCommandSurface::actCopyExecute()
{
    runOnCurrentEditor("actCopy", [](TSynEdit *e) { e->CopyToClipboard(); });
}

void TCommandSurface::actSelectAllExecute()
{
    runOnCurrentEditor("actSelectAll", [](TSynEdit *e) { e->SelectAll(); });
}

void TCommandSurface::actUndoExecute()
{
    runOnCurrentEditor("actUndo", [](TSynEdit *e) { e->Undo(); });
}

void TCommandSurface::actRedoExecute()
{
    runOnCurrentEditor("actRedo", [](TSynEdit *e) { e->Redo(); });
}

void TCommandSurface::actIndentExecute()
{
    runOnCurrentEditor("actIndent", [](TSynEdit *e) { e->DoBlockIndent(); });
}

void TCommandSurface::actUnindentExecute()
{
    runOnCurrentEditor("actUnindent", [](TSynEdit *e) { e->DoBlockUnindent(); });
}

void TCommandSurface::btnLockClick(bool down)
{
    if (TChildForm *c = m_form ? m_form->ActiveChild() : nullptr) {
        c->Editor->setReadOnly(down);
        c->SplitEditor->setReadOnly(down);
    }
    if (QAction *lock = command(QStringLiteral("btnLock"))) {
        lock->setText(TChildControls::lockCaption(down));
        lock->setToolTip(TChildControls::lockHint(down));
    }
}

void TCommandSurface::btnColModeClick(bool down)
{
    if (TSynEdit *e = m_form ? m_form->CurrEditor() : nullptr)
        e->setSelectionMode(down ? smColumn : smNormal);
}
