/*
 * Declares the style object whose Qt properties make up a saved style. These are the skin number,
 * two owned TFont objects exposed as constant pointer properties, five editor colours, a
 * background, foreground and font-style triple for each highlighter element, and three line-state
 * colours. Colour properties are declared int and style properties quint8, matching TColor and
 * TFontStyles, and each Style property is tagged as a TFontStyles set through class info. Code
 * that needs an element by position uses ElementBG, ElementFG, ElementStyle and setElement, which
 * reach the same properties by name. ApplyTo hands the fonts and the non-element colours to an
 * editor.
 */
#pragma once

#include "styles/tcolor.h"
#include "styles/tfont.h"

#include <QObject>

// Only a reference is taken in ApplyTo, so the forward declaration is enough here.
class TStyleTarget;

// One style: the skin choice, the gutter and text fonts, the editor's own colours and, for each of
// the 12 highlighter elements, background, foreground and font style. Saved and loaded with
// SaveToXMLFile / LoadFromXMLFile as a ".ustyle" file; no property has a declared default.
class TUniStyle : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Skin READ Skin WRITE setSkin)
    Q_PROPERTY(TFont *GutterFont READ GutterFont CONSTANT)
    Q_PROPERTY(TFont *Font READ Font CONSTANT)
    Q_PROPERTY(int GutterBackground READ GutterBackground WRITE setGutterBackground)
    Q_PROPERTY(int EditorBackground READ EditorBackground WRITE setEditorBackground)
    Q_PROPERTY(int SelBackground READ SelBackground WRITE setSelBackground)
    Q_PROPERTY(int SelForeground READ SelForeground WRITE setSelForeground)
    Q_PROPERTY(int RMarginColor READ RMarginColor WRITE setRMarginColor)
    Q_PROPERTY(int AltCodeBG READ AltCodeBG WRITE setAltCodeBG)
    Q_PROPERTY(int AltCodeFG READ AltCodeFG WRITE setAltCodeFG)
    Q_PROPERTY(quint8 AltCodeStyle READ AltCodeStyle WRITE setAltCodeStyle)
    Q_PROPERTY(int KeywBG READ KeywBG WRITE setKeywBG)
    Q_PROPERTY(int KeywFG READ KeywFG WRITE setKeywFG)
    Q_PROPERTY(quint8 KeywStyle READ KeywStyle WRITE setKeywStyle)
    Q_PROPERTY(int CommentBG READ CommentBG WRITE setCommentBG)
    Q_PROPERTY(int CommentFG READ CommentFG WRITE setCommentFG)
    Q_PROPERTY(quint8 CommentStyle READ CommentStyle WRITE setCommentStyle)
    Q_PROPERTY(int CharBG READ CharBG WRITE setCharBG)
    Q_PROPERTY(int CharFG READ CharFG WRITE setCharFG)
    Q_PROPERTY(quint8 CharStyle READ CharStyle WRITE setCharStyle)
    Q_PROPERTY(int IdentBG READ IdentBG WRITE setIdentBG)
    Q_PROPERTY(int IdentFG READ IdentFG WRITE setIdentFG)
    Q_PROPERTY(quint8 IdentStyle READ IdentStyle WRITE setIdentStyle)
    Q_PROPERTY(int DirBG READ DirBG WRITE setDirBG)
    Q_PROPERTY(int DirFG READ DirFG WRITE setDirFG)
    Q_PROPERTY(quint8 DirStyle READ DirStyle WRITE setDirStyle)
    Q_PROPERTY(int FloatBG READ FloatBG WRITE setFloatBG)
    Q_PROPERTY(int FloatFG READ FloatFG WRITE setFloatFG)
    Q_PROPERTY(quint8 FloatStyle READ FloatStyle WRITE setFloatStyle)
    Q_PROPERTY(int HexBG READ HexBG WRITE setHexBG)
    Q_PROPERTY(int HexFG READ HexFG WRITE setHexFG)
    Q_PROPERTY(quint8 HexStyle READ HexStyle WRITE setHexStyle)
    Q_PROPERTY(int NumBG READ NumBG WRITE setNumBG)
    Q_PROPERTY(int NumFG READ NumFG WRITE setNumFG)
    Q_PROPERTY(quint8 NumStyle READ NumStyle WRITE setNumStyle)
    Q_PROPERTY(int SpaceBG READ SpaceBG WRITE setSpaceBG)
    Q_PROPERTY(int SpaceFG READ SpaceFG WRITE setSpaceFG)
    Q_PROPERTY(quint8 SpaceStyle READ SpaceStyle WRITE setSpaceStyle)
    Q_PROPERTY(int StrBG READ StrBG WRITE setStrBG)
    Q_PROPERTY(int StrFG READ StrFG WRITE setStrFG)
    Q_PROPERTY(quint8 StrStyle READ StrStyle WRITE setStrStyle)
    Q_PROPERTY(int SymBG READ SymBG WRITE setSymBG)
    Q_PROPERTY(int SymFG READ SymFG WRITE setSymFG)
    Q_PROPERTY(quint8 SymStyle READ SymStyle WRITE setSymStyle)
    Q_PROPERTY(int LineModified READ LineModified WRITE setLineModified)
    Q_PROPERTY(int LineSaved READ LineSaved WRITE setLineSaved)
    Q_PROPERTY(int ActiveLine READ ActiveLine WRITE setActiveLine)
    Q_CLASSINFO("set:AltCodeStyle", "TFontStyles")
    Q_CLASSINFO("set:KeywStyle", "TFontStyles")
    Q_CLASSINFO("set:CommentStyle", "TFontStyles")
    Q_CLASSINFO("set:CharStyle", "TFontStyles")
    Q_CLASSINFO("set:IdentStyle", "TFontStyles")
    Q_CLASSINFO("set:DirStyle", "TFontStyles")
    Q_CLASSINFO("set:FloatStyle", "TFontStyles")
    Q_CLASSINFO("set:HexStyle", "TFontStyles")
    Q_CLASSINFO("set:NumStyle", "TFontStyles")
    Q_CLASSINFO("set:SpaceStyle", "TFontStyles")
    Q_CLASSINFO("set:StrStyle", "TFontStyles")
    Q_CLASSINFO("set:SymStyle", "TFontStyles")

