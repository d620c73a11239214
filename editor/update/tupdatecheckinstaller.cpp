/*
 * Registers attach once as an extension of the main window. attach adds the maker links to the
 * status bar and an update check whose link goes on the backstage Version page. On the offscreen
 * or minimal platform, no check is made unless TARNEL_UPDATE_URL is set.
 */
#include "editor/update/tupdatecheckinstaller.h"

#include "editor/commands/componentnames.h"
#include "editor/tmform.h"
#include "editor/update/tmakerlinks.h"
#include "editor/update/tupdatecheck.h"
#include "platform/ui/backstageview.h"
#include "platform/ui/ribbonstatusbar.h"

#include <QGuiApplication>

void TUpdateCheckInstaller::install()
{
    // The static flag turns repeated install calls into one registration.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    TMForm::addExtension(&TUpdateCheckInstaller::attach);
}

void TUpdateCheckInstaller::attach(TMForm *form)
{
    if (TRibbonStatusBar *bar = form->ribbonStatusBar())
        new TMakerLinks(bar);
    const QString platform = QGuiApplication::platformName();
    const bool headless = platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
    if (headless && qEnvironmentVariableIsEmpty("TARNEL_UPDATE_URL"))
        return;
    TBackstageView *backstage = form->backstage();
    // With no backstage, versionTab is null and TUpdateCheck puts its link on the form itself.
    QWidget *versionTab = backstage ? backstage->page(backstage->indexOf(Names::dxRibbonBackstageViewTabSheet2)) : nullptr;
    new TUpdateCheck(form, form->formStorage(), versionTab);
}
