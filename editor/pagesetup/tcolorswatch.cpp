/*
 * Paints a fixed 25-pixel square. setColor repaints and emits colorChanged only on a real change,
 * so setting the same colour twice signals once.
 */
#include "editor/pagesetup/tcolorswatch.h"

#include <QPainter>

TColorSwatch::TColorSwatch(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(25, 25);
}

void TColorSwatch::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
    emit colorChanged(color);
}

void TColorSwatch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_color);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
