#include "platform/ui/ribbontab.h"

#include "platform/ui/ribbongroup.h"

#include <QFrame>
#include <QHBoxLayout>

TRibbonTab::TRibbonTab(const QString &caption, QWidget *parent)
    : QWidget(parent)
    , m_caption(caption)
{
    setAttribute(Qt::WA_StyledBackground, true);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(4, 3, 4, 2);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
}

QString TRibbonTab::caption() const
{
    return m_caption;
}

TRibbonGroup *TRibbonTab::addGroup(const QString &caption, const QString &objectName)
{
    auto *group = new TRibbonGroup(caption, this);
    if (!objectName.isEmpty())
        group->setObjectName(objectName);
    // Groups are separated by a thin vertical line, as ribbons are drawn.
    const int at = m_layout->count() - 1;
    if (!m_groups.isEmpty()) {
        auto *line = new QFrame(this);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Plain);
        line->setForegroundRole(QPalette::Mid);
        m_layout->insertWidget(at, line);
        m_layout->insertWidget(at + 1, group);
    } else {
        m_layout->insertWidget(at, group);
    }
    m_groups.append(group);
    return group;
}

int TRibbonTab::groupCount() const
{
    return m_groups.size();
}

TRibbonGroup *TRibbonTab::group(int index) const
{
    return m_groups.value(index);
}
