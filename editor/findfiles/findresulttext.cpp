/*
 * Formats file sizes and modification times for the search result list, and compares names with
 * ASCII letters folded.
 */
#include "editor/findfiles/findresulttext.h"

namespace FindResultText {

QString sizeText(qint64 bytes, const QLocale &locale)
{
    struct Step
    {
        qint64 from;
        const char *unit;
    };
    static const Step steps[] = {{qint64(1) << 30, "GB"}, {qint64(1) << 20, "MB"}, {qint64(1) << 10, "KB"}};
    for (const Step &s : steps) {
        // Binary steps with one decimal: 1536 bytes gives "1.5 KB" in an English locale, and 1023
        // gives "1,023 Bytes".
        if (bytes >= s.from)
            return locale.toString(double(bytes) / double(s.from), 'f', 1) + QLatin1Char(' ') + QLatin1String(s.unit);
    }
    return locale.toString(bytes) + QStringLiteral(" Bytes");
}

QString modifiedText(const QDateTime &time, const QLocale &locale)
{
    const QString date = locale.toString(time.date(), QLocale::ShortFormat);
    // A time of exactly midnight is shown as the date alone.
    if (time.time() == QTime(0, 0))
        return date;
    // The long time format without the zone, which the list has no room for.
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return date + QLatin1Char(' ') + locale.toString(time.time(), format.trimmed());
}

int compareText(const QString &a, const QString &b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        ushort x = a[i].unicode(), y = b[i].unicode();
        // Only a to z are folded, to upper case, so "abc" sorts before "ABD"; other characters
        // compare by code unit.
        if (x >= 'a' && x <= 'z')
            x -= 32;
        if (y >= 'a' && y <= 'z')
            y -= 32;
        if (x != y)
            return x < y ? -1 : 1;
    }
    // With equal prefixes the shorter text comes first.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace FindResultText
