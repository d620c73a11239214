/*
 * Turns the editor's option flags, modes, colours, fonts, gutter and bookmark settings into
 * Scintilla and QScintilla calls. Setters store their value in a member first and then reapply
 * from members, so the control always follows the stored state: applyStyleBase rebuilds the
 * default style from the editor font and colours and then calls updateGutter, which restyles the
 * line-number style and sizes the margins from the line count. Options are applied by changed bits
 * only, and painting adds line-break marks drawn over the control's own output. Bookmarks 0 to 9
 * are markers numbered the same, defined as images or as digit characters.
 */
#include "platform/editorcontrol/tsynedit.h"

#include "platform/editorcontrol/tsyndocumentmap.h"
#include "platform/editorcontrol/tsynedithelpers.h"
#ifdef TARNEL_HAVE_LEXER
#include "platform/lexer/tsynlexeradapter.h"
#endif

#include <QApplication>
#include <QPainter>

using namespace SynEditDetail;

// ---------------------------------------------------------------- options and modes

void TSynEdit::setOptions(TSynEditorOptions options)
{
    // XOR leaves only the bits that differ, so applyOptions touches settings whose flag really
    // changed.
    const TSynEditorOptions changed = options ^ m_options;
    m_options = options;
    applyOptions(changed);
}

void TSynEdit::applyOptions(TSynEditorOptions changed)
{
    // Each block runs only for its changed bit, so passing one flag, as setLineBreakMark does,
    // reapplies that setting alone.
    const TSynEditorOptions o = m_options;
    if (changed & eoAutoIndent)
        setAutoIndent(o & eoAutoIndent);
    if (changed & eoScrollPastEol)
        SendScintilla(SCI_SETVIRTUALSPACEOPTIONS,
                      long(SCVS_RECTANGULARSELECTION | ((o & eoScrollPastEol) ? SCVS_USERACCESSIBLE : 0)));
    if (changed & eoScrollPastEof)
        SendScintilla(SCI_SETENDATLASTLINE, (o & eoScrollPastEof) ? 0L : 1L);
    if (changed & eoShowSpecialChars) {
        const bool show = o & eoShowSpecialChars;
        SendScintilla(SCI_SETVIEWWS, show ? long(SCWS_VISIBLEALWAYS) : long(SCWS_INVISIBLE));
        // The control's own line-end marks show only when no mark text is set; otherwise
        // paintLineBreakMarks draws them.
        SendScintilla(SCI_SETVIEWEOL, show && m_lineBreakMark.isEmpty() ? 1L : 0L);
    }
    if (changed & eoSmartTabDelete)
        setBackspaceUnindents(o & eoSmartTabDelete);
    if (changed & eoTabsToSpaces)
        setIndentationsUseTabs(!(o & eoTabsToSpaces));
    if (changed & eoTabIndent)
        setTabIndents(o & eoTabIndent);
    if (changed & (eoNoCaret))
        applyCaretShape();
    if (changed & eoNonBlinkingCaret)
        applyCaretPeriod();
    if (changed & eoEnhanceHomeKey) {
        const bool smart = o & eoEnhanceHomeKey;
        // VCHOME goes to the first non-blank character of the line; the shifted binding packs the
        // modifier into the key's high 16 bits, as Scintilla expects.
        SendScintilla(SCI_ASSIGNCMDKEY, long(SCK_HOME), smart ? long(SCI_VCHOME) : long(SCI_HOME));
        SendScintilla(SCI_ASSIGNCMDKEY, long(SCK_HOME | (SCMOD_SHIFT << 16)),
                      smart ? long(SCI_VCHOMEEXTEND) : long(SCI_HOMEEXTEND));
    }
    if (changed & (eoHideShowScrollbars | eoAutoSizeMaxScrollWidth)) {
        const bool track = o & (eoHideShowScrollbars | eoAutoSizeMaxScrollWidth);
        SendScintilla(SCI_SETSCROLLWIDTHTRACKING, track ? 1L : 0L);
        // Tracking starts from width 1 and grows with the widest line shown; without it the stored
        // maximum is fixed.
        SendScintilla(SCI_SETSCROLLWIDTH, track ? 1L : long(qMax(1, m_maxScrollWidth)));
    }
}

void TSynEdit::setLineBreakMark(const QString &mark)
{
    m_lineBreakMark = mark;
    applyOptions(eoShowSpecialChars);
    viewport()->update();
}

void TSynEdit::paintEvent(QPaintEvent *e)
{
    QsciScintilla::paintEvent(e);
    if ((m_options & eoShowSpecialChars) && !m_lineBreakMark.isEmpty())
        paintLineBreakMarks();
}

