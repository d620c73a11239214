#include "platform/ui/ribbon.h"

#include "platform/ui/ribbongroup.h"
#include "platform/ui/ribbonquickaccess.h"
#include "platform/ui/ribbontab.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kPageHeight = 100;
constexpr int kTouchPageHeight = 120;
}

TRibbon::TRibbon(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground, true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_quickAccess = new TRibbonQuickAccess(this);
    auto *topRow = new QHBoxLayout;
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->addWidget(m_quickAccess);
    topRow->addStretch(1);
    layout->addLayout(topRow);

    m_tabRow = new QHBoxLayout;
    m_tabRow->setContentsMargins(0, 0, 0, 0);
    m_tabRow->setSpacing(2);
    m_appButton = new QToolButton(this);
    m_appButton->setObjectName(QStringLiteral("ribbonApplicationButton"));
    m_appButton->setText(QStringLiteral("FILE"));
    m_appButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_appButton->setCursor(Qt::PointingHandCursor);
    connect(m_appButton, &QToolButton::clicked, this, &TRibbon::applicationButtonClicked);
    m_tabRow->addWidget(m_appButton);
    m_tabRow->addStretch(1);
    layout->addLayout(m_tabRow);

    m_tabButtons = new QButtonGroup(this);
    m_tabButtons->setExclusive(true);
    connect(m_tabButtons, &QButtonGroup::idClicked, this, &TRibbon::setCurrentTab);

    m_pages = new QStackedWidget(this);
    m_pages->setFixedHeight(kPageHeight);
    layout->addWidget(m_pages);
}

QToolButton *TRibbon::applicationButton() const
{
    return m_appButton;
}

TRibbonQuickAccess *TRibbon::quickAccessToolbar() const
{
    return m_quickAccess;
}

TRibbonTab *TRibbon::addTab(const QString &caption, const QString &objectName)
{
    // A window narrower than the groups shows the first ones and scrolls with the wheel instead of
    // squeezing the buttons over each other.
    auto *scroll = new QScrollArea(m_pages);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    // A click on a button leaves the keyboard where it was (with the document), as the buttons
    // themselves do: the area would otherwise take the focus of clicks on its children.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->viewport()->installEventFilter(this);
    auto *tab = new TRibbonTab(caption);
    if (!objectName.isEmpty())
        tab->setObjectName(objectName);
    // A group whose size changes (a font, the touch padding, a button shown the first time and
    // polished only then) has the tab laid out again: the groups and the height follow.
    tab->installEventFilter(this);
    scroll->setWidget(tab);
    m_pages->addWidget(scroll);
    const int index = m_tabs.size();
    m_tabs.append(tab);

    auto *header = new QToolButton(this);
    header->setText(caption);
    header->setCheckable(true);
    header->setToolButtonStyle(Qt::ToolButtonTextOnly);
    header->setProperty("ribbonTab", true);
    header->setObjectName(QStringLiteral("ribbonTabHeader%1").arg(index));
    m_tabButtons->addButton(header, index);
    m_tabRow->insertWidget(m_tabRow->count() - 1, header);
    if (index == 0)
        setCurrentTab(0);
    return tab;
}

int TRibbon::tabCount() const
{
    return m_tabs.size();
}

TRibbonTab *TRibbon::tab(int index) const
{
    return m_tabs.value(index);
}

QString TRibbon::tabCaption(int index) const
{
    const TRibbonTab *t = tab(index);
    return t ? t->caption() : QString();
}

int TRibbon::currentTab() const
{
    return m_tabs.isEmpty() ? -1 : m_pages->currentIndex();
}

void TRibbon::setCurrentTab(int index)
{
    if (index < 0 || index >= m_tabs.size())
        return;
    if (QAbstractButton *header = m_tabButtons->button(index))
        header->setChecked(true);
    if (m_pages->currentIndex() == index && m_emittedFirst)
        return;
    m_emittedFirst = true;
    m_pages->setCurrentIndex(index);
    emit currentTabChanged(index);
}

void TRibbon::setTouchMode(bool on)
{
    m_touch = on;
    fitTabs();
}

void TRibbon::fitTabs()
{
    for (int i = 0; i < m_pages->count(); ++i) {
        auto *scroll = qobject_cast<QScrollArea *>(m_pages->widget(i));
        if (scroll && i < m_tabs.size()) {
            for (int g = 0; g < m_tabs.at(i)->groupCount(); ++g)
                m_tabs.at(i)->group(g)->forgetWidths();
            m_tabs.at(i)->fitTo(scroll->viewport()->width());
        }
    }
    fitHeight();
}

// The design height holds the groups in the light skin; touch mode's padding or a larger font
// needs more, or the group captions are cut at the bottom.
void TRibbon::fitHeight()
{
    int content = 0;
    for (TRibbonTab *tab : std::as_const(m_tabs)) {
        // Hidden buttons take the skin's padding only when polished.
        tab->ensurePolished();
        int groups = 0;
        for (int g = 0; g < tab->groupCount(); ++g)
            groups = qMax(groups, tab->group(g)->minimumSizeHint().height());
        const QMargins margins = tab->layout() ? tab->layout()->contentsMargins() : QMargins();
        // The tab's own border lies over its layout's area.
        content = qMax(content, groups + margins.top() + margins.bottom() + 2);
    }
    // The skin's borders above and below the pages come out of their height too.
    m_pages->ensurePolished();
    const int borders = m_pages->height() - m_pages->contentsRect().height();
    const int need = qMax(m_touch ? kTouchPageHeight : kPageHeight, content + borders);
    if (m_pages->height() != need || m_pages->minimumHeight() != need)
        m_pages->setFixedHeight(need);
}

bool TRibbon::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest) {
        if (auto *tab = qobject_cast<TRibbonTab *>(watched)) {
            if (auto *scroll = qobject_cast<QScrollArea *>(m_pages->widget(int(m_tabs.indexOf(tab)))))
                tab->fitTo(scroll->viewport()->width());
            fitHeight();
        }
    }
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        if (auto *scroll = qobject_cast<QScrollArea *>(watched->parent())) {
            if (auto *tab = qobject_cast<TRibbonTab *>(scroll->widget())) {
                tab->fitTo(scroll->viewport()->width());
                fitHeight();
            }
        }
    }
    if (event->type() == QEvent::Wheel) {
        if (auto *scroll = qobject_cast<QScrollArea *>(watched->parent())) {
            const auto *wheel = static_cast<QWheelEvent *>(event);
            const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
            QScrollBar *bar = scroll->horizontalScrollBar();
            bar->setValue(bar->value() - delta / 2);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TRibbon::touchMode() const
{
    return m_touch;
}
