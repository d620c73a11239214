#include "platform/editorcontrol/tsynedit.h"

#include "platform/editorcontrol/tsyndocumentmap.h"
#ifdef TARNEL_HAVE_LEXER
#include "platform/lexer/tsynlexeradapter.h"
#endif

#include <Qsci/qscilexer.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QUrl>

namespace {

// Marker numbers: 0..9 bookmarks, then the two change marks; all below the fold markers.
constexpr int MarkModified = 20;
constexpr int MarkSaved = 21;
constexpr int MarginNumbers = 0;
constexpr int MarginBookmarks = 1;
constexpr int MarginChanges = 2;
constexpr int ChangeMarginWidth = 4;
constexpr int BookmarkMarginWidth = 16;
constexpr unsigned BookmarkMask = 0x3FF;

// Documents being loaded: changes to them raise no change event and leave no line marks,
// whichever of their views receives the notification.
QHash<quintptr, int> &quietDocuments()
{
    static QHash<quintptr, int> docs;
    return docs;
}

// QScintilla's own accessible text interface turns every caret move and every change into a
// count of characters from the start of the document, so a keystroke in a large file costs
// time in proportion to the caret's offset. Our views offer the plain widget interface instead.
QAccessibleInterface *plainAccessibleEditor(const QString &className, QObject *object)
{
    if (object && object->isWidgetType()
        && (className == QLatin1String("TSynEdit") || className == QLatin1String("TSynDocumentMap")))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::EditableText);
    return nullptr;
}

void installAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(plainAccessibleEditor);
        return true;
    }();
    Q_UNUSED(installed);
}

QColor fromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

long sciColor(const QColor &c)
{
    return long(c.red()) | (long(c.green()) << 8) | (long(c.blue()) << 16);
}

int digitsOf(int n)
{
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

} // namespace

// Marks the span of a user action in one editor; text changes during it raise userChanged
// once, when the outermost action ends.
class TSynUserAction
{
public:
    explicit TSynUserAction(TSynEdit *e) : m_editor(e) { ++m_editor->m_userDepth; }
    ~TSynUserAction()
    {
        if (m_editor->m_userDepth == 1)
            m_editor->flushLineMarks();
        if (--m_editor->m_userDepth == 0 && m_editor->m_pendingChange) {
            m_editor->m_pendingChange = false;
            emit m_editor->userChanged();
        }
    }

private:
    TSynEdit *m_editor;
};

TSynEdit::TSynEdit(QWidget *parent) : QsciScintilla(parent)
{
    installAccessibleFactory();
    setUtf8(true);
    setEolMode(EolUnix);
    setFrameShape(QFrame::NoFrame);
    setAcceptDrops(true);
    SendScintilla(SCI_SETMODEVENTMASK, long(SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE));
    // Page the caret through plain text without brace or autocompletion helpers.
    setBraceMatching(NoBraceMatch);
    setAutoCompletionSource(AcsNone);
    SendScintilla(SCI_SETSCROLLWIDTH, 1);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1);
    // Typing into a column selection changes every line of the block.
    SendScintilla(SCI_SETADDITIONALSELECTIONTYPING, 1L);
    SendScintilla(SCI_SETMULTIPASTE, long(SC_MULTIPASTE_EACH));

    m_editorFont = QFont(QStringLiteral("Consolas"), 10);
    m_editorFont.setStyleHint(QFont::TypeWriter);
    m_editorFont.setFixedPitch(true);
    m_editorFontColor = QApplication::palette().color(QPalette::WindowText);
    m_editorColor = QApplication::palette().color(QPalette::Base);
    m_gutterFont = QFont(QStringLiteral("Consolas"), 8);
    m_gutterFont.setStyleHint(QFont::TypeWriter);
    m_gutterFontColor = Qt::white;
    m_gutterColor = fromBgr(0x864C25);
    m_lineModifiedColor = fromBgr(0x99FFFF);
    m_lineSavedColor = fromBgr(0x68FF98);
    m_activeLineColor = fromBgr(0xDADADA);
    m_selBackground = fromBgr(0x864C25);
    m_rightEdgeColor = fromBgr(0xC0C0C0);

    for (int m = 0; m < 5; ++m) {
        SendScintilla(SCI_SETMARGINWIDTHN, m, 0L);
        SendScintilla(SCI_SETMARGINMASKN, m, 0L);
        SendScintilla(SCI_SETMARGINSENSITIVEN, m, 0L);
    }
    SendScintilla(SCI_SETMARGINTYPEN, MarginNumbers, SC_MARGIN_NUMBER);
    SendScintilla(SCI_SETMARGINTYPEN, MarginBookmarks, SC_MARGIN_COLOUR);
    SendScintilla(SCI_SETMARGINMASKN, MarginBookmarks, long(BookmarkMask));
    SendScintilla(SCI_SETMARGINTYPEN, MarginChanges, SC_MARGIN_COLOUR);
    SendScintilla(SCI_SETMARGINMASKN, MarginChanges, long((1u << MarkModified) | (1u << MarkSaved)));
    SendScintilla(SCI_MARKERDEFINE, MarkModified, SC_MARK_FULLRECT);
    SendScintilla(SCI_MARKERDEFINE, MarkSaved, SC_MARK_FULLRECT);

    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, &TSynEdit::onModified);
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, &TSynEdit::onUpdateUi);
    connect(this, &QsciScintillaBase::SCN_SAVEPOINTLEFT, this, &TSynEdit::onSavePoint);
    connect(this, &QsciScintillaBase::SCN_SAVEPOINTREACHED, this, &TSynEdit::onSavePoint);

    setTabWidth(4);
    setOptions(SynDefaultEditorOptions());
    applyOptions(~TSynEditorOptions());
    applyStyleBase();
    applyCaretShape();
    setSelectedColors(m_selBackground, QColor());
    setActiveLineColor(m_activeLineColor);
    setRightEdge(m_rightEdge);
    updateGutter();
    updateBookmarkMarkers();
}

