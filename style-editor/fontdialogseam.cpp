/*
 * Shows the font dialog on a working copy of a TFont and writes it back only on confirmation. Two
 * function-local hooks can stand in: handler replaces the whole dialog, while dialogHandler only
 * replaces showing the real dialog, so handler wins when both are set.
 */
#include "style-editor/fontdialogseam.h"

#include "platform/ui/dialogseam.h"
#include "style-editor/fontdialog.h"
#include "styles/tfont.h"

namespace FontDialogSeam {

namespace {

std::function<bool(TFont &)> &handler()
{
    static std::function<bool(TFont &)> h;
    return h;
}

std::function<bool(FontDialog &)> &dialogHandler()
{
    static std::function<bool(FontDialog &)> h;
    return h;
}

bool runDialog(QWidget *parent, TFont &font)
{
    FontDialog dialog(font, parent);
    const bool confirmed = dialogHandler() ? dialogHandler()(dialog) : DialogSeam::execDialog(&dialog) == QDialog::Accepted;
    if (confirmed)
        dialog.chosenFont(font);
    return confirmed;
}

} // namespace

bool execute(QWidget *parent, TFont &font)
{
    TFont copy;
    copy.Assign(font);
    // Working on copy means a cancelled edit leaves font as it was, even if a handler changed copy
    // first.
    const bool confirmed = handler() ? handler()(copy) : runDialog(parent, copy);
    if (confirmed)
        font.Assign(copy);
    return confirmed;
}

void setHandler(std::function<bool(TFont &)> h)
{
    handler() = std::move(h);
}

void setDialogHandler(std::function<bool(FontDialog &)> h)
{
    dialogHandler() = std::move(h);
}

} // namespace FontDialogSeam
