#include "style-editor/colordialogseam.h"

#include <QColor>
#include <QColorDialog>

namespace ColorDialogSeam {

namespace {

std::function<bool(quint32 &)> &handler()
{
    static std::function<bool(quint32 &)> h;
    return h;
}

} // namespace

bool execute(QWidget *parent, quint32 &alphaColor)
{
    if (handler())
        return handler()(alphaColor);

    // The alpha is not editable: a colour confirmed unchanged keeps the alpha it came with, so
    // "no colour" (transparent black) stays none; a newly picked colour is opaque.
    QColorDialog dialog(QColor::fromRgba(alphaColor), parent);
    dialog.setOption(QColorDialog::ShowAlphaChannel, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const quint32 picked = dialog.selectedColor().rgb() & 0xFFFFFFu;
    if (picked != (alphaColor & 0xFFFFFFu))
        alphaColor = 0xFF000000u | picked;
    return true;
}

void setHandler(std::function<bool(quint32 &)> h)
{
    handler() = std::move(h);
}

} // namespace ColorDialogSeam