TSynEdit::~TSynEdit() = default;

// ---------------------------------------------------------------- lines and text

int TSynEdit::lineCount() const
{
    if (SendScintilla(SCI_GETLENGTH) == 0)
        return 0;
    return int(SendScintilla(SCI_GETLINECOUNT));
}

QByteArray TSynEdit::lineTextUtf8(int i) const
{
    if (i < 0 || i >= lineCount())
        return {};
    const long start = SendScintilla(SCI_POSITIONFROMLINE, i);
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, i);
    QByteArray bytes(end - start + 1, Qt::Uninitialized);
    SendScintilla(SCI_GETTEXTRANGE, start, end, bytes.data());
    bytes.chop(1);
    return bytes;
}

QString TSynEdit::lineText(int i) const
{
    return QString::fromUtf8(lineTextUtf8(i));
}

void TSynEdit::setText(const QString &text)
{
    beginLoad(text.size());
    appendText(text);
    endLoad();
}

void TSynEdit::replaceText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_SETTARGETSTART, 0L);
    SendScintilla(SCI_SETTARGETEND, SendScintilla(SCI_GETLENGTH));
    SendScintilla(SCI_REPLACETARGET, utf8.size(), utf8.constData());
    SendScintilla(SCI_ENDUNDOACTION);
    flushLineMarks();
}

void TSynEdit::setLineText(int i, const QString &text)
{
    if (i < 0 || i >= qMax(1, lineCount()))
        return;
    const QByteArray utf8 = text.toUtf8();
    SendScintilla(SCI_SETTARGETSTART, SendScintilla(SCI_POSITIONFROMLINE, i));
    SendScintilla(SCI_SETTARGETEND, SendScintilla(SCI_GETLINEENDPOSITION, i));
    SendScintilla(SCI_REPLACETARGET, utf8.size(), utf8.constData());
    flushLineMarks();
}

qsizetype TSynEdit::lengthUtf8() const
{
    return qsizetype(SendScintilla(SCI_GETLENGTH));
}

QByteArray TSynEdit::textRangeUtf8(qsizetype from, qsizetype to) const
{
    const qsizetype len = lengthUtf8();
    from = qBound<qsizetype>(0, from, len);
    to = qBound<qsizetype>(from, to, len);
    if (to == from)
        return {};
    QByteArray bytes(to - from + 1, Qt::Uninitialized);
    SendScintilla(SCI_GETTEXTRANGE, long(from), long(to), bytes.data());
    bytes.chop(1);
    return bytes;
}

