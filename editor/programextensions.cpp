/*
 * Registers the program's extensions with TMForm: the editing surface directly, then find in
 * files, update check, line tools, printing and recent documents through their installers, in that
 * order.
 */
#include "editor/programextensions.h"

#include "editor/findfiles/tfindfilescommand.h"
#include "editor/gallery/teditingsurface.h"
#include "editor/linetools/toolcommands.h"
#include "editor/print/tprintinstaller.h"
#include "editor/recent/trecentinstaller.h"
#include "editor/tmform.h"
#include "editor/update/tupdatecheckinstaller.h"

void InstallProgramExtensions()
{
    // The static flag makes any second call return before anything is registered twice.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    TMForm::addExtension([](TMForm *form) { TEditingSurface::attach(form); });
    TFindFilesCommand::install();
    TUpdateCheckInstaller::install();
    InstallToolCommands();
    TPrintInstaller::install();
    TRecentInstaller::install();
}
