/*
 * Computes the angles of a radial menu's wedges and answers geometric questions about them. Points
 * are offsets from the ring's centre, and angles run in degrees clockwise from the top. setGroups
 * fills three parallel lists with one entry per item: group, start angle and span. Every other
 * method reads those lists. The containment tests and hitTest turn a point into that same angle
 * with atan2(x, -y). fit walks along a wedge's middle line until contains accepts a box.
 */
#include "platform/ui/radiallayout.h"

#include <QtMath>

namespace {
constexpr double kGroupGap = 10.0; // degrees between two groups
}

TRadialLayout::TRadialLayout(double innerRadius, double outerRadius)
    : m_inner(innerRadius)
    , m_outer(outerRadius)
{
}

// Every item gets the same span: 360 degrees, less one gap per non-empty group when there are two
// or more, divided by the item count. For counts {3, 2}: 20 degrees of gaps, span 68, starts 326,
// 34, 102, 180 and 248. The last gap runs from 316 back to 326. Counts of zero or less add no
// items and no gap but keep their group index.
void TRadialLayout::setGroups(const QList<int> &itemCounts)
{
    m_groupOf.clear();
    m_start.clear();
    m_span.clear();
    int total = 0;
    int groups = 0;
    for (const int n : itemCounts) {
        total += qMax(0, n);
        if (n > 0)
            ++groups;
    }
    if (total == 0)
        return;
    const double gaps = groups > 1 ? kGroupGap * groups : 0.0;
    const double span = (360.0 - gaps) / total;
    // The first item sits centred at the top.
    double angle = -span / 2.0;
    for (int g = 0; g < itemCounts.size(); ++g) {
        const int n = itemCounts.at(g);
        if (n <= 0)
            continue;
        for (int i = 0; i < n; ++i) {
            m_groupOf.append(g);
            m_start.append(angle < 0 ? angle + 360.0 : angle);
            m_span.append(span);
            angle += span;
        }
        if (groups > 1)
            angle += kGroupGap;
    }
}

int TRadialLayout::itemCount() const
{
    return m_start.size();
}

double TRadialLayout::innerRadius() const
{
    return m_inner;
}

double TRadialLayout::outerRadius() const
{
    return m_outer;
}

double TRadialLayout::startAngle(int item) const
{
    // An item out of range gives 0 here and in spanAngle.
    return m_start.value(item);
}

double TRadialLayout::spanAngle(int item) const
{
    return m_span.value(item);
}

int TRadialLayout::groupOf(int item) const
{
    return m_groupOf.value(item, -1);
}

QPointF TRadialLayout::labelCentre(int item) const
{
    // The screen's y grows downward, so clockwise from the top gives x = r sin a and y = -r cos a.
    const double mid = qDegreesToRadians(startAngle(item) + spanAngle(item) / 2.0);
    const double r = (m_inner + m_outer) / 2.0;
    return QPointF(r * std::sin(mid), -r * std::cos(mid));
}

// The margin is turned into an angle at this point's radius, with the ratio capped at 1 so asin
// stays defined. The offset from the start is brought into [0, 360), so a wedge that crosses the
// top, starting at 326, still matches.
bool TRadialLayout::contains(int item, const QPointF &p, double margin) const
{
    if (item < 0 || item >= itemCount())
        return false;
    const double r = std::hypot(p.x(), p.y());
    if (r < m_inner + margin || r > m_outer - margin)
        return false;
    // The margin from the wedge's straight edges, as an angle at this distance from the centre.
    const double slack = qRadiansToDegrees(std::asin(qMin(1.0, margin / r)));
    double angle = qRadiansToDegrees(std::atan2(p.x(), -p.y())) - m_start.at(item);
    while (angle < 0)
        angle += 360.0;
    while (angle >= 360.0)
        angle -= 360.0;
    return angle >= slack && angle <= m_span.at(item) - slack;
}

bool TRadialLayout::contains(int item, const QRectF &box, double margin) const
{
    for (const QPointF &corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        if (!contains(item, corner, margin))
            return false;
    }
    return true;
}

QPointF TRadialLayout::fit(int item, const QSizeF &size, double margin, bool *fits) const
{
    // Along the wedge's middle line, from the middle of the ring outward and inward in turn.
    const double mid = qDegreesToRadians(startAngle(item) + spanAngle(item) / 2.0);
    const double r0 = (m_inner + m_outer) / 2.0;
    // Radius offsets 0, +1, -1, +2, -2 and so on, in one-pixel steps. There are (outer - inner) +
    // 1 tries, so the first box that fits is the one nearest the middle of the ring.
    for (int step = 0; step <= int(m_outer - m_inner); ++step) {
        const double r = r0 + ((step % 2) ? (step + 1) / 2 : -(step / 2));
        const QPointF at(r * std::sin(mid), -r * std::cos(mid));
        if (contains(item, QRectF(at - QPointF(size.width() / 2, size.height() / 2), size), margin)) {
            if (fits)
                *fits = true;
            return at;
        }
    }
    if (fits)
        *fits = false;
    return labelCentre(item);
}

// A point inside the inner radius, the exact centre included, is the centre button. The first item
// whose span holds the angle wins. Angles in the gaps between groups give -1.
int TRadialLayout::hitTest(const QPointF &p) const
{
    const double r = std::hypot(p.x(), p.y());
    if (r < m_inner)
        return CentreButton;
    if (r > m_outer)
        return -1;
    double angle = qRadiansToDegrees(std::atan2(p.x(), -p.y()));
    if (angle < 0)
        angle += 360.0;
    for (int i = 0; i < m_start.size(); ++i) {
        double offset = angle - m_start.at(i);
        if (offset < 0)
            offset += 360.0;
        if (offset < m_span.at(i))
            return i;
    }
    return -1;
}