QByteArrayView TSynEdit::textUtf8View() const
{
    const qsizetype len = lengthUtf8();
    if (len == 0)
        return {};
    return QByteArrayView(static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER)), len);
}

void TSynEdit::forEachLine(const std::function<bool(QByteArrayView)> &f) const
{
    const int count = lineCount();
    if (count == 0)
        return;
    // One gap move for the whole walk; the pointer stays valid while the text is not changed.
    const char *text = static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    for (int i = 0; i < count; ++i) {
        const long start = SendScintilla(SCI_POSITIONFROMLINE, i);
        const long end = SendScintilla(SCI_GETLINEENDPOSITION, i);
        if (!f(QByteArrayView(text + start, end - start)))
            return;
    }
}

// ---------------------------------------------------------------- loading

void TSynEdit::beginLoad(qint64 expectedUtf8Bytes)
{
    ++quietDocuments()[quintptr(SendScintillaPtrResult(SCI_GETDOCPOINTER))];
    SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
    const bool ro = isReadOnly();
    if (ro)
        SendScintilla(SCI_SETREADONLY, 0L);
    SendScintilla(SCI_CLEARALL);
    if (ro)
        SendScintilla(SCI_SETREADONLY, 1L);
    clearLineMarks();
    if (expectedUtf8Bytes > 0 && expectedUtf8Bytes < qint64(INT_MAX))
        SendScintilla(SCI_ALLOCATE, long(expectedUtf8Bytes + 1));
}

void TSynEdit::appendTextPiece(QByteArrayView utf8)
{
    if (utf8.isEmpty())
        return;
    const bool ro = isReadOnly();
    if (ro)
        SendScintilla(SCI_SETREADONLY, 0L);
    SendScintilla(SCI_APPENDTEXT, utf8.size(), utf8.data());
    if (ro)
        SendScintilla(SCI_SETREADONLY, 1L);
}

void TSynEdit::appendText(const QString &text)
{
    // Converted in slices so that a large text never needs a second whole copy.
    constexpr qsizetype Slice = 1 << 20;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype len = qMin(Slice, text.size() - pos);
        if (pos + len < text.size() && text.at(pos + len - 1).isHighSurrogate())
            ++len;
        appendTextPiece(QStringView(text).sliced(pos, len).toUtf8());
        pos += len;
    }
}

void TSynEdit::endLoad()
{
    const quintptr doc = quintptr(SendScintillaPtrResult(SCI_GETDOCPOINTER));
    auto &docs = quietDocuments();
    auto it = docs.find(doc);
    if (it != docs.end() && --it.value() <= 0)
        docs.erase(it);
    SendScintilla(SCI_SETUNDOCOLLECTION, 1L);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_GOTOPOS, 0L);
    m_forcedModified = false;
    SendScintilla(SCI_SETSAVEPOINT);
    updateGutter();
    emit statusChanged();
}

// ---------------------------------------------------------------- modified flag and marks

bool TSynEdit::Modified() const
{
    return m_forcedModified || SendScintilla(SCI_GETMODIFY) != 0;
}

void TSynEdit::onSavePoint()
{
    if (!m_settingModified)
        emit statusChanged();
}

void TSynEdit::setModified(bool modified)
{
    const bool was = Modified();
    const QScopedValueRollback<bool> guard(m_settingModified, true);
    if (modified) {
        m_forcedModified = true;
    } else {
        m_forcedModified = false;
        flushLineMarks();
        SendScintilla(SCI_SETSAVEPOINT);
        for (long line = SendScintilla(SCI_MARKERNEXT, 0L, long(1u << MarkModified)); line >= 0;
             line = SendScintilla(SCI_MARKERNEXT, line + 1, long(1u << MarkModified))) {
            SendScintilla(SCI_MARKERDELETE, line, MarkModified);
            SendScintilla(SCI_MARKERADD, line, MarkSaved);
        }
    }
    if (was != Modified())
        emit statusChanged();
}

