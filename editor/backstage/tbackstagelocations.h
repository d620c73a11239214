#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QScrollArea;
class QToolButton;
class TRecentDocumentsController;
class TRecentGallery;

// The locations area that the Open and Save As tabs of the backstage view share: the location
// list ("Recent Documents", "Computer") on the left, and on the right the pane of the checked
// location — the recent documents, or the computer pane with the current folder, the recent
// folders and Browse. Only one location is checked at a time; checking one shows its pane.
class TBackstageLocations : public QWidget
{
    Q_OBJECT
public:
    enum Location { NoLocation = -1, RecentDocumentsLocation = 0, ComputerLocation = 1 };

    explicit TBackstageLocations(TRecentDocumentsController *controller, QWidget *parent = nullptr);

    Location checkedLocation() const { return m_checked; }
    // Checking a location that was not checked acts as a click on it.
    void setCheckedLocation(Location location);
    void setRecentDocumentsLocationVisible(bool visible);
    bool isRecentDocumentsLocationVisible() const;
    void setCurrentFolderBoxVisible(bool visible);

    QListWidget *bvgcLocations = nullptr;
    QScrollArea *gbRecentDocumentsPane = nullptr;
    QLabel *lbRecentDocuments = nullptr;
    TRecentGallery *bvgcRecentDocuments = nullptr;
    QScrollArea *gbRecentPathsPane = nullptr;
    QLabel *lbComputer = nullptr;
    QWidget *gbRecentPathsPaneCurrentFolder = nullptr;
    QLabel *lbCurrentFolder = nullptr;
    TRecentGallery *bvgcCurrentFolder = nullptr;
    QLabel *lbRecentFolders = nullptr;
    TRecentGallery *bvgcRecentPaths = nullptr;
    QToolButton *btnBrowsePath = nullptr;

signals:
    void recentDocumentClicked(const QString &path);
    void recentPathClicked(const QString &path);
    void browseClicked();

private:
    void bvgcLocationsItemClick();

    Location m_checked = NoLocation;
};
