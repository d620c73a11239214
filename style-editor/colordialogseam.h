#pragma once

#include <QtGlobal>

#include <functional>

class QWidget;

// The style editor's colour dialog on an alpha colour (0xAARRGGBB), with a hook that tests use to
// answer it instead of a user.
namespace ColorDialogSeam {

// Shows the dialog starting at alphaColor; on confirmation stores the chosen colour there and
// returns true. Cancel returns false and leaves alphaColor alone.
bool execute(QWidget *parent, quint32 &alphaColor);

// Test hook; an empty function restores the real dialog.
void setHandler(std::function<bool(quint32 &alphaColor)> handler);

} // namespace ColorDialogSeam
