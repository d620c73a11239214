/*
 * Wires the backstage view and one shared TBackstageLocations widget to the main form. The
 * constructor places the locations widget on the Open tab's page, or on the first page when there
 * is no Open tab. From then on, each switch to Open or Save As moves the widget to that page and
 * chooses its checked location. Clicks run form actions through RunGuarded, and the view hides
 * only when the run returned true and, for folders and Browse, the dialog reported success.
 * Closing the view resets the active editor's gutter and text font sizes from the zoom.
 */
#include "editor/backstage/tbackstagehandler.h"

#include "editor/backstage/tbackstagelocations.h"
#include "editor/backstage/trecentgallery.h"
#include "editor/commands/componentnames.h"
#include "editor/errorbox.h"
#include "editor/options/zoomedsize.h"
#include "editor/tchildform.h"
#include "editor/tmform.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/backstageview.h"
#include "platform/ui/dialogseam.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Sets a value for the length of a scope and puts the old one back however the scope is left.
template <typename Get, typename Set>
class TRestorer
{
public:
    // The old value is read before the new one is set, and the destructor writes it back even when
    // the scope is left by an exception. A clicked folder is therefore the dialog's starting
    // folder for one call only.
    TRestorer(Get get, Set set, const QString &value)
        : m_set(set)
        , m_old(get())
    {
        m_set(value);
    }
    ~TRestorer() { m_set(m_old); }

private:
    Set m_set;
    QString m_old;
};

QVBoxLayout *pageLayout(QWidget *page)
{
    // Reuses the page's vertical layout when it has one; otherwise it gives the page a new layout
    // without margins.
    if (auto *l = qobject_cast<QVBoxLayout *>(page->layout()))
        return l;
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    return l;
}

} // namespace

// Parented to the backstage view, so the handler is destroyed with it.
TBackstageHandler::TBackstageHandler(TMForm *form, TBackstageView *backstage, TRecentDocumentsController *controller)
    : QObject(backstage)
    , m_form(form)
    , m_backstage(backstage)
{
    setObjectName(QStringLiteral("backstageHandler"));
    // A negative index means the view has no such tab, and every later use checks for it.
    m_openTab = backstage->indexOf(Names::bvtsOpen);
    m_saveAsTab = backstage->indexOf(Names::bvtsSaveAs);
    QWidget *home = backstage->page(m_openTab >= 0 ? m_openTab : 0);
    m_locations = new TBackstageLocations(controller, home);
    pageLayout(home)->addWidget(m_locations);
    // Only tabs that exist get the 700-pixel minimum width.
    for (int tab : {m_openTab, m_saveAsTab})
        if (tab >= 0)
            backstage->setTabMinimumWidth(tab, 700);
    // Kept hidden until a popup finds entries for the current-folder gallery.
    m_locations->setCurrentFolderBoxVisible(false);

    connect(backstage, &TBackstageView::poppedUp, this, &TBackstageHandler::BackstageViewPopup);
    connect(backstage, &TBackstageView::tabChanged, this, &TBackstageHandler::BackstageViewTabChanged);
    connect(backstage, &TBackstageView::closedUp, this, &TBackstageHandler::BackstageViewCloseUp);
    connect(m_locations, &TBackstageLocations::recentDocumentClicked, this,
            &TBackstageHandler::bvgcRecentDocumentsItemClick);
    connect(m_locations, &TBackstageLocations::recentPathClicked, this, &TBackstageHandler::bvgcRecentPathsItemClick);
    connect(m_locations, &TBackstageLocations::browseClicked, this, &TBackstageHandler::btnBrowsePathClick);
}

bool TBackstageHandler::saveAsTabActive() const
{
    return m_saveAsTab >= 0 && m_backstage->currentIndex() == m_saveAsTab;
}

void TBackstageHandler::BackstageViewPopup()
{
    if (!m_locations)
        return;
    // itemCount rebuilds a stale gallery first, so the box shows only when the current folder has
    // entries right now. The tab handler then sets up the locations for whichever tab is current.
    m_locations->setCurrentFolderBoxVisible(m_locations->bvgcCurrentFolder->itemCount() > 0);
    BackstageViewTabChanged();
}

void TBackstageHandler::BackstageViewTabChanged()
{
    if (!m_backstage || !m_locations)
        return;
    const int tab = m_backstage->currentIndex();
    // Tabs other than Open and Save As leave the locations widget where it is.
    if (tab < 0 || (tab != m_openTab && tab != m_saveAsTab))
        return;
    const bool open = tab == m_openTab;
    m_locations->setRecentDocumentsLocationVisible(open);
    // On Open, Recent Documents is checked unless Computer already was. On Save As, the Recent
    // Documents row is hidden and Computer is always checked.
    if (open && m_locations->checkedLocation() != TBackstageLocations::ComputerLocation)
        m_locations->setCheckedLocation(TBackstageLocations::RecentDocumentsLocation);
    else
        m_locations->setCheckedLocation(TBackstageLocations::ComputerLocation);
    QWidget *page = m_backstage->page(tab);
    // addWidget reparents the widget, and show() is needed because reparenting hides it.
    if (m_locations->parentWidget() != page) {
        pageLayout(page)->addWidget(m_locations);
        m_locations->show();
    }
}

void TBackstageHandler::BackstageViewCloseUp()
{
    // The print page shows the text unzoomed; the editor gets its zoomed sizes back on every close.
    if (!m_form->ActiveChild() || !m_form->Editor())
        return;
    TSynEdit *editor = m_form->Editor();
    // Both sizes are derived from the form's default sizes and its zoom position.
    editor->setGutterFontSize(ZoomedSize(m_form->FSkinDefGutSize, m_form->zoomPosition()));
    editor->setEditorFontSize(ZoomedSize(m_form->FSkinDefFontSize, m_form->zoomPosition()));
}

void TBackstageHandler::bvgcRecentDocumentsItemClick(const QString &path)
{
    // The view stays open when RunGuarded returns false.
    if (RunGuarded(m_form, [&] { m_form->OpenFile(path); }) && m_backstage)
        m_backstage->hideView();
}

void TBackstageHandler::bvgcRecentPathsItemClick(const QString &path)
{
    bool success = false;
    const bool ran = RunGuarded(m_form, [&] {
        // Save As changes the active child's save-dialog folder and Open changes the form's
        // open-dialog folder, each only while the dialog runs. With no active child nothing runs,
        // and success stays false.
        if (saveAsTabActive()) {
            TChildForm *child = m_form->ActiveChild();
            if (!child)
                return;
            TRestorer folder([child] { return child->saveDialogFolder(); },
                             [child](const QString &f) { child->setSaveDialogFolder(f); }, path);
            success = child->SaveFile(true);
        } else {
            TRestorer folder([this] { return m_form->openDialogFolder(); },
                             [this](const QString &f) { m_form->setOpenDialogFolder(f); }, path);
            success = m_form->OpenFile();
        }
    });
    // Hides only when the guarded run finished and the open or save also succeeded.
    if (ran && success && m_backstage)
        m_backstage->hideView();
}

void TBackstageHandler::btnBrowsePathClick()
{
    bool success = false;
    const bool ran = RunGuarded(m_form, [&] {
        if (saveAsTabActive()) {
            if (TChildForm *child = m_form->ActiveChild())
                success = child->SaveFile(true);
        } else {
            success = m_form->OpenFile();
        }
    });
    if (ran && success && m_backstage)
        m_backstage->hideView();
}
