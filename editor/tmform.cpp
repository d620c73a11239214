#include "editor/tmform.h"

#include "editor/commands/componentnames.h"
#include "editor/commands/tcommandsurface.h"
#include "editor/errorbox.h"
#include "editor/tchildform.h"
#include "engines/stored/lastsession.h"
#include "platform/ui/commandlinenames.h"
#include "platform/ui/formstorage.h"
#include "platform/ui/ribbon.h"
#include "platform/ui/settingsfile.h"
#include "platform/ui/skins.h"
#include "platform/ui/windowutil.h"
#include "styles/appversion.h"
#include "styles/datafolders.h"
#include "styles/highlight/highlighterprocs.h"
#include "styles/highlight/tgendm.h"
#include "styles/texttrim.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QStatusBar>
#include <QSysInfo>
#include <QTabBar>

TMForm *MForm = nullptr;

namespace {

QList<std::function<void(TMForm *)>> &extensions()
{
    static QList<std::function<void(TMForm *)>> list;
    return list;
}

bool isExistingFile(const QString &name)
{
    if (name.isEmpty())
        return false;
    const QFileInfo info(name);
    return info.exists() && !info.isDir();
}

} // namespace

TMForm::TMForm(QWidget *parent)
    : QMainWindow(parent)
{
    MForm = this;
    // A start: what the error box showed in an earlier one may be shown again.
    ForgetShownErrors();
    SettingsFile::setWriteFailureHandler([](const QString &message) { ShowErrorBoxOnce(nullptr, message); });
    setObjectName(Names::MForm);
    setWindowTitle(ApplicationTitle());
    setAcceptDrops(true);
    m_commandLine = QCoreApplication::arguments().mid(1);

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(Names::MDIMgr);
    m_mdi->setViewMode(QMdiArea::TabbedView);
    m_mdi->setTabsClosable(true);
    m_mdi->setTabsMovable(false);
    m_mdi->setDocumentMode(true);
    m_mdi->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    m_mdi->viewport()->installEventFilter(this);
    setCentralWidget(m_mdi);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &TMForm::subWindowActivated);

    buildRibbon();
    buildBackstage();
    buildStatusBar();
    buildStorage();
    resize(869, 638 + menuWidget()->sizeHint().height() + statusBar()->sizeHint().height());
    FitOnScreen(this);
    // A first start has no stored place; the form storage moves the window when it has one.
    CentreOnScreen(this);

    // Ctrl+Q closes the active document wherever the focus is in the window.
    auto *closeKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    connect(closeKey, &QShortcut::activated, this, [this] {
        if (TChildForm *child = ActiveChild())
            child->closeDocument();
    });

    TChildForm::setFontBaseProvider([] {
        TChildForm::FontBase base;
        if (MForm) {
            base.fontSize = MForm->FSkinDefFontSize;
            base.gutterSize = MForm->FSkinDefGutSize;
            base.zoom = MForm->zoomPosition();
        }
        return base;
    });

    TCommandSurface::install();
    for (const auto &extension : extensions())
        extension(this);
    RunGuarded(this, [this] { FormCreate(); });
}

TMForm::~TMForm()
{
    // Everything that watches this window or reads its members goes while the window is still
    // whole; after this body only its widgets are left, and nothing calls into it.
    // The storage reads some values through this window's members.
    if (m_storage)
        m_storage->release();
    // Nobody follows the documents' activation or the area's size while the window's parts are going.
    disconnect(m_mdi, nullptr, this, nullptr);
    m_mdi->viewport()->removeEventFilter(this);
    // Closed documents whose deletion is still pending are no longer listed by the area, but they
    // report their end all the same.
    const auto subs = m_mdi->findChildren<QMdiSubWindow *>();
    for (QMdiSubWindow *sub : subs)
        disconnect(sub, nullptr, this, nullptr);
    // The parts that other units added (command surface, recent lists, printing, ...) go next, the
    // last added first: their filters and connections go with them. The recent lists are written here.
    QList<QPointer<QObject>> parts;
    for (QObject *child : children()) {
        if (!child->isWidgetType() && !qobject_cast<QAction *>(child) && !qobject_cast<QLayout *>(child)
            && child != m_storage)
            parts.prepend(child);
    }
    for (const QPointer<QObject> &part : parts)
        delete part.data();
    // Documents go without being asked again.
    qDeleteAll(m_mdi->findChildren<QMdiSubWindow *>());
    if (MForm == this)
        MForm = nullptr;
}

