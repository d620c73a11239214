/*
 * Keeps every margin in millimetres and converts on each read or write in the current unit, so
 * changing the unit never changes a stored distance.
 */
#include "editor/print/tsyneditprintmargins.h"

TSynEditPrintMargins::TSynEditPrintMargins()
{
    // Defaults, in millimetres.
    m_mm[Left] = 25;
    m_mm[Right] = 15;
    m_mm[Top] = 25;
    m_mm[Bottom] = 25;
    m_mm[Gutter] = 0;
    m_mm[Header] = 15;
    m_mm[Footer] = 15;
    m_mm[LeftHFTextIndent] = 2;
    m_mm[RightHFTextIndent] = 2;
    m_mm[HFInternalMargin] = 0.5;
}

void TSynEditPrintMargins::setUnitSystem(int unit)
{
    if (unit >= usMM && unit <= usMuTh)
        m_unit = unit;
}

double TSynEditPrintMargins::value(Value which) const
{
    return fromMM(m_mm[which], m_unit);
}

void TSynEditPrintMargins::setValue(Value which, double v)
{
    m_mm[which] = toMM(v, m_unit);
}

double TSynEditPrintMargins::fromMM(double mm, int unit)
{
    switch (unit) {
    case usCM: return mm / 10;
    case usInch: return mm / 25.4;
    // Thousandths of an inch: 25.4 mm is 1000, so 25 mm reads about 984.25, or 2.5 cm, or about
    // 0.984 in.
    case usMuTh: return mm * 1000 / 25.4;
    default: return mm;
    }
}

double TSynEditPrintMargins::toMM(double v, int unit)
{
    switch (unit) {
    case usCM: return v * 10;
    case usInch: return v * 25.4;
    case usMuTh: return v * 25.4 / 1000;
    default: return v;
    }
}

bool TSynEditPrintMargins::operator==(const TSynEditPrintMargins &other) const
{
    // Equal only with the same unit, mirroring and exactly equal millimetre values.
    if (m_unit != other.m_unit || m_mirror != other.m_mirror)
        return false;
    for (int i = 0; i < ValueCount; ++i)
        if (m_mm[i] != other.m_mm[i])
            return false;
    return true;
}
