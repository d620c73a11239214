#include "style-editor/fontdialogseam.h"

#include "styles/tfont.h"

#include <QFontDialog>
#include <QFontInfo>

#include <cmath>

namespace FontDialogSeam {

namespace {

std::function<bool(TFont &)> &handler()
{
    static std::function<bool(TFont &)> h;
    return h;
}

bool runDialog(QWidget *parent, TFont &font)
{
    QFontDialog dialog(font.toQFont(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QFont chosen = dialog.selectedFont();
    const bool familyChanged = chosen.family() != font.Name();
    font.setName(chosen.family());
    // The dialog speaks points; the font keeps its height in pixels of this screen.
    if (chosen.pixelSize() > 0)
        font.setHeight(-chosen.pixelSize());
    else if (chosen.pointSizeF() > 0)
        font.setHeight(-int(std::lround(chosen.pointSizeF() * TFont::PixelsPerInch() / 72.0)));
    TFontStyles style = 0;
    if (chosen.bold())
        style |= fsBold;
    if (chosen.italic())
        style |= fsItalic;
    if (chosen.underline())
        style |= fsUnderline;
    if (chosen.strikeOut())
        style |= fsStrikeOut;
    font.setStyle(style);
    if (familyChanged)
        font.setPitch(QFontInfo(chosen).fixedPitch() ? TFont::fpFixed : TFont::fpDefault);
    return true;
}

} // namespace

bool execute(QWidget *parent, TFont &font)
{
    TFont copy;
    copy.Assign(font);
    const bool confirmed = handler() ? handler()(copy) : runDialog(parent, copy);
    if (confirmed)
        font.Assign(copy);
    return confirmed;
}

void setHandler(std::function<bool(TFont &)> h)
{
    handler() = std::move(h);
}

} // namespace FontDialogSeam
