#include "engines/documents/documentcapacity.h"

#include <QLocale>

qint64 DocumentCapacity::memoryFor(qint64 textBytes)
{
    // Text and styles with a sixty-fourth of room each, and eight bytes for each line of an
    // average of sixty-four bytes.
    return 2 * (textBytes + textBytes / 64) + textBytes / 8;
}

QString DocumentCapacity::refusal(qint64 fileBytes) const
{
    if (fileBytes > maxTextBytes) {
        return QStringLiteral("It is %1, and the editor can hold at most %2 of text.")
            .arg(FormatBytes(fileBytes), FormatBytes(maxTextBytes));
    }
    // What the program and the system go on needing counts too.
    const qint64 needed = memoryFor(fileBytes) + kReserve;
    if (freeMemory >= 0 && needed > freeMemory) {
        return QStringLiteral("It is %1 and needs about %2 of memory to be edited, but only %3 are free.")
            .arg(FormatBytes(fileBytes), FormatBytes(needed), FormatBytes(qMax<qint64>(0, freeMemory)));
    }
    return QString();
}

QString DocumentCapacity::shortage(qint64 textBytes) const
{
    if (textBytes > maxTextBytes)
        return QStringLiteral("Its text is more than the %1 the editor can hold.").arg(FormatBytes(maxTextBytes));
    if (freeMemory >= 0 && freeMemory < kReserve / 2) {
        return QStringLiteral("The memory ran short after %1 of its text, with %2 left free.")
            .arg(FormatBytes(textBytes), FormatBytes(freeMemory));
    }
    return QString();
}

QString FormatBytes(qint64 bytes)
{
    return QLocale::system().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}
