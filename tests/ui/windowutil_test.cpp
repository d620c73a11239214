#include "platform/ui/windowutil.h"

#include <QWidget>
#include <QtTest>

class WindowUtilTest : public QObject
{
    Q_OBJECT
private slots:
    void restoreComesBackAsBefore_data();
    void restoreComesBackAsBefore();
    void nullWindowIsRefused();
    void foregroundShowsAndRestores();
};

void WindowUtilTest::restoreComesBackAsBefore_data()
{
    QTest::addColumn<bool>("wasMaximized");
    QTest::addColumn<bool>("usePlacement");
    QTest::addColumn<bool>("expectMaximized");
    QTest::newRow("maximised, placement") << true << true << true;
    QTest::newRow("normal, placement") << false << true << false;
    QTest::newRow("maximised, plain restore") << true << false << false;
}

void WindowUtilTest::restoreComesBackAsBefore()
{
    QFETCH(bool, wasMaximized);
    QFETCH(bool, usePlacement);
    QFETCH(bool, expectMaximized);
    QWidget window;
    window.resize(300, 200);
    window.show();
    Qt::WindowStates state = Qt::WindowMinimized;
    if (wasMaximized)
        state |= Qt::WindowMaximized;
    window.setWindowState(state);
    QVERIFY(window.isMinimized());
    QVERIFY(RestoreWindow(&window, usePlacement));
    QVERIFY(!window.isMinimized());
    QCOMPARE(window.isMaximized(), expectMaximized);
}

void WindowUtilTest::nullWindowIsRefused()
{
    QVERIFY(!RestoreWindow(nullptr, true));
    QVERIFY(!ForceForegroundWindow(nullptr));
}

void WindowUtilTest::foregroundShowsAndRestores()
{
    QWidget window;
    window.resize(300, 200);
    window.show();
    window.setWindowState(Qt::WindowMinimized);
    ForceForegroundWindow(&window);
    QVERIFY(window.isVisible());
    QVERIFY(!window.isMinimized());
}

QTEST_MAIN(WindowUtilTest)
#include "windowutil_test.moc"
