#include "style-editor/colordialogseam.h"

#include "platform/ui/dialogseam.h"
#include "style-editor/alphacolor.h"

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

    QColorDialog dialog(QColor::fromRgba(alphaColor), parent);
    dialog.setOption(QColorDialog::ShowAlphaChannel, false);
    if (DialogSeam::execDialog(&dialog) != QDialog::Accepted)
        return false;
    alphaColor = DialogAlphaColor(alphaColor, dialog.selectedColor().rgb());
    return true;
}

void setHandler(std::function<bool(quint32 &)> h)
{
    handler() = std::move(h);
}

} // namespace ColorDialogSeam
