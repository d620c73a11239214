#pragma once

#include "editor/backstage/tbackstagelocations.h"

#include <QObject>
#include <QPointer>
#include <QString>

class TBackstageView;
class TMForm;
class TRecentDocumentsController;

// What the main window does when its backstage view opens, changes tab and closes, and when an
// entry of the locations area is clicked: the locations area moves to the Open or Save As tab,
// a recent document opens, a recent folder starts the open or save-as dialog there, Browse starts
// them where they stand, and closing gives the active editor its zoomed font sizes back.
class TBackstageHandler : public QObject
{
    Q_OBJECT
public:
    TBackstageHandler(TMForm *form, TBackstageView *backstage, TRecentDocumentsController *controller);

    TBackstageLocations *locations() const { return m_locations; }

    void BackstageViewPopup();
    void BackstageViewTabChanged();
    void BackstageViewCloseUp();
    void bvgcRecentDocumentsItemClick(const QString &path);
    void bvgcRecentPathsItemClick(const QString &path);
    void btnBrowsePathClick();

private:
    bool saveAsTabActive() const;

    TMForm *m_form;
    QPointer<TBackstageView> m_backstage;
    QPointer<TBackstageLocations> m_locations;
    int m_openTab = -1;
    int m_saveAsTab = -1;
};
