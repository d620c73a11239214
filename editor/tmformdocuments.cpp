// Opening documents in the main window and following them.
#include "editor/tmform.h"

#include "editor/commands/tstatusbarinfo.h"
#include "editor/documentloader.h"
#include "editor/errorbox.h"
#include "editor/shelllink.h"
#include "editor/tchildform.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/commandlinenames.h"
#include "platform/ui/dialogseam.h"
#include "platform/ui/ribbonstatusbar.h"
#include "styles/datafolders.h"
#include "styles/filenames.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QTabBar>
#include <QTimer>

namespace {

TChildForm *childOf(QMdiSubWindow *sub)
{
    return sub ? qobject_cast<TChildForm *>(sub->widget()) : nullptr;
}

} // namespace

TChildForm *TMForm::ActiveChild() const
{
    return childOf(m_mdi->currentSubWindow());
}

TSynEdit *TMForm::CurrEditor() const
{
    TChildForm *c = ActiveChild();
    return c ? c->CurrEditor() : nullptr;
}

TSynEdit *TMForm::Editor() const
{
    TChildForm *c = ActiveChild();
    return c ? c->Editor : nullptr;
}

TSynEdit *TMForm::SplitEditor() const
{
    TChildForm *c = ActiveChild();
    return c ? c->SplitEditor : nullptr;
}

QList<TChildForm *> TMForm::childForms() const
{
    QList<TChildForm *> result;
    const auto subs = m_mdi->subWindowList(QMdiArea::ActivationHistoryOrder);
    // The history lists the most recent activation last.
    for (auto it = subs.crbegin(); it != subs.crend(); ++it) {
        if (TChildForm *c = childOf(*it))
            result << c;
    }
    return result;
}

bool TMForm::OpenFile()
{
    DialogSeam::FileRequest req;
    req.caption = QStringLiteral("Open");
    req.defaultSuffix = QStringLiteral("txt");
    req.filter = DialogSeam::openFilter(m_openFilter);
    req.overwritePrompt = false;
    req.mustExist = false; // a new name gives an empty document that saving creates
    req.directory = openDialogStartFolder();
    const QString chosen = DialogSeam::getOpenFileName(this, req);
    if (chosen.isEmpty())
        return false;
    m_lastOpenedFolder = QFileInfo(chosen).absolutePath();
    OpenFile(chosen);
    return true;
}

QString TMForm::openDialogStartFolder() const
{
    if (!m_openDialogFolder.isEmpty())
        return m_openDialogFolder;
    if (!m_lastOpenedFolder.isEmpty())
        return m_lastOpenedFolder;
    return QDir::currentPath();
}

TChildForm *TMForm::OpenFile(const QString &AFileName)
{
    // One separator inside the program, so that a name handed over or resolved in the system's
    // form finds the document opened under the other.
    const QString name = QDir::fromNativeSeparators(ResolveShellLink(AFileName));
    TChildForm *doc = FindChildByFileName(name);
    if (!doc) {
        doc = CreateNewChild();
        // A large file is read at the next turn of the event loop, with its progress: a window that
        // is being shown can be drawn first, and a second start that handed the file over is not
        // kept waiting for the answer.
        if (isVisible() && QFileInfo(name).size() >= DocumentLoader::settings().progressFrom)
            doc->OpenFileLater(name);
        else
            doc->OpenFile(name);
    }
    if (auto *sub = qobject_cast<QMdiSubWindow *>(doc->parentWidget())) {
        sub->show();
        m_mdi->setActiveSubWindow(sub);
    }
    return doc;
}

TChildForm *TMForm::FindChildByFileName(const QString &AFileName) const
{
    for (TChildForm *c : childForms()) {
        const QString n = c->FileName();
        if ((n.isEmpty() && AFileName.isEmpty()) || (!n.isEmpty() && !AFileName.isEmpty() && SameFileName(n, AFileName)))
            return c;
    }
    return nullptr;
}

void TMForm::keepNormalSize(QMdiSubWindow *sub)
{
    // The area shows a document it leaves at its normal size, which for one only ever shown
    // maximized was the tiny size it was made with, and after a change of the window's size the
    // size it had before: a document with wrapped lines wrapped its whole text again at every
    // change of tab. Its normal size is the size it has in sight.
    if (sub && !sub->isMaximized() && sub->widget())
        sub->resize(m_mdi->viewport()->size() + (sub->size() - sub->widget()->size()));
}

void TMForm::holdTabLayout()
{
    // The tab bar lays out every tab again for each tab added, renamed or given an icon while it
    // shows: documents opened in one go (a session, a search's results, a drop) have it laid out
    // once, at the next turn of the event loop.
    QTabBar *bar = tabBar();
    if (m_tabLayoutHeld || !bar || !bar->isVisible())
        return;
    m_tabLayoutHeld = true;
    bar->hide();
    QTimer::singleShot(0, this, [this] {
        m_tabLayoutHeld = false;
        if (QTabBar *b = tabBar())
            b->show();
    });
}