public:
    // Creates both fonts as children of this style; they exist for the style's whole life.
    explicit TUniStyle(QObject *parent = nullptr);
    // Deletes both fonts explicitly before QObject's own cleanup runs.
    ~TUniStyle() override;

    // The 12 highlighter elements in property order, with the captions the style editor lists.
    static QStringList ElementNames();
    // Captions line up with ElementNames by index; for example, index 8 is Num, listed as Integer
    // Number.
    static QStringList ElementCaptions();
    // Background, foreground and font style of element i (0..11) by index.
    TColor ElementBG(int i) const;
    // Out-of-range indexes read as 0, which as a colour is black.
    TColor ElementFG(int i) const;
    TFontStyles ElementStyle(int i) const;
    // Sets all three properties of one element at once, e.g. setElement(10, clNone, clRed, fsBold)
    // sets StrBG, StrFG and StrStyle; an index outside 0..11 changes nothing.
    void setElement(int i, TColor bg, TColor fg, TFontStyles style);

    // Whether the editor shows its light skin (Skin 0) or its dark one (every other value).
    bool IsLightSkin() const { return m_skin == 0; }

    // Puts the fonts and editor colours on an editor control, in the fixed order of the mapping.
    void ApplyTo(TStyleTarget &target) const;

    // Stored as any int; only 0 counts as light in IsLightSkin.
    int Skin() const { return m_skin; }
    // No check is made: any int is accepted.
    void setSkin(int v) { m_skin = v; }
    // There is no setter, so callers change the font through the returned object, e.g. with
    // Assign; the pointer itself never changes.
    TFont *GutterFont() const { return m_gutterFont; }
    // The text font, which goes to setTextFont right after the gutter font in ApplyTo.
    TFont *Font() const { return m_font; }
    // Reaches the editor through setGutterColor in ApplyTo.
    TColor GutterBackground() const { return m_gutterBackground; }
    void setGutterBackground(TColor v) { m_gutterBackground = v; }
    // Reaches the editor through setEditorColor.
    TColor EditorBackground() const { return m_editorBackground; }
    void setEditorBackground(TColor v) { m_editorBackground = v; }
    // SelBackground and SelForeground go to setSelectedBackground and setSelectedForeground.
    TColor SelBackground() const { return m_selBackground; }
    void setSelBackground(TColor v) { m_selBackground = v; }
    TColor SelForeground() const { return m_selForeground; }
    void setSelForeground(TColor v) { m_selForeground = v; }
    // Reaches the editor through setRightEdgeColor.
    TColor RMarginColor() const { return m_rMarginColor; }
    void setRMarginColor(TColor v) { m_rMarginColor = v; }
    // Element 0 (AltCode); each element below has the same BG, FG and Style triple, in
    // ElementNames order.
    TColor AltCodeBG() const { return m_altCodeBG; }
    void setAltCodeBG(TColor v) { m_altCodeBG = v; }
    TColor AltCodeFG() const { return m_altCodeFG; }
    void setAltCodeFG(TColor v) { m_altCodeFG = v; }
    // Style bits are the TFontStyle flags; e.g. 5 means bold plus underline.
    TFontStyles AltCodeStyle() const { return m_altCodeStyle; }
    void setAltCodeStyle(TFontStyles v) { m_altCodeStyle = v; }
    // Element 1, captioned Keyword.
    TColor KeywBG() const { return m_keywBG; }
    void setKeywBG(TColor v) { m_keywBG = v; }
    TColor KeywFG() const { return m_keywFG; }
    void setKeywFG(TColor v) { m_keywFG = v; }
    TFontStyles KeywStyle() const { return m_keywStyle; }
    void setKeywStyle(TFontStyles v) { m_keywStyle = v; }
    // Element 2, captioned Comment.
    TColor CommentBG() const { return m_commentBG; }
    void setCommentBG(TColor v) { m_commentBG = v; }
    TColor CommentFG() const { return m_commentFG; }
    void setCommentFG(TColor v) { m_commentFG = v; }
    TFontStyles CommentStyle() const { return m_commentStyle; }
    void setCommentStyle(TFontStyles v) { m_commentStyle = v; }
    // Element 3, captioned Character.
    TColor CharBG() const { return m_charBG; }
    void setCharBG(TColor v) { m_charBG = v; }
    TColor CharFG() const { return m_charFG; }
    void setCharFG(TColor v) { m_charFG = v; }
    TFontStyles CharStyle() const { return m_charStyle; }
    void setCharStyle(TFontStyles v) { m_charStyle = v; }
    // Element 4, captioned Identifier.
    TColor IdentBG() const { return m_identBG; }
    void setIdentBG(TColor v) { m_identBG = v; }
    TColor IdentFG() const { return m_identFG; }
    void setIdentFG(TColor v) { m_identFG = v; }
    TFontStyles IdentStyle() const { return m_identStyle; }
    void setIdentStyle(TFontStyles v) { m_identStyle = v; }
    // Element 5, captioned Directive.
    TColor DirBG() const { return m_dirBG; }
    void setDirBG(TColor v) { m_dirBG = v; }
    TColor DirFG() const { return m_dirFG; }
    void setDirFG(TColor v) { m_dirFG = v; }
    TFontStyles DirStyle() const { return m_dirStyle; }
    void setDirStyle(TFontStyles v) { m_dirStyle = v; }
    // Element 6, captioned Float Number.
    TColor FloatBG() const { return m_floatBG; }
    void setFloatBG(TColor v) { m_floatBG = v; }
    TColor FloatFG() const { return m_floatFG; }
    void setFloatFG(TColor v) { m_floatFG = v; }
    TFontStyles FloatStyle() const { return m_floatStyle; }
    void setFloatStyle(TFontStyles v) { m_floatStyle = v; }
    // Element 7, captioned Hex Number.
    TColor HexBG() const { return m_hexBG; }
    void setHexBG(TColor v) { m_hexBG = v; }
    TColor HexFG() const { return m_hexFG; }
    void setHexFG(TColor v) { m_hexFG = v; }
    TFontStyles HexStyle() const { return m_hexStyle; }
    void setHexStyle(TFontStyles v) { m_hexStyle = v; }
    // Element 8, captioned Integer Number.
    TColor NumBG() const { return m_numBG; }
    void setNumBG(TColor v) { m_numBG = v; }
    TColor NumFG() const { return m_numFG; }
    void setNumFG(TColor v) { m_numFG = v; }
    TFontStyles NumStyle() const { return m_numStyle; }
    void setNumStyle(TFontStyles v) { m_numStyle = v; }
    // Element 9, captioned Space.
    TColor SpaceBG() const { return m_spaceBG; }
    void setSpaceBG(TColor v) { m_spaceBG = v; }
    TColor SpaceFG() const { return m_spaceFG; }
    void setSpaceFG(TColor v) { m_spaceFG = v; }
    TFontStyles SpaceStyle() const { return m_spaceStyle; }
    void setSpaceStyle(TFontStyles v) { m_spaceStyle = v; }
    // Element 10, captioned String.
    TColor StrBG() const { return m_strBG; }
    void setStrBG(TColor v) { m_strBG = v; }
    TColor StrFG() const { return m_strFG; }
    void setStrFG(TColor v) { m_strFG = v; }
    TFontStyles StrStyle() const { return m_strStyle; }
    void setStrStyle(TFontStyles v) { m_strStyle = v; }
    // Element 11, the last, captioned Symbol.
    TColor SymBG() const { return m_symBG; }
    void setSymBG(TColor v) { m_symBG = v; }
    TColor SymFG() const { return m_symFG; }
    void setSymFG(TColor v) { m_symFG = v; }
    TFontStyles SymStyle() const { return m_symStyle; }
    void setSymStyle(TFontStyles v) { m_symStyle = v; }
    // Goes to setLineModifiedColor; none of these three line colours is part of the element list.
    TColor LineModified() const { return m_lineModified; }
    void setLineModified(TColor v) { m_lineModified = v; }
    // Goes to setLineNormalColor in ApplyTo.
    TColor LineSaved() const { return m_lineSaved; }
    void setLineSaved(TColor v) { m_lineSaved = v; }
    // Goes to setActiveLineColor, which is applied after the right edge colour.
    TColor ActiveLine() const { return m_activeLine; }
    void setActiveLine(TColor v) { m_activeLine = v; }

