// The main window's ribbon, backstage view, status bar, actions and stored settings.
#include "editor/tmform.h"

#include "editor/commands/tcommandsurface.h"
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
#include <QLabel>
#include <QMdiArea>
#include <QToolButton>
#include <QVBoxLayout>

QAction *TMForm::action(const QString &name) const
{
    // Actions that other parts of the program add to the window are found by name too.
    if (QAction *a = m_actions.value(name))
        return a;
    return findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

QObject *TMForm::frameObject(const QString &name, const QMetaObject &type) const
{
    // Level by level, so that the window's own children are looked at first.
    QObjectList level = children();
    while (!level.isEmpty()) {
        QObjectList next;
        for (QObject *o : std::as_const(level)) {
            if (o->objectName() == name && type.cast(o))
                return o;
            if (o != m_mdi)
                next += o->children();
        }
        level = std::move(next);
    }
    return nullptr;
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
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
        QWidget::addAction(a);
    }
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
    m_ribbon->setObjectName(QStringLiteral("Ribbon"));
    setMenuWidget(m_ribbon);

    TRibbonTab *edit = m_ribbon->addTab(QStringLiteral("EDIT"), QStringLiteral("tabEdit"));
    for (const QString &g : {QStringLiteral("Persistence"), QStringLiteral("Clipboard"), QStringLiteral("Actions"),
                             QStringLiteral("Coding")})
        m_groups.insert(g, edit->addGroup(g));
    TRibbonTab *advanced = m_ribbon->addTab(QStringLiteral("ADVANCED"), QStringLiteral("tabAdvanced"));
    for (const QString &g : {QStringLiteral("Export"), QStringLiteral("Utility"), QStringLiteral("Toolbox")})
        m_groups.insert(g, advanced->addGroup(g));
    m_ribbon->setCurrentTab(0);

    QAction *actNew = createAction(QStringLiteral("actNew"), QStringLiteral("New"), QKeySequence(Qt::CTRL | Qt::Key_W));
    QAction *actOpen = createAction(QStringLiteral("actOpen"), QStringLiteral("Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction *actSave = createAction(QStringLiteral("actSave"), QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction *actSaveAs = createAction(QStringLiteral("actSaveAs"), QStringLiteral("Save As..."));
    QAction *actSaveAll = createAction(QStringLiteral("actSaveAll"), QStringLiteral("Save All"));
    connect(actNew, &QAction::triggered, this, [this] { RunGuarded(this, [this] { CreateNewChild(); }); });
    connect(actOpen, &QAction::triggered, this, [this] { RunGuarded(this, [this] { OpenFile(); }); });
    connect(actSave, &QAction::triggered, this, [this] {
        if (TChildForm *c = ActiveChild())
            c->SaveFile(false);
    });
    connect(actSaveAs, &QAction::triggered, this, [this] {
        if (TChildForm *c = ActiveChild())
            c->SaveFile(true);
    });
    connect(actSaveAll, &QAction::triggered, this, &TMForm::saveAll);

    TRibbonGroup *persistence = m_groups.value(QStringLiteral("Persistence"));
    for (QAction *a : {actNew, actOpen, actSave, actSaveAs})
        persistence->addLargeButton(a);

    QAction *sChars = addToggle(QStringLiteral("btnSChars"), QStringLiteral("Special Chars"));
    QAction *wWrap = addToggle(QStringLiteral("btnWWrap"), QStringLiteral("Word Wrap"));
    QAction *map = addToggle(QStringLiteral("btnMap"), QStringLiteral("Document Map"));
    QAction *split = addToggle(QStringLiteral("btnSplit"), QStringLiteral("Split Editor"));
    QAction *tablet = addToggle(QStringLiteral("btnTabletMode"), QStringLiteral("Touch Mode"));

    // Clicks act on the active document; setting the state from code does not (toggled is not bound).
    connect(sChars, &QAction::triggered, this, [this](bool down) {
        if (TChildForm *c = ActiveChild()) {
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
            c->Split(down);
            UpdateChildControls(c);
        }
    });
    connect(tablet, &QAction::triggered, this, [this](bool down) {
        SetSkinTouchMode(down);
        m_ribbon->setTouchMode(down);
    });

    TRibbonGroup *utility = m_groups.value(QStringLiteral("Utility"));
    utility->addLargeButton(map, QStringLiteral("btnMap"));
    utility->addLargeButton(split, QStringLiteral("btnSplit"));
    TRibbonGroup *coding = m_groups.value(QStringLiteral("Coding"));
    coding->addLargeButton(sChars, QStringLiteral("btnSChars"));
    coding->addLargeButton(wWrap, QStringLiteral("btnWWrap"));

    TRibbonQuickAccess *qat = m_ribbon->quickAccessToolbar();
    qat->addAction(actNew);
    qat->addAction(actOpen);
    qat->addAction(actSave);
    qat->addAction(actSaveAll);
    qat->addAction(tablet, QStringLiteral("btnTabletMode"));
}

void TMForm::buildBackstage()
{
    m_backstage = new TBackstageView(this);
    m_backstage->setObjectName(QStringLiteral("BackstageView"));
    m_backstage->addTab(QStringLiteral("Open"), QStringLiteral("bvtsOpen"));
    m_backstage->addTab(QStringLiteral("Save As"), QStringLiteral("bvtsSaveAs"));
    m_backstage->addTab(QStringLiteral("Print"), QStringLiteral("bvtsPrint"));
    QWidget *options = m_backstage->addTab(QStringLiteral("Options"), QStringLiteral("dxRibbonBackstageViewTabSheet1"));
    QWidget *version = m_backstage->addTab(QStringLiteral("Version"), QStringLiteral("dxRibbonBackstageViewTabSheet2"));

    auto *ol = new QVBoxLayout(options);
    chkReopen = new QCheckBox(QStringLiteral("Reopen last session open files when Tarnel! is run"), options);
    chkReopen->setObjectName(QStringLiteral("chkReopen"));
    chkReopen->setChecked(true);
    chkBlank = new QCheckBox(QStringLiteral("Create a new empty document when Tarnel! is run without parameters"), options);
    chkBlank->setObjectName(QStringLiteral("chkBlank"));
    chkBlank->setChecked(true);
    ol->addWidget(chkReopen);
    ol->addWidget(chkBlank);
    ol->addStretch();

    // The labels stand at the left of the update link that may appear below them (left 42, top 140).
    auto *vl = new QVBoxLayout(version);
    vl->setContentsMargins(42, 12, 42, 12);
    auto *product = new QLabel(ApplicationTitle(), version);
    product->setObjectName(QStringLiteral("lbProduct"));
    QFont big = product->font();
    big.setPointSize(big.pointSize() * 2);
    product->setFont(big);
    lbVer = new QLabel(QStringLiteral("Version 0.0.0.0"), version);
    lbVer->setObjectName(QStringLiteral("lbVer"));
    auto *copyright = new QLabel(QStringLiteral("Copyright \u00A9 Kavrel. All rights reserved."), version);
    copyright->setObjectName(QStringLiteral("lbCopyright"));
    vl->addWidget(product);
    vl->addWidget(lbVer);
    vl->addWidget(copyright);
    vl->addStretch();

    m_backstage->setCurrentIndex(0);
    connect(m_ribbon, &TRibbon::applicationButtonClicked, m_backstage, &TBackstageView::showView);
}

void TMForm::buildStatusBar()
{
    m_status = new TRibbonStatusBar(this);
    m_status->setObjectName(QStringLiteral("dxRibbonStatusBar1"));
    setStatusBar(m_status);
    m_status->addToolPanel(QStringLiteral("StatusBarInfo"));
    QLabel *line = m_status->addStaticItem(QStringLiteral("StatusBarInfo"), QStringLiteral("slbLine"), QStringLiteral("Line: 0"));
    line->setToolTip(QStringLiteral("Line: 0"));
    QLabel *pos = m_status->addStaticItem(QStringLiteral("StatusBarInfo"), QStringLiteral("slbPos"), QStringLiteral("Position: 0"));
    pos->setToolTip(QStringLiteral("Position: 0"));
    QLabel *modif = m_status->addStaticItem(QStringLiteral("StatusBarInfo"), QStringLiteral("slbModif"), QStringLiteral("Modified"));
    modif->setToolTip(QStringLiteral("Document was modified but not saved yet"));
    modif->hide();
}

void TMForm::buildStorage()
{
    m_storage = new TFormStorage(this, QStringLiteral("MForm"));
    m_storage->setPlacement(TFormStorage::Placement::SizeAndPosition);
    m_storage->addStoredProperty(QStringLiteral("btnTabletMode.Down"), action(QStringLiteral("btnTabletMode")), "checked");
    m_storage->addStoredProperty(QStringLiteral("rbColors.Checked"), [this] { return QVariant(m_printColors); },
                                 [this](const QVariant &v) { m_printColors = v.toBool(); });
    m_storage->addStoredProperty(QStringLiteral("rbBW.Checked"), [this] { return QVariant(m_printBW); },
                                 [this](const QVariant &v) { m_printBW = v.toBool(); });
    for (const char *name : {"btnMap", "btnSChars", "btnWWrap", "btnSplit"})
        m_storage->addStoredProperty(QLatin1String(name) + QLatin1String(".Down"), action(QLatin1String(name)), "checked");
    m_storage->addStoredProperty(QStringLiteral("chkReopen.Checked"), chkReopen, "checked");
    m_storage->addStoredProperty(QStringLiteral("chkBlank.Checked"), chkBlank, "checked");
    m_storage->addStoredProperty(QStringLiteral("barZoom.Position"), [this] { return QVariant(m_zoomPosition); },
                                 [this](const QVariant &v) {
                                     bool ok = false;
                                     const int z = v.toInt(&ok);
                                     if (ok && z >= 50 && z <= 250)
                                         m_zoomPosition = z;
                                 });
    m_storage->addStoredValue(QStringLiteral("LastCheckUpd"), 0.0, true);
}

void TMForm::UpdateChildControls(TChildForm *document)
{
    if (TCommandSurface *commands = TCommandSurface::of(this)) {
        commands->UpdateChildControls(document);
        return;
    }
    auto label = [this](const char *name) { return m_status->findChild<QLabel *>(QLatin1String(name)); };
    QLabel *line = label("slbLine");
    QLabel *pos = label("slbPos");
    QLabel *modif = label("slbModif");
    line->setVisible(document);
    pos->setVisible(document);
    modif->setVisible(document && document->Editor->Modified());
    if (document) {
        TSynEdit *e = document->CurrEditor();
        line->setText(QStringLiteral("Line: %1").arg(e->CaretY(), 3));
        pos->setText(QStringLiteral("Position: %1").arg(e->CaretX(), 3));
        action(QStringLiteral("btnSChars"))->setChecked(e->Options().testFlag(eoShowSpecialChars));
        action(QStringLiteral("btnWWrap"))->setChecked(e->WordWrap());
        action(QStringLiteral("btnMap"))->setChecked(e->MinimapVisible());
        action(QStringLiteral("btnSplit"))->setChecked(document->isSplitShown());
    }
    const bool open = document;
    action(QStringLiteral("actSave"))->setEnabled(open && document->Editor->Modified());
    action(QStringLiteral("actSaveAs"))->setEnabled(open);
    action(QStringLiteral("actSaveAll"))->setEnabled(open);
    action(QStringLiteral("btnSChars"))->setEnabled(open);
    action(QStringLiteral("btnWWrap"))->setEnabled(open);
}

void TMForm::saveAll()
{
    const QList<TChildForm *> docs = childForms();
    for (TChildForm *c : docs) {
        // A cancelled dialog skips the document; an error ends the loop.
        if (c->saveFile(false) == TChildForm::SaveOutcome::Failed)
            break;
    }
}
