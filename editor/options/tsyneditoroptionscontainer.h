/*
 * Holds an editor's settings as Qt properties, so XML storage can read and write them by name. The
 * right edge and the key bindings are child objects: the constructor creates them, and they are
 * reached through read-only properties. Options is a plain int that holds the TSynEditorOptions
 * flags, which are named through the set:Options class info.
 */
#pragma once

#include "editor/options/tsyneditkeystrokes.h"
#include "editor/options/tsynrightedge.h"

#include <QObject>

// Only pointers to the editor are used here, so a forward declaration is enough.
class TSynEdit;

// The editor settings that the options dialog edits and "EditorConf.xml" keeps. Assign copies
// them from an editor, AssignTo gives them to one; Color, ExtraLineSpacing and ActiveLineColor
// are only held and written.
class TSynEditorOptionsContainer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Options READ Options WRITE setOptions)
    Q_PROPERTY(bool BookMarkKeys READ BookMarkKeys WRITE setBookMarkKeys)
    Q_PROPERTY(bool BookmarkVisible READ BookmarkVisible WRITE setBookmarkVisible)
    Q_PROPERTY(int Color READ Color WRITE setColor)
    Q_PROPERTY(int ExtraLineSpacing READ ExtraLineSpacing WRITE setExtraLineSpacing)
    Q_PROPERTY(TSynRightEdge *RightEdge READ RightEdge)
    Q_PROPERTY(bool WantTabs READ WantTabs WRITE setWantTabs)
    Q_PROPERTY(CaretType InsertCaret READ InsertCaret WRITE setInsertCaret)
    Q_PROPERTY(CaretType OverwriteCaret READ OverwriteCaret WRITE setOverwriteCaret)
    Q_PROPERTY(bool HideSelection READ HideSelection WRITE setHideSelection)
    Q_PROPERTY(int MaxScrollWidth READ MaxScrollWidth WRITE setMaxScrollWidth)
    Q_PROPERTY(int MaxUndo READ MaxUndo WRITE setMaxUndo)
    Q_PROPERTY(int TabWidth READ TabWidth WRITE setTabWidth)
    Q_PROPERTY(TSynEditKeyStrokes *Keystrokes READ Keystrokes)
    Q_PROPERTY(int ActiveLineColor READ ActiveLineColor WRITE setActiveLineColor)
    Q_CLASSINFO("set:Options", "TSynEditorOptions")
public:
    // The caret shapes by their stored names.
    enum CaretType { ctVerticalLine, ctHorizontalLine, ctHalfBlock, ctBlock };
    // Registering the enum with Q_ENUM gives the caret properties named values. Declaration order
    // fixes the integers 0 to 3 that AssignTo clamps to.
    Q_ENUM(CaretType)

    explicit TSynEditorOptionsContainer(QObject *parent = nullptr);

    // Copies the key bindings, bookmark settings, options, hide-selection, carets, scroll width,
    // undo limit, right edge, tab width and want-tabs of editor.
    void Assign(const TSynEdit *editor);
    // Gives the same settings to editor.
    void AssignTo(TSynEdit *editor) const;

    int Options() const { return m_options; }
    void setOptions(int v) { m_options = v; }
    bool BookMarkKeys() const { return m_bookMarkKeys; }
    void setBookMarkKeys(bool v) { m_bookMarkKeys = v; }
    bool BookmarkVisible() const { return m_bookmarkVisible; }
    void setBookmarkVisible(bool v) { m_bookmarkVisible = v; }
    int Color() const { return m_color; }
    void setColor(int v) { m_color = v; }
    int ExtraLineSpacing() const { return m_extraLineSpacing; }
    void setExtraLineSpacing(int v) { m_extraLineSpacing = v; }
    // There is no setter: the right edge object belongs to this container and is changed in place.
    TSynRightEdge *RightEdge() const { return m_rightEdge; }
    bool WantTabs() const { return m_wantTabs; }
    void setWantTabs(bool v) { m_wantTabs = v; }
    CaretType InsertCaret() const { return m_insertCaret; }
    void setInsertCaret(CaretType v) { m_insertCaret = v; }
    CaretType OverwriteCaret() const { return m_overwriteCaret; }
    void setOverwriteCaret(CaretType v) { m_overwriteCaret = v; }
    bool HideSelection() const { return m_hideSelection; }
    void setHideSelection(bool v) { m_hideSelection = v; }
    int MaxScrollWidth() const { return m_maxScrollWidth; }
    void setMaxScrollWidth(int v) { m_maxScrollWidth = v; }
    int MaxUndo() const { return m_maxUndo; }
    void setMaxUndo(int v) { m_maxUndo = v; }
    int TabWidth() const { return m_tabWidth; }
    void setTabWidth(int v) { m_tabWidth = v; }
    // Read-only as well; callers change the bindings inside the collection this container owns.
    TSynEditKeyStrokes *Keystrokes() const { return m_keystrokes; }
    int ActiveLineColor() const { return m_activeLineColor; }
    void setActiveLineColor(int v) { m_activeLineColor = v; }

    // Copies every setting from another container.
    void copyFrom(const TSynEditorOptionsContainer &other);

private:
    // The only field without an initializer here; the constructor sets it from
    // SynDefaultEditorOptions.
    int m_options;
    bool m_bookMarkKeys = true;
    bool m_bookmarkVisible = true;
    int m_color = -16777211; // the window colour
    int m_extraLineSpacing = 0;
    // Created by the constructor with this container as parent, so Qt deletes it with the
    // container. Nothing reassigns it, so it is never null afterwards.
    TSynRightEdge *m_rightEdge;
    bool m_wantTabs = true;
    CaretType m_insertCaret = ctVerticalLine;
    CaretType m_overwriteCaret = ctBlock;
    bool m_hideSelection = false;
    // Assign and AssignTo copy this and the undo limit without checks; in AssignTo only the caret
    // types and the tab width are clamped.
    int m_maxScrollWidth = 1024;
    int m_maxUndo = 1024;
    // A 0 read from a file stays 0 here. It becomes 1 only when given to an editor, where the
    // range is 1..256.
    int m_tabWidth = 8;
    TSynEditKeyStrokes *m_keystrokes;
    int m_activeLineColor = 0;
};
