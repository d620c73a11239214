/*
 * Carries a style's fonts and colours onto a TSynEdit: ApplyStyleToEditor wraps the editor in a
 * private TStyleTarget, lets the style call its setters in the style's own order, and only then
 * replaces font sizes that the caller asks for.
 */
#include "platform/editorcontrol/styleapply.h"

#include "platform/editorcontrol/tsynedit.h"
#include "styles/tcolor.h"
#include "styles/tfont.h"
#include "styles/tstyletarget.h"
#include "styles/tunistyle.h"

namespace {

// Puts the style's values on one editor in the order the style hands them out.
class EditorStyleTarget final : public TStyleTarget
{
public:
    explicit EditorStyleTarget(TSynEdit *editor) : m_editor(editor) {}

    void setGutterFont(const TFont &font) override
    {
        m_editor->setGutterFont(font.toQFont());
        m_editor->setGutterFontColor(ColorToQColor(font.Color()));
    }
    void setTextFont(const TFont &font) override
    {
        m_editor->setEditorFont(font.toQFont());
        m_editor->setEditorFontColor(ColorToQColor(font.Color()));
    }
    void setGutterColor(TColor color) override { m_editor->setGutterColor(ColorToQColor(color)); }
    void setEditorColor(TColor color) override { m_editor->setEditorColor(ColorToQColor(color)); }
    // The editor takes both selection colours in one call, so each of these two setters reads back
    // the half it does not change and passes it on unchanged.
    void setSelectedBackground(TColor color) override
    {
        m_editor->setSelectedColors(ColorToQColor(color), m_editor->SelectedForeground());
    }
    void setSelectedForeground(TColor color) override
    {
        m_editor->setSelectedColors(m_editor->SelectedBackground(), ColorToQColor(color));
    }
    void setRightEdgeColor(TColor color) override { m_editor->setRightEdgeColor(ColorToQColor(color)); }
    void setActiveLineColor(TColor color) override { m_editor->setActiveLineColor(ColorToQColor(color)); }
    void setLineModifiedColor(TColor color) override { m_editor->setLineModifiedColor(ColorToQColor(color)); }
    void setLineNormalColor(TColor color) override { m_editor->setLineSavedColor(ColorToQColor(color)); }

private:
    TSynEdit *m_editor;
};

} // namespace

void ApplyStyleToEditor(TSynEdit *editor, const TUniStyle &style, int fontSize, int gutterFontSize)
{
    if (!editor)
        return;
    EditorStyleTarget target(editor);
    style.ApplyTo(target);
    // Sizes come after ApplyTo, which sets whole fonts, each with the style's size; set before,
    // they would be overwritten. With fontSize 14 the text font keeps the style's family and
    // colour but shows at 14.
    if (gutterFontSize > 0)
        editor->setGutterFontSize(gutterFontSize);
    if (fontSize > 0)
        editor->setEditorFontSize(fontSize);
}
