#pragma once

// The print margins: ten distances kept in millimetres and given and taken in the current unit
// (millimetres, centimetres, inches or thousandths of an inch), and whether they mirror on even
// pages for two-sided printing.
class TSynEditPrintMargins
{
public:
    enum TUnitSystem { usMM = 0, usCM = 1, usInch = 2, usMuTh = 3 };
    enum Value { Left, Right, Top, Bottom, Gutter, Header, Footer, LeftHFTextIndent,
                 RightHFTextIndent, HFInternalMargin, ValueCount };

    TSynEditPrintMargins();

    int UnitSystem() const { return m_unit; }
    // Indexes outside the four units are ignored.
    void setUnitSystem(int unit);

    // A value in the current unit.
    double value(Value which) const;
    void setValue(Value which, double v);
    double valueMM(Value which) const { return m_mm[which]; }
    void setValueMM(Value which, double mm) { m_mm[which] = mm; }

    bool MirrorMargins() const { return m_mirror; }
    void setMirrorMargins(bool on) { m_mirror = on; }

    static double fromMM(double mm, int unit);
    static double toMM(double v, int unit);

    bool operator==(const TSynEditPrintMargins &other) const;

private:
    int m_unit = usMM;
    double m_mm[ValueCount];
    bool m_mirror = false;
};
