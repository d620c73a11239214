/*
 * Keeps key bindings in the order they were added. add makes each binding a child of the
 * collection, clear deletes them all, and findCommand returns the first match.
 */
#include "editor/options/tsyneditkeystrokes.h"

TSynEditKeyStroke *TSynEditKeyStrokes::add()
{
    auto *k = new TSynEditKeyStroke(this);
    m_items.append(k);
    return k;
}

void TSynEditKeyStrokes::clear()
{
    qDeleteAll(m_items);
    m_items.clear();
}

TSynEditKeyStroke *TSynEditKeyStrokes::findCommand(int command) const
{
    for (TSynEditKeyStroke *k : m_items) {
        if (k->Command() == command)
            return k;
    }
    return nullptr;
}
