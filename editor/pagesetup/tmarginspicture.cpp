/*
 * Draws a fixed 223×292 sketch that takes no input, so the picture never follows the numbers in
 * the margin edits. The upper part shows two pages with mirrored margins and a gutter line. The
 * lower part shows a header box with guides for its indent and its top.
 */
#include "editor/pagesetup/tmarginspicture.h"

#include <QPainter>

TMarginsPicture::TMarginsPicture(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    setFixedSize(223, 292);
}

void TMarginsPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font();
    f.setPixelSize(9);
    p.setFont(f);
    const QColor text(0x60, 0x60, 0x60);
    const QColor guide(0x20, 0x60, 0xC0);
    // Two pages, the even one on the left; the gutter lies at the spine.
    for (int side = 0; side < 2; ++side) {
        // Pages are 100 pixels wide, 4 apart: the even page spans x 8 to 107 and the odd page 112
        // to 211.
        const QRect page(8 + side * 104, 12, 100, 140);
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(page);
        const int inner = 22, outer = 12;
        // The inner margin (22) and the outer margin (12) swap sides, so the wider margin always
        // lies next to the spine: on the right of the even page, on the left of the odd page.
        const QRect body = side == 0 ? page.adjusted(outer, 20, -inner, -20) : page.adjusted(inner, 20, -outer, -20);
        p.setPen(QPen(guide, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(body);
        p.setPen(text);
        for (int y = body.top() + 6; y < body.bottom() - 2; y += 7)
            p.drawLine(body.left() + 3, y, body.right() - 3 - (y % 3) * 6, y);
        // Captions outside the sheets stand on the dialog's own colour, light or dark.
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRect(page.left(), page.bottom() + 2, page.width(), 12), Qt::AlignCenter,
                   side == 0 ? QStringLiteral("Even page") : QStringLiteral("Odd page"));
        // The gutter line sits 8 pixels in from the spine edge of each page.
        const int gutterX = side == 0 ? page.right() - 8 : page.left() + 8;
        p.setPen(QPen(QColor(0xC0, 0x40, 0x40), 1, Qt::DotLine));
        p.drawLine(gutterX, page.top() + 2, gutterX, page.bottom() - 2);
    }
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(0, 168, width(), 12), Qt::AlignCenter, QStringLiteral("Gutter at the spine, mirrored"));

    // The header sketch: its top, internal margin, text indent and the text below.
    const QRect sheet(20, 190, 183, 92);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    // The header is inset 14 pixels from the sheet on each side, which gives 155 by 18.
    const QRect header(sheet.left() + 14, sheet.top() + 14, sheet.width() - 28, 18);
    p.setBrush(QColor(0xE0, 0xE0, 0xE0));
    p.setPen(QPen(guide, 1));
    p.drawRect(header);
    p.setPen(text);
    p.drawText(header.adjusted(10, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Header text"));
    p.setPen(QPen(guide, 1, Qt::DashLine));
    // The vertical dashed guide, 8 pixels in, marks the text indent; the short horizontal one left
    // of the header marks the header's top.
    p.drawLine(header.left() + 8, header.top() - 6, header.left() + 8, header.bottom() + 6);
    p.drawLine(sheet.left() + 4, header.top(), sheet.left() + 12, header.top());
    p.setPen(text);
    p.drawText(QRect(sheet.left() + 2, header.bottom() + 4, sheet.width() - 4, 12), Qt::AlignLeft,
               QStringLiteral("Header height, internal margin, indent"));
    // Body lines start 24 pixels below the header and are shortened by (y % 4) * 5 pixels.
    for (int y = header.bottom() + 24; y < sheet.bottom() - 6; y += 7)
        p.drawLine(header.left(), y, header.right() - (y % 4) * 5, y);
}