// The mark of each line end shown, as the control draws its own: the text in the background colour
// on a block of the text colour, right after the line's last character.
void TSynEdit::paintLineBreakMarks()
{
    const long lines = SendScintilla(SCI_GETLINECOUNT);
    const long firstShown = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long first = SendScintilla(SCI_DOCLINEFROMVISIBLE, firstShown);
    // lines - 2 leaves out the last line, which has no line break; one line past the screen covers
    // a partly shown last row.
    const long last = qMin(lines - 2, SendScintilla(SCI_DOCLINEFROMVISIBLE, firstShown + SendScintilla(SCI_LINESONSCREEN) + 1));
    if (last < first)
        return;
    long textLeft = 0;
    // The text starts after the widths of margins 0 to 4 together; clipping there keeps marks off
    // the gutter.
    for (int m = 0; m < 5; ++m)
        textLeft += SendScintilla(SCI_GETMARGINWIDTHN, m);
    QFont font = m_editorFont;
    font.setPointSizeF(pointSizeOf(m_editorFont, 10.0));
    font.setBold(false);
    font.setItalic(false);
    const QFontMetrics metrics(font);
    // Four pixels of padding around the mark text.
    const int width = metrics.horizontalAdvance(m_lineBreakMark) + 4;
    QPainter p(viewport());
    p.setClipRect(QRect(int(textLeft), 0, viewport()->width() - int(textLeft), viewport()->height()));
    p.setFont(font);
    for (long line = first; line <= last; ++line) {
        if (!SendScintilla(SCI_GETLINEVISIBLE, line))
            continue;
        const long end = SendScintilla(SCI_GETLINEENDPOSITION, line);
        const int x = int(SendScintilla(SCI_POINTXFROMPOSITION, 0UL, end));
        const int y = int(SendScintilla(SCI_POINTYFROMPOSITION, 0UL, end));
        const int height = int(SendScintilla(SCI_TEXTHEIGHT, line));
        // The block starts one pixel after the line end and keeps a pixel free above and below.
        const QRect block(x + 1, y + 1, width, qMax(1, height - 2));
        p.fillRect(block, m_editorFontColor);
        p.setPen(m_editorColor);
        p.drawText(block, Qt::AlignCenter, m_lineBreakMark);
    }
}

void TSynEdit::setSelectionMode(TSynSelectionMode mode)
{
    if (mode == m_selectionMode)
        return;
    // A selection already present is carried over between stream and rectangle using the same
    // anchor and caret.
    const bool rect = SendScintilla(SCI_SELECTIONISRECTANGLE) != 0;
    if (mode == smColumn && !rect && hasSelectedText()) {
        const long anchor = SendScintilla(SCI_GETANCHOR);
        const long caret = SendScintilla(SCI_GETCURRENTPOS);
        SendScintilla(SCI_SETRECTANGULARSELECTIONANCHOR, anchor);
        SendScintilla(SCI_SETRECTANGULARSELECTIONCARET, caret);
    } else if (mode != smColumn && rect) {
        const long anchor = SendScintilla(SCI_GETRECTANGULARSELECTIONANCHOR);
        const long caret = SendScintilla(SCI_GETRECTANGULARSELECTIONCARET);
        SendScintilla(SCI_SETSEL, anchor, caret);
    }
    m_selectionMode = mode;
    emit statusChanged();
}

void TSynEdit::setInsertMode(bool insert)
{
    if (insert == InsertMode())
        return;
    setOverwriteMode(!insert);
    // Keeping m_lastOverwrite in step stops keyPressEvent from signalling the same change again.
    m_lastOverwrite = !insert;
    emit statusChanged();
}

void TSynEdit::setWordWrap(bool wrap)
{
    m_wordWrap = wrap;
    setWrapMode(wrap ? WrapWord : WrapNone);
}

void TSynEdit::setInsertCaret(TSynEditCaretType type)
{
    m_insertCaret = type;
    applyCaretShape();
}

void TSynEdit::setOverwriteCaret(TSynEditCaretType type)
{
    m_overwriteCaret = type;
    applyCaretShape();
}

void TSynEdit::applyCaretShape()
{
    if (m_options & eoNoCaret) {
        SendScintilla(SCI_SETCARETSTYLE, long(CARETSTYLE_INVISIBLE));
        return;
    }
    const TSynEditCaretType type = overwriteMode() ? m_overwriteCaret : m_insertCaret;
    // A half block is a line caret 3 pixels wide; the others are a block or a 1-pixel line.
    SendScintilla(SCI_SETCARETSTYLE, type == ctBlock ? long(CARETSTYLE_BLOCK) : long(CARETSTYLE_LINE));
    SendScintilla(SCI_SETCARETWIDTH, type == ctHalfBlock ? 3L : 1L);
}

