/*
 * Tests ParametersWithLossyNames. Given argc and argv, it returns the parameters whose bytes do
 * not decode cleanly as file names, each in the form QFile::decodeName gives it. Plain and valid
 * UTF-8 names yield nothing. The rows with broken byte sequences are built only outside Windows.
 */
#include "platform/ui/commandlinenames.h"

#include <QFile>
#include <QtTest>

#include <vector>

class CommandLineNamesTest : public QObject
{
    Q_OBJECT
private slots:
    void lossyNamesAreFound_data()
    {
        QTest::addColumn<QByteArrayList>("arguments"); // parameters 1..n as bytes
        QTest::addColumn<QList<int>>("lossy");        // their indexes, from 0
        QTest::newRow("plain") << QByteArrayList{"a.txt", "/tmp/b c.txt"} << QList<int>{};
        QTest::newRow("UTF-8") << QByteArrayList{"caf\xc3\xa9.txt"} << QList<int>{};
#ifndef Q_OS_WIN
        // The second parameter holds a single byte that is not valid UTF-8, so only index 1 is
        // lossy.
        QTest::newRow("Latin-1 byte") << QByteArrayList{"ok.txt", "caf\xe9.txt"} << QList<int>{1};
        QTest::newRow("cut sequence") << QByteArrayList{"\xc3", "x"} << QList<int>{0};
        // An overlong encoding counts as lossy although each byte on its own looks like part of a
        // sequence.
        QTest::newRow("overlong slash") << QByteArrayList{"a\xc0\xaf" "b"} << QList<int>{0};
#endif
    }
    void lossyNamesAreFound()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(QList<int>, lossy);
        // argv[0] is the program name and is never checked; the indexes in lossy count from the
        // first parameter.
        std::vector<const char *> argv{"Tarnel"};
        for (const QByteArray &a : arguments)
            argv.push_back(a.constData());
        QStringList expected;
        for (int i : lossy)
            expected << QFile::decodeName(arguments.at(i));
        QCOMPARE(ParametersWithLossyNames(int(argv.size()), argv.data()), expected);
    }
};

QTEST_GUILESS_MAIN(CommandLineNamesTest)
#include "commandlinenames_test.moc"