TChildForm *TMForm::CreateChildForm()
{
    holdTabLayout();
    auto *child = new TChildForm;
    QMdiSubWindow *sub = m_mdi->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (QLayout *layout = sub->layout())
        layout->activate();
    keepNormalSize(sub);
    connect(sub, &QObject::destroyed, this, &TMForm::childGone);
    connect(child, &TChildForm::filesDropped, this, [this](const QStringList &files) {
        RunGuarded(this, [this, &files] { FormDropFilesDropFiles(files); });
    });
    connect(child, &QWidget::windowTitleChanged, this, [this] { UpdateControls(); });
    child->show();
    sub->show();
    m_mdi->setActiveSubWindow(sub);
    if (QTabBar *bar = tabBar())
        bar->setExpanding(false);
    return child;
}

TChildForm *TMForm::CreateNewChild()
{
    TChildForm *doc = CreateChildForm();
    connect(doc, &TChildForm::OnChanged, this, &TMForm::EditorChangedHandler);
    connect(doc, &TChildForm::OnAddToRecent, this, &TMForm::EditorAddToRecentListHandler);

    const QString conf = GetUserDataFolder() + QStringLiteral("/EditorConf.xml");
    if (QFileInfo::exists(conf) && TChildForm::editorConfLoader())
        TChildForm::editorConfLoader()(conf, doc->Editor, doc->SplitEditor);

    const TChildForm *active = ActiveChild() ? ActiveChild() : doc;
    for (TSynEdit *e : {doc->Editor, doc->SplitEditor}) {
        e->setBookmarkImages(active->ImgBMarks);
        e->setWordWrap(m_wWrap->isChecked());
        e->setMinimapVisible(m_map->isChecked());
    }
    if (m_sChars->isChecked()) {
        doc->Editor->setOptions(doc->Editor->Options() | eoShowSpecialChars);
        doc->SplitEditor->setOptions(doc->Editor->Options());
    }
    doc->Split(m_split->isChecked());
    return doc;
}

void TMForm::FormDropFilesDropFiles(const QStringList &fileNames)
{
    for (const QString &file : fileNames) {
        // Dropped files exist: one that does not under the name as the program holds it has a
        // name that is not valid UTF-8, shown with replacement characters.
        if (file.contains(QChar::ReplacementCharacter) && !QFileInfo::exists(file))
            ShowErrorBox(this, LossyNameMessage(file));
        else
            OpenFile(file);
    }
}

void TMForm::MDIMgrGetTabHint(TChildForm *page, QString &AHint, bool &ACanShow) const
{
    AHint = page ? QDir::toNativeSeparators(page->FileName()) : QString();
    ACanShow = !AHint.isEmpty();
}

void TMForm::EditorChangedHandler(TChildForm *sender)
{
    if (sender == ActiveChild())
        UpdateControls();
}

void TMForm::EditorAddToRecentListHandler(TChildForm *sender, const QString &AFileName)
{
    emit addedToRecent(AFileName, sender == ActiveChild());
}

void TMForm::UpdateControls()
{
    UpdateChildControls(ActiveChild());
    // Tab hints follow the documents' names.
    if (QTabBar *bar = tabBar()) {
        const auto subs = m_mdi->subWindowList(QMdiArea::CreationOrder);
        for (int i = 0; i < bar->count() && i < subs.size(); ++i) {
            QString hint;
            bool canShow = false;
            MDIMgrGetTabHint(childOf(subs.at(i)), hint, canShow);
            bar->setTabToolTip(i, canShow ? hint : QString());
        }
    }
}

QTabBar *TMForm::tabBar() const
{
    return m_mdi->findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly);
}

void TMForm::childGone(QObject *sub)
{
    for (QMdiSubWindow *s : m_mdi->subWindowList()) {
        if (s != sub && childOf(s))
            return;
    }
    if (m_statusInfo)
        m_statusInfo->setCaret(0, 0);
}

void TMForm::subWindowActivated(QMdiSubWindow *sub)
{
    // A document out of sight takes no updates: the area turns updates off and on again over every
    // document's widgets at each change of tab, unless a document has them off on its own, and
    // that grew with every document open.
    if (sub) {
        if (m_shownSub && m_shownSub != sub) {
            m_shownSub->setUpdatesEnabled(false);
            keepNormalSize(m_shownSub);
        }
        sub->setUpdatesEnabled(true);
        m_shownSub = sub;
    }
    if (TChildForm *child = childOf(sub)) {
        child->FormActivate();
        emit activeChildChanged(child);
    }
}

void TMForm::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TMForm::dropEvent(QDropEvent *event)
{
    QStringList files;
    for (const QUrl &url : event->mimeData()->urls()) {
        const QString path = url.toLocalFile();
        if (!path.isEmpty() && !QFileInfo(path).isDir())
            files << path;
    }
    event->acceptProposedAction();
    activateWindow();
    raise();
    RunGuarded(this, [this, &files] { FormDropFilesDropFiles(files); });
}

bool TMForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mdi->viewport() && event->type() == QEvent::Resize) {
        for (QMdiSubWindow *sub : m_mdi->subWindowList())
            keepNormalSize(sub);
    }
    return QMainWindow::eventFilter(watched, event);
}
