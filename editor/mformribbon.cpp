// The main window's ribbon, backstage view, status bar, actions and stored settings.
#include "editor/tmform.h"

#include "editor/commands/componentnames.h"
#include "editor/commands/tcommandsurface.h"
#include "editor/commands/tstatusbarinfo.h"
#include "editor/errorbox.h"
#include "editor/tchildform.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/backstageview.h"
#include "platform/ui/formstorage.h"
#include "platform/ui/ribbon.h"
#include "platform/ui/ribbongroup.h"
#include "platform/ui/ribbonquickaccess.h"
#include "platform/ui/ribbonstatusbar.h"
#include "platform/ui/ribbontab.h"
#include "platform/ui/skins.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QVBoxLayout>

// m_actions holds only the actions made by createAction; the fallback looks only at direct
// children, which ToolAction's recursive search covers after this.
QAction *TMForm::action(const QString &name) const
{
    // Actions that other parts of the program add to the window are found by name too.
    if (QAction *a = m_actions.value(name))
        return a;
    return findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

// A breadth-first search that returns the first object at the shallowest level whose name matches
// and whose class casts to type, or nullptr when none does.
QObject *TMForm::frameObject(const QString &name, const QMetaObject &type) const
{
    // Level by level, so that the window's own children are looked at first.
    QObjectList level = children();
    while (!level.isEmpty()) {
        QObjectList next;
        for (QObject *o : std::as_const(level)) {
            if (o->objectName() == name && type.cast(o))
                return o;
            // The MDI area's descendants are never visited, so objects inside documents are never
            // matched.
            if (o != m_mdi)
                next += o->children();
        }
        level = std::move(next);
    }
    return nullptr;
}

QComboBox *TMForm::syntaxBox() const
{
    return m_syntaxBox;
}

void TMForm::setSyntaxBox(QComboBox *box)
{
    m_syntaxBox = box;
}

TRibbonGroup *TMForm::ribbonGroup(const QString &caption) const
{
    return m_groups.value(caption);
}

QAction *TMForm::createAction(const QString &name, const QString &caption, const QKeySequence &shortcut)
{
    auto *a = new QAction(caption, this);
    a->setObjectName(name);
    a->setToolTip(caption);
    // A shortcut is added to the window itself so it fires under WindowShortcut context even when
    // no button shows the action.
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
        QWidget::addAction(a);
    }
    // A repeated name replaces the map entry; the earlier action stays a child of the window.
    m_actions.insert(name, a);
    return a;
}

QAction *TMForm::addToggle(const QString &name, const QString &caption)
{
    QAction *a = createAction(name, caption);
    a->setCheckable(true);
    return a;
}

