/*
 * Qt Test cases for the radial menu: TRadialLayout is checked on its own for how its angles split
 * the ring into groups and how points map to items, and TRadialMenu for how clicks on its labels
 * reach the QActions of its groups. onRing turns an angle, measured clockwise from the top, into a
 * point halfway across the ring in coordinates centred on the layout, so data rows can name items
 * by direction.
 */
#include "platform/ui/radiallayout.h"
#include "platform/ui/radialmenu.h"

#include <QAction>
#include <QtTest>
#include <QtMath>

namespace {
// A point on the ring at an angle clockwise from the top.
QPointF onRing(const TRadialLayout &layout, double degrees)
{
    const double r = (layout.innerRadius() + layout.outerRadius()) / 2.0;
    const double a = qDegreesToRadians(degrees);
    // Screen y grows downward, so the cosine is negated: 0 degrees gives (0, -r) at the top, 90
    // gives (r, 0) on the right and 180 gives (0, r) at the bottom.
    return QPointF(r * std::sin(a), -r * std::cos(a));
}
}

class RadialMenuTest : public QObject
{
    Q_OBJECT
private slots:
    void anglesCoverTheRing();
    void hitTest_data();
    void hitTest();
    void clickTriggersEnabledItems_data();
    void clickTriggersEnabledItems();
};

void RadialMenuTest::anglesCoverTheRing()
{
    TRadialLayout layout;
    layout.setGroups({4, 2});
    QCOMPARE(layout.itemCount(), 6);
    double total = 0;
    for (int i = 0; i < layout.itemCount(); ++i) {
        total += layout.spanAngle(i);
        // Items 0 to 3 belong to the first group of four, items 4 and 5 to the second group of
        // two.
        QCOMPARE(layout.groupOf(i), i < 4 ? 0 : 1);
    }
    // Two groups leave two gaps.
    QVERIFY(qAbs(total + 20.0 - 360.0) < 1e-9);
    // A single empty group has no items, so even a point on the ring gives -1.
    TRadialLayout empty;
    empty.setGroups({0});
    QCOMPARE(empty.itemCount(), 0);
    QCOMPARE(empty.hitTest(onRing(empty, 0)), -1);
}

void RadialMenuTest::hitTest_data()
{
    QTest::addColumn<QList<int>>("groups");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("expected");
    TRadialLayout one;
    one.setGroups({4});
    QTest::newRow("top is first item") << QList<int>{4} << onRing(one, 0) << 0;
    QTest::newRow("right is second") << QList<int>{4} << onRing(one, 90) << 1;
    QTest::newRow("bottom is third") << QList<int>{4} << onRing(one, 180) << 2;
    QTest::newRow("left is fourth") << QList<int>{4} << onRing(one, 270) << 3;
    QTest::newRow("just left of top") << QList<int>{4} << onRing(one, 359) << 0;
    // (3, -4) lies 5 units from the centre, which this row expects to fall on the centre button
    // inside the ring.
    QTest::newRow("centre button") << QList<int>{4} << QPointF(3, -4) << int(TRadialLayout::CentreButton);
    QTest::newRow("outside") << QList<int>{4} << QPointF(0, -one.outerRadius() - 1) << -1;
    TRadialLayout two;
    two.setGroups({4, 2});
    // The gap after the first group starts where its last item ends.
    const double gapAt = two.startAngle(3) + two.spanAngle(3) + 5.0;
    // Five degrees past the end of item 3 must still be in the gap, so this row needs the gap to
    // be wider than that.
    QTest::newRow("gap between groups") << QList<int>{4, 2} << onRing(two, gapAt) << -1;
    // One degree into item 4, the first item of the second group.
    QTest::newRow("second group") << QList<int>{4, 2} << onRing(two, two.startAngle(4) + 1) << 4;
}

void RadialMenuTest::hitTest()
{
    QFETCH(QList<int>, groups);
    QFETCH(QPointF, point);
    QFETCH(int, expected);
    TRadialLayout layout;
    layout.setGroups(groups);
    QCOMPARE(layout.hitTest(point), expected);
}

void RadialMenuTest::clickTriggersEnabledItems_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("expectTriggered");
    QTest::newRow("enabled first group") << 1 << true << true;
    QTest::newRow("enabled second group") << 4 << true << true;
    QTest::newRow("disabled") << 2 << false << false;
}

void RadialMenuTest::clickTriggersEnabledItems()
{
    QFETCH(int, item);
    QFETCH(bool, enabled);
    QFETCH(bool, expectTriggered);
    TRadialMenu menu;
    QList<QAction *> first, second;
    for (const char *name : {"Select All", "Cut", "Copy", "Paste"})
        first.append(new QAction(QString::fromLatin1(name), &menu));
    for (const char *name : {"Indent block", "Unindent block"})
        second.append(new QAction(QString::fromLatin1(name), &menu));
    menu.addGroup(first);
    menu.addGroup(second);
    QCOMPARE(menu.itemCount(), 6);
    QAction *target = menu.actionAt(item);
    target->setEnabled(enabled);
    QSignalSpy triggered(target, &QAction::triggered);
    menu.popup(QPoint(300, 300));
    // labelCentre is in layout coordinates around the menu's centre; adding half the widget size
    // turns it into widget coordinates for clickAt.
    const QPointF mid = menu.layout().labelCentre(item) + QPointF(menu.width() / 2.0, menu.height() / 2.0);
    // clickAt reports the item under the point even when its action is disabled.
    QCOMPARE(menu.clickAt(mid.toPoint()), item);
    QCOMPARE(triggered.count(), expectTriggered ? 1 : 0);
    // A triggered item closes the menu; a click on a disabled item leaves it open.
    QCOMPARE(menu.isVisible(), !expectTriggered);
}

QTEST_MAIN(RadialMenuTest)
#include "radialmenu_test.moc"