void TSynEdit::applyCaretPeriod()
{
    const bool blink = !(m_options & eoNonBlinkingCaret) && !m_steadyCaret;
    // Scintilla's period covers one phase of the blink and the platform flash time a whole on-off
    // cycle, hence half.
    SendScintilla(SCI_SETCARETPERIOD, blink ? long(QApplication::cursorFlashTime() / 2) : 0L);
}

void TSynEdit::setHideSelection(bool hide)
{
    m_hideSelection = hide;
    // Applied at once according to current focus; focusInEvent and focusOutEvent keep it up to
    // date afterwards.
    SendScintilla(SCI_HIDESELECTION, (hide && !hasFocus()) ? 1L : 0L);
}

void TSynEdit::setMaxScrollWidth(int width)
{
    m_maxScrollWidth = qMax(1, width);
    // The width is kept even while tracking is on, so applyOptions can use it when tracking is
    // turned off.
    if (!(m_options & (eoHideShowScrollbars | eoAutoSizeMaxScrollWidth)))
        SendScintilla(SCI_SETSCROLLWIDTH, long(m_maxScrollWidth));
}

void TSynEdit::setTabWidth(int width)
{
    // Widths are clamped to 1..256.
    QsciScintilla::setTabWidth(qBound(1, width, 256));
}

// ---------------------------------------------------------------- colours and fonts

qreal TSynEdit::pointSizeOf(const QFont &font, qreal fallback) const
{
    // Style fonts come with a pixel height; Scintilla takes points.
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    if (font.pixelSize() > 0)
        return qRound(font.pixelSize() * 72.0 / qMax(1, logicalDpiY()));
    return fallback;
}

void TSynEdit::applyStyleBase()
{
    SendScintilla(SCI_STYLESETFONT, STYLE_DEFAULT, m_editorFont.family().toUtf8().constData());
    const qreal pt = pointSizeOf(m_editorFont, 10.0);
    // Fractional sizes are passed times SC_FONT_SIZE_MULTIPLIER, so 10.5 pt becomes 1050.
    SendScintilla(SCI_STYLESETSIZEFRACTIONAL, STYLE_DEFAULT, long(pt * int(SC_FONT_SIZE_MULTIPLIER)));
    SendScintilla(SCI_STYLESETBOLD, STYLE_DEFAULT, m_editorFont.bold() ? 1L : 0L);
    SendScintilla(SCI_STYLESETITALIC, STYLE_DEFAULT, m_editorFont.italic() ? 1L : 0L);
    SendScintilla(SCI_STYLESETFORE, STYLE_DEFAULT, sciColor(m_editorFontColor));
    SendScintilla(SCI_STYLESETBACK, STYLE_DEFAULT, sciColor(m_editorColor));
#ifdef TARNEL_HAVE_LEXER
    if (auto *adapter = qobject_cast<TSynLexerAdapter *>(m_lexer)) {
        // The adapter draws attributes without a colour of their own in the editor's colours.
        adapter->setDefaultColors(m_editorColor, m_editorFontColor);
        QFont font = m_editorFont;
        font.setPointSizeF(pt);
        adapter->setDefaultFont(font);
        // Once attached, the adapter's signals carry every change of a look to the styles, and only
        // what is shown is drawn anew. Attaching asks to colour the whole document at once: that
        // request goes unanswered, the control styles what it shows when it paints and the rest
        // in idle time.
        if (lexer() != adapter) {
            adapter->setIgnoreRequests(true);
            setLexer(adapter);
            adapter->setIgnoreRequests(false);
            SendScintilla(SCI_SETIDLESTYLING, long(SC_IDLESTYLING_ALL));
        }
    } else
#endif
    {
        // Without an adapter, every style is reset to copy the default just set.
        SendScintilla(SCI_STYLECLEARALL);
    }
    updateGutter();
    // The minimap, if any, takes on the new styles too.
    if (m_map)
        m_map->syncStyles();
}

void TSynEdit::setEditorColor(const QColor &color)
{
    if (!color.isValid())
        return;
    m_editorColor = color;
    applyStyleBase();
}

void TSynEdit::setSelectedColors(const QColor &background, const QColor &foreground)
{
    m_selBackground = background;
    m_selForeground = foreground;
    // An invalid colour returns to the control's default selection colours instead of storing
    // nothing.
    if (background.isValid())
        setSelectionBackgroundColor(background);
    else
        resetSelectionBackgroundColor();
    if (foreground.isValid())
        setSelectionForegroundColor(foreground);
    else
        resetSelectionForegroundColor();
}

