/*
 * Keeps the style's two fonts and eight colours and mirrors each change onto the editor while it
 * exists. Fonts are copied in and shown as a QFont plus a separate text colour; colours are stored
 * by target, and showColor routes each to the matching editor setter.
 */
#include "style-editor/previewstate.h"

#include "platform/editorcontrol/tsynedit.h"

PreviewState::PreviewState(TSynEdit *editor) : m_editor(editor)
{
    // Every colour is clNone until a setter gives it a value.
    m_colors.fill(clNone);
}

void PreviewState::setColor(ColorTarget target, TColor color)
{
    // Stored before showing, so a missing editor still keeps the value.
    m_colors[target] = color;
    showColor(target);
}

void PreviewState::setGutterFont(const TFont &font)
{
    m_gutterFont.Assign(font);
    if (m_editor) {
        m_editor->setGutterFont(font.toQFont());
        m_editor->setGutterFontColor(ColorToQColor(font.Color()));
    }
}

void PreviewState::setTextFont(const TFont &font)
{
    m_textFont.Assign(font);
    if (m_editor) {
        m_editor->setEditorFont(font.toQFont());
        m_editor->setEditorFontColor(ColorToQColor(font.Color()));
    }
}

void PreviewState::showColor(ColorTarget target)
{
    // QPointer becomes null once the editor is deleted, so the state can outlive it.
    if (!m_editor)
        return;
    const QColor c = ColorToQColor(m_colors[target]);
    switch (target) {
    case GutterColor:
        m_editor->setGutterColor(c);
        break;
    case EditorColor:
        m_editor->setEditorColor(c);
        break;
    case SelBackground:
    case SelForeground:
        // The editor takes selection colours as a pair, so changing either one resends both stored
        // values.
        m_editor->setSelectedColors(ColorToQColor(m_colors[SelBackground]),
                                    ColorToQColor(m_colors[SelForeground]));
        break;
    case RightEdgeColor:
        m_editor->setRightEdgeColor(c);
        break;
    case ActiveLineColor:
        m_editor->setActiveLineColor(c);
        break;
    case LineModifiedColor:
        m_editor->setLineModifiedColor(c);
        break;
    case LineNormalColor:
        m_editor->setLineSavedColor(c);
        break;
    }
}
