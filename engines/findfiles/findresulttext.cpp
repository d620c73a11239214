/*
 * Formats sizes and modification times for the result list, and compares its row texts through
 * CompareTextAZ.
 */
#include "engines/findfiles/findresulttext.h"

#include "styles/namecompare.h"

namespace FindResultText {

QString sizeText(qint64 bytes, const QLocale &locale)
{
    struct Step
    {
        qint64 from;
        const char *unit;
    };
    // Largest unit first: 1536 bytes is at least 1 << 10 but below 1 << 20, so it shows as 1.5 KB
    // with the locale's decimal sign.
    static const Step steps[] = {{qint64(1) << 30, "GB"}, {qint64(1) << 20, "MB"}, {qint64(1) << 10, "KB"}};
    for (const Step &s : steps) {
        if (bytes >= s.from)
            return locale.toString(double(bytes) / double(s.from), 'f', 1) + QLatin1Char(' ') + QLatin1String(s.unit);
    }
    return locale.toString(bytes) + QStringLiteral(" Bytes");
}

QString modifiedText(const QDateTime &stamp, const QLocale &locale)
{
    const QDateTime time = stamp.toLocalTime();
    const QString date = locale.toString(time.date(), QLocale::ShortFormat);
    // Exactly midnight shows the date alone.
    if (time.time() == QTime(0, 0))
        return date;
    // The long time format without the zone, which the list has no room for.
    QString format = locale.timeFormat(QLocale::LongFormat);
    // In Qt's format strings, 't' is the time zone.
    format.remove(QLatin1Char('t'));
    return date + QLatin1Char(' ') + locale.toString(time.time(), format.trimmed());
}

int compareText(const QString &a, const QString &b)
{
    return CompareTextAZ(a, b);
}

} // namespace FindResultText
