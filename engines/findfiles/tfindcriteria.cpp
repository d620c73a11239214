/*
 * Builds time limits from the date and time boxes, and maps each attribute bit to its slot in the
 * criteria's status array through AttributeOrder.
 */
#include "engines/findfiles/tfindcriteria.h"

TTimeLimit TTimeLimit::fromBoxes(bool dateChecked, const QDate &date, bool timeChecked, const QTime &time)
{
    TTimeLimit limit;
    // An unchecked box leaves its part invalid, so hasDate or hasTime reports it as unbounded.
    if (dateChecked)
        limit.date = date;
    if (timeChecked)
        limit.time = time;
    return limit;
}

std::array<TFileAttributeStatus, 15> TFindCriteria::defaultAttributes()
{
    std::array<TFileAttributeStatus, 15> a;
    a.fill(TFileAttributeStatus::fsIgnore);
    // Hidden, system and directory start unchecked: such entries are neither reported nor entered.
    a[2] = a[3] = a[4] = TFileAttributeStatus::fsUnset;
    return a;
}

TFileAttributeStatus TFindCriteria::attribute(quint32 bit) const
{
    // A bit absent from AttributeOrder reads as fsIgnore, and setting it changes nothing.
    for (size_t i = 0; i < AttributeOrder.size(); ++i)
        if (AttributeOrder[i] == bit)
            return attributes[i];
    return TFileAttributeStatus::fsIgnore;
}

void TFindCriteria::setAttribute(quint32 bit, TFileAttributeStatus status)
{
    for (size_t i = 0; i < AttributeOrder.size(); ++i)
        if (AttributeOrder[i] == bit)
            attributes[i] = status;
}
