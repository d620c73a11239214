#include "editor/errorbox.h"
#include "editor/findfiles/tfindfilescommand.h"
#include "editor/update/tupdatecheckinstaller.h"
#include "editor/gallery/teditingsurface.h"
#include "editor/linetools/toolcommands.h"
#include "editor/print/tprintinstaller.h"
#include "editor/recent/trecentinstaller.h"
#include "editor/tmform.h"
#include "platform/ui/singleinstance.h"
#include "platform/ui/skins.h"
#include "platform/ui/windowutil.h"
#include "styles/highlight/tgendm.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QTimer>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kavrel"));
    QApplication::setApplicationName(QStringLiteral("Tarnel"));
    QApplication::setApplicationDisplayName(ApplicationTitle());
    QApplication::setApplicationVersion(QStringLiteral(TARNEL_VERSION));

    // A later start hands its parameters to the running instance and ends before any window exists.
    TSingleInstance instance;
    if (!instance.isFirst()) {
        AllowOtherProcessForeground();
        // The running instance has a current folder of its own: a name relative to ours would
        // find another file there, or none.
        QStringList parameters = QCoreApplication::arguments().mid(1);
        for (QString &p : parameters) {
            const QFileInfo info(p);
            if (info.isRelative() && info.exists())
                p = info.absoluteFilePath();
        }
        instance.sendParameters(parameters);
        return 0;
    }

    ApplySkin(QStringLiteral("Office2013LightGray"));
    // The parts of the program that add to the main window, in the order their ribbon items appear.
    TMForm::addExtension([](TMForm *form) { TEditingSurface::attach(form); });
    TFindFilesCommand::install();
    TUpdateCheckInstaller::install();
    InstallToolCommands();
    TPrintInstaller::install();
    TRecentInstaller::install();
    auto mainWindow = std::make_unique<TMForm>();
    QObject::connect(&instance, &TSingleInstance::parametersReceived, mainWindow.get(),
                     [w = mainWindow.get()](const QString &text) {
                         w->AppInstCmdLineReceived(TSingleInstance::splitParameters(text));
                     });
    auto genDM = std::make_unique<TGenDM>();

    mainWindow->show();

    // TARNEL_SCREENSHOT=<file>: grab the window once it is shown and quit (make screenshot).
    const QString shot = qEnvironmentVariable("TARNEL_SCREENSHOT");
    if (!shot.isEmpty()) {
        QTimer::singleShot(1500, mainWindow.get(), [w = mainWindow.get(), shot] {
            w->grab().save(shot);
            QApplication::exit(0);
        });
    }

    const int result = app.exec();
    // The documents go with the main window, without being asked, before the highlighters they
    // still point to are freed.
    mainWindow.reset();
    genDM.reset();
    return result;
}
