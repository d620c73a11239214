#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// Texts of the result list of find in files.
namespace FindResultText {

// "1,023 Bytes", "1.0 KB", "1,024.0 KB", "1.0 MB", "1.0 GB" with the locale's separators.
QString sizeText(qint64 bytes, const QLocale &locale = QLocale());
// The locale's short date and long time of the local time; the time is left out when it is
// exactly midnight.
QString modifiedText(const QDateTime &time, const QLocale &locale = QLocale());
// Row order of the list: letters a to z count as A to Z, every other character by its code,
// and a text that begins another comes first. Negative, zero or positive.
int compareText(const QString &a, const QString &b);

} // namespace FindResultText
