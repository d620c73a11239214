/*
 * Builds a horizontal strip of auto-raised, icon-only 16-pixel tool buttons, each bound to an
 * action through setDefaultAction. An action without an icon gets a lettered fallback tile from
 * TRibbonGroup, and the tile is set again whenever the action changes.
 */
#include "platform/ui/ribbonquickaccess.h"

#include "platform/ui/ribbongroup.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolButton>

TRibbonQuickAccess::TRibbonQuickAccess(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ribbonQuickAccess"));
    setAccessibleName(QStringLiteral("Quick Access Toolbar"));
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(4, 1, 4, 1);
    m_layout->setSpacing(1);
}

QToolButton *TRibbonQuickAccess::addAction(QAction *action, const QString &objectName)
{
    auto *button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setIconSize(QSize(16, 16));
    // iconText falls back to the action's text when no separate icon text is set, so the tile's
    // letter comes from the caption.
    if (action->icon().isNull())
        button->setIcon(TRibbonGroup::fallbackIcon(action->iconText(), 16));
    // The button takes the action's (empty) icon again on every change of the action.
    connect(action, &QAction::changed, button, [button, action] {
        if (action->icon().isNull())
            button->setIcon(TRibbonGroup::fallbackIcon(action->iconText(), 16));
    });
    if (!objectName.isEmpty())
        button->setObjectName(objectName);
    m_layout->addWidget(button);
    // buttonCount reports this tally, which counts every call to addAction, not the layout's item
    // count.
    ++m_count;
    return button;
}

int TRibbonQuickAccess::buttonCount() const
{
    return m_count;
}
