/*
 * Builds the main window's editing commands (Find, Replace, the F3 keys, the styles gallery and
 * its menu, the syntax box, the zoom bar, editor options) and routes each to the active document.
 * The constructor wires everything, then registers two show steps: one restores the zoom and
 * reapplies the last used style, the other fills the syntax list. Each document is watched once,
 * marked by a dynamic property, and gets its TDocumentSearch on first use. Gallery clicks,
 * start-up and the zoom bar all go through the shared TStyleApplier, whose base font sizes are
 * copied to and from the main window so zooming scales the style's sizes.
 */
#include "editor/gallery/teditingsurface.h"

#include "editor/commands/componentnames.h"
#include "editor/commands/tcommandsurface.h"
#include "editor/commands/ticonset.h"
#include "editor/errorbox.h"
#include "editor/gallery/lastusedstyle.h"
#include "editor/gallery/syntaxchoice.h"
#include "editor/gallery/tstylesgallery.h"
#include "editor/options/editorconffile.h"
#include "editor/options/editoroptionscommand.h"
#include "editor/options/tsyneditoroptionscontainer.h"
#include "editor/search/tdocumentsearch.h"
#include "editor/tchildform.h"
#include "editor/tmform.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/ribbongallerymodel.h"
#include "platform/ui/ribbongroup.h"
#include "platform/ui/ribbonstatusbar.h"
#include "platform/ui/windowutil.h"
#include "styles/etarnelerror.h"
#include "styles/highlight/tgendm.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QShortcut>
#include <QSlider>
#include <QToolButton>
#include <QToolTip>

namespace {
// The image of the gallery and of its items.
constexpr int StylesImage = 37;

// The zoom bar's text and the hint of its thumb.
QString zoomCaption(int position)
{
    // Example: position 125 gives "125%".
    return QStringLiteral("%1%").arg(position);
}
} // namespace

void TEditingSurface::install()
{
    // The static flag makes later calls return at once, so the extension is registered with TMForm
    // once per process however often install is called.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    TMForm::addExtension([](TMForm *form) { attach(form); });
}

