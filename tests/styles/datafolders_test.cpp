/*
 * Checks that the user and common data folders follow an override environment variable. Each must
 * end in the fixed two-level subfolder, with no trailing separator, even when the base ends in
 * one. Each is created on demand, parent folders included. A removed user folder is made again,
 * and the application file version string is checked.
 */
#include "styles/appversion.h"
#include "styles/datafolders.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

class DataFoldersTest : public QObject
{
    Q_OBJECT
private slots:
    // Test mode points QStandardPaths at test locations, so removing the default user folder below
    // leaves the real one alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void folders_data()
    {
        QTest::addColumn<QByteArray>("env");
        QTest::addColumn<bool>("common");
        QTest::addColumn<QString>("baseSuffix");
        QTest::newRow("user") << QByteArray("TARNEL_USER_DATA_DIR") << false << QString();
        QTest::newRow("common") << QByteArray("TARNEL_COMMON_DATA_DIR") << true << QString();
        // A base ending in "/" must still yield a single separator before the subfolders.
        QTest::newRow("user, base with separator") << QByteArray("TARNEL_USER_DATA_DIR") << false << QStringLiteral("/");
        QTest::newRow("common, base with separator") << QByteArray("TARNEL_COMMON_DATA_DIR") << true << QStringLiteral("/");
    }

    void folders()
    {
        QFETCH(QByteArray, env);
        QFETCH(bool, common);
        QFETCH(QString, baseSuffix);
        QTemporaryDir tmp;
        // The base does not exist yet, so a passing row proves every missing level is created.
        const QString base = tmp.path() + QStringLiteral("/not/yet");
        const QByteArray old = qgetenv(env.constData());
        qputenv(env.constData(), QFile::encodeName(base + baseSuffix));
        const QString path = common ? GetCommonDataFolder() : GetUserDataFolder();
        // The variable is restored before any check, because a failing QCOMPARE returns at once
        // and would leave it set for later rows.
        qputenv(env.constData(), old);

        QCOMPARE(QDir::fromNativeSeparators(path), base + QStringLiteral("/kavrel/Tarnel!"));
        QVERIFY(!path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('\\')));
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(QFileInfo(base + QStringLiteral("/kavrel")).isDir());
    }

    void folderRemovedIsMadeAgain()
    {
        const QString path = GetUserDataFolder();
        QVERIFY(QDir(path).removeRecursively());
        QCOMPARE(GetUserDataFolder(), path);
        QVERIFY(QFileInfo(path).isDir());
    }

    void version() { QCOMPARE(GetAppFileVersion(), QStringLiteral("1.0.16.56")); }
};

QTEST_GUILESS_MAIN(DataFoldersTest)
#include "datafolders_test.moc"
