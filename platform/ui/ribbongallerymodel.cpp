/*
 * Holds gallery items in groups, addressed by group and index, with at most one checked item. Each
 * change to the groups, the items or the checked pair emits changed, which views answer by
 * rebuilding. click only checks that the pair exists and emits itemClicked, leaving the checked
 * item as it was.
 */
#include "platform/ui/ribbongallerymodel.h"

TRibbonGalleryModel::TRibbonGalleryModel(QObject *parent)
    : QObject(parent)
{
}

int TRibbonGalleryModel::addGroup(const QString &caption)
{
    m_groups.append(Group{caption, {}});
    emit changed();
    // Returns the new group's index, the last one.
    return m_groups.size() - 1;
}

int TRibbonGalleryModel::groupCount() const
{
    return m_groups.size();
}

QString TRibbonGalleryModel::groupCaption(int group) const
{
    return group >= 0 && group < m_groups.size() ? m_groups.at(group).caption : QString();
}

int TRibbonGalleryModel::addItem(int group, const QString &caption, const QIcon &icon, const QString &hint,
                                 const QVariant &tag)
{
    // An unknown group adds nothing, emits nothing and returns -1.
    if (group < 0 || group >= m_groups.size())
        return -1;
    m_groups[group].items.append(Item{caption, icon, hint, tag});
    emit changed();
    return m_groups.at(group).items.size() - 1;
}

int TRibbonGalleryModel::itemCount(int group) const
{
    return group >= 0 && group < m_groups.size() ? m_groups.at(group).items.size() : 0;
}

// Unlike the other readers, this one takes no out-of-range pair: both numbers must address an
// existing item.
const TRibbonGalleryModel::Item &TRibbonGalleryModel::item(int group, int index) const
{
    return m_groups.at(group).items.at(index);
}

void TRibbonGalleryModel::clear()
{
    m_groups.clear();
    m_checkedGroup = -1;
    m_checkedIndex = -1;
    emit changed();
}

void TRibbonGalleryModel::setChecked(int group, int index)
{
    // itemCount gives 0 for an unknown group, so any pair that names no item, such as (5, 0) with
    // two groups, becomes -1/-1, nothing checked.
    if (index < 0 || index >= itemCount(group)) {
        group = -1;
        index = -1;
    }
    // Setting the pair already checked emits no changed.
    if (group == m_checkedGroup && index == m_checkedIndex)
        return;
    m_checkedGroup = group;
    m_checkedIndex = index;
    emit changed();
}

int TRibbonGalleryModel::checkedGroup() const
{
    return m_checkedGroup;
}

int TRibbonGalleryModel::checkedIndex() const
{
    return m_checkedIndex;
}

void TRibbonGalleryModel::click(int group, int index)
{
    if (index < 0 || index >= itemCount(group))
        return;
    emit itemClicked(group, index);
}
