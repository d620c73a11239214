#include "platform/ui/skinstyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <cmath>

namespace {

QColor mixed(const QColor &a, const QColor &b, qreal share)
{
    return QColor::fromRgbF(a.redF() * share + b.redF() * (1 - share), a.greenF() * share + b.greenF() * (1 - share),
                            a.blueF() * share + b.blueF() * (1 - share));
}

double luminance(const QColor &c)
{
    auto channel = [](qreal v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The accent moved toward the text until it stands out from what it is drawn on.
QColor focusColour(const QPalette &pal, const QColor &under)
{
    QColor frame = pal.color(QPalette::Highlight);
    for (qreal share = 0.9; share > 0 && contrast(frame, under) < 4.5; share -= 0.1)
        frame = mixed(pal.color(QPalette::Highlight), pal.color(QPalette::WindowText), share);
    return frame;
}

void drawFocusFrame(QPainter *painter, const QRect &rect, const QColor &colour)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(colour, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

} // namespace

TSkinStyle::TSkinStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

int TSkinStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    // The gap between a box and its caption as the forms were designed with.
    if (metric == PM_CheckBoxLabelSpacing || metric == PM_RadioButtonLabelSpacing)
        return 4;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize TSkinStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                   const QWidget *widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    // Fusion gives a button's text one margin in all, so a long caption runs into the frame;
    // each side gets its own, as the forms were designed with.
    if (type == CT_PushButton) {
        const int side = pixelMetric(PM_ButtonMargin, option, widget) + pixelMetric(PM_DefaultFrameWidth, option, widget);
        result.setWidth(qMax(result.width(), size.width() + 2 * side));
    }
    // Fusion draws a menu section's caption but leaves it out of the menu's width, so a caption
    // longer than the items was cut.
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (type == CT_MenuItem && item && item->menuItemType == QStyleOptionMenuItem::Separator && !item->text.isEmpty()) {
        const int margin = 5;
        result.setWidth(qMax(result.width(), item->fontMetrics.horizontalAdvance(item->text) + 4 * margin));
    }
    return result;
}

void TSkinStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    if (element == PE_FrameFocusRect) {
        // Fusion marks the focus with a faint tint of the accent, which the dark skin's grey
        // swallows: the frame takes the accent moved toward the text until it stands out, also
        // on the lighter panes of page controls.
        drawFocusFrame(painter, option->rect, focusColour(option->palette, option->palette.color(QPalette::Window)));
        return;
    }
    if (element == PE_PanelMenu) {
        // Fusion edges a menu with the window colour darkened, which vanishes on the dark skin's
        // lists and editors; a popup needs an edge that shows on whatever it opens over.
        const QPalette &pal = option->palette;
        painter->save();
        painter->setPen(mixed(pal.color(QPalette::WindowText), pal.color(QPalette::Window), 0.45));
        painter->setBrush(pal.color(QPalette::Base).lighter(108));
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    if (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QPalette &pal = option->palette;
    const bool enabled = option->state & State_Enabled;
    const QColor text = pal.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    const QColor base = pal.color(enabled ? QPalette::Base : QPalette::Window);
    // Fusion derives the outline from the window colour, which all but vanishes on dark surfaces.
    const QColor outline = mixed(text, base, enabled ? 0.8 : 0.45);
    const QRectF box = QRectF(option->rect).adjusted(1.5, 1.5, -1.5, -1.5);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(outline, 1));
    painter->setBrush(base);
    if (element == PE_IndicatorRadioButton) {
        painter->drawEllipse(box);
        if (option->state & State_On) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(text);
            const qreal inset = box.width() * 0.28;
            painter->drawEllipse(box.adjusted(inset, inset, -inset, -inset));
        }
    } else {
        painter->drawRoundedRect(box, 1.5, 1.5);
        if (option->state & State_On) {
            QPen mark(text, qMax<qreal>(1.5, box.width() / 7));
            mark.setCapStyle(Qt::RoundCap);
            mark.setJoinStyle(Qt::RoundJoin);
            painter->setPen(mark);
            painter->setBrush(Qt::NoBrush);
            const QPointF points[] = {box.topLeft() + QPointF(box.width() * 0.22, box.height() * 0.52),
                                      box.topLeft() + QPointF(box.width() * 0.42, box.height() * 0.72),
                                      box.topLeft() + QPointF(box.width() * 0.78, box.height() * 0.30)};
            painter->drawPolyline(points, 3);
        } else if (option->state & State_NoChange) {
            painter->setPen(QPen(text, 2));
            painter->drawLine(QPointF(box.left() + box.width() * 0.25, box.center().y()),
                              QPointF(box.right() - box.width() * 0.25, box.center().y()));
        }
    }
    painter->restore();
}

void TSkinStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    // Fusion shows a push button's focus only as the tint it also gives the default button, so
    // in a dialog nothing told which button Enter or Space would press: a frame inside the
    // focused button does.
    if (element == CE_PushButtonBevel && (option->state & State_HasFocus) && (option->state & State_Enabled)) {
        const int inset = pixelMetric(PM_DefaultFrameWidth, option, widget) + 1;
        drawFocusFrame(painter, option->rect.adjusted(inset, inset, -inset, -inset),
                       focusColour(option->palette, option->palette.color(QPalette::Button)));
    }
}
