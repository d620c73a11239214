// Second program for the single-instance tests.
//   helper <program-key> serve <log-file> [params...]: first instance appends each hand-over to the
//       log and ends after receiving "quit"; a later start hands its params over and exits 0.
//   helper <program-key> send [params...]: hands params to the running first instance; exit 0 when
//       acknowledged, 2 when not, 3 when it is the first instance itself.
//   helper <program-key> crash: becomes the first instance and dies without cleaning up.
// With TARNEL_TEST_DECISION_PAUSE set, a start that found nobody pauses before it listens, which
// makes simultaneous starts meet in the moment that decides who is first.
#include "platform/ui/singleinstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 64;
    const QString key = args.at(1);
    const QString mode = args.at(2);
    if (qEnvironmentVariableIsSet("TARNEL_TEST_DECISION_PAUSE"))
        TSingleInstance::setDecisionHook([] { QThread::msleep(300); });
    TSingleInstance instance(key, QStringLiteral("tester"));

    if (mode == QLatin1String("crash")) {
        if (!instance.isFirst())
            return 3;
        std::fputs("first\n", stdout);
        std::fflush(stdout);
        std::_Exit(9);
    }
    if (mode == QLatin1String("send")) {
        if (instance.isFirst())
            return 3;
        return instance.sendParameters(args.mid(3)) ? 0 : 2;
    }
    if (mode == QLatin1String("serve") && args.size() >= 4) {
        const QString log = args.at(3);
        if (!instance.isFirst())
            return instance.sendParameters(args.mid(4)) ? 0 : 2;
        QObject::connect(&instance, &TSingleInstance::parametersReceived, &app, [&](const QString &text) {
            QFile file(log);
            if (file.open(QIODevice::Append)) {
                file.write(text.toUtf8());
                file.write("|\n");
            }
            if (text == QLatin1String("quit\r\n"))
                QCoreApplication::quit();
        });
        std::fputs("first\n", stdout);
        std::fflush(stdout);
        return app.exec() == 0 ? 10 : 11;
    }
    return 64;
}
