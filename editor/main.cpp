#include "editor/errorbox.h"
#include "editor/programextensions.h"
#include "editor/secondstart.h"
#include "editor/tmform.h"
#include "platform/ui/commandlinenames.h"
#include "platform/ui/singleinstance.h"
#include "platform/ui/skins.h"
#include "platform/ui/windowutil.h"
#include "styles/highlight/tgendm.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kavrel"));
    QApplication::setApplicationName(QStringLiteral("Tarnel"));
    // No display name: the window system would append it to every dialog's caption.
    QApplication::setApplicationVersion(QStringLiteral(TARNEL_VERSION));

    // A later start hands its parameters to the running instance and ends before any window exists.
    TSingleInstance instance;
    if (!instance.isFirst()) {
        AllowOtherProcessForeground();
        // The running instance has a current folder of its own: a name relative to ours would
        // find another file there, or none.
        QStringList parameters = QCoreApplication::arguments().mid(1);
        for (const QString &name : ParametersWithLossyNames(argc, argv))
            std::fprintf(stderr, "Tarnel: cannot open \"%s\": its name is not valid UTF-8.\n", qPrintable(name));
        for (QString &p : parameters) {
            const QFileInfo info(p);
            if (info.isRelative() && info.exists())
                p = info.absoluteFilePath();
        }
        return SecondStart::handOver(instance, parameters);
    }

    ApplySkin(QStringLiteral("Office2013LightGray"));
    InstallProgramExtensions();
    auto mainWindow = std::make_unique<TMForm>();
    mainWindow->setLossyParameters(ParametersWithLossyNames(argc, argv));
    QObject::connect(&instance, &TSingleInstance::parametersReceived, mainWindow.get(),
                     [w = mainWindow.get()](const QString &text) {
                         w->AppInstCmdLineReceived(TSingleInstance::splitParameters(text));
                     });
    auto genDM = std::make_unique<TGenDM>();

    mainWindow->show();

    // TARNEL_SCREENSHOT=<file>: once the window shows, take the screen's picture of it and quit
    // (make screenshot); TARNEL_SCREENSHOT_WIDTH sets the window's width first.
    const QString shot = qEnvironmentVariable("TARNEL_SCREENSHOT");
    if (!shot.isEmpty()) {
        bool ok = false;
        const int width = qEnvironmentVariableIntValue("TARNEL_SCREENSHOT_WIDTH", &ok);
        if (ok && width > 0)
            mainWindow->resize(width, mainWindow->height());
        QTimer::singleShot(1500, mainWindow.get(), [w = mainWindow.get(), shot] {
            QScreen *screen = w->screen();
            const QRect frame = w->frameGeometry();
            const QPixmap picture = screen ? screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                                           : QPixmap();
            (picture.isNull() ? w->grab() : picture).save(shot);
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
