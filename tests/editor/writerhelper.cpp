// Second program for the save tests: saves a text as the editor saves an ANSI document.
//   helper <file> <text>: prints "written", or "failed:" and the error shown to the user.
//   helper --ready: prints "ready" (the test sees that it can start the helper as another user).
// A test that runs as root, whom file permissions do not bind, starts it as an unprivileged user.
#include "engines/documents/documentwriter.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QByteArray out;
    if (args.size() == 2 && args.at(1) == QLatin1String("--ready")) {
        out = "ready";
    } else if (args.size() == 3) {
        QString error;
        out = DocumentWriter::write(args.at(1), TTextEncoding::Ansi, args.at(2).toUtf8(), &error)
                  ? QByteArray("written")
                  : "failed:" + error.toUtf8();
    } else {
        return 64;
    }
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return 0;
}
