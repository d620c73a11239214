#pragma once

#include <QStringList>

class TRibbonGroup;

// Puts the columns of a ribbon group in a given order after several parts of the program have
// filled it. Items are known by their action's component name (buttons) or their objectName
// (boxes, galleries); a row of small buttons reads "actUndo|actRedo".
class TRibbonArranger
{
public:
    // The group's items left to right, one entry per large item or small slot.
    static QStringList itemNames(TRibbonGroup *group);
    // Moves the columns so items named in order come first, in that order; a name also matches
    // an item whose name starts with it ("gStyles" matches "gStylesWidget"). Columns with items
    // not named keep their order after the named ones.
    static void arrange(TRibbonGroup *group, const QStringList &order);
};