TEditingSurface *TEditingSurface::attach(TMForm *form)
{
    if (!form)
        return nullptr;
    // Only a direct child counts; a second attach on the same window returns the existing surface
    // instead of wiring the actions twice.
    if (auto *existing = form->findChild<TEditingSurface *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new TEditingSurface(form);
}

TEditingSurface::TEditingSurface(TMForm *form) : QObject(form), m_form(form)
{
    setObjectName(QStringLiteral("EditingSurface"));
    // The loader is a static hook on TChildForm, set again by each surface constructed; it fills a
    // fresh container from the editor configuration file for each document it is called for.
    TChildForm::setEditorConfLoader([](const QString &, TSynEdit *editor, TSynEdit *splitEditor) {
        // A damaged file is reported and the document keeps its own settings; opening goes on.
        TSynEditorOptionsContainer container;
        try {
            // A false return leaves both editors with their own settings.
            if (!EditorConfFile::load(container))
                return;
        } catch (const ETarnelError &e) {
            // Every new document reads the file: its damage is reported once per start.
            ShowErrorBoxOnce(MForm, e.message());
            return;
        }
        // Both editors of the document get the same settings, the split editor included.
        container.AssignTo(editor);
        container.AssignTo(splitEditor);
    });
    // Actions come first: buildStylesAndSyntax puts m_editOpt on the ribbon, so it must already
    // exist.
    buildActions();
    buildStylesAndSyntax();
    buildZoomBar();
    // These run later, when the window is shown; the style step first brings the bar in line with
    // the stored zoom, then applies the style at that zoom.
    form->setShowStep(TMForm::ShowStep::LastUsedStyle, [this] { startUpStyle(); });
    form->setShowStep(TMForm::ShowStep::SyntaxList, [this] {
        fillSyntaxList();
        refresh();
    });
    // watch returns at once for a document already watched, so switching back to a document does
    // not connect its signals again.
    connect(form, &TMForm::activeChildChanged, this, [this](TChildForm *child) {
        watch(child);
        refresh();
    });
    // Both activation paths refresh, so the commands follow whichever signal fires.
    if (QMdiArea *mdi = form->mdiArea())
        connect(mdi, &QMdiArea::subWindowActivated, this, [this] { refresh(); });
    // The commands' state before any document is active.
    refresh();
}

TDocumentSearch *TEditingSurface::searchOf(TChildForm *child)
{
    // A null document has no search; otherwise the search is found among the document's direct
    // children or made there, so each document has one and it is deleted with the document.
    if (!child)
        return nullptr;
    if (auto *s = child->findChild<TDocumentSearch *>(QString(), Qt::FindDirectChildrenOnly))
        return s;
    auto *s = new TDocumentSearch(child);
    // The editor is asked for on every use, so the search works on whichever editor of the
    // document is current then, not the one at creation.
    s->setCurrentEditor([child] { return child->CurrEditor(); });
    return s;
}

void TEditingSurface::watch(TChildForm *child)
{
    // The property stays on the document, so a document activated many times is connected only
    // once.
    if (!child || child->property("tarnelSurfaceWatched").toBool())
        return;
    child->setProperty("tarnelSurfaceWatched", true);
    TDocumentSearch *search = searchOf(child);
    // The search is the connection's context, so these connections end with the search and its
    // document.
    connect(child, &TChildForm::findNextRequested, search, [search] { search->ExecFindNext(); });
    connect(child, &TChildForm::findPrevRequested, search, [search] { search->ExecFindPrev(); });
    // Only changes of the active document refresh the commands; edits in other documents are
    // ignored.
    connect(child, &TChildForm::OnChanged, this, [this](TChildForm *sender) {
        if (m_form && sender == m_form->ActiveChild())
            refresh();
    });
}

QList<TSynEdit *> TEditingSurface::allEditors() const
{
    QList<TSynEdit *> editors;
    if (!m_form)
        return editors;
    // Each document adds its main editor, then its split editor, in the order childForms gives;
    // TStyleApplier skips null entries.
    for (TChildForm *c : m_form->childForms())
        editors << c->Editor << c->SplitEditor;
    return editors;
}

void TEditingSurface::buildActions()
{
    TMForm *f = m_form;
    // Actions with a key are added to the window with WindowShortcut context, so the key works
    // anywhere in the main window; actions without one are reached only from the ribbon.
    auto make = [f](QLatin1String name, const QString &caption, const QKeySequence &key) {
        auto *a = new QAction(caption, f);
        a->setObjectName(name);
        a->setToolTip(caption);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
            static_cast<QWidget *>(f)->addAction(a);
        }
        return a;
    };
    m_find = make(Names::actFind, QStringLiteral("Find"), QKeySequence(Qt::CTRL | Qt::Key_F));
    m_replace = make(Names::actReplace, QStringLiteral("Replace"), QKeySequence(Qt::CTRL | Qt::Key_R));
    m_editOpt = make(Names::actEditOpt, QStringLiteral("Editor Options"), {});
    // Nothing happens without an active document; errors of the search go through RunGuarded
    // instead of leaving the slot.
    connect(m_find, &QAction::triggered, this, [this] {
        if (TChildForm *c = m_form ? m_form->ActiveChild() : nullptr)
            RunGuarded(m_form, [c] { searchOf(c)->ExecFind(); });
    });
    connect(m_replace, &QAction::triggered, this, [this] {
        if (TChildForm *c = m_form ? m_form->ActiveChild() : nullptr)
            RunGuarded(m_form, [c] { searchOf(c)->ExecReplace(); });
    });
    connect(m_editOpt, &QAction::triggered, this, &TEditingSurface::actEditOptExecute);
    // F3 and Shift+F3 are keys of the whole window, as the commands' shortcuts are: they repeat
    // the search wherever the focus is in the window, not only in an editor.
    for (const bool backwards : {false, true}) {
        // One shortcut per pass: F3 searches forward, Shift+F3 backward, as the captured flag
        // tells the handler.
        auto *key = new QShortcut(QKeySequence(backwards ? Qt::SHIFT | Qt::Key_F3 : Qt::Key_F3), f);
        connect(key, &QShortcut::activated, this, [this, backwards] {
            TChildForm *c = m_form ? m_form->ActiveChild() : nullptr;
            if (!c)
                return;
            if (backwards)
                searchOf(c)->ExecFindPrev();
            else
                searchOf(c)->ExecFindNext();
        });
    }
    // Without the Actions group the actions still work through their shortcuts.
    if (TRibbonGroup *actions = f->ribbonGroup(Names::Group::Actions)) {
        actions->addLargeButton(m_find, Names::dxBarLargeButtonFind);
        actions->addLargeButton(m_replace, Names::dxBarLargeButtonReplace);
    }
}

