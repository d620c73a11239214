#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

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

    // Whether a point (from the centre) lies in the item's wedge at least margin from its edges,
    // and whether all of a box does (a wedge is convex but for its inner arc, which the box's
    // corners keep clear of as well).
    bool contains(int item, const QPointF &fromCentre, double margin = 0) const;
    bool contains(int item, const QRectF &box, double margin = 0) const;
    // The centre (from the ring's centre) of a box of that size that the item's wedge holds
    // whole, on its middle line; labelCentre with fits false when it holds none.
    QPointF fit(int item, const QSizeF &size, double margin, bool *fits = nullptr) const;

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
