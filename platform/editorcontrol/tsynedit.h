#pragma once

#include "platform/editorcontrol/tsyneditoroptions.h"
#include "styles/highlight/tsynhighlighter.h"

#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QStringList>

#include <functional>

class TSynDocumentMap;
class QsciLexer;

// The editor control of both programs: one view over a Scintilla document with the line model,
// option set, gutter marks, bookmarks, document map and change events the document window uses.
// Lines are counted from 0 in the line calls; CaretX/CaretY count from 1.
class TSynEdit : public QsciScintilla
{
    Q_OBJECT
public:
    explicit TSynEdit(QWidget *parent = nullptr);
    ~TSynEdit() override;

    // ---- Lines and text
    // Number of lines; an empty document has none, a text ending in a break has an empty last line.
    int lineCount() const;
    // Line i without its line break; empty for an index out of range.
    QString lineText(int i) const;
    QByteArray lineTextUtf8(int i) const;
    // Replaces the whole text as a load does: no change event, undo history emptied,
    // line marks cleared, not modified.
    void setText(const QString &text) override;
    // Replaces the whole text as one undoable step (line tools); marks the lines changed,
    // raises no change event.
    void replaceText(const QString &text);
    // Replaces line i (without its break) as one undoable step; no change event.
    void setLineText(int i, const QString &text);
    // Length of the text in UTF-8 bytes.
    qsizetype lengthUtf8() const;
    // Bytes [from, to) of the UTF-8 text.
    QByteArray textRangeUtf8(qsizetype from, qsizetype to) const;
    // The whole UTF-8 text in place, without a copy; valid until the text next changes.
    QByteArrayView textUtf8View() const;
    // Calls f with each line's UTF-8 bytes (without break) from the first; f returns false to stop.
    // The view is valid only during the call.
    void forEachLine(const std::function<bool(QByteArrayView line)> &f) const;

    // The most text, in UTF-8 bytes, and the most lines that the control can address.
    qint64 textCapacity() const;
    static int lineCapacity();

    // ---- Loading in pieces: beginLoad, appendTextPiece/appendText..., endLoad.
    // Nothing raises a change event; endLoad leaves an unmodified document without undo history.
    // beginLoad makes room for the expected size at once; it and appendTextPiece return false when
    // the memory for that could not be had (the text is then as it was).
    bool beginLoad(qint64 expectedUtf8Bytes = 0);
    bool appendTextPiece(QByteArrayView utf8);
    void appendText(const QString &text);
    void endLoad();

    // ---- Modified flag and line marks
    bool Modified() const;
    // true marks the document modified without an edit; false marks it saved: every line
    // changed since loading turns from the modified mark to the saved mark.
    void setModified(bool modified) override;
    TSynLineMark lineMark(int line) const;
    void clearLineMarks();

    bool ReadOnly() const { return isReadOnly(); }
    void setReadOnly(bool readOnly) override;

