#pragma once

#include "styles/tcolor.h"
#include "styles/tfont.h"
#include "styles/tstyletarget.h"

#include <QPointer>

#include <array>

class TSynEdit;

// The preview editor's fonts and colours as a style holds them: Windows colour values (no colour
// and system colours included) and fonts with height, character set and quality, which the editor
// control itself does not keep. Every change is put on the editor at once.
class PreviewState : public TStyleTarget
{
public:
    enum ColorTarget {
        GutterColor,
        EditorColor,
        SelBackground,
        SelForeground,
        RightEdgeColor,
        ActiveLineColor,
        LineModifiedColor,
        LineNormalColor,
    };
    static constexpr int ColorTargetCount = 8;

    // editor may be nullptr: the state is then kept without being shown.
    explicit PreviewState(TSynEdit *editor = nullptr);

    const TFont &gutterFont() const { return m_gutterFont; }
    const TFont &textFont() const { return m_textFont; }
    TColor color(ColorTarget target) const { return m_colors[target]; }
    void setColor(ColorTarget target, TColor color);

    void setGutterFont(const TFont &font) override;
    void setTextFont(const TFont &font) override;
    void setGutterColor(TColor color) override { setColor(GutterColor, color); }
    void setEditorColor(TColor color) override { setColor(EditorColor, color); }
    void setSelectedBackground(TColor color) override { setColor(SelBackground, color); }
    void setSelectedForeground(TColor color) override { setColor(SelForeground, color); }
    void setRightEdgeColor(TColor color) override { setColor(RightEdgeColor, color); }
    void setActiveLineColor(TColor color) override { setColor(ActiveLineColor, color); }
    void setLineModifiedColor(TColor color) override { setColor(LineModifiedColor, color); }
    void setLineNormalColor(TColor color) override { setColor(LineNormalColor, color); }

private:
    void showColor(ColorTarget target);

    QPointer<TSynEdit> m_editor;
    TFont m_gutterFont;
    TFont m_textFont;
    std::array<TColor, ColorTargetCount> m_colors{};
};
