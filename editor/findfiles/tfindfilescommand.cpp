/*
 * Installs, once per process, an extension that every new main window runs. The extension routes
 * found files to MForm's OpenFile and ties the find-files action to opening the find window,
 * preset for the active child's file when that file has a name.
 */
#include "editor/findfiles/tfindfilescommand.h"

#include "editor/commands/componentnames.h"
#include "editor/findfiles/tfindform.h"
#include "editor/tchildform.h"
#include "editor/tmform.h"
#include "platform/ui/ribbongroup.h"

#include <QAction>

void TFindFilesCommand::install()
{
    // The static flag keeps repeated install calls from registering the extension more than once.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    TMForm::addExtension(&TFindFilesCommand::attach);
}

void TFindFilesCommand::attach(TMForm *form)
{
    // The opener is a single static shared by every find window; each attach replaces it, and it
    // opens files through MForm rather than through this form.
    TFindForm::setFileOpener([](const QString &fileName) {
        if (MForm)
            MForm->OpenFile(fileName);
    });

    const QString name = Names::actFindFiles;
    QAction *action = form->action(name);
    if (!action)
        action = form->findChild<QAction *>(name);
    // The action is created only when neither lookup by name finds it.
    if (!action) {
        // The command list has not made it (yet): make it here, once, where the ribbon shows it.
        action = new QAction(QStringLiteral("Find in Files"), form);
        action->setObjectName(name);
        if (TRibbonGroup *group = form->ribbonGroup(Names::Group::Toolbox))
            group->addLargeButton(action);
    }
    QObject::connect(action, &QAction::triggered, form, [form] {
        const TChildForm *child = form->ActiveChild();
        if (child && !child->FileName().isEmpty())
            TFindForm::Execute(child->FileName());
        else
            TFindForm::Execute();
    });
}