void TSynEdit::setActiveLineColor(const QColor &color)
{
    m_activeLineColor = color;
    // An invalid colour hides the active line highlight.
    setCaretLineVisible(color.isValid());
    if (color.isValid())
        setCaretLineBackgroundColor(color);
}

void TSynEdit::setRightEdge(int column)
{
    m_rightEdge = qMax(0, column);
    setEdgeColumn(m_rightEdge);
    // The edge line shows only when visible and the column is above 0.
    setEdgeMode(m_rightEdgeVisible && m_rightEdge > 0 ? EdgeLine : EdgeNone);
}

void TSynEdit::setRightEdgeColor(const QColor &color)
{
    m_rightEdgeColor = color;
    if (color.isValid())
        setEdgeColor(color);
}

void TSynEdit::setRightEdgeVisible(bool visible)
{
    m_rightEdgeVisible = visible;
    setRightEdge(m_rightEdge);
}

void TSynEdit::setEditorFont(const QFont &font)
{
    m_editorFont = font;
    // A font given in pixels is turned into points once, so later size reads use the stored
    // points.
    if (m_editorFont.pointSizeF() <= 0)
        m_editorFont.setPointSizeF(pointSizeOf(font, 10.0));
    applyStyleBase();
}

void TSynEdit::setEditorFontColor(const QColor &color)
{
    if (!color.isValid())
        return;
    m_editorFontColor = color;
    applyStyleBase();
}

void TSynEdit::setEditorFontSize(int pointSize)
{
    if (pointSize <= 0)
        return;
    // Changing only the size keeps the family and style of the stored font.
    m_editorFont.setPointSize(pointSize);
    applyStyleBase();
}

// ---------------------------------------------------------------- gutter

void TSynEdit::setGutterFont(const QFont &font)
{
    m_gutterFont = font;
    if (m_gutterFont.pointSizeF() <= 0)
        m_gutterFont.setPointSizeF(pointSizeOf(font, 8.0));
    updateGutter();
}

void TSynEdit::setGutterFontSize(int pointSize)
{
    if (pointSize <= 0)
        return;
    m_gutterFont.setPointSize(pointSize);
    updateGutter();
}

void TSynEdit::setGutterFontColor(const QColor &color)
{
    if (!color.isValid())
        return;
    m_gutterFontColor = color;
    updateGutter();
}

void TSynEdit::setGutterColor(const QColor &color)
{
    if (!color.isValid())
        return;
    m_gutterColor = color;
    updateGutter();
}

void TSynEdit::setLineModifiedColor(const QColor &color)
{
    m_lineModifiedColor = color;
    updateGutter();
}

void TSynEdit::setLineSavedColor(const QColor &color)
{
    m_lineSavedColor = color;
    updateGutter();
}

void TSynEdit::setShowLineNumbers(bool show)
{
    m_showLineNumbers = show;
    updateGutter();
}

void TSynEdit::setShowModifiedMarks(bool show)
{
    m_showModifiedMarks = show;
    updateGutter();
}

void TSynEdit::setGutterVisible(bool visible)
{
    m_gutterVisible = visible;
    updateGutter();
}

int TSynEdit::gutterNumberWidth() const
{
    return int(SendScintilla(SCI_GETMARGINWIDTHN, MarginNumbers));
}

void TSynEdit::applyChangeMarkLook()
{
    // A mark without a colour is not drawn.
    for (const auto &[mark, color] : {std::pair{modifiedMark(), m_lineModifiedColor}, std::pair{savedMark(), m_lineSavedColor}}) {
        // Fore and back get the same colour so the full rectangle is filled evenly.
        SendScintilla(SCI_MARKERDEFINE, mark, color.isValid() ? long(SC_MARK_FULLRECT) : long(SC_MARK_EMPTY));
        SendScintilla(SCI_MARKERSETBACK, mark, sciColor(color));
        SendScintilla(SCI_MARKERSETFORE, mark, sciColor(color));
    }
}

