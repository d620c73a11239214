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
    const QString what = parameters.size() == 1
                             ? QStringLiteral("\"%1\" was not opened in it").arg(QDir::toNativeSeparators(parameters.first()))
                             : QStringLiteral("nothing was handed over to it");
    const QString message = QStringLiteral("Kavrel Tarnel! is already running but did not answer within %1 seconds, "
                                           "so %2.\n\nIf its window does not respond, end that program and start "
                                           "Kavrel Tarnel! again.")
                                .arg((timeoutMs + 999) / 1000)
                                .arg(what);
    std::fprintf(stderr, "Tarnel: %s\n", qPrintable(QString(message).replace(u'\n', u' ')));
    ShowErrorBox(nullptr, message);
    return 1;
}

} // namespace SecondStart