TSynLineMark TSynEdit::lineMark(int line) const
{
    flushLineMarks();
    if (line < 0 || line >= SendScintilla(SCI_GETLINECOUNT))
        return lmNone;
    const unsigned bits = unsigned(SendScintilla(SCI_MARKERGET, line));
    if (bits & (1u << MarkModified))
        return lmModified;
    if (bits & (1u << MarkSaved))
        return lmSaved;
    return lmNone;
}

void TSynEdit::clearLineMarks()
{
    m_pendingMarkPosition = -1;
    SendScintilla(SCI_MARKERDELETEALL, MarkModified);
    SendScintilla(SCI_MARKERDELETEALL, MarkSaved);
}

void TSynEdit::markLines(int firstLine, int count)
{
    for (int line = firstLine; line < firstLine + count; ++line) {
        const unsigned bits = unsigned(SendScintilla(SCI_MARKERGET, line));
        if (bits & (1u << MarkSaved))
            SendScintilla(SCI_MARKERDELETE, line, MarkSaved);
        if (!(bits & (1u << MarkModified)))
            SendScintilla(SCI_MARKERADD, line, MarkModified);
    }
}

void TSynEdit::onModified(int position, int type, const char *, int, int, int, int, int, int, int)
{
    // Only the notices sent before a change reach us: QScintilla answers every notice of a
    // finished change with accessibility work that counts characters from the start of the text.
    // So the lines of a change are marked when the next notice comes, when the action that made
    // it ends, or on the next turn of the event loop, whichever is first.
    if (!(type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)))
        return;
    flushLineMarks();
    if (quietDocuments().contains(quintptr(SendScintillaPtrResult(SCI_GETDOCPOINTER))))
        return;
    // The lines a change adds show in the line count once it is done.
    m_pendingMarkPosition = position;
    m_pendingMarkLines = int(SendScintilla(SCI_GETLINECOUNT));
    if (m_userDepth > 0)
        m_pendingChange = true;
    if (!m_flushQueued) {
        m_flushQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_flushQueued = false;
            flushLineMarks();
        });
    }
}

void TSynEdit::flushLineMarks() const
{
    if (m_pendingMarkPosition < 0)
        return;
    const long position = qMin(long(m_pendingMarkPosition), SendScintilla(SCI_GETLENGTH));
    m_pendingMarkPosition = -1;
    const int lineCount = int(SendScintilla(SCI_GETLINECOUNT));
    const int added = qMax(0, lineCount - m_pendingMarkLines);
    const_cast<TSynEdit *>(this)->markLines(int(SendScintilla(SCI_LINEFROMPOSITION, position)), added + 1);
    if (lineCount != m_pendingMarkLines && m_showLineNumbers
        && digitsOf(lineCount) != m_lastLineDigits)
        const_cast<TSynEdit *>(this)->updateGutter();
}

void TSynEdit::onUpdateUi(int updated)
{
    if (m_map && m_mapVisible && (updated & (SC_UPDATE_V_SCROLL | SC_UPDATE_CONTENT)))
        m_map->syncView();
    if (updated & (SC_UPDATE_SELECTION | SC_UPDATE_CONTENT))
        emit statusChanged();
}

void TSynEdit::setReadOnly(bool readOnly)
{
    if (readOnly == isReadOnly())
        return;
    QsciScintilla::setReadOnly(readOnly);
    emit statusChanged();
}

// ---------------------------------------------------------------- options and modes

void TSynEdit::setOptions(TSynEditorOptions options)
{
    const TSynEditorOptions changed = options ^ m_options;
    m_options = options;
    applyOptions(changed);
}

void TSynEdit::applyOptions(TSynEditorOptions changed)
{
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
        SendScintilla(SCI_SETVIEWEOL, show ? 1L : 0L);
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
        SendScintilla(SCI_SETCARETPERIOD, (o & eoNonBlinkingCaret) ? 0L : long(QApplication::cursorFlashTime() / 2));
    if (changed & eoEnhanceHomeKey) {
        const bool smart = o & eoEnhanceHomeKey;
        SendScintilla(SCI_ASSIGNCMDKEY, long(SCK_HOME), smart ? long(SCI_VCHOME) : long(SCI_HOME));
        SendScintilla(SCI_ASSIGNCMDKEY, long(SCK_HOME | (SCMOD_SHIFT << 16)),
                      smart ? long(SCI_VCHOMEEXTEND) : long(SCI_HOMEEXTEND));
    }
    if (changed & (eoHideShowScrollbars | eoAutoSizeMaxScrollWidth)) {
        const bool track = o & (eoHideShowScrollbars | eoAutoSizeMaxScrollWidth);
        SendScintilla(SCI_SETSCROLLWIDTHTRACKING, track ? 1L : 0L);
        SendScintilla(SCI_SETSCROLLWIDTH, track ? 1L : long(qMax(1, m_maxScrollWidth)));
    }
}

