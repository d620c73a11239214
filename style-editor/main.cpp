#include "style-editor/tform1.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <exception>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Palvane"));
    // No display name: the window system would append it to every dialog's caption.
    app.setApplicationVersion(QStringLiteral(TARNEL_VERSION));
    try {
        TForm1 form;
        form.show();

        // For the screenshot script: grab the window once it is shown, then quit.
        const QString screenshot = qEnvironmentVariable("TARNEL_SCREENSHOT");
        if (!screenshot.isEmpty()) {
            QTimer::singleShot(300, &form, [&form, &app, screenshot] {
                const bool saved = form.grab().save(screenshot, "PNG");
                if (!saved)
                    std::fprintf(stderr, "Cannot write %s\n", qPrintable(screenshot));
                app.exit(saved ? 0 : 1);
            });
        }
        return app.exec();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
