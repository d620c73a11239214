/*
 * Makes or reuses main-window actions and binds the export, line-tool and hash commands to a
 * window. ToolAction returns an action of that name found among the window's registered actions or
 * its descendants, and creates one only when neither has it. InstallToolCommands registers
 * AttachToolCommands once per process as a window extension. AttachToolCommands skips a window
 * that already has a TLineToolCommands child.
 */
#include "editor/linetools/toolcommands.h"

#include "editor/commands/componentnames.h"
#include "editor/errorbox.h"
#include "editor/export/texportcommands.h"
#include "editor/hash/thashform.h"
#include "editor/linetools/tlinetoolcommands.h"
#include "editor/tmform.h"
#include "platform/ui/ribbon.h"
#include "platform/ui/ribbongroup.h"

#include <QAction>
#include <QToolButton>

bool HasToolButton(TMForm *form, QAction *action)
{
    // Searches all descendants recursively, so buttons inside ribbon groups are found.
    const auto buttons = form->findChildren<QToolButton *>();
    for (const QToolButton *b : buttons)
        if (b->defaultAction() == action)
            return true;
    return false;
}

QAction *ToolAction(TMForm *form, const QString &name, const QString &caption, const QString &group, ToolButton button)
{
    if (!form)
        return nullptr;
    // An action found by name keeps its caption and buttons, and the requested button kind is
    // ignored.
    if (QAction *a = form->action(name))
        return a;
    if (QAction *a = form->findChild<QAction *>(name))
        return a;
    auto *a = new QAction(caption, form);
    a->setObjectName(name);
    a->setToolTip(caption);
    if (TRibbonGroup *g = form->ribbonGroup(group)) {
        // With ToolButton::None, or when there is no group of that caption, the action is created
        // without any button.
        if (button == ToolButton::Small)
            g->addSmallButton(a, name);
        else if (button == ToolButton::Large)
            g->addLargeButton(a, name);
    }
    return a;
}

void AttachToolCommands(TMForm *form)
{
    // The direct-child check makes a second call for the same window do nothing.
    if (!form || form->findChild<TLineToolCommands *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new TExportCommands(form);
    new TLineToolCommands(form);
    QAction *hash = ToolAction(form, Names::actHash, QStringLiteral("Hash Code"), Names::Group::Toolbox);
    QObject::connect(hash, &QAction::triggered, form, [form] { RunGuarded(form, [] { THashForm::Execute(); }); });
}

void InstallToolCommands()
{
    // Repeated calls register the extension only once.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    TMForm::addExtension(&AttachToolCommands);
}
