#pragma once

#include "styles/tcolor.h"

// The colour dialog works on alpha colours (0xAARRGGBB); the preview holds Windows colour values.
// Transparent black (0) stands for "no colour", so clNone survives a round trip through the dialog.

// clNone gives 0; any other colour is resolved to its present RGB value and made opaque.
quint32 ColorToAlphaColor(TColor color);
// 0 gives clNone; any other value gives its RGB colour, the alpha byte dropped.
TColor AlphaColorToColor(quint32 alphaColor);
// What the colour dialog, whose alpha cannot be edited, gives back: the colour it was shown with
// when the user kept it without choosing any (so "no colour" stays none), else the picked colour,
// opaque (black chosen where "no colour" showed as black is black).
quint32 DialogAlphaColor(quint32 shown, quint32 pickedRgb, bool chosen = false);
