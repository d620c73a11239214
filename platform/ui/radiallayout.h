#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

// Geometry of a radial menu: items in groups laid out clockwise on a ring from the top, a gap
// between groups, and a close button in the middle. Plain math, so hit tests need no window.
class TRadialLayout
{
public:
    TRadialLayout(double innerRadius = 34, double outerRadius = 110);

    void setGroups(const QList<int> &itemCounts);
    int itemCount() const;
    double innerRadius() const;
    double outerRadius() const;

    // Angles in degrees, clockwise from the top.
    double startAngle(int item) const;
    double spanAngle(int item) const;
    int groupOf(int item) const;
    QPointF labelCentre(int item) const;

    // Item under a point relative to the centre: its index, -1 for none, -2 for the centre button.
    int hitTest(const QPointF &fromCentre) const;

    static constexpr int CentreButton = -2;

private:
    double m_inner;
    double m_outer;
    QList<int> m_groupOf;
    QList<double> m_start;
    QList<double> m_span;
};
