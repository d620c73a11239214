/*
 * Builds the locations widget: a two-row location list on the left and, beside it, two scroll
 * panes, of which only the checked location's pane is visible. The checked location lives in
 * m_checked and is mirrored as the list's current row. Mouse clicks, key moves and outside callers
 * all end in setCheckedLocation. It updates m_checked, moves the row with the list's signals
 * blocked, and then bvgcLocationsItemClick shows the matching pane. The three galleries and the
 * Browse button only forward their clicks to the widget's own signals, which the backstage handler
 * acts on.
 */
#include "editor/backstage/tbackstagelocations.h"

#include "editor/backstage/trecentgallery.h"
#include "editor/recent/trecentdocumentscontroller.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The font is set in pixels rather than points, so the label's text height stays fixed.
QLabel *makeLabel(const QString &name, const QString &text, int pixelSize, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(pixelSize);
    label->setFont(f);
    return label;
}

// Returns the scroll area and hands back the layout of its content widget through contentLayout.
// widgetResizable lets the content follow the pane's width, and the side margins are 24 pixels.
QScrollArea *makePane(const QString &name, QWidget *parent, QVBoxLayout *&contentLayout)
{
    auto *pane = new QScrollArea(parent);
    pane->setObjectName(name);
    pane->setFrameShape(QFrame::NoFrame);
    pane->setWidgetResizable(true);
    auto *content = new QWidget(pane);
    // The backstage's own colour from the first showing on, as the location list has it.
    pane->viewport()->setBackgroundRole(QPalette::Base);
    content->setBackgroundRole(QPalette::Base);
    // Without auto-fill, the background role set on the content widget would not be painted.
    content->setAutoFillBackground(true);
    contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(24, 0, 24, 0);
    pane->setWidget(content);
    return pane;
}

} // namespace

