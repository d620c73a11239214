/*
 * A narrow vertical bar that follows a left-button drag in screen coordinates. It emits dragged
 * for each horizontal step and moved once when the button is released.
 */
#include "editor/splitterbar.h"

#include <QMouseEvent>
#include <QPainter>

SplitterBar::SplitterBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Splitter"));
    setCursor(Qt::SplitHCursor);
    setFixedWidth(8);
}

void SplitterBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // Screen coordinates are used because the bar itself moves as the panes are relaid during
        // a drag, which would make local x jump.
        m_lastX = int(event->globalPosition().x());
    }
}

void SplitterBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const int x = int(event->globalPosition().x());
    if (x != m_lastX) {
        // The step is last minus current: a drag from x 300 to 295 emits +5, which widens the
        // right pane.
        emit dragged(m_lastX - x);
        m_lastX = x;
    }
}

void SplitterBar::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left-button release ends the drag, so other buttons never emit moved.
    if (m_dragging && event->button() == Qt::LeftButton) {
        m_dragging = false;
        emit moved();
    }
}

void SplitterBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().mid().color());
    // A 20-pixel grip line centred in the bar.
    p.drawLine(width() / 2, height() / 2 - 10, width() / 2, height() / 2 + 10);
}
