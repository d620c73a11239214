/*
 * Draws the command images with QPainter when they are painted, instead of loading files.
 * TIconSet::paint scales the painter so that a 32 x 32 design grid fills the requested square,
 * then hands off to draw, which picks the picture by index. Pen bundles the strokes and shapes the
 * pictures share, and each of them reads the skin-dependent colours at the moment it is called.
 * TDrawnIconEngine wraps an index in a QIcon, so every size and the disabled mode are drawn on
 * demand. Indexes that hasImage rejects give a null icon or an empty transparent pixmap.
 */
#include "editor/commands/ticonset.h"

#include "platform/ui/skins.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

namespace {

// A second accent that is the same in both skins; it is used for the marks laid over a base
// picture and for some labels.
const QColor kWarm(0xc4, 0x5a, 0x1c);

// The dark skin gets light line art on dark paper, so every picture reads on its ribbon; the
// colours are taken at paint time, so a skin change shows at the next repaint.
bool darkVariant()
{
    return SkinIsDark(CurrentSkin());
}
// The accent blue, lightened on dark paper so that it keeps its contrast there.
QColor accentColor()
{
    return darkVariant() ? QColor(0x8f, 0xb8, 0xf0) : QColor(0x2b, 0x57, 0x9a);
}
QColor inkColor()
{
    return darkVariant() ? QColor(0xe8, 0xe8, 0xe8) : QColor(0x3c, 0x3c, 0x3c);
}
QColor paperColor()
{
    return darkVariant() ? QColor(0x3a, 0x3a, 0x3a) : QColor(0xff, 0xff, 0xff);
}
QColor shadeColor()
{
    return darkVariant() ? QColor(0x4d, 0x5f, 0x7a) : QColor(0xdd, 0xe6, 0xf3);
}

// All drawing happens on a 32 x 32 grid.
struct Pen
{
    QPainter &p;
    // Round caps and joins soften the ends of short strokes at small sizes. The default colour
    // argument is evaluated on every call, so it follows the current skin.
    void ink(const QColor &c = inkColor(), qreal w = 1.6)
    {
        QPen pen(c, w);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
    }
    // Outlines a sheet whose top-right corner is cut by a diagonal, and two lines draw the fold's
    // inner edges. The fold is 6 units, so r must be larger than that in both directions. The fill
    // brush stays set afterwards.
    void page(const QRectF &r, const QColor &fill = paperColor())
    {
        const qreal fold = 6;
        QPainterPath path;
        path.moveTo(r.left(), r.top());
        path.lineTo(r.right() - fold, r.top());
        path.lineTo(r.right(), r.top() + fold);
        path.lineTo(r.right(), r.bottom());
        path.lineTo(r.left(), r.bottom());
        path.closeSubpath();
        ink();
        p.setBrush(fill);
        p.drawPath(path);
        p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
        p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
    }
    // Draws n lines step apart from (x, y), making every odd one a quarter shorter so the block
    // reads as text; for example, w 16 gives lengths 16, 12, 16, 12.
    void lines(qreal x, qreal y, qreal w, int n, qreal step = 4, const QColor &c = inkColor())
    {
        ink(c, 1.4);
        for (int i = 0; i < n; ++i)
            p.drawLine(QPointF(x, y + i * step), QPointF(x + w - (i % 2) * w / 4, y + i * step));
    }
    void folder(const QRectF &r)
    {
        ink();
        p.setBrush(QColor(0xf2, 0xc9, 0x4c));
        QPainterPath path;
        path.moveTo(r.left(), r.bottom());
        path.lineTo(r.left(), r.top());
        path.lineTo(r.left() + r.width() * 0.35, r.top());
        path.lineTo(r.left() + r.width() * 0.45, r.top() + 3);
        path.lineTo(r.right(), r.top() + 3);
        path.lineTo(r.right(), r.bottom());
        path.closeSubpath();
        p.drawPath(path);
        p.drawLine(QPointF(r.left(), r.top() + 7), QPointF(r.right(), r.top() + 7));
    }
    // The body takes the accent colour. A paper label covers the top 35% and a shaded shutter the
    // bottom 45%, both inset by a fifth of the width on each side.
    void floppy(const QRectF &r)
    {
        ink();
        p.setBrush(accentColor());
        p.drawRoundedRect(r, 2, 2);
        p.setBrush(paperColor());
        p.drawRect(QRectF(r.left() + r.width() * 0.2, r.top(), r.width() * 0.6, r.height() * 0.35));
        p.setBrush(shadeColor());
        p.drawRect(QRectF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.55, r.width() * 0.6, r.height() * 0.45));
    }
    // The handle runs diagonally down-right from 0.7r to 1.9r past the centre; with c (13,13) and
    // r 7 it ends at (26.3, 26.3).
    void magnifier(const QPointF &c, qreal r)
    {
        ink(inkColor(), 2.2);
        p.setBrush(shadeColor());
        p.drawEllipse(c, r, r);
        p.drawLine(c + QPointF(r * 0.7, r * 0.7), c + QPointF(r * 1.9, r * 1.9));
    }
    // u is the unit direction and n its perpendicular, so each barb reaches 4 units back and 3.5
    // sideways from the tip. A zero-length arrow stops after its line, which avoids dividing by
    // zero.
    void arrow(const QPointF &from, const QPointF &to, const QColor &c = accentColor())
    {
        ink(c, 2.2);
        p.drawLine(from, to);
        const QPointF d = to - from;
        const qreal len = std::hypot(d.x(), d.y());
        if (len <= 0)
            return;
        const QPointF u = d / len;
        const QPointF n(-u.y(), u.x());
        p.drawLine(to, to - u * 4 + n * 3.5);
        p.drawLine(to, to - u * 4 - n * 3.5);
    }
    // The two curls are mirror images about x = 16 (8 and 24, 14 and 18), with the arrowhead at
    // the start of the curve.
    void curved(bool left)
    {
        ink(accentColor(), 2.6);
        p.setBrush(Qt::NoBrush);
        QPainterPath path;
        if (left) {
            path.moveTo(8, 12);
            path.cubicTo(14, 6, 27, 8, 26, 18);
            path.cubicTo(25, 24, 19, 26, 14, 25);
            p.drawPath(path);
            p.drawLine(QPointF(8, 12), QPointF(9, 5));
            p.drawLine(QPointF(8, 12), QPointF(15, 13));
        } else {
            path.moveTo(24, 12);
            path.cubicTo(18, 6, 5, 8, 6, 18);
            path.cubicTo(7, 24, 13, 26, 18, 25);
            p.drawPath(path);
            p.drawLine(QPointF(24, 12), QPointF(23, 5));
            p.drawLine(QPointF(24, 12), QPointF(17, 13));
        }
    }
    // The pixel size is in grid units and scales with the painter, so 12 becomes 6 pixels in a
    // 16-pixel icon. The font and pen stay changed until paint restores the painter.
    void label(const QRectF &r, const QString &text, const QColor &c, qreal px)
    {
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(int(px));
        p.setFont(f);
        p.setPen(c);
        p.drawText(r, Qt::AlignCenter, text);
    }
    // A filled triangle 11 units wide, spanning y 9 to 23, whose point faces right or left from x.
    void triangle(qreal x, bool right, const QColor &c = accentColor())
    {
        ink(c, 1.2);
        p.setBrush(c);
        QPolygonF t;
        if (right)
            t << QPointF(x, 9) << QPointF(x + 11, 16) << QPointF(x, 23);
        else
            t << QPointF(x + 11, 9) << QPointF(x, 16) << QPointF(x + 11, 23);
        p.drawPolygon(t);
    }
    // A frame split at x 16, with the left or right half filled to show which editor is current.
    void editorHalves(bool right)
    {
        ink();
        p.setBrush(paperColor());
        p.drawRect(QRectF(3, 6, 26, 20));
        p.setBrush(accentColor());
        p.drawRect(right ? QRectF(16, 6, 13, 20) : QRectF(3, 6, 13, 20));
        p.drawLine(QPointF(16, 6), QPointF(16, 26));
    }
};