    // ---- Options and modes
    TSynEditorOptions Options() const { return m_options; }
    void setOptions(TSynEditorOptions options);
    // How the special characters show line ends: empty, the control's own marks for the characters
    // it holds; otherwise this text at the end of every line that has a break (for a text written
    // with other breaks than the control holds).
    QString LineBreakMark() const { return m_lineBreakMark; }
    void setLineBreakMark(const QString &mark);
    TSynSelectionMode SelectionMode() const { return m_selectionMode; }
    void setSelectionMode(TSynSelectionMode mode);
    void setColumnSelection(bool column) { setSelectionMode(column ? smColumn : smNormal); }
    bool isColumnSelection() const { return m_selectionMode == smColumn; }
    bool InsertMode() const { return !overwriteMode(); }
    void setInsertMode(bool insert);
    bool WordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap);
    bool WantTabs() const { return m_wantTabs; }
    void setWantTabs(bool want) { m_wantTabs = want; }
    TSynEditCaretType InsertCaret() const { return m_insertCaret; }
    void setInsertCaret(TSynEditCaretType type);
    TSynEditCaretType OverwriteCaret() const { return m_overwriteCaret; }
    void setOverwriteCaret(TSynEditCaretType type);
    bool HideSelection() const { return m_hideSelection; }
    void setHideSelection(bool hide);
    int MaxScrollWidth() const { return m_maxScrollWidth; }
    void setMaxScrollWidth(int width);
    int MaxUndo() const { return m_maxUndo; }
    void setMaxUndo(int count) { m_maxUndo = count; }
    int TabWidth() const { return tabWidth(); }
    void setTabWidth(int width) override;

    // ---- Colours and fonts
    QColor EditorColor() const { return m_editorColor; }
    void setEditorColor(const QColor &color);
    QColor SelectedBackground() const { return m_selBackground; }
    QColor SelectedForeground() const { return m_selForeground; }
    // An invalid colour leaves that part to the default.
    void setSelectedColors(const QColor &background, const QColor &foreground);
    QColor ActiveLineColor() const { return m_activeLineColor; }
    // An invalid colour switches the active-line highlight off.
    void setActiveLineColor(const QColor &color);
    int RightEdge() const { return m_rightEdge; }
    void setRightEdge(int column);
    QColor RightEdgeColor() const { return m_rightEdgeColor; }
    void setRightEdgeColor(const QColor &color);
    bool RightEdgeVisible() const { return m_rightEdgeVisible; }
    void setRightEdgeVisible(bool visible);
    bool RightEdgeMouseMove() const { return m_rightEdgeMouseMove; }
    void setRightEdgeMouseMove(bool move) { m_rightEdgeMouseMove = move; }
    int RightEdgeStyle() const { return m_rightEdgeStyle; }
    void setRightEdgeStyle(int penStyle) { m_rightEdgeStyle = penStyle; }

    QFont EditorFont() const { return m_editorFont; }
    void setEditorFont(const QFont &font);
    QColor EditorFontColor() const { return m_editorFontColor; }
    void setEditorFontColor(const QColor &color);
    // Point sizes of 0 or less are ignored (the size stays).
    void setEditorFontSize(int pointSize);

    // ---- Gutter
    QFont GutterFont() const { return m_gutterFont; }
    void setGutterFont(const QFont &font);
    void setGutterFontSize(int pointSize);
    QColor GutterFontColor() const { return m_gutterFontColor; }
    void setGutterFontColor(const QColor &color);
    QColor GutterColor() const { return m_gutterColor; }
    void setGutterColor(const QColor &color);
    QColor LineModifiedColor() const { return m_lineModifiedColor; }
    void setLineModifiedColor(const QColor &color);
    QColor LineSavedColor() const { return m_lineSavedColor; }
    void setLineSavedColor(const QColor &color);
    bool ShowLineNumbers() const { return m_showLineNumbers; }
    void setShowLineNumbers(bool show);
    bool ShowModifiedMarks() const { return m_showModifiedMarks; }
    void setShowModifiedMarks(bool show);
    bool GutterVisible() const { return m_gutterVisible; }
    void setGutterVisible(bool visible);
    // Width of line-number margin in pixels (follows the line count and the gutter font).
    int gutterNumberWidth() const;

    // ---- Bookmarks 0..9
    // Glyphs shown in the gutter (the bookmark images); without images each shows its digit.
    bool BookmarkGlyphsVisible() const { return m_bookmarkGlyphsVisible; }
    void setBookmarkGlyphsVisible(bool visible);
    bool BookMarkKeys() const { return m_bookmarkKeys; }
    void setBookMarkKeys(bool enabled) { m_bookmarkKeys = enabled; }
    void setBookmarkImages(const QList<QPixmap> &images);
    // Sets bookmark n on line (moving it if set elsewhere); clearBookmark removes it.
    void setBookmark(int n, int line);
    void clearBookmark(int n);
    // Line of bookmark n, -1 when not set.
    int bookmarkLine(int n) const;
    // At the caret line: sets bookmark n, or removes it when it is already there.
    void toggleBookmark(int n);
    // Moves the caret to bookmark n; false when not set.
    bool gotoBookmark(int n);

    // ---- Caret and selection
    int CaretX() const;
    int CaretY() const;
    // 1-based column and line; out-of-range values are clamped.
    void setCaretXY(int x, int y);
    QString SelText() const { return selectedText(); }
    void setSelText(const QString &text);
    bool SelAvail() const { return hasSelectedText(); }
    void SelectAll() { selectAll(true); }

    // ---- Edit commands (they count as the user's edits)
    void CutToClipboard() { cut(); }
    void CopyToClipboard() { copy(); }
    void PasteFromClipboard() { paste(); }
    bool CanPaste() const;
    void Undo() { undo(); }
    void Redo() { redo(); }
    bool CanUndo() const { return isUndoAvailable(); }
    bool CanRedo() const { return isRedoAvailable(); }
    void DoBlockIndent();
    void DoBlockUnindent();
    void cut() override;
    void paste() override;
    void undo() override;
    void redo() override;

    // ---- Update blocks: painting is held until the outermost EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    bool isUpdating() const { return m_updateDepth > 0; }

    // ---- Highlighting: nullptr shows plain text.
    TSynCustomHighlighter *Highlighter() const;
    void setHighlighter(TSynCustomHighlighter *highlighter);

    // ---- Document map beside the text, created on first use.
    bool MinimapVisible() const;
    void setMinimapVisible(bool visible);
    TSynDocumentMap *DocumentMap();

    // ---- Two views of one text (split view): this editor shows other's document from now on.
    // Edits and undo are shared; caret, selection, scrolling and focus stay per editor.
    void shareDocumentWith(TSynEdit *other);
    bool sharesDocumentWith(const TSynEdit *other) const;

