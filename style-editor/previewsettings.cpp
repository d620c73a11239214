/*
 * Gives the preview its starting look in three independent parts: the highlighter's element
 * attributes, the fonts and colours held in a PreviewState, and the editor control's own options.
 * The form calls them after the editor, the state and the highlighter exist.
 */
#include "style-editor/previewsettings.h"

#include "style-editor/previewstate.h"
#include "style-editor/styleelements.h"
#include "platform/editorcontrol/tsynedit.h"
#include "styles/highlight/tsynhighlighter.h"

namespace {

constexpr TColor PreviewBlue = 0x864C25; // #254C86

} // namespace

void PreviewSettings::applyToHighlighter(TSynCustomHighlighter *highlighter)
{
    if (!highlighter)
        return;
    // Elements whose attribute the highlighter lacks are skipped; every attribute found is reset,
    // so only the three named below get a colour or style.
    for (const StyleElement &element : StyleElements) {
        TSynHighlighterAttributes *attr = highlighter->attribute(QString::fromLatin1(element.attribute));
        if (!attr)
            continue;
        // The case is chosen by the attribute's own Name(), not by the element's attribute string.
        const QString name = attr->Name();
        TColor foreground = clNone;
        TFontStyles style = 0;
        if (name == QLatin1String("CommentAttri")) {
            foreground = clGreen;
            style = fsItalic;
        } else if (name == QLatin1String("DirectiveAttri")) {
            foreground = clMaroon;
            style = fsItalic;
        } else if (name == QLatin1String("KeyAttri")) {
            foreground = PreviewBlue;
            style = fsBold;
        }
        // Background is cleared for every element, including the three styled ones.
        attr->setBackground(clNone);
        attr->setForeground(foreground);
        attr->setStyle(style);
    }
}

void PreviewSettings::applyToState(PreviewState &state)
{
    TFont text;
    text.setName(QStringLiteral("Consolas"));
    text.setHeight(-13);
    text.setPitch(TFont::fpFixed);
    text.setCharset(1); // DEFAULT_CHARSET
    text.setColor(clWindowText);
    text.setQuality(TFont::fqClearType);

    TFont gutter;
    gutter.setName(QStringLiteral("Consolas"));
    gutter.setHeight(-11);
    gutter.setCharset(0); // ANSI_CHARSET
    gutter.setColor(clWhite);

    // Fonts first, then colours; each setter on the state puts its value on the editor at once.
    state.setGutterFont(gutter);
    state.setTextFont(text);
    state.setGutterColor(PreviewBlue);
    state.setEditorColor(clWindow);
    state.setSelectedBackground(PreviewBlue);
    state.setSelectedForeground(clHighlightText);
    state.setRightEdgeColor(clSilver);
    state.setActiveLineColor(0xDADADA);
    state.setLineModifiedColor(0x99FFFF); // #FFFF99
    state.setLineNormalColor(0x68FF98);   // #98FF68
}

void PreviewSettings::applyToEditor(TSynEdit *editor)
{
    if (!editor)
        return;
    // Behaviour a style file does not hold: it is set once here, and neither saving nor loading a
    // style changes it.
    editor->setShowLineNumbers(true);
    editor->setShowModifiedMarks(true);
    editor->setGutterVisible(true);
    editor->setBookmarkGlyphsVisible(false);
    editor->setRightEdge(80);
    editor->setRightEdgeVisible(true);
    editor->setRightEdgeStyle(int(Qt::SolidLine));
    editor->setRightEdgeMouseMove(false);
    editor->setWordWrap(false);
    editor->setOptions(TSynEditorOptions(eoAutoIndent | eoDragDropEditing | eoDropFiles
                                         | eoEnhanceEndKey | eoGroupUndo | eoScrollPastEol
                                         | eoShowScrollHint | eoSmartTabDelete | eoSmartTabs
                                         | eoTabsToSpaces));
    editor->setMinimapVisible(true);
}
