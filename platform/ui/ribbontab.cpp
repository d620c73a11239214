/*
 * Lays groups out left to right in front of a trailing stretch, with a vertical line between
 * neighbours, and fitTo picks a mode for each group for a given width. It first shrinks groups
 * from the right, all toward Compact and then toward Collapsed, while the total is too wide. It
 * then gives groups from the left a larger mode again wherever the total still fits.
 */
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
    // The stretch stays last; addGroup inserts before it, so groups pack to the left.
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
    // at is the stretch's index: the separator goes there with the group after it, and the first
    // group gets no separator.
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
    // QList::value gives null for an index out of range.
    return m_groups.value(index);
}

void TRibbonTab::fitTo(int width)
{
    const QMargins margins = m_layout->contentsMargins();
    // One pixel per group is taken off along with the margins: a width of 800 with margins 4 and 4
    // and three groups leaves 789.
    const int available = width - margins.left() - margins.right() - int(m_groups.size());
    QList<TRibbonGroup::Mode> modes(m_groups.size(), TRibbonGroup::Mode::Full);
    auto total = [&] {
        int sum = 0;
        for (int i = 0; i < m_groups.size(); ++i)
            sum += m_groups.at(i)->widthFor(modes.at(i));
        return sum;
    };
    for (const TRibbonGroup::Mode smaller : {TRibbonGroup::Mode::Compact, TRibbonGroup::Mode::Collapsed}) {
        for (qsizetype i = m_groups.size() - 1; i >= 0 && total() > available; --i) {
            TRibbonGroup *g = m_groups.at(i);
            // A smaller mode is taken only when it measures narrower, so a group whose compact
            // width is no smaller keeps Full.
            if (g->widthFor(smaller) < g->widthFor(modes.at(i)))
                modes[i] = smaller;
        }
    }
    // Room left over goes back to the groups on the left, largest size first.
    for (int i = 0; i < m_groups.size(); ++i) {
        for (const TRibbonGroup::Mode larger : {TRibbonGroup::Mode::Full, TRibbonGroup::Mode::Compact}) {
            // Modes order Full < Compact < Collapsed. A Collapsed group tries Full, then Compact;
            // a Compact group tries Full, then stops.
            if (modes.at(i) <= larger)
                break;
            const TRibbonGroup::Mode was = modes.at(i);
            modes[i] = larger;
            if (total() <= available)
                break;
            modes[i] = was;
        }
    }
    for (int i = 0; i < m_groups.size(); ++i)
        m_groups.at(i)->setMode(modes.at(i));
}