void TEditingSurface::buildStylesAndSyntax()
{
    // The gallery is built even when the Coding group is missing; only its ribbon items depend on
    // the group.
    TRibbonGroup *coding = m_form->ribbonGroup(Names::Group::Coding);
    m_gallery = new TRibbonGalleryModel(this);
    m_gallery->setObjectName(Names::gStyles);
    m_gallery->addGroup(QStringLiteral("Editor Visual Styles"));
    // The group exists already, so FillStylesGallery only adds items to group 0; a failure is
    // reported and leaves the group empty.
    RunGuarded(m_form, [this] { TStylesGallery::FillStylesGallery(m_gallery); });
    // Only group 0 holds styles; clicks in any other group are ignored.
    connect(m_gallery, &TRibbonGalleryModel::itemClicked, this, [this](int group, int index) {
        if (group == 0)
            gStylesGroup2Item2Click(index);
    });
    // Without the Coding group there is no syntax box, styles button or options button; m_syntax
    // stays null, which fillSyntaxList checks.
    if (!coding)
        return;
    m_syntax = coding->addComboBox(QStringLiteral("Syn:"), Names::cbSyntax);
    m_form->setSyntaxBox(m_syntax);
    m_syntax->setToolTip(QStringLiteral("Syn:"));
    m_syntax->setEditable(false);
    m_syntax->setMinimumContentsLength(12);
    // activated fires only on a user's choice, so filling the list or setting its text from code
    // applies no syntax.
    connect(m_syntax, &QComboBox::activated, this,
            [this](int index) { cbSyntaxPropertiesValidate(m_syntax->itemText(index)); });
    // The gallery sits in the ribbon collapsed to a drop-down button listing one column of styles.
    auto *styles = new QAction(TIconSet::icon(StylesImage), QStringLiteral("Styles"), this);
    styles->setToolTip(QStringLiteral("Styles"));
    auto *menu = new QMenu(m_form);
    menu->setObjectName(Names::gStylesMenu);
    // With no style files installed the caption alone shows; the menu would otherwise not open.
    menu->setSeparatorsCollapsible(false);
    // The menu is rebuilt on each opening, so it lists the gallery's items as they are then and
    // marks the style applied since the last opening.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        menu->addSection(m_gallery->groupCaption(0));
        // The styles are a radio group: the one applied last is marked.
        auto *choice = new QActionGroup(menu);
        for (int i = 0; i < m_gallery->itemCount(0); ++i) {
            const TRibbonGalleryModel::Item &item = m_gallery->item(0, i);
            QAction *a = menu->addAction(TIconSet::icon(StylesImage), item.caption);
            a->setToolTip(item.hint);
            a->setCheckable(true);
            // An item is checked when its hint, the file path, equals the applied path; before any
            // style is applied none is.
            a->setChecked(!m_applier.appliedPath.isEmpty() && item.hint == m_applier.appliedPath);
            choice->addAction(a);
            // Choosing goes through the gallery's click, so menu and gallery share one path to
            // gStylesGroup2Item2Click.
            connect(a, &QAction::triggered, m_gallery, [this, i] { m_gallery->click(0, i); });
        }
    });
    styles->setMenu(menu);
    QToolButton *button = coding->addLargeButton(styles, Names::gStylesWidget);
    button->setPopupMode(QToolButton::InstantPopup);
    KeepPopupWithWindow(menu, button);
    coding->addLargeButton(m_editOpt, Names::dxBarLargeButton14);
}

void TEditingSurface::buildZoomBar()
{
    TRibbonStatusBar *status = m_form->ribbonStatusBar();
    if (!status)
        return;
    status->addToolPanel(Names::ZoomBar);
    m_percent = new QLabel(QStringLiteral("100%"));
    m_percent->setObjectName(Names::bsPerc);
    m_percent->setToolTip(QStringLiteral("100%"));
    // Room for "250%" in the status bar's own (possibly larger) font and its padding, no more:
    // the keyboard panel needs the width at the window's first size.
    m_percent->setMinimumWidth(m_percent->fontMetrics().horizontalAdvance(QStringLiteral("250%")) * 5 / 4 + 12);
    m_percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_zoom = new QSlider(Qt::Horizontal);
    m_zoom->setObjectName(Names::barZoom);
    m_zoom->setRange(50, 250);
    // The stored position is set before valueChanged is connected, so this first value starts no
    // zoom.
    m_zoom->setValue(m_form->zoomPosition());
    m_zoom->setFixedWidth(110);
    status->addItemWidget(Names::ZoomBar, m_percent);
    status->addItemWidget(Names::ZoomBar, m_zoom);
    connect(m_zoom, &QSlider::valueChanged, this, &TEditingSurface::barZoomPropertiesChange);
    // The position follows the mouse as a hint while the thumb is dragged.
    connect(m_zoom, &QSlider::sliderMoved, this, [this](int position) {
        QToolTip::showText(QCursor::pos(), zoomCaption(position), m_zoom);
    });
}