void TSynEdit::setSelectionMode(TSynSelectionMode mode)
{
    if (mode == m_selectionMode)
        return;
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
    SendScintilla(SCI_SETCARETSTYLE, type == ctBlock ? long(CARETSTYLE_BLOCK) : long(CARETSTYLE_LINE));
    SendScintilla(SCI_SETCARETWIDTH, type == ctHalfBlock ? 3L : 1L);
}

void TSynEdit::setHideSelection(bool hide)
{
    m_hideSelection = hide;
    SendScintilla(SCI_HIDESELECTION, (hide && !hasFocus()) ? 1L : 0L);
}

void TSynEdit::setMaxScrollWidth(int width)
{
    m_maxScrollWidth = qMax(1, width);
    if (!(m_options & (eoHideShowScrollbars | eoAutoSizeMaxScrollWidth)))
        SendScintilla(SCI_SETSCROLLWIDTH, long(m_maxScrollWidth));
}

void TSynEdit::setTabWidth(int width)
{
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
        setLexer(adapter);
    } else
#endif
    {
        SendScintilla(SCI_STYLECLEARALL);
    }
    updateGutter();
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
    setCaretLineVisible(color.isValid());
    if (color.isValid())
        setCaretLineBackgroundColor(color);
}

void TSynEdit::setRightEdge(int column)
{
    m_rightEdge = qMax(0, column);
    setEdgeColumn(m_rightEdge);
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
    SendScintilla(SCI_MARKERSETBACK, MarkModified, sciColor(m_lineModifiedColor));
    SendScintilla(SCI_MARKERSETFORE, MarkModified, sciColor(m_lineModifiedColor));
    SendScintilla(SCI_MARKERSETBACK, MarkSaved, sciColor(m_lineSavedColor));
    SendScintilla(SCI_MARKERSETFORE, MarkSaved, sciColor(m_lineSavedColor));

    const int digits = digitsOf(int(SendScintilla(SCI_GETLINECOUNT)));
    m_lastLineDigits = digits;
    long numberWidth = 0;
    if (m_gutterVisible && m_showLineNumbers) {
        const QByteArray sample(qMax(2, digits) + 1, '9');
        numberWidth = SendScintilla(SCI_TEXTWIDTH, STYLE_LINENUMBER, sample.constData()) + 6;
    }
    SendScintilla(SCI_SETMARGINWIDTHN, MarginNumbers, numberWidth);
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
    setCursorPosition(line, 0);
    ensureLineVisible(line);
    return true;
}

// ---------------------------------------------------------------- caret and selection

int TSynEdit::CaretX() const
{
    const long pos = SendScintilla(SCI_GETCURRENTPOS);
    const long line = SendScintilla(SCI_LINEFROMPOSITION, pos);
    const long start = SendScintilla(SCI_POSITIONFROMLINE, line);
    const long chars = SendScintilla(SCI_COUNTCHARACTERS, start, pos);
    const long main = SendScintilla(SCI_GETMAINSELECTION);
    const long virt = SendScintilla(SCI_GETSELECTIONNCARETVIRTUALSPACE, main);
    return int(chars + virt + 1);
}

int TSynEdit::CaretY() const
{
    return int(SendScintilla(SCI_LINEFROMPOSITION, SendScintilla(SCI_GETCURRENTPOS))) + 1;
}

void TSynEdit::setCaretXY(int x, int y)
{
    const int lines = int(SendScintilla(SCI_GETLINECOUNT));
    const int line = qBound(0, y - 1, lines - 1);
    const long start = SendScintilla(SCI_POSITIONFROMLINE, line);
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, line);
    const long pos = SendScintilla(SCI_POSITIONRELATIVE, start, long(qMax(0, x - 1)));
    SendScintilla(SCI_GOTOPOS, (pos <= 0 && x > 1) || pos > end ? end : pos);
    // Up and down keep to this column from now on.
    SendScintilla(SCI_CHOOSECARETX);
}

