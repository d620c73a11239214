/*
 * Checks TrimControls and IsBlankText against one table of inputs. Each row gives a text and its
 * expected trimmed form, and IsBlankText must be true exactly when that form is empty.
 */
#include "styles/texttrim.h"

#include <QtTest>

class TextTrimTest : public QObject
{
    Q_OBJECT
private slots:
    void trim_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("blanks and tabs") << " \ta b\t " << "a b";
        // The rows mark the edges of what is removed: low control characters, tabs and line breaks
        // go from both ends, while the no-break space, the delete character and inner blanks stay.
        QTest::newRow("control characters") << QStringLiteral("\u0001\u001Fx\r\n") << "x";
        QTest::newRow("only blanks") << " \t\r\n" << QString();
        QTest::newRow("no-break space stays") << QStringLiteral("\u00A0x\u00A0") << QStringLiteral("\u00A0x\u00A0");
        QTest::newRow("delete stays") << QStringLiteral("\u007Fx") << QStringLiteral("\u007Fx");
        QTest::newRow("inner blanks stay") << "  a  b  " << "a  b";
    }
    void trim()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(TrimControls(text), trimmed);
        QCOMPARE(IsBlankText(text), trimmed.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TextTrimTest)
#include "texttrim_test.moc"
