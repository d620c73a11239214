#pragma once

#include "editor/options/tsyneditkeystroke.h"
#include "styles/txmlcollection.h"

#include <QList>

// The key bindings of an editor options container, in their order.
class TSynEditKeyStrokes : public TXmlCollection
{
    Q_OBJECT
public:
    using TXmlCollection::TXmlCollection;

    int count() const override { return int(m_items.size()); }
    TSynEditKeyStroke *item(int index) const override { return m_items.value(index); }
    TSynEditKeyStroke *add() override;
    void clear() override;
    // The binding of a command, or null.
    TSynEditKeyStroke *findCommand(int command) const;

private:
    QList<TSynEditKeyStroke *> m_items;
};
