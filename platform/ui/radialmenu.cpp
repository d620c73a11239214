/*
 * A popup widget that draws a TRadialLayout as a ring of wedges, one per QAction, with a close
 * button in the middle. addGroup and clear keep m_groups, the flat m_items list and the layout in
 * step, so an item index means the same in all three. Painting and hit testing turn widget
 * positions into offsets from centre() and ask the layout. Mouse moves track the hovered item, and
 * a left-button release triggers an enabled action or closes the menu. label() picks the line
 * break and font size for a wedge's caption each time the wedge is painted or its rectangles are
 * asked for.
 */
#include "platform/ui/radialmenu.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {
constexpr int kMargin = 6;

// Blends each channel linearly: share 0.35 takes 35% of a and 65% of b. The result is opaque.
QColor mixed(const QColor &a, const QColor &b, qreal share)
{
    return QColor::fromRgbF(a.redF() * share + b.redF() * (1 - share), a.greenF() * share + b.greenF() * (1 - share),
                            a.blueF() * share + b.blueF() * (1 - share));
}
} // namespace

TRadialMenu::TRadialMenu(QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground, true);
    setMouseTracking(true);
    // With the default outer radius of 110, the window is 232 pixels square. The mask is an
    // ellipse inset by 5 pixels, 222 wide, one pixel beyond each side of the ring's 220.
    const int side = int(2 * m_layout.outerRadius()) + 2 * kMargin;
    setFixedSize(side, side);
    // Without a compositing window manager the translucent corners show black: the window itself
    // is cut round, a pixel outside the ring's edge.
    const int edge = kMargin - 1;
    setMask(QRegion(edge, edge, side - 2 * edge, side - 2 * edge, QRegion::Ellipse));
}

void TRadialMenu::addGroup(const QList<QAction *> &actions)
{
    m_groups.append(actions);
    m_items.append(actions);
    QList<int> counts;
    for (const auto &g : std::as_const(m_groups))
        counts.append(g.size());
    // The layout is rebuilt from every group, so layout items line up with m_items in order.
    m_layout.setGroups(counts);
    update();
}

void TRadialMenu::clear()
{
    m_groups.clear();
    m_items.clear();
    m_layout.setGroups({});
    // Cleared, so no stale index is painted as hovered.
    m_hover = -1;
    update();
}

int TRadialMenu::itemCount() const
{
    return m_items.size();
}

QAction *TRadialMenu::actionAt(int item) const
{
    return m_items.value(item);
}

const TRadialLayout &TRadialMenu::layout() const
{
    return m_layout;
}

QPointF TRadialMenu::centre() const
{
    return QPointF(width() / 2.0, height() / 2.0);
}

void TRadialMenu::popup(const QPoint &globalPos)
{
    // Centred on the click, but whole on the screen near its edges.
    QPoint at = globalPos - QPoint(width() / 2, height() / 2);
    if (const QScreen *screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        // qMax keeps the menu at the left or top edge when it is larger than the available area.
        // With no screen at the point, the position is not clamped.
        at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.x() + area.width() - width())));
        at.setY(qBound(area.top(), at.y(), qMax(area.top(), area.y() + area.height() - height())));
    }
    move(at);
    show();
    setFocus();
}

// A disabled action does nothing and leaves the menu open. An enabled one closes the menu before
// the action is triggered. The hit is returned, so -1 tells the caller that nothing was under the
// point.
int TRadialMenu::clickAt(const QPoint &pos)
{
    const int hit = m_layout.hitTest(QPointF(pos) - centre());
    if (hit == TRadialLayout::CentreButton) {
        close();
    } else if (hit >= 0) {
        QAction *action = m_items.at(hit);
        if (action && action->isEnabled()) {
            close();
            action->trigger();
        }
    }
    return hit;
}

TRadialMenu::Label TRadialMenu::label(int item) const
{
    Label l;
    QAction *action = m_items.value(item);
    if (!action)
        return l;
    const QString caption = action->iconText();
    // One line if the wedge holds it, else broken at the blank nearest the middle; a smaller
    // font only where neither fits.
    QStringList ways = {caption};
    // The two-line form breaks at the first blank at or after the middle. For "Open recent file"
    // (16 characters), the search starts at 7 and finds the blank at 11, giving "Open recent" over
    // "file". With no blank there, it breaks at the last blank before. The pixel sizes 11, 10 and
    // 9 are tried in turn, one line before two. If nothing fits, the last try (9 pixels, last
    // form) is returned, placed at labelCentre.
    if (const qsizetype blank = caption.indexOf(QLatin1Char(' '), caption.size() / 2 - 1); blank > 0)
        ways << caption.left(blank) + QLatin1Char('\n') + caption.mid(blank + 1);
    else if (const qsizetype before = caption.lastIndexOf(QLatin1Char(' ')); before > 0)
        ways << caption.left(before) + QLatin1Char('\n') + caption.mid(before + 1);
    const bool picture = !action->icon().isNull();
    constexpr int kIcon = 16;
    constexpr double kMargin = 2;
    for (const int pixels : {11, 10, 9}) {
        QFont font = this->font();
        font.setPixelSize(pixels);
        const QFontMetricsF fm(font);
        for (const QString &way : std::as_const(ways)) {
            const QSizeF text = fm.size(0, way);
            // The icon sits above the text in one block as wide as the wider of the two.
            const QSizeF block(qMax(text.width(), picture ? double(kIcon) : 0.0), text.height() + (picture ? kIcon + 1 : 0));
            bool fits = false;
            const QPointF at = centre() + m_layout.fit(item, block, kMargin, &fits);
            const QRectF box(at - QPointF(block.width() / 2, block.height() / 2), block);
            l.icon = picture ? QRectF(at.x() - kIcon / 2.0, box.top(), kIcon, kIcon) : QRectF();
            l.text = QRectF(at.x() - text.width() / 2, box.bottom() - text.height(), text.width(), text.height());
            l.caption = way;
            l.font = font;
            if (fits)
                return l;
        }
    }
    return l;
}

