/*
 * Trims and blank-tests texts by one rule: any code unit at or below U+0020 is dropped, e.g. "\t a
 * b\r\n" trims to "a b".
 */
#include "styles/texttrim.h"

namespace {

inline bool isTrimmed(QChar c)
{
    return c.unicode() <= 0x20;
}

} // namespace

QString TrimControls(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isTrimmed(text[start]))
        ++start;
    while (end > start && isTrimmed(text[end - 1]))
        --end;
    return text.mid(start, end - start).toString();
}

bool IsBlankText(QStringView text)
{
    for (const QChar c : text)
        if (!isTrimmed(c))
            return false;
    return true;
}
