#pragma once

class PreviewState;
class TSynCustomHighlighter;
class TSynEdit;

// The settings the style editor's preview starts with: its editor control and its Object Pascal
// highlighter as the window first shows them.
class PreviewSettings
{
public:
    // Comments green and italic, directives maroon and italic, reserved words #254C86 and bold;
    // every other colour none and every other element plain.
    static void applyToHighlighter(TSynCustomHighlighter *highlighter);
    // The fonts and colours a style holds, put on the preview through its state.
    static void applyToState(PreviewState &state);
    // What the style does not hold: gutter, right edge, minimap, word wrap and editing options.
    static void applyToEditor(TSynEdit *editor);
};
