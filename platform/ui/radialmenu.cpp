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
    m_layout.setGroups(counts);
    update();
}

void TRadialMenu::clear()
{
    m_groups.clear();
    m_items.clear();
    m_layout.setGroups({});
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
        at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.x() + area.width() - width())));
        at.setY(qBound(area.top(), at.y(), qMax(area.top(), area.y() + area.height() - height())));
    }
    move(at);
    show();
    setFocus();
}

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
        QColor fill = m_layout.groupOf(i) % 2 == 0 ? pal.color(QPalette::Base) : pal.color(QPalette::AlternateBase);
        // The accent tinted toward the ring keeps the label's text readable in either skin (the
        // accent lightened left light text on a light blue in the dark one).
        if (i == m_hover && action->isEnabled())
            fill = mixed(pal.color(QPalette::Highlight), pal.color(QPalette::Base), 0.35);
        p.setPen(QPen(pal.color(QPalette::Mid), 1));
        p.setBrush(fill);
        p.drawPath(segment);

        const QPointF at = c + m_layout.labelCentre(i);
        const QIcon icon = action->icon();
        p.setPen(pal.color(action->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        QString text = action->iconText();
        QFont font = p.font();
        font.setPixelSize(11);
        p.setFont(font);
        if (!icon.isNull()) {
            const QRect iconRect(int(at.x()) - 8, int(at.y()) - 16, 16, 16);
            icon.paint(&p, iconRect, Qt::AlignCenter, action->isEnabled() ? QIcon::Normal : QIcon::Disabled);
            p.drawText(QRectF(at.x() - 40, at.y(), 80, 16), Qt::AlignHCenter | Qt::AlignTop, text);
        } else {
            p.drawText(QRectF(at.x() - 40, at.y() - 16, 80, 32), Qt::AlignCenter | Qt::TextWordWrap, text);
        }
    }

    p.setPen(QPen(pal.color(QPalette::Mid), 1));
    p.setBrush(m_hover == TRadialLayout::CentreButton ? pal.color(QPalette::Highlight) : pal.color(QPalette::Button));
    p.drawEllipse(c, ri - 4, ri - 4);
    p.setPen(QPen(pal.color(m_hover == TRadialLayout::CentreButton ? QPalette::HighlightedText : QPalette::ButtonText), 2));
    const double x = 7;
    p.drawLine(c + QPointF(-x, -x), c + QPointF(x, x));
    p.drawLine(c + QPointF(-x, x), c + QPointF(x, -x));
}

void TRadialMenu::mouseMoveEvent(QMouseEvent *event)
{
    const int hit = m_layout.hitTest(event->position() - centre());
    if (hit != m_hover) {
        m_hover = hit;
        update();
    }
}

void TRadialMenu::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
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
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