void TSynEdit::setSelText(const QString &text)
{
    replaceSelectedText(text);
}

bool TSynEdit::CanPaste() const
{
    if (isReadOnly())
        return false;
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    return mime && mime->hasText();
}

// ---------------------------------------------------------------- edit commands

void TSynEdit::cut()
{
    TSynUserAction action(this);
    QsciScintilla::cut();
}

void TSynEdit::paste()
{
    TSynUserAction action(this);
    QsciScintilla::paste();
}

void TSynEdit::undo()
{
    TSynUserAction action(this);
    QsciScintilla::undo();
}

void TSynEdit::redo()
{
    TSynUserAction action(this);
    QsciScintilla::redo();
}

void TSynEdit::DoBlockIndent()
{
    if (isReadOnly())
        return;
    TSynUserAction action(this);
    int lineFrom, indexFrom, lineTo, indexTo;
    getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
    if (lineFrom < 0) {
        lineFrom = lineTo = CaretY() - 1;
    } else if (lineTo > lineFrom && indexTo == 0) {
        --lineTo;
    }
    SendScintilla(SCI_BEGINUNDOACTION);
    for (int line = lineFrom; line <= lineTo; ++line)
        indent(line);
    SendScintilla(SCI_ENDUNDOACTION);
}

void TSynEdit::DoBlockUnindent()
{
    if (isReadOnly())
        return;
    TSynUserAction action(this);
    int lineFrom, indexFrom, lineTo, indexTo;
    getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
    if (lineFrom < 0) {
        lineFrom = lineTo = CaretY() - 1;
    } else if (lineTo > lineFrom && indexTo == 0) {
        --lineTo;
    }
    SendScintilla(SCI_BEGINUNDOACTION);
    for (int line = lineFrom; line <= lineTo; ++line) {
        if (indentation(line) > 0)
            unindent(line);
    }
    SendScintilla(SCI_ENDUNDOACTION);
}

// ---------------------------------------------------------------- update blocks

void TSynEdit::BeginUpdate()
{
    if (m_updateDepth++ == 0)
        viewport()->setUpdatesEnabled(false);
}

void TSynEdit::EndUpdate()
{
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth == 0) {
        viewport()->setUpdatesEnabled(true);
        viewport()->update();
    }
}

// ---------------------------------------------------------------- input

namespace {

int bookmarkDigit(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key - Qt::Key_0;
    // Shifted digits of the common layouts arrive as their symbols.
    static const int shifted[10] = {Qt::Key_ParenRight, Qt::Key_Exclam, Qt::Key_At, Qt::Key_NumberSign,
                                    Qt::Key_Dollar, Qt::Key_Percent, Qt::Key_AsciiCircum,
                                    Qt::Key_Ampersand, Qt::Key_Asterisk, Qt::Key_ParenLeft};
    for (int n = 0; n < 10; ++n) {
        if (shifted[n] == key)
            return n;
    }
    return -1;
}

int rectExtendCommand(int key)
{
    switch (key) {
    case Qt::Key_Up: return QsciScintillaBase::SCI_LINEUPRECTEXTEND;
    case Qt::Key_Down: return QsciScintillaBase::SCI_LINEDOWNRECTEXTEND;
    case Qt::Key_Left: return QsciScintillaBase::SCI_CHARLEFTRECTEXTEND;
    case Qt::Key_Right: return QsciScintillaBase::SCI_CHARRIGHTRECTEXTEND;
    case Qt::Key_Home: return QsciScintillaBase::SCI_VCHOMERECTEXTEND;
    case Qt::Key_End: return QsciScintillaBase::SCI_LINEENDRECTEXTEND;
    case Qt::Key_PageUp: return QsciScintillaBase::SCI_PAGEUPRECTEXTEND;
    case Qt::Key_PageDown: return QsciScintillaBase::SCI_PAGEDOWNRECTEXTEND;
    default: return 0;
    }
}

} // namespace