TBackstageLocations::TBackstageLocations(TRecentDocumentsController *controller, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("gbLocationsMain"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    bvgcLocations = new QListWidget(this);
    bvgcLocations->setObjectName(QStringLiteral("bvgcLocations"));
    bvgcLocations->setFixedWidth(304);
    bvgcLocations->setFrameShape(QFrame::NoFrame);
    bvgcLocations->setIconSize(QSize(32, 32));
    QFont lf(QStringLiteral("Tahoma"));
    lf.setPixelSize(15);
    bvgcLocations->setFont(lf);
    // Rows are added in enum order (Recent Documents is row 0, Computer row 1), so Location(row)
    // and int(location) convert between the two directly.
    auto *recent = new QListWidgetItem(TRecentGallery::imageOf(2), QStringLiteral("Recent Documents"), bvgcLocations);
    recent->setData(Qt::UserRole, QStringLiteral("bvgcLocationsRecentDocumentsItem"));
    auto *computer = new QListWidgetItem(TRecentGallery::imageOf(3), QStringLiteral("Computer"), bvgcLocations);
    computer->setData(Qt::UserRole, QStringLiteral("bvgcLocationsComputerItem"));
    bvgcLocations->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(bvgcLocations, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        setCheckedLocation(Location(bvgcLocations->row(item)));
    });
    // The highlight is the check mark: moving it by the keys checks the location it reaches, and
    // a location stays checked until another is (Ctrl+click does not clear it).
    connect(bvgcLocations, &QListWidget::currentRowChanged, this, [this](int row) {
        // Moving to a visible row checks it. Moving to no row or to a hidden row puts the
        // highlight back on the checked row. Signals are blocked during this so the handler does
        // not run again for its own change.
        if (row >= 0 && !bvgcLocations->item(row)->isHidden()) {
            setCheckedLocation(Location(row));
        } else if (m_checked != NoLocation) {
            // Home and End reach a hidden location too; it stays out of reach.
            const QSignalBlocker block(bvgcLocations);
            bvgcLocations->setCurrentRow(int(m_checked), QItemSelectionModel::ClearAndSelect);
        }
    });
    connect(bvgcLocations, &QListWidget::itemSelectionChanged, this, [this] {
        // An empty selection is refilled only once some location is checked.
        if (m_checked != NoLocation && bvgcLocations->selectedItems().isEmpty()) {
            const QSignalBlocker block(bvgcLocations);
            bvgcLocations->setCurrentRow(int(m_checked), QItemSelectionModel::ClearAndSelect);
        }
    });
    layout->addWidget(bvgcLocations);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    layout->addWidget(line);

    QVBoxLayout *docs = nullptr;
    // makePane fills docs with the content layout the next widgets go into.
    gbRecentDocumentsPane = makePane(QStringLiteral("gbRecentDocumentsPane"), this, docs);
    lbRecentDocuments = makeLabel(QStringLiteral("lbRecentDocuments"), QStringLiteral("Recent Documents"), 20,
                                  gbRecentDocumentsPane->widget());
    docs->addWidget(lbRecentDocuments);
    // The recent documents and recent folders galleries get pin buttons; the current-folder
    // gallery is built without them.
    bvgcRecentDocuments = new TRecentGallery(controller, TRecentDocumentsController::RecentDocuments, true,
                                             gbRecentDocumentsPane->widget());
    bvgcRecentDocuments->setObjectName(QStringLiteral("bvgcRecentDocuments"));
    docs->addWidget(bvgcRecentDocuments);
    docs->addStretch(1);
    layout->addWidget(gbRecentDocumentsPane, 1);

    QVBoxLayout *paths = nullptr;
    gbRecentPathsPane = makePane(QStringLiteral("gbRecentPathsPane"), this, paths);
    QWidget *content = gbRecentPathsPane->widget();
    lbComputer = makeLabel(QStringLiteral("lbComputer"), QStringLiteral("Computer"), 20, content);
    paths->addWidget(lbComputer);
    gbRecentPathsPaneCurrentFolder = new QWidget(content);
    gbRecentPathsPaneCurrentFolder->setObjectName(QStringLiteral("gbRecentPathsPaneCurrentFolder"));
    auto *current = new QVBoxLayout(gbRecentPathsPaneCurrentFolder);
    current->setContentsMargins(0, 0, 0, 0);
    lbCurrentFolder = makeLabel(QStringLiteral("lbCurrentFolder"), QStringLiteral("Current Folder"), 15,
                                gbRecentPathsPaneCurrentFolder);
    current->addWidget(lbCurrentFolder);
    bvgcCurrentFolder = new TRecentGallery(controller, TRecentDocumentsController::CurrentFolder, false,
                                           gbRecentPathsPaneCurrentFolder);
    bvgcCurrentFolder->setObjectName(QStringLiteral("bvgcCurrentFolder"));
    current->addWidget(bvgcCurrentFolder);
    paths->addWidget(gbRecentPathsPaneCurrentFolder);
    lbRecentFolders = makeLabel(QStringLiteral("lbRecentFolders"), QStringLiteral("Recent Folders"), 15, content);
    paths->addWidget(lbRecentFolders);
    bvgcRecentPaths = new TRecentGallery(controller, TRecentDocumentsController::RecentPaths, true, content);
    bvgcRecentPaths->setObjectName(QStringLiteral("bvgcRecentPaths"));
    paths->addWidget(bvgcRecentPaths);
    btnBrowsePath = new QToolButton(content);
    btnBrowsePath->setObjectName(QStringLiteral("btnBrowsePath"));
    btnBrowsePath->setText(QStringLiteral("Browse"));
    btnBrowsePath->setIcon(TRecentGallery::imageOf(1));
    btnBrowsePath->setIconSize(QSize(32, 32));
    btnBrowsePath->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    btnBrowsePath->setFixedSize(86, 86);
    paths->addWidget(btnBrowsePath);
    paths->addStretch(1);
    layout->addWidget(gbRecentPathsPane, 1);

    connect(bvgcRecentDocuments, &TRecentGallery::itemClicked, this, &TBackstageLocations::recentDocumentClicked);
    connect(bvgcRecentPaths, &TRecentGallery::itemClicked, this, &TBackstageLocations::recentPathClicked);
    // The current folder is a folder like the recent ones, and a click on it acts the same.
    connect(bvgcCurrentFolder, &TRecentGallery::itemClicked, this, &TBackstageLocations::recentPathClicked);
    connect(btnBrowsePath, &QToolButton::clicked, this, &TBackstageLocations::browseClicked);
    // m_checked is still NoLocation here, so both panes start hidden until a location is checked.
    bvgcLocationsItemClick();
}

void TBackstageLocations::setCheckedLocation(Location location)
{
    // Checking the location that is already checked does nothing, so the pane is not refreshed
    // again.
    if (location == m_checked)
        return;
    m_checked = location;
    {
        // Blocked so that currentRowChanged does not reenter this method; NoLocation becomes row
        // -1, which clears the current row.
        const QSignalBlocker block(bvgcLocations);
        bvgcLocations->setCurrentRow(int(location));
    }
    bvgcLocationsItemClick();
}

void TBackstageLocations::bvgcLocationsItemClick()
{
    // With NoLocation both panes are hidden.
    const bool recent = m_checked == RecentDocumentsLocation;
    const bool computer = m_checked == ComputerLocation;
    gbRecentDocumentsPane->setVisible(recent);
    lbRecentDocuments->setVisible(recent);
    gbRecentPathsPane->setVisible(computer);
    lbComputer->setVisible(computer);
}

void TBackstageLocations::setRecentDocumentsLocationVisible(bool visible)
{
    // Row 0 is the Recent Documents entry, because rows follow the enum order. Hiding it does not
    // uncheck it; the tab handler checks Computer afterwards.
    bvgcLocations->item(RecentDocumentsLocation)->setHidden(!visible);
}

bool TBackstageLocations::isRecentDocumentsLocationVisible() const
{
    return !bvgcLocations->item(RecentDocumentsLocation)->isHidden();
}

void TBackstageLocations::setCurrentFolderBoxVisible(bool visible)
{
    gbRecentPathsPaneCurrentFolder->setVisible(visible);
}
