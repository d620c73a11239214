/*
 * Checks the window helpers from windowutil.h against real top-level QWidgets and against plain
 * rectangles. It covers restoring a minimised window with or without its saved placement, refusing
 * a null window, and bringing a minimised window to the front. It also covers fitting and centring
 * on the primary screen, and placing a popup next to an anchor within its window and the screen.
 * Each test builds its own window, so no state carries over from one test to the next.
 */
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
    void popupStaysWithItsWindow_data();
    void popupStaysWithItsWindow();
};

void WindowUtilTest::restoreComesBackAsBefore_data()
{
    QTest::addColumn<bool>("wasMaximized");
    QTest::addColumn<bool>("usePlacement");
    QTest::addColumn<bool>("expectMaximized");
    QTest::newRow("maximised, placement") << true << true << true;
    QTest::newRow("normal, placement") << false << true << false;
    // A plain restore is expected to bring the window back normal even if it was maximised before
    // being minimised; only the placement path keeps the maximised state.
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
    // Both flags are set together, so the window is minimised while still marked maximised
    // underneath, which is the state a placement restore must bring back.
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
    // Fitting comes first: centring the 5000 x 4000 window before shrinking it would leave it
    // overhanging the area, and the containment check below would fail.
    FitOnScreen(&window);
    CentreOnScreen(&window);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(area.contains(window.geometry()), qPrintable(QStringLiteral("%1,%2 %3 x %4").arg(window.x()).arg(window.y())
                                                            .arg(window.width()).arg(window.height())));
    // The centres may differ by one pixel, because an odd leftover width or height cannot be split
    // evenly on both sides.
    QVERIFY(qAbs(window.geometry().center().x() - area.center().x()) <= 1);
    QVERIFY(qAbs(window.geometry().center().y() - area.center().y()) <= 1);
    // Only a window narrower than the area must keep its size; the oversized row is shrunk by the
    // fit, so its size is not compared.
    if (size.width() < area.width())
        QCOMPARE(window.size(), size);
}

// A window from x 300 to 1168 on a screen 1600 x 1000; a popup 570 x 100 under a button.
void WindowUtilTest::popupStaysWithItsWindow_data()
{
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QPoint>("at");
    // A width of 869 puts the window's right edge at 1169 exclusive, so the second row expects the
    // popup to end there: 1169 - 570 = 599.
    const QRect window(300, 100, 869, 800);
    // The y is the button's bottom, 150 + 80 = 230; the popup keeps the button's x of 400 because
    // it ends at 970, inside the window.
    QTest::newRow("room: under the button") << QRect(400, 150, 60, 80) << window << QPoint(400, 230);
    QTest::newRow("button near the window's right: ends with the window")
        << QRect(1100, 150, 60, 80) << window << QPoint(1169 - 570, 230);
    // This window is only 200 wide, so the popup cannot end with it; starting at the button's x of
    // 1500 would run past the 1600-wide screen, so it is pulled back to 1030.
    QTest::newRow("window narrower than the popup: from the button, on the screen")
        << QRect(1500, 150, 60, 80) << QRect(1400, 100, 200, 800) << QPoint(1600 - 570, 230);
    // Below the button, 980 + 100 would pass the screen's bottom at 1000, so the popup goes above
    // it instead: 940 - 100 = 840.
    QTest::newRow("no room below: above the button") << QRect(400, 940, 60, 40) << window << QPoint(400, 840);
}

void WindowUtilTest::popupStaysWithItsWindow()
{
    QFETCH(QRect, anchor);
    QFETCH(QRect, window);
    QFETCH(QPoint, at);
    QCOMPARE(PopupPosition(anchor, QSize(570, 100), window, QRect(0, 0, 1600, 1000)), at);
}

QTEST_MAIN(WindowUtilTest)
#include "windowutil_test.moc"