void TSynEdit::keyPressEvent(QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int key = e->key();
    if (m_bookmarkKeys && (mods & Qt::ControlModifier) && !(mods & (Qt::AltModifier | Qt::MetaModifier))) {
        const int n = bookmarkDigit(key);
        if (n >= 0) {
            if (mods & Qt::ShiftModifier)
                toggleBookmark(n);
            else
                gotoBookmark(n);
            e->accept();
            return;
        }
    }
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && (key == Qt::Key_I || key == Qt::Key_U)) {
        if (key == Qt::Key_I)
            DoBlockIndent();
        else
            DoBlockUnindent();
        e->accept();
        return;
    }
    if (m_selectionMode == smColumn && mods == Qt::ShiftModifier) {
        if (const int cmd = rectExtendCommand(key)) {
            SendScintilla(cmd);
            e->accept();
            return;
        }
    }
    {
        TSynUserAction action(this);
        QsciScintilla::keyPressEvent(e);
    }
    if (overwriteMode() != m_lastOverwrite) {
        m_lastOverwrite = overwriteMode();
        applyCaretShape();
        emit statusChanged();
    }
}

void TSynEdit::inputMethodEvent(QInputMethodEvent *e)
{
    TSynUserAction action(this);
    QsciScintilla::inputMethodEvent(e);
}

QMouseEvent TSynEdit::columnMouseEvent(const QMouseEvent *e) const
{
    Qt::KeyboardModifiers extra = Qt::AltModifier;
    const long mod = SendScintilla(SCI_GETRECTANGULARSELECTIONMODIFIER);
    if (mod == SCMOD_CTRL)
        extra = Qt::ControlModifier;
    else if (mod == SCMOD_SUPER)
        extra = Qt::MetaModifier;
    return QMouseEvent(e->type(), e->position(), e->scenePosition(), e->globalPosition(), e->button(),
                       e->buttons(), e->modifiers() | extra, e->pointingDevice());
}

void TSynEdit::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::RightButton && (m_options & eoRightMouseMovesCursor)) {
        const QPoint p = e->position().toPoint();
        const long pos = SendScintilla(SCI_POSITIONFROMPOINT, long(p.x()), long(p.y()));
        const long selStart = SendScintilla(SCI_GETSELECTIONSTART);
        const long selEnd = SendScintilla(SCI_GETSELECTIONEND);
        if (selStart == selEnd || pos < selStart || pos > selEnd)
            SendScintilla(SCI_SETEMPTYSELECTION, pos);
    }
    TSynUserAction action(this);
    if (m_selectionMode == smColumn && e->button() == Qt::LeftButton) {
        QMouseEvent column = columnMouseEvent(e);
        QsciScintilla::mousePressEvent(&column);
        return;
    }
    QsciScintilla::mousePressEvent(e);
}

void TSynEdit::mouseMoveEvent(QMouseEvent *e)
{
    TSynUserAction action(this);
    if (m_selectionMode == smColumn && (e->buttons() & Qt::LeftButton)) {
        QMouseEvent column = columnMouseEvent(e);
        QsciScintilla::mouseMoveEvent(&column);
        return;
    }
    QsciScintilla::mouseMoveEvent(e);
}

void TSynEdit::mouseReleaseEvent(QMouseEvent *e)
{
    TSynUserAction action(this);
    if (m_selectionMode == smColumn && e->button() == Qt::LeftButton) {
        QMouseEvent column = columnMouseEvent(e);
        QsciScintilla::mouseReleaseEvent(&column);
        return;
    }
    QsciScintilla::mouseReleaseEvent(e);
}

void TSynEdit::contextMenuEvent(QContextMenuEvent *e)
{
    TSynUserAction action(this);
    QsciScintilla::contextMenuEvent(e);
}

bool TSynEdit::isFileDrop(const QMimeData *mime) const
{
    if (!(m_options & eoDropFiles) || !mime || !mime->hasUrls())
        return false;
    const QList<QUrl> urls = mime->urls();
    for (const QUrl &url : urls) {
        if (url.isLocalFile())
            return true;
    }
    return false;
}

void TSynEdit::dragEnterEvent(QDragEnterEvent *e)
{
    if (isFileDrop(e->mimeData())) {
        e->acceptProposedAction();
        return;
    }
    QsciScintilla::dragEnterEvent(e);
}

