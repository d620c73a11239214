/*
 * Shows the model's items as a wrapping strip of icon tiles in a list view, with an arrow button
 * beside it that opens a menu of every item under its group's caption. The strip is rebuilt from
 * scratch on each changed signal of the model. Each tile keeps its group and index as item data,
 * so a click in the strip or in the menu goes back to the model's click, which raises itemClicked.
 * The model's checked item is shown selected in the strip and checked in the menu.
 */
#include "platform/ui/ribbongallery.h"

#include "platform/ui/ribbongallerymodel.h"
#include "platform/ui/ribbongroup.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>

namespace {
// Roles past Qt::UserRole carry a tile's group and index in the model, read back when it is
// clicked.
constexpr int kGroupRole = Qt::UserRole + 1;
constexpr int kIndexRole = Qt::UserRole + 2;
}

TRibbonGallery::TRibbonGallery(TRibbonGalleryModel *model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_view = new QListWidget(this);
    m_view->setObjectName(QStringLiteral("ribbonGalleryView"));
    m_view->setViewMode(QListView::IconMode);
    m_view->setFlow(QListView::LeftToRight);
    m_view->setWrapping(true);
    m_view->setMovement(QListView::Static);
    m_view->setResizeMode(QListView::Adjust);
    m_view->setIconSize(QSize(32, 32));
    m_view->setGridSize(QSize(72, 58));
    m_view->setUniformItemSizes(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows scroll with the wheel; the drop-down lists every item.
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for three 72-pixel grid cells across and a little over one 58-pixel row high, so the
    // strip shows a single row of tiles.
    m_view->setFixedSize(QSize(3 * 72 + 18, 64));
    m_view->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(m_view);
    m_dropDown = new QToolButton(this);
    m_dropDown->setObjectName(QStringLiteral("ribbonGalleryDropDown"));
    m_dropDown->setArrowType(Qt::DownArrow);
    m_dropDown->setAutoRaise(true);
    m_dropDown->setFixedWidth(16);
    m_dropDown->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    layout->addWidget(m_dropDown);

    connect(m_view, &QListWidget::itemClicked, this, &TRibbonGallery::onItemClicked);
    connect(m_dropDown, &QToolButton::clicked, this, &TRibbonGallery::showDropDown);
    connect(m_model, &TRibbonGalleryModel::changed, this, &TRibbonGallery::rebuild);
    rebuild();
}

TRibbonGalleryModel *TRibbonGallery::model() const
{
    return m_model;
}

QListWidget *TRibbonGallery::view() const
{
    return m_view;
}

void TRibbonGallery::rebuild()
{
    // Blocking the view's signals keeps clear() and the selection of the checked tile from
    // emitting selection signals while the list is refilled.
    const QSignalBlocker block(m_view);
    m_view->clear();
    for (int g = 0; g < m_model->groupCount(); ++g) {
        for (int i = 0; i < m_model->itemCount(g); ++i) {
            const TRibbonGalleryModel::Item &it = m_model->item(g, i);
            // An item without an icon gets the generated letter icon at 32 pixels, the view's icon
            // size.
            auto *item = new QListWidgetItem(it.icon.isNull() ? TRibbonGroup::fallbackIcon(it.caption, 32) : it.icon,
                                             it.caption, m_view);
            // With no hint, the tooltip repeats the caption.
            item->setToolTip(it.hint.isEmpty() ? it.caption : it.hint);
            item->setData(kGroupRole, g);
            item->setData(kIndexRole, i);
            item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
            // Each tile is 4 pixels smaller than its grid cell each way: 68 by 54 for the 72 by 58
            // grid.
            item->setSizeHint(m_view->gridSize() - QSize(4, 4));
            // Only the model's checked pair is selected; with -1/-1 no tile is.
            if (g == m_model->checkedGroup() && i == m_model->checkedIndex())
                item->setSelected(true);
        }
    }
}

void TRibbonGallery::onItemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    const int group = item->data(kGroupRole).toInt();
    const int index = item->data(kIndexRole).toInt();
    // The model checks the pair's range itself and ignores one out of range.
    m_model->click(group, index);
}

void TRibbonGallery::showDropDown()
{
    QMenu menu(this);
    for (int g = 0; g < m_model->groupCount(); ++g) {
        // A group with an empty caption gets no section heading, so its items follow the previous
        // group's.
        if (!m_model->groupCaption(g).isEmpty())
            menu.addSection(m_model->groupCaption(g));
        for (int i = 0; i < m_model->itemCount(g); ++i) {
            const TRibbonGalleryModel::Item &it = m_model->item(g, i);
            QAction *action = menu.addAction(it.icon, it.caption);
            action->setCheckable(true);
            action->setChecked(g == m_model->checkedGroup() && i == m_model->checkedIndex());
            // The group and index are captured by value, so each action clicks the item it was
            // built for.
            connect(action, &QAction::triggered, this, [this, g, i] { m_model->click(g, i); });
        }
    }
    // Opens under the gallery's bottom-left corner and blocks until the menu closes; the stack
    // menu and its actions are destroyed on return.
    menu.exec(mapToGlobal(QPoint(0, height())));
}