QRectF TRadialMenu::iconRect(int item) const
{
    return label(item).icon;
}

QRectF TRadialMenu::labelRect(int item) const
{
    return label(item).text;
}

void TRadialMenu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = centre();
    const double ro = m_layout.outerRadius();
    const double ri = m_layout.innerRadius();
    const QPalette pal = palette();

    p.setPen(QPen(pal.color(QPalette::Mid), 1));
    p.setBrush(pal.color(QPalette::Base));
    p.drawEllipse(c, ro, ro);

    const QRectF outer(c.x() - ro, c.y() - ro, 2 * ro, 2 * ro);
    const QRectF inner(c.x() - ri, c.y() - ri, 2 * ri, 2 * ri);
    for (int i = 0; i < m_items.size(); ++i) {
        QAction *action = m_items.at(i);
        // Qt angles run counter-clockwise from three o'clock.
        const double qtStart = 90.0 - m_layout.startAngle(i);
        const double qtSpan = -m_layout.spanAngle(i);
        QPainterPath segment;
        segment.arcMoveTo(outer, qtStart);
        segment.arcTo(outer, qtStart, qtSpan);
        segment.arcTo(inner, qtStart + qtSpan, -qtSpan);
        segment.closeSubpath();
        // Groups alternate between Base and AlternateBase by parity, so neighbouring groups stand
        // apart.
        QColor fill = m_layout.groupOf(i) % 2 == 0 ? pal.color(QPalette::Base) : pal.color(QPalette::AlternateBase);
        // The accent tinted toward the ring keeps the label's text readable in either skin (the
        // accent lightened left light text on a light blue in the dark one).
        if (i == m_hover && action->isEnabled())
            fill = mixed(pal.color(QPalette::Highlight), pal.color(QPalette::Base), 0.35);
        p.setPen(QPen(pal.color(QPalette::Mid), 1));
        p.setBrush(fill);
        p.drawPath(segment);

        const Label l = label(i);
        p.setPen(pal.color(action->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        p.setFont(l.font);
        if (!action->icon().isNull())
            action->icon().paint(&p, l.icon.toRect(), Qt::AlignCenter, action->isEnabled() ? QIcon::Normal : QIcon::Disabled);
        p.drawText(l.text, Qt::AlignHCenter | Qt::AlignTop, l.caption);
    }

    p.setPen(QPen(pal.color(QPalette::Mid), 1));
    p.setBrush(m_hover == TRadialLayout::CentreButton ? pal.color(QPalette::Highlight) : pal.color(QPalette::Button));
    // The button is drawn 4 pixels inside the inner radius. Its cross spans 7 pixels each way from
    // the centre.
    p.drawEllipse(c, ri - 4, ri - 4);
    p.setPen(QPen(pal.color(m_hover == TRadialLayout::CentreButton ? QPalette::HighlightedText : QPalette::ButtonText), 2));
    const double x = 7;
    p.drawLine(c + QPointF(-x, -x), c + QPointF(x, x));
    p.drawLine(c + QPointF(-x, x), c + QPointF(x, -x));
}

void TRadialMenu::mouseMoveEvent(QMouseEvent *event)
{
    const int hit = m_layout.hitTest(event->position() - centre());
    // Repaints only when the hovered item changes.
    if (hit != m_hover) {
        m_hover = hit;
        update();
    }
}

void TRadialMenu::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A release outside the widget closes the menu. Inside the square but beyond the ring, in its
    // corners, also closes it. A release in a gap between groups inside the ring leaves the menu
    // open.
    if (!rect().contains(event->position().toPoint())) {
        close();
        return;
    }
    if (clickAt(event->position().toPoint()) == -1) {
        const QPointF d = event->position() - centre();
        if (std::hypot(d.x(), d.y()) > m_layout.outerRadius())
            close();
    }
}

void TRadialMenu::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the menu. Every other key goes to QWidget.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