void TMForm::addExtension(std::function<void(TMForm *)> extension)
{
    extensions() << std::move(extension);
}

void TMForm::setShowStep(ShowStep step, std::function<void()> run)
{
    m_showSteps[int(step)] = std::move(run);
}

void TMForm::FormCreate()
{
    // The styles gallery and the recent lists are filled by their own parts through extensions.
}

void TMForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // The form storage has restored the settings on this first show, before this handler.
    FormShow();
}

void TMForm::FormShow()
{
    // Each step stands on its own: one that fails is reported and the start goes on with the next,
    // so that a style that cannot be read still lets the documents open.
    const auto step = [this](const std::function<void()> &run) { RunGuarded(this, run); };
    // 1. Version label.
    step([this] {
        const bool is64 = QSysInfo::currentCpuArchitecture().contains(QLatin1String("64"));
        lbVer->setText(QStringLiteral("Version %1%2").arg(GetAppFileVersion(), is64 ? QStringLiteral(" (64 bit)")
                                                                                      : QStringLiteral(" (32 bit)")));
    });
    // 2. Touch mode.
    step([this] {
        const bool touch = m_tablet->isChecked();
        SetSkinTouchMode(touch);
        m_ribbon->setTouchMode(touch);
    });
    // 3. Open dialog filter.
    step([this] {
        m_openFilter = QStringLiteral("All Files (*.*)|*.*|");
        if (GenDM)
            m_openFilter += BuildHighlighterFilter(&GenDM->FHighlighters);
    });
    // 4. The last used style.
    if (const auto run = m_showSteps.value(int(ShowStep::LastUsedStyle)))
        step(run);
    // 5. The last run's documents, last line first, so the one active then is active again. A list
    // that cannot be read is left as it is at the close.
    step([this] {
        if (!chkReopen->isChecked())
            return;
        const QString session = LastSession::fileName(GetUserDataFolder());
        m_sessionUnread = true;
        const QStringList files = LastSession::filesToReopen(session);
        m_sessionUnread = false;
        for (const QString &file : files)
            RunGuarded(this, [this, &file] { OpenFile(file); });
    });
    // 6. The first parameter of the command line.
    step([this] {
        if (!m_commandLine.isEmpty() && m_lossyParameters.contains(m_commandLine.first()))
            ShowErrorBox(this, LossyNameMessage(m_commandLine.first()));
        else if (!m_commandLine.isEmpty() && isExistingFile(m_commandLine.first()))
            OpenFile(QFileInfo(m_commandLine.first()).absoluteFilePath());
    });
    // 7. An empty document when nothing was opened.
    step([this] {
        if (!ActiveChild() && chkBlank->isChecked())
            CreateNewChild();
    });
    // 8. The syntax box.
    if (const auto run = m_showSteps.value(int(ShowStep::SyntaxList)))
        step(run);
}

void TMForm::closeEvent(QCloseEvent *event)
{
    // Every document is asked, most recently activated first; the first refusal ends the request.
    for (TChildForm *child : childForms()) {
        if (!child->CheckSaveChanges()) {
            event->ignore();
            return;
        }
    }
    bool canClose = true;
    FormCloseQuery(canClose);
    event->setAccepted(canClose);
}

void TMForm::FormCloseQuery(bool &CanClose)
{
    // The documents are safe by now: nothing the list of them meets stops the close.
    CanClose = true;
    if (m_sessionUnread)
        return;
    QStringList files;
    for (TChildForm *child : childForms()) {
        if (isExistingFile(child->FileName()))
            files << QFileInfo(child->FileName()).absoluteFilePath();
    }
    QString error;
    if (!LastSession::write(LastSession::fileName(GetUserDataFolder()), files, &error))
        ShowErrorBox(this, error + QStringLiteral("\n\nThe list of the open documents was not saved."));
}

void TMForm::AppInstCmdLineReceived(const QStringList &CmdLine)
{
    RunGuarded(this, [this, &CmdLine] {
        QString joined;
        for (const QString &line : CmdLine)
            joined += line + QStringLiteral("\r\n");
        const QString name = TrimControls(joined);
        if (isExistingFile(name))
            OpenFile(name);
        if (isMinimized())
            RestoreWindow(this, true);
        ForceForegroundWindow(this);
    });
}
