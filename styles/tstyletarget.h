#pragma once

#include "styles/tcolor.h"

class TFont;

// What a style is put on: the editor control implements these (through an adapter) and
// TUniStyle::ApplyTo calls them in the order of the style-to-editor mapping.
class TStyleTarget
{
public:
    virtual ~TStyleTarget() = default;
    virtual void setGutterFont(const TFont &font) = 0;      // every attribute, size included
    virtual void setTextFont(const TFont &font) = 0;
    virtual void setGutterColor(TColor color) = 0;
    virtual void setEditorColor(TColor color) = 0;
    virtual void setSelectedBackground(TColor color) = 0;
    virtual void setSelectedForeground(TColor color) = 0;
    virtual void setRightEdgeColor(TColor color) = 0;
    virtual void setActiveLineColor(TColor color) = 0;
    virtual void setLineModifiedColor(TColor color) = 0;
    virtual void setLineNormalColor(TColor color) = 0;
};
