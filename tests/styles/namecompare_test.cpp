/*
 * Checks that CompareTextAZ folds only a to z onto upper case and otherwise orders names by
 * character code, and that SameTextAZ agrees with a zero result. Each row is compared in both
 * orders to show the comparison is antisymmetric.
 */
#include "styles/namecompare.h"

#include <QtTest>

class NameCompareTest : public QObject
{
    Q_OBJECT
private slots:
    void compare_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");
        QTest::newRow("a-z as A-Z") << "Dir/a.txt" << "DIR/A.TXT" << 0;
        QTest::newRow("both empty") << "" << "" << 0;
        QTest::newRow("prefix first") << "ab" << "abc" << -1;
        QTest::newRow("longer last") << "abc" << "AB" << 1;
        QTest::newRow("letters before underscore") << "aZ" << "a_" << -1; // 'Z' 0x5A < '_' 0x5F
        // 'z' counts as 'Z' (0x5A), which lies below '[' (0x5B).
        QTest::newRow("lower letter as upper, below brackets") << "z" << "[" << -1;
        // U+00E4 is not folded onto U+00C4, so the higher code sorts last.
        QTest::newRow("accented case kept apart") << QString::fromUtf8("\xC3\xA4") << QString::fromUtf8("\xC3\x84") << 1;
        QTest::newRow("signs compared by code") << "a@" << "a`" << -1;
    }
    void compare()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        const int r = CompareTextAZ(a, b);
        // Only the sign of the result is fixed, not its size.
        QCOMPARE((r > 0) - (r < 0), sign);
        const int back = CompareTextAZ(b, a);
        QCOMPARE((back > 0) - (back < 0), -sign);
        QCOMPARE(SameTextAZ(a, b), sign == 0);
        QCOMPARE(SameTextAZ(b, a), sign == 0);
    }
};

QTEST_GUILESS_MAIN(NameCompareTest)
#include "namecompare_test.moc"