// The cases rely on the pen and brush left by the Pen call or setter just before them; paint saves
// and restores around draw, so none of that state reaches the caller. An index that matches no
// case draws nothing.
void draw(QPainter &p, int index)
{
    Pen d{p};
    switch (index) {
    case 0: // New
        d.page(QRectF(7, 3, 18, 26));
        // A plus sign over the page's lower right.
        d.ink(kWarm, 2.2);
        p.drawLine(QPointF(22, 20), QPointF(22, 28));
        p.drawLine(QPointF(18, 24), QPointF(26, 24));
        break;
    case 1: // Open
        d.folder(QRectF(3, 7, 26, 19));
        break;
    case 2: // Save
        d.floppy(QRectF(5, 5, 22, 22));
        break;
    case 3: // Save As
        d.floppy(QRectF(3, 3, 20, 20));
        // A pen stroke across the lower right of a smaller disk.
        d.ink(kWarm, 3);
        p.drawLine(QPointF(18, 28), QPointF(29, 17));
        break;
    case 4: // Paste
        d.ink();
        p.setBrush(QColor(0xc8, 0xa0, 0x6e));
        p.drawRoundedRect(QRectF(5, 5, 18, 24), 2, 2);
        p.setBrush(shadeColor());
        p.drawRect(QRectF(10, 3, 8, 5));
        // The sheet is drawn last, so it overlaps the clipboard.
        d.page(QRectF(14, 13, 15, 17));
        break;
    case 5: // Cut
        d.ink(inkColor(), 2);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(10, 24), 4, 4);
        p.drawEllipse(QPointF(22, 24), 4, 4);
        p.drawLine(QPointF(12, 21), QPointF(22, 4));
        p.drawLine(QPointF(20, 21), QPointF(10, 4));
        break;
    case 6: // Copy
        d.page(QRectF(4, 3, 15, 20));
        d.page(QRectF(13, 9, 15, 20), shadeColor());
        break;
    case 7: { // Select All
        // Text lines inside a dashed selection frame.
        d.lines(8, 10, 16, 4);
        QPen dash(accentColor(), 1.4, Qt::DashLine);
        p.setPen(dash);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4, 5, 24, 22));
        break;
    }
    case 8: // Find
        d.magnifier(QPointF(13, 13), 7);
        break;
    case 9: // Replace
        d.label(QRectF(1, 2, 14, 14), QStringLiteral("a"), inkColor(), 12);
        d.label(QRectF(17, 16, 14, 14), QStringLiteral("b"), accentColor(), 12);
        d.arrow(QPointF(10, 18), QPointF(18, 24), kWarm);
        break;
    case 10: // Undo
        d.curved(true);
        break;
    case 11: // Redo
        d.curved(false);
        break;
    case 12: // Save All
        d.floppy(QRectF(2, 2, 18, 18));
        d.floppy(QRectF(12, 12, 18, 18));
        break;
    case 13: { // Editor Options
        d.ink(inkColor(), 3.4);
        // Eight teeth, one every 45 degrees, each a stroke from 9 to 13 units out. translate and
        // rotate work about the centre, and save and restore undo them before the next tooth.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(16, 16);
            p.rotate(i * 45);
            p.drawLine(QPointF(0, 9), QPointF(0, 13));
            p.restore();
        }
        d.ink(inkColor(), 1.6);
        p.setBrush(shadeColor());
        p.drawEllipse(QPointF(16, 16), 9, 9);
        p.setBrush(paperColor());
        p.drawEllipse(QPointF(16, 16), 3.5, 3.5);
        break;
    }
    case 14: // Indent
    case 15: // Unindent
        // Indent and Unindent share the picture: full-width top and bottom lines, with three lines
        // pushed right to x 14. The arrow points into that gap for index 14 and out of it
        // otherwise.
        d.lines(4, 7, 24, 1);
        d.lines(14, 13, 14, 3);
        d.lines(4, 25, 24, 1);
        if (index == 14)
            d.arrow(QPointF(3, 17), QPointF(11, 17));
        else
            d.arrow(QPointF(11, 17), QPointF(3, 17));
        break;
    case 16: // Column Selection
        d.ink();
        p.setBrush(paperColor());
        p.drawRect(QRectF(4, 4, 24, 24));
        p.setBrush(shadeColor());
        p.drawRect(QRectF(12, 4, 8, 24));
        // Text lines cross the shaded band, so the band reads as a column selected through them.
        d.lines(6, 9, 20, 5);
        break;
    case 17: // Special Chars
        d.label(QRectF(0, 0, 32, 32), QString(QChar(0x00B6)), accentColor(), 26);
        break;
    case 18: { // Word Wrap
        d.lines(4, 7, 24, 1);
        d.ink(accentColor(), 2);
        p.setBrush(Qt::NoBrush);
        QPainterPath path;
        path.moveTo(4, 14);
        path.lineTo(22, 14);
        // The line runs right, bends down around a half-loop between x 22 and 29, and comes back
        // left to x 14, where the arrowhead marks the wrap.
        path.cubicTo(29, 14, 29, 22, 22, 22);
        path.lineTo(14, 22);
        p.drawPath(path);
        p.drawLine(QPointF(14, 22), QPointF(18, 18.5));
        p.drawLine(QPointF(14, 22), QPointF(18, 25.5));
        // A short line shows the wrapped text continuing.
        d.lines(4, 28, 8, 1);
        break;
    }
    case 19: // As RTF
        d.page(QRectF(5, 3, 22, 26));
        d.label(QRectF(5, 10, 22, 14), QStringLiteral("RTF"), kWarm, 8);
        break;
    case 20: // As HTML
        d.page(QRectF(5, 3, 22, 26));
        d.label(QRectF(5, 10, 22, 14), QStringLiteral("</>"), accentColor(), 9);
        break;
    case 21: // Remove Blank Lines
        d.lines(4, 6, 24, 2);
        d.lines(4, 24, 24, 2);
        d.ink(kWarm, 2.2);
        p.drawLine(QPointF(12, 13), QPointF(20, 19));
        p.drawLine(QPointF(20, 13), QPointF(12, 19));
        break;
    case 22: // Trim Lines
        d.lines(9, 8, 14, 5);
        d.ink(kWarm, 2);
        p.drawLine(QPointF(5, 5), QPointF(5, 27));
        p.drawLine(QPointF(27, 5), QPointF(27, 27));
        break;
    case 23: // Sort Lines
    case 31: // Sort Lines Backwards
        // The two sort cases share one picture with the letters swapped; the arrow points down in
        // both, so only the letter order tells them apart.
        d.label(QRectF(1, 1, 16, 14), index == 23 ? QStringLiteral("A") : QStringLiteral("Z"), inkColor(), 12);
        d.label(QRectF(1, 17, 16, 14), index == 23 ? QStringLiteral("Z") : QStringLiteral("A"), inkColor(), 12);
        d.arrow(QPointF(23, 4), QPointF(23, 28));
        break;
    case 24: // Find in Files
        d.folder(QRectF(2, 5, 22, 17));
        d.magnifier(QPointF(20, 19), 5);
        break;
    case 25: // Hash Code
        d.label(QRectF(0, 0, 32, 32), QStringLiteral("#"), accentColor(), 24);
        break;
    case 26: // First Page
        // A bar before the left-pointing triangle marks the first page.
        d.ink(accentColor(), 2.4);
        p.drawLine(QPointF(9, 9), QPointF(9, 23));
        d.triangle(11, false);
        break;
    case 27: // Previous Page
        d.triangle(10, false);
        break;
    case 28: // Next Page
        d.triangle(11, true);
        break;
    case 29: // Last Page
        d.triangle(10, true);
        d.ink(accentColor(), 2.4);
        // A bar after the right-pointing triangle marks the last page.
        p.drawLine(QPointF(23, 9), QPointF(23, 23));
        break;
    case 30: // Document Map
        d.page(QRectF(3, 3, 18, 26));
        d.lines(6, 11, 10, 4);
        d.ink();
        p.setBrush(shadeColor());
        // A strip beside the page, with an accent block that shows the part in view.
        p.drawRect(QRectF(23, 3, 6, 26));
        p.setBrush(accentColor());
        p.drawRect(QRectF(23, 9, 6, 7));
        break;
    case 32: // Split Editor
        d.ink();
        p.setBrush(paperColor());
        p.drawRect(QRectF(3, 5, 26, 22));
        d.lines(6, 11, 8, 4);
        d.lines(19, 11, 8, 4);
        d.ink(accentColor(), 2.4);
        p.drawLine(QPointF(16, 3), QPointF(16, 29));
        break;
    case 33: // main editor current
        d.editorHalves(false);
        break;
    case 34: // split editor current
        d.editorHalves(true);
        break;
    case 35: // Fit to page width
        d.page(QRectF(7, 3, 18, 26));
        d.arrow(QPointF(12, 16), QPointF(3, 16));
        d.arrow(QPointF(20, 16), QPointF(29, 16));
        break;
    case 36: // Preview whole page
        d.ink(accentColor(), 1.4);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(2, 2, 28, 28));
        d.page(QRectF(9, 5, 14, 22));
        break;
    case 37: { // Styles: a painter's palette
        d.ink(inkColor(), 1.6);
        p.setBrush(paperColor());
        p.drawEllipse(QRectF(2, 5, 28, 22));
        p.drawEllipse(QRectF(17, 17, 6, 5));
        // The pen is turned off so the colour dots have no outline.
        p.setPen(Qt::NoPen);
        const QColor dots[] = {accentColor(), kWarm, QColor(0x3a, 0x8f, 0x3c), QColor(0xf2, 0xc9, 0x4c)};
        const QPointF at[] = {{8, 13}, {14, 9.5}, {21, 10}, {8.5, 20}};
        for (int i = 0; i < 4; ++i) {
            p.setBrush(dots[i]);
            p.drawEllipse(at[i], 2.6, 2.6);
        }
        break;
    }
    // Arc angles are in sixteenths of a degree, so 180 * 16 is a half circle and the outer arc
    // spans 20 to 160 degrees. The outer arc's rect starts at y -2, above the grid's top edge.
    case TIconSet::TouchGlyph: {
        d.ink(accentColor(), 1.6);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(6, 2, 14, 14), 0, 180 * 16);
        p.drawArc(QRectF(2, -2, 22, 22), 20 * 16, 140 * 16);
        d.ink(inkColor(), 1.6);
        p.setBrush(paperColor());
        QPainterPath hand;
        hand.moveTo(11, 30);
        hand.lineTo(11, 10);
        hand.cubicTo(11, 7, 15, 7, 15, 10);
        hand.lineTo(15, 17);
        hand.lineTo(24, 19);
        hand.cubicTo(27, 20, 27, 22, 26, 25);
        hand.lineTo(24, 30);
        hand.closeSubpath();
        p.drawPath(hand);
        break;
    }
    default:
        break;
    }
}

