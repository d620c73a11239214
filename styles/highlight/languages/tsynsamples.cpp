/*
 * Loads a language's sample from the highlighter resources as UTF-8 and turns CRLF into LF; a
 * missing resource yields empty text.
 */
#include "styles/highlight/languages/tsynsamples.h"

#include <QFile>

QString SynSampleText(const QString &stem)
{
    QFile file(QStringLiteral(":/highlight/samples/%1.txt").arg(stem));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}
