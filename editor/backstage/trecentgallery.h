#pragma once

#include "editor/recent/trecentdocumentscontroller.h"

#include <QPointer>
#include <QWidget>

class QToolButton;
class QVBoxLayout;

// One list of the recent-documents controller drawn as a column of entries: image, caption and
// path, the full path as hint and, where wanted, a pin button. Clicking an entry raises
// itemClicked with its path; the pin button toggles the entry's pin flag in the controller.
class TRecentGallery : public QWidget
{
    Q_OBJECT
public:
    TRecentGallery(TRecentDocumentsController *controller, TRecentDocumentsController::List list, bool withPins,
                   QWidget *parent = nullptr);

    // The rows as the list now stands (built first if the list changed while the column was hidden).
    int itemCount();
    QToolButton *itemButton(int index);
    QToolButton *pinButton(int index);

    static QIcon imageOf(int imageIndex);

signals:
    void itemClicked(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    void rebuildIfStale();

    QPointer<TRecentDocumentsController> m_controller;
    TRecentDocumentsController::List m_list;
    bool m_withPins;
    bool m_stale = false;
    QVBoxLayout *m_layout = nullptr;
    QList<QToolButton *> m_items;
    QList<QToolButton *> m_pins;
};
