#include "platform/ui/windowutil.h"

#include <QScreen>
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
    void placedWithinTheScreen_data();
    void placedWithinTheScreen();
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

void WindowUtilTest::placedWithinTheScreen_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("small") << QSize(300, 200);
    QTest::newRow("wider and taller than the screen") << QSize(5000, 4000);
}

void WindowUtilTest::placedWithinTheScreen()
{
    QFETCH(QSize, size);
    QWidget window;
    window.resize(size);
    FitOnScreen(&window);
    CentreOnScreen(&window);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(area.contains(window.geometry()), qPrintable(QStringLiteral("%1,%2 %3 x %4").arg(window.x()).arg(window.y())
                                                            .arg(window.width()).arg(window.height())));
    QVERIFY(qAbs(window.geometry().center().x() - area.center().x()) <= 1);
    QVERIFY(qAbs(window.geometry().center().y() - area.center().y()) <= 1);
    if (size.width() < area.width())
        QCOMPARE(window.size(), size);
}

QTEST_MAIN(WindowUtilTest)
#include "windowutil_test.moc"
