#pragma once

#include <functional>

class FontDialog;
class QWidget;
class TFont;

// The style editor's font dialog on a TFont, with hooks that tests use to answer it instead of
// a user.
namespace FontDialogSeam {

// Shows the dialog on a copy of font; on confirmation copies the chosen font into font (name,
// size, style, colour and character set) and returns true. Cancel returns false, font untouched.
bool execute(QWidget *parent, TFont &font);

// Test hook: receives the dialog's font (a copy) to change; an empty function restores the dialog.
void setHandler(std::function<bool(TFont &font)> handler);
// Test hook: receives the real dialog, built on the font, in place of showing it; true confirms.
void setDialogHandler(std::function<bool(FontDialog &dialog)> handler);

} // namespace FontDialogSeam