void TMForm::buildRibbon()
{
    m_ribbon = new TRibbon(this);
    m_ribbon->setObjectName(Names::Ribbon);
    setMenuWidget(m_ribbon);

    // Groups are stored by caption, and ribbonGroup and ToolAction look them up by that same
    // caption.
    TRibbonTab *edit = m_ribbon->addTab(QStringLiteral("EDIT"), Names::tabEdit);
    for (QLatin1String g : {Names::Group::Persistence, Names::Group::Clipboard, Names::Group::Actions,
                            Names::Group::Coding})
        m_groups.insert(g, edit->addGroup(g));
    TRibbonTab *advanced = m_ribbon->addTab(QStringLiteral("ADVANCED"), Names::tabAdvanced);
    for (QLatin1String g : {Names::Group::Export, Names::Group::Utility, Names::Group::Toolbox})
        m_groups.insert(g, advanced->addGroup(g));
    m_ribbon->setCurrentTab(0);

    QAction *actNew = createAction(Names::actNew, QStringLiteral("New"), QKeySequence(Qt::CTRL | Qt::Key_W));
    QAction *actOpen = createAction(Names::actOpen, QStringLiteral("Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction *actSave = createAction(Names::actSave, QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction *actSaveAs = createAction(Names::actSaveAs, QStringLiteral("Save As..."));
    QAction *actSaveAll = createAction(Names::actSaveAll, QStringLiteral("Save All"));
    connect(actNew, &QAction::triggered, this, [this] { RunGuarded(this, [this] { CreateNewChild(); }); });
    connect(actOpen, &QAction::triggered, this, [this] { RunGuarded(this, [this] { OpenFile(); }); });
    // Save passes false and Save As passes true; both do nothing without an active document.
    connect(actSave, &QAction::triggered, this, [this] {
        if (TChildForm *c = ActiveChild())
            c->SaveFile(false);
    });
    connect(actSaveAs, &QAction::triggered, this, [this] {
        if (TChildForm *c = ActiveChild())
            c->SaveFile(true);
    });
    connect(actSaveAll, &QAction::triggered, this, &TMForm::saveAll);

    TRibbonGroup *persistence = m_groups.value(Names::Group::Persistence);
    for (QAction *a : {actNew, actOpen, actSave, actSaveAs})
        persistence->addLargeButton(a);

    // Each toggle is also kept in a member, so buildStorage can bind its checked state.
    QAction *sChars = m_sChars = addToggle(Names::btnSChars, QStringLiteral("Special Chars"));
    QAction *wWrap = m_wWrap = addToggle(Names::btnWWrap, QStringLiteral("Word Wrap"));
    QAction *map = m_map = addToggle(Names::btnMap, QStringLiteral("Document Map"));
    QAction *split = m_split = addToggle(Names::btnSplit, QStringLiteral("Split Editor"));
    QAction *tablet = m_tablet = addToggle(Names::btnTabletMode, QStringLiteral("Touch Mode"));

    // Clicks act on the active document; setting the state from code does not (toggled is not bound).
    connect(sChars, &QAction::triggered, this, [this](bool down) {
        if (TChildForm *c = ActiveChild()) {
            // Both editors get the flag, so the split twin shows the same thing as the main
            // editor.
            for (TSynEdit *e : {c->Editor, c->SplitEditor})
                e->setOptions(down ? e->Options() | eoShowSpecialChars : e->Options() & ~TSynEditorOptions(eoShowSpecialChars));
        }
    });
    connect(wWrap, &QAction::triggered, this, [this](bool down) {
        if (TChildForm *c = ActiveChild()) {
            c->Editor->setWordWrap(down);
            c->SplitEditor->setWordWrap(down);
        }
    });
    connect(map, &QAction::triggered, this, [this](bool down) {
        if (TChildForm *c = ActiveChild()) {
            c->Editor->setMinimapVisible(down);
            c->SplitEditor->setMinimapVisible(down);
        }
    });
    connect(split, &QAction::triggered, this, [this](bool down) {
        if (TChildForm *c = ActiveChild()) {
            // The command surface is refreshed after the split, so its controls match the new
            // layout.
            c->Split(down);
            UpdateChildControls(c);
        }
    });
    // Touch mode changes the skin and the ribbon, not any document.
    connect(tablet, &QAction::triggered, this, [this](bool down) {
        SetSkinTouchMode(down);
        m_ribbon->setTouchMode(down);
    });

    TRibbonGroup *utility = m_groups.value(Names::Group::Utility);
    utility->addLargeButton(map, Names::btnMap);
    utility->addLargeButton(split, Names::btnSplit);
    TRibbonGroup *coding = m_groups.value(Names::Group::Coding);
    coding->addLargeButton(sChars, Names::btnSChars);
    coding->addLargeButton(wWrap, Names::btnWWrap);

    TRibbonQuickAccess *qat = m_ribbon->quickAccessToolbar();
    qat->addAction(actNew);
    qat->addAction(actOpen);
    qat->addAction(actSave);
    qat->addAction(actSaveAll);
    qat->addAction(tablet, Names::btnTabletMode);
}

void TMForm::buildBackstage()
{
    m_backstage = new TBackstageView(this);
    m_backstage->setObjectName(Names::BackstageView);
    m_backstage->addTab(QStringLiteral("Open"), Names::bvtsOpen);
    m_backstage->addTab(QStringLiteral("Save As"), Names::bvtsSaveAs);
    m_backstage->addTab(QStringLiteral("Print"), Names::bvtsPrint);
    QWidget *options = m_backstage->addTab(QStringLiteral("Options"), Names::dxRibbonBackstageViewTabSheet1);
    QWidget *version = m_backstage->addTab(QStringLiteral("Version"), Names::dxRibbonBackstageViewTabSheet2);

    auto *ol = new QVBoxLayout(options);
    chkReopen = new QCheckBox(QStringLiteral("Reopen last session open files when Tarnel! is run"), options);
    chkReopen->setObjectName(Names::chkReopen);
    // Defaults for a first run; buildStorage later binds these boxes to their stored values.
    chkReopen->setChecked(true);
    chkBlank = new QCheckBox(QStringLiteral("Create a new empty document when Tarnel! is run without parameters"), options);
    chkBlank->setObjectName(Names::chkBlank);
    chkBlank->setChecked(true);
    ol->addWidget(chkReopen);
    ol->addWidget(chkBlank);
    ol->addStretch();

    // The labels stand at the left of the update link that may appear below them (left 42, top 140).
    auto *vl = new QVBoxLayout(version);
    // The left margin of 42 matches the update link's left edge.
    vl->setContentsMargins(42, 12, 42, 12);
    auto *product = new QLabel(ApplicationTitle(), version);
    product->setObjectName(Names::lbProduct);
    QFont big = product->font();
    big.setPointSize(big.pointSize() * 2);
    product->setFont(big);
    lbVer = new QLabel(QStringLiteral("Version 0.0.0.0"), version);
    lbVer->setObjectName(Names::lbVer);
    auto *copyright = new QLabel(QStringLiteral("Copyright \u00A9 Kavrel. All rights reserved."), version);
    copyright->setObjectName(Names::lbCopyright);
    vl->addWidget(product);
    vl->addWidget(lbVer);
    vl->addWidget(copyright);
    vl->addStretch();

    m_backstage->setCurrentIndex(0);
    // The ribbon's application button opens the backstage view.
    connect(m_ribbon, &TRibbon::applicationButtonClicked, m_backstage, &TBackstageView::showView);
}

void TMForm::buildStatusBar()
{
    m_status = new TRibbonStatusBar(this);
    m_status->setObjectName(Names::dxRibbonStatusBar1);
    setStatusBar(m_status);
    // Parented to the status bar, so it is freed with it.
    m_statusInfo = new TStatusBarInfo(m_status);
}

// Must run after buildRibbon and buildBackstage, because it binds m_tablet, the other toggles,
// chkReopen and chkBlank, which those functions create.
void TMForm::buildStorage()
{
    m_storage = new TFormStorage(this, Names::MForm);
    m_storage->setPlacement(TFormStorage::Placement::SizeAndPosition);
    // A stored value is named after its component and the component's property.
    const auto key = [](QLatin1String component, const char *property) {
        // For example, component chkReopen and property "Checked" give the key "chkReopen.Checked"
        // built from that object name.
        return QString(component) + QLatin1Char('.') + QLatin1String(property);
    };
    m_storage->addStoredProperty(key(Names::btnTabletMode, "Down"), m_tablet, "checked");
    // The print choices are plain members, so they are stored through a getter and a setter lambda
    // instead of a property.
    m_storage->addStoredProperty(key(Names::rbColors, "Checked"), [this] { return QVariant(m_printColors); },
                                 [this](const QVariant &v) { m_printColors = v.toBool(); });
    m_storage->addStoredProperty(key(Names::rbBW, "Checked"), [this] { return QVariant(m_printBW); },
                                 [this](const QVariant &v) { m_printBW = v.toBool(); });
    const std::pair<QLatin1String, QAction *> toggles[] = {
        {Names::btnMap, m_map}, {Names::btnSChars, m_sChars}, {Names::btnWWrap, m_wWrap}, {Names::btnSplit, m_split}};
    for (const auto &[name, toggle] : toggles)
        m_storage->addStoredProperty(key(name, "Down"), toggle, "checked");
    m_storage->addStoredProperty(key(Names::chkReopen, "Checked"), chkReopen, "checked");
    m_storage->addStoredProperty(key(Names::chkBlank, "Checked"), chkBlank, "checked");
    m_storage->addStoredProperty(key(Names::barZoom, "Position"), [this] { return QVariant(m_zoomPosition); },
                                 [this](const QVariant &v) {
                                     bool ok = false;
                                     const int z = v.toInt(&ok);
                                     // A value that is not an integer or lies outside 50 to 250,
                                     // such as 300, is ignored and the current zoom is kept.
                                     if (ok && z >= 50 && z <= 250)
                                         m_zoomPosition = z;
                                 });
    // Stored under a fixed name with 0.0 as its default.
    m_storage->addStoredValue(QStringLiteral("LastCheckUpd"), 0.0, true);
}

void TMForm::UpdateChildControls(TChildForm *document)
{
    // Without a command surface, nothing is updated.
    if (TCommandSurface *commands = TCommandSurface::of(this))
        commands->UpdateChildControls(document);
}

void TMForm::saveAll()
{
    // Saves one document at a time, working on a list of the documents taken before any save.
    const QList<TChildForm *> docs = childForms();
    for (TChildForm *c : docs) {
        // A cancelled dialog skips the document; an error ends the loop.
        if (c->saveFile(false) == TChildForm::SaveOutcome::Failed)
            break;
    }
}