void TEditingSurface::barZoomPropertiesChange(int position)
{
    if (!m_form)
        return;
    // The window stores the position before anything else, whichever path led here.
    m_form->setZoomPosition(position);
    // A call with a position the bar does not show moves the bar; its valueChanged re-enters with
    // equal values and does the rest, so that work runs once.
    if (m_zoom && m_zoom->value() != position) {
        m_zoom->setValue(position); // comes back here through valueChanged
        return;
    }
    if (m_percent)
        m_percent->setText(zoomCaption(position));
    // The window's base sizes are copied each time, so the zoom scales the sizes of the style
    // applied last rather than stale applier values.
    m_applier.FSkinDefFontSize = m_form->FSkinDefFontSize;
    m_applier.FSkinDefGutSize = m_form->FSkinDefGutSize;
    m_applier.zoom(allEditors(), position);
}

void TEditingSurface::gStylesGroup2Item2Click(int index, bool rethrow)
{
    // Indices outside group 0's items are ignored.
    if (!m_form || index < 0 || index >= m_gallery->itemCount(0))
        return;
    // The item is copied, so the lambda keeps it whatever later happens to the gallery.
    const TRibbonGalleryModel::Item item = m_gallery->item(0, index);
    auto run = [this, item] {
        m_applier.apply(item.hint, item.caption, allEditors(), m_form->zoomPosition());
        m_form->FSkinDefFontSize = m_applier.FSkinDefFontSize;
        m_form->FSkinDefGutSize = m_applier.FSkinDefGutSize;
    };
    // The sizes are taken over even when only writing "LastUsed.style" failed.
    if (rethrow) {
        // apply sets its sizes before writing LastUsed.style, so a failed write leaves new sizes
        // to take over; a failed load leaves the applier's previous sizes, which are copied
        // unchanged.
        try {
            run();
        } catch (...) {
            m_form->FSkinDefFontSize = m_applier.FSkinDefFontSize;
            m_form->FSkinDefGutSize = m_applier.FSkinDefGutSize;
            throw;
        }
        return;
    }
    // A false result from RunGuarded is taken as failure, and the sizes are synced the same way.
    if (!RunGuarded(m_form, run)) {
        m_form->FSkinDefFontSize = m_applier.FSkinDefFontSize;
        m_form->FSkinDefGutSize = m_applier.FSkinDefGutSize;
    }
}

void TEditingSurface::startUpStyle()
{
    // The storage has restored the zoom position by now: the bar and its text follow.
    if (m_zoom && m_form) {
        // Blocked so that setValue does not run the zoom before a style has set the base sizes,
        // which are still 0 at this point.
        const QSignalBlocker block(m_zoom);
        m_zoom->setValue(m_form->zoomPosition());
        if (m_percent)
            m_percent->setText(zoomCaption(m_zoom->value()));
    }
    const QString name = LastUsedStyle::read();
    // Every item with the name is applied in turn, so with duplicates the last one stays; a name
    // no file has, such as "Default" when no such style exists, applies nothing.
    for (int index : TStylesGallery::ItemsNamed(m_gallery, name))
        gStylesGroup2Item2Click(index, true);
}

void TEditingSurface::fillSyntaxList()
{
    if (!m_syntax || !GenDM)
        return;
    // Blocked so that clearing and refilling emit no change signals.
    const QSignalBlocker block(m_syntax);
    m_syntax->clear();
    m_syntax->addItems(GenDM->FHighlighters.names());
}

void TEditingSurface::cbSyntaxPropertiesValidate(const QString &displayValue)
{
    TChildForm *c = m_form ? m_form->ActiveChild() : nullptr;
    if (!c)
        return;
    // A document whose FileName is empty gets only the highlighter; one with a name also has its
    // extension's override stored.
    RunGuarded(m_form, [c, displayValue] { ApplySyntaxChoice(displayValue, c->Editor, c->SplitEditor, c->FileName()); });
}

void TEditingSurface::actEditOptExecute()
{
    TChildForm *c = m_form ? m_form->ActiveChild() : nullptr;
    if (!c)
        return;
    // A false result stops here and the bookmark images are not touched.
    if (!ExecEditorOptions(m_form, c->Editor, allEditors()))
        return;
    // Every document, not only the active one, has the bookmark images set again on both editors.
    for (TChildForm *doc : m_form->childForms()) {
        doc->Editor->setBookmarkImages(doc->ImgBMarks);
        doc->SplitEditor->setBookmarkImages(doc->ImgBMarks);
    }
}

void TEditingSurface::refresh()
{
    // Without a command surface on the window there is nothing to refresh.
    TCommandSurface *commands = m_form ? TCommandSurface::of(m_form) : nullptr;
    if (!commands)
        return;
    commands->updateActions();
    // With no active document the syntax name shown stays as it was.
    if (TChildForm *c = m_form->ActiveChild())
        commands->showSyntaxName(TCommandSurface::statusOf(c).syntaxName());
}
