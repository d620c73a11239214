#include "styles/datafolders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtTest>

// A test starts with its own empty folders below the build tree, whatever an earlier run left.
class TestHomeTest : public QObject
{
    Q_OBJECT
private slots:
    void foldersAreOwnAndEmpty_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("home") << QDir::homePath();
        QTest::newRow("settings") << QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QTest::newRow("user data") << GetUserDataFolder();
        QTest::newRow("common data") << GetCommonDataFolder();
    }
    void foldersAreOwnAndEmpty()
    {
        QFETCH(QString, folder);
        const QString root = QStringLiteral(TARNEL_TEST_HOME);
        QVERIFY2(QDir::cleanPath(folder).startsWith(root + u'/'), qPrintable(folder));
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        // Left for the next run, which must not find it.
        QFile marker(QDir(folder).filePath(QStringLiteral("left-by-an-earlier-run")));
        QVERIFY(marker.open(QIODevice::WriteOnly));
    }
};

QTEST_GUILESS_MAIN(TestHomeTest)
#include "testhome_test.moc"
