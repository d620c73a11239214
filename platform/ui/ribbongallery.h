#pragma once

#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QToolButton;
class TRibbonGalleryModel;

// In-ribbon gallery over a TRibbonGalleryModel: a strip of tiles with a drop-down listing all items.
class TRibbonGallery : public QWidget
{
    Q_OBJECT
public:
    explicit TRibbonGallery(TRibbonGalleryModel *model, QWidget *parent = nullptr);

    TRibbonGalleryModel *model() const;
    QListWidget *view() const;

private:
    void rebuild();
    void onItemClicked(QListWidgetItem *item);
    void showDropDown();

    TRibbonGalleryModel *m_model;
    QListWidget *m_view = nullptr;
    QToolButton *m_dropDown = nullptr;
};
