// The radial menu of a right click in either editor of a document.
#include "editor/commands/tcommandsurface.h"

#include "editor/commands/actionlist.h"
#include "editor/tmform.h"
#include "platform/ui/radialmenu.h"

#include <QAction>

// Builds one group per name list in ActionList::radialGroups. Only names that command() resolves
// are kept, so an unknown name is skipped and a group can come out shorter or even empty.
void TCommandSurface::buildRadialMenu()
{
    m_radial = new TRadialMenu(m_form);
    m_radial->setObjectName(QStringLiteral("RadialMenu"));
    for (const QStringList &group : ActionList::radialGroups()) {
        QList<QAction *> items;
        for (const QString &name : group) {
            if (QAction *a = command(name))
                items << a;
        }
        m_radial->addGroup(items);
    }
}

void TCommandSurface::showRadialMenu(const QPoint &globalPos)
{
    if (!m_radial)
        return;
    // Rerunning the enabling rules first makes the menu's items match the current document when it
    // opens.
    updateActions();
    m_radial->popup(globalPos);
}
