/*
 * Gives each main window a recent-lists controller through a TMForm extension. The controller is a
 * child of the window, is loaded from RecentDocuments.ini in the per-user data folder, and is fed
 * by the window's addedToRecent signal. A window with a backstage view also gets a
 * TBackstageHandler that shows the lists.
 */
#include "editor/recent/trecentinstaller.h"

#include "editor/backstage/tbackstagehandler.h"
#include "editor/errorbox.h"
#include "editor/recent/trecentdocumentscontroller.h"
#include "editor/tmform.h"
#include "platform/ui/backstageview.h"
#include "styles/datafolders.h"

void TRecentInstaller::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    TMForm::addExtension(&TRecentInstaller::attach);
}

void TRecentInstaller::attach(TMForm *form)
{
    // A window that already has a controller as a direct child is left alone, so a second attach
    // makes no second controller.
    if (controller(form))
        return;
    auto *recent = new TRecentDocumentsController(form);
    recent->setObjectName(QStringLiteral("FRecentDocumentsController"));
    const QString ini = GetUserDataFolder() + QStringLiteral("/RecentDocuments.ini");
    recent->LoadFromIniFile(ini);
    // The destructor writes the lists back when the window goes.
    recent->setIniFileName(ini);
    recent->setErrorHandler([](const QString &message) { ShowErrorBox(nullptr, message); });
    // Each reported file goes on both recent lists, and only a file reported as current also sets
    // the current folder.
    QObject::connect(form, &TMForm::addedToRecent, recent, [recent](const QString &fileName, bool current) {
        recent->Add(fileName);
        if (current)
            recent->SetCurrentFileName(fileName);
    });
    if (TBackstageView *backstage = form->backstage())
        new TBackstageHandler(form, backstage, recent);
}

TRecentDocumentsController *TRecentInstaller::controller(const TMForm *form)
{
    return form->findChild<TRecentDocumentsController *>(QString(), Qt::FindDirectChildrenOnly);
}

TBackstageHandler *TRecentInstaller::handler(const TMForm *form)
{
    return form->findChild<TBackstageHandler *>();
}
