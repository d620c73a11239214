/*
 * Lists and reorders the top-level items of a ribbon group's column layout. slotNames turns one
 * layout item into names: a widget gives its one name, a vertical box straight inside the columns
 * layout gives one entry per slot, and any other nested layout joins all its names with '|' into
 * one entry. itemNames collects these for every column. arrange ranks each column by the earliest
 * entry of order that any of its names matches, stable-sorts the columns by that rank and adds
 * them back.
 */
#include "editor/commands/tribbonarranger.h"

#include "platform/ui/ribbongroup.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace {

QBoxLayout *columnsOf(TRibbonGroup *group)
{
    // A null group gives a null layout, so both public methods then do nothing.
    return group ? group->columns() : nullptr;
}

QString widgetName(QWidget *w)
{
    // A tool button is named by its default action's objectName when that is set; otherwise it
    // falls through to the widget's own objectName.
    if (auto *b = qobject_cast<QToolButton *>(w)) {
        if (b->defaultAction() && !b->defaultAction()->objectName().isEmpty())
            return b->defaultAction()->objectName();
    }
    // The empty name makes slotNames skip the label.
    if (qobject_cast<QLabel *>(w))
        return QString(); // captions in front of boxes
    return w->objectName();
}

// The names inside one layout item, each slot of a small column separately.
QStringList slotNames(QLayoutItem *item, bool topLevel)
{
    QStringList out;
    if (QWidget *w = item->widget()) {
        const QString n = widgetName(w);
        if (!n.isEmpty())
            out << n;
        return out;
    }
    QLayout *l = item->layout();
    if (!l)
        return out;
    // Only a vertical box directly in the columns layout splits into slots: a column holding a row
    // of undo and redo buttons and one more button gives "actUndo|actRedo" and that button's name
    // as two entries.
    const bool isColumn = topLevel && qobject_cast<QVBoxLayout *>(l);
    QStringList joined;
    for (int i = 0; i < l->count(); ++i) {
        const QStringList inner = slotNames(l->itemAt(i), false);
        if (inner.isEmpty())
            continue;
        if (isColumn)
            out << inner.join(QLatin1Char('|'));
        else
            joined << inner;
    }
    if (!isColumn && !joined.isEmpty())
        out << joined.join(QLatin1Char('|'));
    return out;
}

int rankOf(const QStringList &names, const QStringList &order)
{
    // Columns that match nothing keep order.size(), which ranks them after every matched one. With
    // order {"gStyles", "actUndo|actRedo"}, names {"actRedo"} give rank 1 and {"gStylesWidget"}
    // gives rank 0.
    int best = int(order.size());
    for (const QString &slot : names) {
        for (const QString &name : slot.split(QLatin1Char('|'))) {
            for (int i = 0; i < order.size(); ++i) {
                for (const QString &want : order.at(i).split(QLatin1Char('|'))) {
                    if (name == want || name.startsWith(want))
                        best = std::min(best, i);
                }
            }
        }
    }
    return best;
}

} // namespace

QStringList TRibbonArranger::itemNames(TRibbonGroup *group)
{
    QStringList out;
    QBoxLayout *columns = columnsOf(group);
    if (!columns)
        return out;
    for (int i = 0; i < columns->count(); ++i)
        out << slotNames(columns->itemAt(i), true);
    return out;
}

void TRibbonArranger::arrange(TRibbonGroup *group, const QStringList &order)
{
    QBoxLayout *columns = columnsOf(group);
    if (!columns)
        return;
    struct Entry
    {
        int rank;
        QLayoutItem *item;
    };
    QList<Entry> entries;
    // takeAt detaches each item without deleting it, so the entries hold every column until it is
    // added back.
    while (columns->count() > 0) {
        QLayoutItem *item = columns->takeAt(0);
        entries.append({rankOf(slotNames(item, true), order), item});
    }
    // A stable sort keeps columns of equal rank, the unmatched ones included, in their previous
    // left-to-right order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.rank < b.rank; });
    for (const Entry &e : entries) {
        if (QLayout *l = e.item->layout()) {
            // Adding the layout itself keeps its item, which must therefore not be deleted.
            columns->addLayout(l); // the layout item is the layout itself
        } else if (QWidget *w = e.item->widget()) {
            // Only the wrapper item is deleted; addWidget makes a new item for the same widget.
            delete e.item;
            columns->addWidget(w);
        } else {
            // Spacers and other items without a widget or layout go back as the same item.
            columns->addItem(e.item);
        }
    }
}
