#include "editor/secondstart.h"

#include "editor/errorbox.h"
#include "platform/ui/singleinstance.h"

#include <QDir>

#include <cstdio>

namespace SecondStart {

int handOver(TSingleInstance &instance, const QStringList &parameters, int timeoutMs)
{
    if (instance.sendParameters(parameters, timeoutMs))
        return 0;
    // What was sent stays with the running instance, which takes it should it come back to life.
    QString message = QStringLiteral("Kavrel Tarnel! is already running but did not answer within %1 seconds.")
                          .arg((timeoutMs + 999) / 1000);
    if (parameters.size() == 1)
        message += QStringLiteral(" \"%1\" opens there if it answers later.")
                       .arg(QDir::toNativeSeparators(parameters.first()));
    std::fprintf(stderr, "Tarnel: %s\n", qPrintable(message));
    message += QStringLiteral("\n\nIf its window does not respond, end that program and start Kavrel Tarnel! again.");
    ShowErrorBox(nullptr, message);
    return 1;
}

} // namespace SecondStart
