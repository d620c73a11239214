/*
 * Builds an overlay that covers its host: a 160-pixel side column with a back button above the tab
 * list, and a right column with a caption over a scrollable stack of pages. The tab list's current
 * row drives the stack, the caption and tabChanged through onRowChanged; addTab keeps list rows
 * and stack indices one-to-one. showView and hideView toggle m_shown and emit poppedUp and
 * closedUp, and an event filter on the host keeps the geometry equal to the host's while shown.
 * fitToCurrentPage lets only the current page count toward the stack's size.
 */
#include "platform/ui/backstageview.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

TBackstageView::TBackstageView(QWidget *host)
    : QWidget(host)
    , m_host(host)
{
    // Lets a style sheet and the palette paint the background that would otherwise show the host
    // through.
    setAttribute(Qt::WA_StyledBackground, true);
    setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *side = new QWidget(this);
    side->setObjectName(QStringLiteral("backstageSide"));
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->setSpacing(0);
    m_back = new QToolButton(side);
    m_back->setObjectName(QStringLiteral("backstageBack"));
    m_back->setText(QStringLiteral("\u2190"));
    m_back->setToolTip(tr("Back"));
    m_back->setFixedHeight(56);
    m_back->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    sideLayout->addWidget(m_back);
    m_tabs = new QListWidget(side);
    m_tabs->setObjectName(QStringLiteral("backstageTabs"));
    m_tabs->setFixedWidth(160);
    m_tabs->setFocusPolicy(Qt::StrongFocus);
    sideLayout->addWidget(m_tabs, 1);
    side->setFixedWidth(160);
    layout->addWidget(side);

    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(42, 12, 42, 12);
    rightLayout->setSpacing(8);
    m_caption = new QLabel(right);
    m_caption->setObjectName(QStringLiteral("backstageCaption"));
    m_caption->setMinimumHeight(48);
    rightLayout->addWidget(m_caption);
    // A window narrower (or lower) than a page needs scrolls the page, as the backstage of the
    // ribbon pack does, instead of cutting off its right part with the pins and the folders.
    auto *scroll = new QScrollArea(right);
    scroll->setObjectName(QStringLiteral("backstagePageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    m_pages = new QStackedWidget(scroll);
    scroll->setWidget(m_pages);
    m_pages->setAutoFillBackground(false); // the scroll area fills it with the window colour
    rightLayout->addWidget(scroll, 1);
    layout->addWidget(right, 1);

    connect(m_back, &QToolButton::clicked, this, &TBackstageView::hideView);
    connect(m_tabs, &QListWidget::currentRowChanged, this, &TBackstageView::onRowChanged);
    // The filter only follows the host's resizes; the view places itself over the host in
    // showView.
    if (m_host)
        m_host->installEventFilter(this);
    // Plain hide, not hideView: m_shown is already false and no closedUp is sent for the first
    // hiding.
    QWidget::hide();
}

QWidget *TBackstageView::addTab(const QString &caption, const QString &objectName)
{
    auto *page = new QWidget(m_pages);
    if (!objectName.isEmpty())
        page->setObjectName(objectName);
    m_pages->addWidget(page);
    {
        // Adding a row must not reach onRowChanged, which would emit tabChanged for a page still
        // empty.
        const QSignalBlocker block(m_tabs);
        m_tabs->addItem(caption);
    }
    // The first tab becomes current silently, caption included, so no tabChanged is sent for it.
    if (m_tabs->count() == 1) {
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentRow(0);
        m_pages->setCurrentIndex(0);
        m_caption->setText(caption);
    }
    fitToCurrentPage();
    return page;
}

int TBackstageView::count() const
{
    return m_pages->count();
}

QWidget *TBackstageView::page(int index) const
{
    return m_pages->widget(index);
}

// The first match wins; an empty objectName matches the first page left unnamed.
int TBackstageView::indexOf(const QString &objectName) const
{
    for (int i = 0; i < m_pages->count(); ++i) {
        if (m_pages->widget(i)->objectName() == objectName)
            return i;
    }
    return -1;
}

void TBackstageView::setTabMinimumWidth(int index, int width)
{
    QWidget *sheet = page(index);
    if (!sheet)
        return;
    // The right column's side margins (42 + 42) are taken off: a width of 600 stores 516 for the
    // page, never below 0.
    const QMargins margins = m_caption->parentWidget()->layout()->contentsMargins();
    m_minimumWidths.insert(sheet, qMax(0, width - margins.left() - margins.right()));
    fitToCurrentPage();
}

void TBackstageView::fitToCurrentPage()
{
    // The pages share one stack, which by itself takes the room of its largest page: the Print
    // page scrolled on a small screen for the width that only Open and Save As ask for.
    for (int i = 0; i < count(); ++i) {
        QWidget *sheet = page(i);
        const bool current = i == currentIndex();
        // Ignored pages stop counting toward the stack's size hint, and their minimum width drops
        // to 0.
        sheet->setSizePolicy(current ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                             current ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        // A page without a stored width gets 0.
        sheet->setMinimumWidth(current ? m_minimumWidths.value(sheet) : 0);
    }
    m_pages->updateGeometry();
}

QString TBackstageView::tabCaption(int index) const
{
    const QListWidgetItem *item = m_tabs->item(index);
    return item ? item->text() : QString();
}

int TBackstageView::currentIndex() const
{
    return m_pages->currentIndex();
}

void TBackstageView::setCurrentIndex(int index)
{
    // Out-of-range or unchanged indices do nothing; otherwise the list row change runs
    // onRowChanged, which emits tabChanged.
    if (index < 0 || index >= count() || index == currentIndex())
        return;
    m_tabs->setCurrentRow(index);
}

void TBackstageView::setTabVisible(int index, bool visible)
{
    // Hides only the list row; the page and its index stay.
    if (QListWidgetItem *item = m_tabs->item(index))
        item->setHidden(!visible);
}

void TBackstageView::setCaptionVisible(bool visible)
{
    m_caption->setVisible(visible);
}

QLabel *TBackstageView::captionLabel() const
{
    return m_caption;
}

void TBackstageView::onRowChanged(int row)
{
    // Row -1, sent when the list has no current row, is ignored.
    if (row < 0 || row >= count())
        return;
    m_pages->setCurrentIndex(row);
    fitToCurrentPage();
    m_caption->setText(tabCaption(row));
    emit tabChanged(row);
}

bool TBackstageView::isShown() const
{
    return m_shown;
}

void TBackstageView::showView()
{
    if (m_shown)
        return;
    m_shown = true;
    // Covers the whole host, raised above its siblings; focus goes to the tab list.
    if (m_host)
        setGeometry(m_host->rect());
    raise();
    QWidget::show();
    m_tabs->setFocus();
    emit poppedUp();
}

void TBackstageView::hideView()
{
    if (!m_shown)
        return;
    m_shown = false;
    QWidget::hide();
    emit closedUp();
}

bool TBackstageView::eventFilter(QObject *watched, QEvent *event)
{
    // Follows host resizes only while shown and never consumes the event.
    if (watched == m_host && event->type() == QEvent::Resize && m_shown)
        setGeometry(m_host->rect());
    return QWidget::eventFilter(watched, event);
}

void TBackstageView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        hideView();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TBackstageView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    // Fills with the palette's Base colour before the default painting.
    p.fillRect(rect(), palette().color(QPalette::Base));
    QWidget::paintEvent(event);
}
