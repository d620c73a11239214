#pragma once

class TSynEdit;
class TUniStyle;

// Puts a style's fonts and colours on an editor: gutter font, text font, gutter colour,
// background, selection colours, right-margin colour, active-line colour, and the colours
// of the modified-line and saved-line marks, in this order. A font size above 0 replaces
// the size of the style's font (the zoomed size); 0 or less keeps the style's own size.
void ApplyStyleToEditor(TSynEdit *editor, const TUniStyle &style, int fontSize = 0, int gutterFontSize = 0);