signals:
    // The user changed the text in this editor (typing, paste, cut, drop, undo, redo, indent).
    void userChanged();
    // Caret, selection, insert mode, modified flag, read-only or selection mode changed.
    void statusChanged();
    void readOnlyChanged(bool readOnly);
    void focusReceived();
    // Files were dropped on the editor (with eoDropFiles); nothing was inserted.
    void filesDropped(const QStringList &fileNames);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    friend class TSynUserAction;
    void onModified(int position, int type, const char *text, int length, int linesAdded, int line,
                    int, int, int, int);
    void onUpdateUi(int updated);
    void onSavePoint();
    void markLines(int firstLine, int count);
    void paintLineBreakMarks();
    // The marker numbers of modified and of saved lines in this view's document.
    int modifiedMark() const;
    int savedMark() const;
    // Turns every modified line's mark into the saved one.
    void markAllSaved();
    void queueLaterMarks();
    // Indents (right) or unindents the selected lines by one indentation step, as one change.
    void shiftBlock(bool right);

public:
    // While it lives, no view of the editor's document wraps lines, if the document has more than
    // MarkAtOnceLines lines: the control wraps anew for each line a change adds or takes away, so
    // a change to many lines of a wrapped document costs time in the square of their number
    // (seconds for 10 MB, as long again to undo). The lines are wrapped again afterwards, those
    // shown first and the others in idle time; each view keeps its first line shown.
    class WrapPause
    {
    public:
        // changedLines, where known, spares a small change the wrapping of the whole text anew.
        explicit WrapPause(TSynEdit *editor, qsizetype changedLines = -1);
        ~WrapPause();
        WrapPause(const WrapPause &) = delete;
        WrapPause &operator=(const WrapPause &) = delete;

    private:
        struct View
        {
            QPointer<QsciScintillaBase> view;
            long mode;
            long topLine;
        };
        QList<View> m_views;
    };

private:
    // This editor and every other one showing its document.
    QList<TSynEdit *> viewsOfDocument() const;
    void finishLaterMarks() const;
    void applyChangeMarkLook();
    void flushLineMarks() const;
    void applyOptions(TSynEditorOptions changed);
    void applyCaretShape();
    void applyCaretPeriod();
    void applyStyleBase();
    void updateGutter();
    qreal pointSizeOf(const QFont &font, qreal fallback) const;
    void updateBookmarkMarkers();
    void layoutMinimap();
    bool isFileDrop(const QMimeData *mime) const;
    QMouseEvent columnMouseEvent(const QMouseEvent *e) const;
    void trimTrailingBlanks(int line);
    long charactersFromLineStart(long lineStart, long pos) const;
    // Loads change the text without change notices; every load anywhere makes counts taken before it void.
    static quint64 &loadsBegun();

    TSynEditorOptions m_options;
    TSynSelectionMode m_selectionMode = smNormal;
    bool m_wordWrap = false;
    bool m_wantTabs = true;
    TSynEditCaretType m_insertCaret = ctVerticalLine;
    TSynEditCaretType m_overwriteCaret = ctBlock;
    bool m_hideSelection = false;
    int m_maxScrollWidth = 1024;
    int m_maxUndo = 1024;
    bool m_forcedModified = false;

    QColor m_editorColor;
    QColor m_editorFontColor;
    QColor m_selBackground;
    QColor m_selForeground;
    QColor m_activeLineColor;
    int m_rightEdge = 80;
    QColor m_rightEdgeColor;
    bool m_rightEdgeVisible = true;
    bool m_rightEdgeMouseMove = false;
    int m_rightEdgeStyle = 2;
    QFont m_editorFont;
    QFont m_gutterFont;
    QColor m_gutterFontColor;
    QColor m_gutterColor;
    QColor m_lineModifiedColor;
    QColor m_lineSavedColor;
    bool m_showLineNumbers = true;
    bool m_showModifiedMarks = true;
    bool m_gutterVisible = true;
    bool m_bookmarkGlyphsVisible = false;
    bool m_bookmarkKeys = true;
    QList<QPixmap> m_bookmarkImages;
    QString m_lineBreakMark;

    int m_userDepth = 0;     // > 0 while a user action runs in this editor
    int m_silentDepth = 0;   // > 0 while the text is changed without change events or marks
    int m_updateDepth = 0;
    int m_lastLineDigits = 0;
    bool m_pendingChange = false;
    bool m_settingModified = false;
    mutable long m_pendingMarkPosition = -1; // start of the last change, not yet marked
    mutable int m_pendingMarkLines = 0;      // line count before that change
    bool m_flushQueued = false;
    mutable int m_laterMarksFrom = -1; // lines [from, to) of a large change wait for their marks
    mutable int m_laterMarksTo = 0;
    bool m_lastOverwrite = false;

    QPointer<TSynCustomHighlighter> m_highlighter;
    QsciLexer *m_lexer = nullptr;
    // A position whose character count from the start of its line is known; it holds while no
    // change comes at or before it, so the caret's column on a long line is counted from there.
    struct KnownColumn
    {
        quintptr doc = 0;
        quint64 loads = 0;
        long lineStart = -1;
        long pos = -1;
        long chars = 0;
    };
    mutable KnownColumn m_knownColumn;
    bool m_steadyCaret = false; // the caret's line is too long to draw again at every blink
    TSynDocumentMap *m_map = nullptr;
    bool m_mapVisible = false;
};