void TSynEdit::updateGutter()
{
    SendScintilla(SCI_STYLESETFONT, STYLE_LINENUMBER, m_gutterFont.family().toUtf8().constData());
    const qreal pt = pointSizeOf(m_gutterFont, 8.0);
    SendScintilla(SCI_STYLESETSIZEFRACTIONAL, STYLE_LINENUMBER, long(pt * int(SC_FONT_SIZE_MULTIPLIER)));
    SendScintilla(SCI_STYLESETBOLD, STYLE_LINENUMBER, m_gutterFont.bold() ? 1L : 0L);
    SendScintilla(SCI_STYLESETITALIC, STYLE_LINENUMBER, m_gutterFont.italic() ? 1L : 0L);
    SendScintilla(SCI_STYLESETFORE, STYLE_LINENUMBER, sciColor(m_gutterFontColor));
    SendScintilla(SCI_STYLESETBACK, STYLE_LINENUMBER, sciColor(m_gutterColor));
    SendScintilla(SCI_SETMARGINBACKN, MarginBookmarks, sciColor(m_gutterColor));
    SendScintilla(SCI_SETMARGINBACKN, MarginChanges, sciColor(m_gutterColor));
    applyChangeMarkLook();

    // The number margin is sized from the current line count; m_lastLineDigits keeps the digit
    // count for later comparison.
    const int digits = digitsOf(int(SendScintilla(SCI_GETLINECOUNT)));
    m_lastLineDigits = digits;
    long numberWidth = 0;
    if (m_gutterVisible && m_showLineNumbers) {
        // At least three nines are measured, one more than the digits; 1234 lines gives "99999"
        // plus 6 pixels.
        const QByteArray sample(qMax(2, digits) + 1, '9');
        numberWidth = SendScintilla(SCI_TEXTWIDTH, STYLE_LINENUMBER, sample.constData()) + 6;
    }
    SendScintilla(SCI_SETMARGINWIDTHN, MarginNumbers, numberWidth);
    // Hiding the gutter sets all three margins to width 0 without clearing their own settings.
    SendScintilla(SCI_SETMARGINWIDTHN, MarginBookmarks,
                  (m_gutterVisible && m_bookmarkGlyphsVisible) ? long(BookmarkMarginWidth) : 0L);
    SendScintilla(SCI_SETMARGINWIDTHN, MarginChanges,
                  (m_gutterVisible && m_showModifiedMarks) ? long(ChangeMarginWidth) : 0L);
}

// ---------------------------------------------------------------- bookmarks

void TSynEdit::setBookmarkGlyphsVisible(bool visible)
{
    m_bookmarkGlyphsVisible = visible;
    updateGutter();
}

void TSynEdit::setBookmarkImages(const QList<QPixmap> &images)
{
    m_bookmarkImages = images;
    updateBookmarkMarkers();
}

void TSynEdit::updateBookmarkMarkers()
{
    for (int n = 0; n < 10; ++n) {
        // Missing or null images fall back to a marker showing the bookmark's digit in white on
        // blue.
        if (n < m_bookmarkImages.size() && !m_bookmarkImages.at(n).isNull()) {
            markerDefine(m_bookmarkImages.at(n), n);
        } else {
            SendScintilla(SCI_MARKERDEFINE, n, long(SC_MARK_CHARACTER + '0' + n));
            SendScintilla(SCI_MARKERSETFORE, n, sciColor(Qt::white));
            SendScintilla(SCI_MARKERSETBACK, n, sciColor(QColor(0x20, 0x60, 0xC0)));
        }
    }
}

void TSynEdit::setBookmark(int n, int line)
{
    if (n < 0 || n > 9)
        return;
    const int lines = int(SendScintilla(SCI_GETLINECOUNT));
    if (line < 0 || line >= lines)
        return;
    // Each bookmark sits on at most one line: it is removed everywhere before being added.
    SendScintilla(SCI_MARKERDELETEALL, n);
    SendScintilla(SCI_MARKERADD, line, n);
}

void TSynEdit::clearBookmark(int n)
{
    if (n >= 0 && n <= 9)
        SendScintilla(SCI_MARKERDELETEALL, n);
}

int TSynEdit::bookmarkLine(int n) const
{
    if (n < 0 || n > 9)
        return -1;
    return int(SendScintilla(SCI_MARKERNEXT, 0L, long(1u << n)));
}

void TSynEdit::toggleBookmark(int n)
{
    const int line = int(SendScintilla(SCI_LINEFROMPOSITION, SendScintilla(SCI_GETCURRENTPOS)));
    // Toggling on the bookmark's own line clears it; on any other line it moves to the caret's
    // line.
    if (bookmarkLine(n) == line)
        clearBookmark(n);
    else
        setBookmark(n, line);
}

bool TSynEdit::gotoBookmark(int n)
{
    const int line = bookmarkLine(n);
    if (line < 0)
        return false;
    // The caret goes to the start of the line, which is scrolled into view, unfolding it if
    // needed.
    setCursorPosition(line, 0);
    ensureLineVisible(line);
    return true;
}