void TSynEdit::dragMoveEvent(QDragMoveEvent *e)
{
    if (isFileDrop(e->mimeData())) {
        e->acceptProposedAction();
        return;
    }
    QsciScintilla::dragMoveEvent(e);
}

void TSynEdit::dropEvent(QDropEvent *e)
{
    if (isFileDrop(e->mimeData())) {
        QStringList names;
        const QList<QUrl> urls = e->mimeData()->urls();
        for (const QUrl &url : urls) {
            if (url.isLocalFile())
                names << url.toLocalFile();
        }
        e->acceptProposedAction();
        emit filesDropped(names);
        return;
    }
    TSynUserAction action(this);
    QsciScintilla::dropEvent(e);
}

void TSynEdit::focusInEvent(QFocusEvent *e)
{
    QsciScintilla::focusInEvent(e);
    if (m_hideSelection)
        SendScintilla(SCI_HIDESELECTION, 0L);
    emit focusReceived();
}

void TSynEdit::focusOutEvent(QFocusEvent *e)
{
    QsciScintilla::focusOutEvent(e);
    if (m_hideSelection)
        SendScintilla(SCI_HIDESELECTION, 1L);
}

bool TSynEdit::focusNextPrevChild(bool next)
{
    if (m_wantTabs)
        return QsciScintilla::focusNextPrevChild(next);
    return QWidget::focusNextPrevChild(next);
}

void TSynEdit::resizeEvent(QResizeEvent *e)
{
    QsciScintilla::resizeEvent(e);
    layoutMinimap();
}

// ---------------------------------------------------------------- highlighting

TSynCustomHighlighter *TSynEdit::Highlighter() const
{
    return m_highlighter.data();
}

void TSynEdit::setHighlighter(TSynCustomHighlighter *highlighter)
{
    if (highlighter == m_highlighter.data() && (highlighter != nullptr) == (m_lexer != nullptr))
        return;
    m_highlighter = highlighter;
    if (m_lexer) {
        setLexer(nullptr);
        delete m_lexer;
        m_lexer = nullptr;
    }
#ifdef TARNEL_HAVE_LEXER
    if (highlighter) {
        auto *adapter = new TSynLexerAdapter(highlighter, this);
        m_lexer = adapter;
        // The map copies the editor's styles; it follows every change of an attribute's look.
        for (TSynHighlighterAttributes *attr : highlighter->Attributes()) {
            connect(attr, &TSynHighlighterAttributes::changed, adapter, [this] {
                if (m_map)
                    m_map->syncStyles();
            });
        }
    }
#endif
    applyStyleBase();
    if (m_map)
        m_map->viewport()->update();
}

// ---------------------------------------------------------------- document map

bool TSynEdit::MinimapVisible() const
{
    return m_mapVisible;
}

TSynDocumentMap *TSynEdit::DocumentMap()
{
    if (!m_map) {
        m_map = new TSynDocumentMap(this, this);
        m_map->setVisible(m_mapVisible);
    }
    return m_map;
}

void TSynEdit::setMinimapVisible(bool visible)
{
    m_mapVisible = visible;
    if (visible)
        DocumentMap();
    if (m_map)
        m_map->setVisible(visible);
    setViewportMargins(0, 0, visible ? TSynDocumentMap::MapWidth : 0, 0);
    layoutMinimap();
    if (visible) {
        m_map->syncStyles();
        m_map->syncView();
    }
}

void TSynEdit::layoutMinimap()
{
    if (!m_map || !m_mapVisible)
        return;
    const QRect vr = viewport()->geometry();
    m_map->setGeometry(vr.right() + 1, vr.top(), TSynDocumentMap::MapWidth, vr.height());
}

// ---------------------------------------------------------------- shared documents

void TSynEdit::shareDocumentWith(TSynEdit *other)
{
    if (!other || other == this || sharesDocumentWith(other))
        return;
    setDocument(other->document());
    if (m_map)
        m_map->followDocument();
    updateGutter();
    emit statusChanged();
}

bool TSynEdit::sharesDocumentWith(const TSynEdit *other) const
{
    return other && SendScintillaPtrResult(SCI_GETDOCPOINTER) == other->SendScintillaPtrResult(SCI_GETDOCPOINTER);
}