class TDrawnIconEngine : public QIconEngine
{
public:
    explicit TDrawnIconEngine(int index) : m_index(index) {}

    // Draws from rect's top-left in the largest square that fits; a 40 x 24 rect gets a 24-unit
    // image at its left edge, not centred. The disabled mode is shown at 35% opacity.
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->save();
        painter->translate(rect.topLeft());
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.35);
        TIconSet::paint(*painter, m_index, qMin(rect.width(), rect.height()));
        painter->restore();
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pm(size);
        // The transparent fill means only the line art is visible wherever the pixmap is placed.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }
    // A clone needs only the index, because every picture is redrawn from it.
    QIconEngine *clone() const override { return new TDrawnIconEngine(m_index); }
    QString key() const override { return QStringLiteral("TDrawnIconEngine"); }

private:
    int m_index;
};

} // namespace

// The scale maps the 32-unit grid onto size; size 24 gives 0.75, so a point at x 16 lands at 12.
// save and restore give the caller back its transform, render hints and pen.
void TIconSet::paint(QPainter &p, int index, qreal size)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size / 32.0, size / 32.0);
    draw(p, index);
    p.restore();
}

QIcon TIconSet::icon(int index)
{
    // The check here makes an invalid index give a null QIcon instead of an engine that draws
    // nothing.
    if (!hasImage(index))
        return QIcon();
    return QIcon(new TDrawnIconEngine(index));
}

QPixmap TIconSet::pixmap(int index, int size)
{
    // The result is always size x size and transparent; an index without an image leaves it empty
    // rather than null.
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    if (hasImage(index)) {
        QPainter p(&pm);
        paint(p, index, size);
    }
    return pm;
}
