/*
 * Checks the conversions between integer colour values and QColor, where red is the low byte and
 * blue the third, and the resolving of system colours to plain RGB values in the same layout.
 */
#include "styles/tcolor.h"

#include <QColor>
#include <QtTest>

class ColorTest : public QObject
{
    Q_OBJECT
private slots:
    void toQColor_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QColor>("color");
        QTest::newRow("red is the low byte") << int(clRed) << QColor(255, 0, 0);
        QTest::newRow("blue is the third byte") << int(clBlue) << QColor(0, 0, 255);
        // 8801317 is 0x864C25: red 0x25, green 0x4C, blue 0x86.
        QTest::newRow("gutter example") << 8801317 << QColor(0x25, 0x4C, 0x86);
        QTest::newRow("none") << int(clNone) << QColor();
        QTest::newRow("window text") << int(clWindowText) << QColor(0, 0, 0);
        QTest::newRow("highlight") << int(clHighlight) << QColor(0x00, 0x78, 0xD7);
    }

    void toQColor()
    {
        QFETCH(int, value);
        QFETCH(QColor, color);
        QCOMPARE(ColorToQColor(value), color);
        // Only valid colours whose value has a zero top byte are expected to convert back
        // unchanged.
        if (color.isValid() && (value & 0xFF000000) == 0)
            QCOMPARE(QColorToColor(color), value);
    }

    void invalidIsNone() { QCOMPARE(QColorToColor(QColor()), clNone); }

    void systemToRgb()
    {
        // The system colour resolves to plain RGB, blue 0xD7 in the third byte, green 0x78, red
        // 0x00, matching its QColor row; a plain value comes back unchanged.
        QCOMPARE(ColorToRGB(clHighlight), 0xD77800);
        QCOMPARE(ColorToRGB(clWindow), 0xFFFFFF);
        QCOMPARE(ColorToRGB(8801317), 8801317);
    }
};

QTEST_GUILESS_MAIN(ColorTest)
#include "tcolor_test.moc"