private:
    // Owned and deleted by this style; never null between construction and destruction.
    TFont *m_gutterFont;
    // Owned in the same way as m_gutterFont, and applied as the text font.
    TFont *m_font;
    // 0 means the light skin, so a fresh style starts light.
    int m_skin = 0;
    // Every colour starts at 0, which as a TColor is clBlack, not clNone.
    TColor m_gutterBackground = 0;
    TColor m_editorBackground = 0;
    TColor m_selBackground = 0;
    TColor m_selForeground = 0;
    TColor m_rMarginColor = 0;
    TColor m_altCodeBG = 0;
    TColor m_altCodeFG = 0;
    // Every style set starts empty: plain text with none of the four TFontStyle bits.
    TFontStyles m_altCodeStyle = 0;
    TColor m_keywBG = 0;
    TColor m_keywFG = 0;
    TFontStyles m_keywStyle = 0;
    TColor m_commentBG = 0;
    TColor m_commentFG = 0;
    TFontStyles m_commentStyle = 0;
    TColor m_charBG = 0;
    TColor m_charFG = 0;
    TFontStyles m_charStyle = 0;
    TColor m_identBG = 0;
    TColor m_identFG = 0;
    TFontStyles m_identStyle = 0;
    TColor m_dirBG = 0;
    TColor m_dirFG = 0;
    TFontStyles m_dirStyle = 0;
    TColor m_floatBG = 0;
    TColor m_floatFG = 0;
    TFontStyles m_floatStyle = 0;
    TColor m_hexBG = 0;
    TColor m_hexFG = 0;
    TFontStyles m_hexStyle = 0;
    TColor m_numBG = 0;
    TColor m_numFG = 0;
    TFontStyles m_numStyle = 0;
    TColor m_spaceBG = 0;
    TColor m_spaceFG = 0;
    TFontStyles m_spaceStyle = 0;
    TColor m_strBG = 0;
    TColor m_strFG = 0;
    TFontStyles m_strStyle = 0;
    TColor m_symBG = 0;
    TColor m_symFG = 0;
    TFontStyles m_symStyle = 0;
    TColor m_lineModified = 0;
    TColor m_lineSaved = 0;
    // Starts at 0 like the rest, so the active, modified and saved line colours all begin black.
    TColor m_activeLine = 0;
};
