#pragma once

#include <QProxyStyle>

// The widget style under both skins: the platform's Fusion look, with check boxes, radio
// buttons and keyboard focus drawn to stand out from light and dark surfaces alike.
class TSkinStyle : public QProxyStyle
{
    Q_OBJECT
public:
    TSkinStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
};
