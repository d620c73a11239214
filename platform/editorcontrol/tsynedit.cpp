#include "platform/editorcontrol/tsynedit.h"

#include "platform/editorcontrol/tsyndocumentmap.h"
#include "platform/editorcontrol/tsynedithelpers.h"
#include "platform/editorcontrol/tsynuseraction.h"
#ifdef TARNEL_HAVE_LEXER
#include "platform/lexer/tsynlexeradapter.h"
#include "styles/tcolor.h"
#endif

#include <Qsci/qscilexer.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHash>
#include <QScopedValueRollback>
#include <QTimer>

#include <limits>
#include <new>
#include <utility>

namespace {

// Documents being loaded: changes to them raise no change event and leave no line marks,
// whichever of their views receives the notification.
QHash<quintptr, int> &quietDocuments()
{
    static QHash<quintptr, int> docs;
    return docs;
}

// Documents whose two change marks trade meanings (the saved mark's number stands for modified
// lines and the other way round): saving after a change to most lines then moves the few saved
// lines instead of the many modified ones. A document starts without marks, so an entry left by a
// document at the same address that has gone does no harm.
QHash<quintptr, bool> &tradedMarkDocuments()
{
    static QHash<quintptr, bool> docs;
    return docs;
}

QList<TSynEdit *> &allEditors()
{
    static QList<TSynEdit *> editors;
    return editors;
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
} // namespace

using namespace SynEditDetail;

TSynEdit::TSynEdit(QWidget *parent) : QsciScintilla(parent)
{
    // A document whose positions and line starts have 64 bits, so that a text beyond 2 GB keeps its
    // lines apart. The control's calls carry positions in a long: only where that has 64 bits too.
    if constexpr (sizeof(long) >= 8 && sizeof(long) >= sizeof(void *)) {
        const long indent = SendScintilla(SCI_GETINDENT);
        const long tabIndents = SendScintilla(SCI_GETTABINDENTS);
        const long backspaceUnindents = SendScintilla(SCI_GETBACKSPACEUNINDENTS);
        auto *doc = reinterpret_cast<void *>(SendScintilla(SCI_CREATEDOCUMENT, 0UL, long(SC_DOCUMENTOPTION_TEXT_LARGE)));
        if (doc) {
            showDocument(this, doc);
            SendScintilla(SCI_RELEASEDOCUMENT, 0UL, doc);
            SendScintilla(SCI_SETINDENT, indent);
            SendScintilla(SCI_SETTABINDENTS, tabIndents);
            SendScintilla(SCI_SETBACKSPACEUNINDENTS, backspaceUnindents);
        }
    }
    allEditors() << this;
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
    m_gutterColor = ColorToQColor(0x864C25);
    m_lineModifiedColor = ColorToQColor(0x99FFFF);
    m_lineSavedColor = ColorToQColor(0x68FF98);
    m_activeLineColor = ColorToQColor(0xDADADA);
    m_selBackground = ColorToQColor(0x864C25);
    m_rightEdgeColor = ColorToQColor(0xC0C0C0);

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

TSynEdit::~TSynEdit()
{
    allEditors().removeOne(this);
}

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
    return textRangeUtf8(qsizetype(SendScintilla(SCI_POSITIONFROMLINE, i)),
                         qsizetype(SendScintilla(SCI_GETLINEENDPOSITION, i)));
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
    const WrapPause pause(this);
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

quint64 &TSynEdit::loadsBegun()
{
    static quint64 count = 0;
    return count;
}

qint64 TSynEdit::textCapacity() const
{
    const bool large = (SendScintilla(SCI_GETDOCUMENTOPTIONS) & SC_DOCUMENTOPTION_TEXT_LARGE) != 0;
    return large && sizeof(long) >= 8 ? qint64(std::numeric_limits<long>::max())
                                       : qint64(std::numeric_limits<int>::max() - 1);
}

int TSynEdit::lineCapacity()
{
    return std::numeric_limits<int>::max() - 1;
}

bool TSynEdit::beginLoad(qint64 expectedUtf8Bytes)
{
    ++loadsBegun();
    ++quietDocuments()[quintptr(SendScintillaPtrResult(SCI_GETDOCPOINTER))];
    SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
    const bool ro = isReadOnly();
    if (ro)
        SendScintilla(SCI_SETREADONLY, 0L);
    SendScintilla(SCI_CLEARALL);
    if (ro)
        SendScintilla(SCI_SETREADONLY, 1L);
    clearLineMarks();
    // All the room at once: growing on the way copies the whole text and its styles each time.
    if (expectedUtf8Bytes > 0 && expectedUtf8Bytes < textCapacity()) {
        try {
            SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(expectedUtf8Bytes + 1));
        } catch (const std::bad_alloc &) {
            return false;
        }
    }
    return true;
}

bool TSynEdit::appendTextPiece(QByteArrayView utf8)
{
    if (utf8.isEmpty())
        return true;
    const bool ro = isReadOnly();
    if (ro)
        SendScintilla(SCI_SETREADONLY, 0L);
    bool added = true;
    try {
        SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
    } catch (const std::bad_alloc &) {
        added = false;
    }
    if (ro)
        SendScintilla(SCI_SETREADONLY, 1L);
    return added;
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
    // Caret and view to the start without making the control lay out the first line at once,
    // which for a file of one huge line costs as much as painting it.
    SendScintilla(SCI_SETEMPTYSELECTION, 0L);
    SendScintilla(SCI_SETFIRSTVISIBLELINE, 0L);
    SendScintilla(SCI_SETXOFFSET, 0L);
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
        // Every view of the document marks the lines of a change it was told of; all of them
        // must have done so before the marks turn saved.
        for (TSynEdit *view : viewsOfDocument()) {
            view->flushLineMarks();
            view->finishLaterMarks();
        }
        SendScintilla(SCI_SETSAVEPOINT);
        markAllSaved();
    }
    if (was != Modified())
        emit statusChanged();
}

void TSynEdit::queueLaterMarks()
{
    QTimer::singleShot(0, this, [this] {
        if (m_laterMarksFrom < 0)
            return;
        const int count = qMin(MarkSliceLines, m_laterMarksTo - m_laterMarksFrom);
        markLines(m_laterMarksFrom, count);
        m_laterMarksFrom += count;
        if (m_laterMarksFrom >= m_laterMarksTo)
            m_laterMarksFrom = -1;
        else
            queueLaterMarks();
    });
}

void TSynEdit::finishLaterMarks() const
{
    if (m_laterMarksFrom < 0)
        return;
    const int from = std::exchange(m_laterMarksFrom, -1);
    const_cast<TSynEdit *>(this)->markLines(from, m_laterMarksTo - from);
}

TSynLineMark TSynEdit::lineMark(int line) const
{
    flushLineMarks();
    finishLaterMarks();
    if (line < 0 || line >= SendScintilla(SCI_GETLINECOUNT))
        return lmNone;
    const unsigned bits = unsigned(SendScintilla(SCI_MARKERGET, line));
    if (bits & (1u << modifiedMark()))
        return lmModified;
    if (bits & (1u << savedMark()))
        return lmSaved;
    return lmNone;
}

TSynEdit::WrapPause::WrapPause(TSynEdit *editor, qsizetype changedLines)
{
    if (!editor || editor->SendScintilla(SCI_GETLINECOUNT) <= MarkAtOnceLines
        || (changedLines >= 0 && changedLines <= WrapPauseLines))
        return;
    const auto pause = [this](QsciScintillaBase *view) {
        const long mode = view->SendScintilla(SCI_GETWRAPMODE);
        if (mode == SC_WRAP_NONE)
            return;
        m_views.append({view, mode, view->SendScintilla(SCI_DOCLINEFROMVISIBLE, view->SendScintilla(SCI_GETFIRSTVISIBLELINE))});
        view->SendScintilla(SCI_SETWRAPMODE, long(SC_WRAP_NONE));
    };
    for (TSynEdit *view : editor->viewsOfDocument()) {
        pause(view);
        if (view->m_map)
            pause(view->m_map);
    }
}

TSynEdit::WrapPause::~WrapPause()
{
    for (const View &v : std::as_const(m_views)) {
        if (!v.view)
            continue;
        v.view->SendScintilla(SCI_SETWRAPMODE, v.mode);
        v.view->SendScintilla(SCI_SETFIRSTVISIBLELINE, v.view->SendScintilla(SCI_VISIBLEFROMDOCLINE, v.topLine));
    }
}

QList<TSynEdit *> TSynEdit::viewsOfDocument() const
{
    const quintptr doc = quintptr(SendScintillaPtrResult(SCI_GETDOCPOINTER));
    QList<TSynEdit *> views;
    for (TSynEdit *view : std::as_const(allEditors())) {
        if (quintptr(view->SendScintillaPtrResult(SCI_GETDOCPOINTER)) == doc)
            views << view;
    }
    return views;
}

void TSynEdit::clearLineMarks()
{
    // Marks a view still owes belong to the text that goes.
    for (TSynEdit *view : viewsOfDocument()) {
        view->m_pendingMarkPosition = -1;
        view->m_laterMarksFrom = -1;
    }
    SendScintilla(SCI_MARKERDELETEALL, MarkModified);
    SendScintilla(SCI_MARKERDELETEALL, MarkSaved);
}

int TSynEdit::modifiedMark() const
{
    return tradedMarkDocuments().contains(quintptr(SendScintillaPtrResult(SCI_GETDOCPOINTER))) ? MarkSaved
                                                                                                : MarkModified;
}

int TSynEdit::savedMark() const
{
    return modifiedMark() == MarkModified ? MarkSaved : MarkModified;
}

void TSynEdit::markLines(int firstLine, int count)
{
    const int modified = modifiedMark(), saved = savedMark();
    for (int line = firstLine; line < firstLine + count; ++line) {
        const unsigned bits = unsigned(SendScintilla(SCI_MARKERGET, line));
        if (bits & (1u << saved))
            SendScintilla(SCI_MARKERDELETE, line, saved);
        if (!(bits & (1u << modified)))
            SendScintilla(SCI_MARKERADD, line, modified);
    }
}

void TSynEdit::markAllSaved()
{
    // The smaller of the two sets of marked lines takes the other's mark: the modified lines the
    // saved mark, or the saved lines the modified mark, after which the two marks trade meanings
    // for this document in each of its views.
    const int modified = modifiedMark(), saved = savedMark();
    const auto next = [this](long line, int mark) { return long(SendScintilla(SCI_MARKERNEXT, line, long(1u << mark))); };
    long m = next(0, modified), s = next(0, saved);
    while (m >= 0 && s >= 0) {
        m = next(m + 1, modified);
        s = next(s + 1, saved);
    }
    if (m < 0) {
        for (long line = next(0, modified); line >= 0; line = next(line + 1, modified)) {
            SendScintilla(SCI_MARKERDELETE, line, modified);
            SendScintilla(SCI_MARKERADD, line, saved);
        }
        return;
    }
    for (long line = next(0, saved); line >= 0; line = next(line + 1, saved)) {
        SendScintilla(SCI_MARKERDELETE, line, saved);
        if (!(SendScintilla(SCI_MARKERGET, line) & (1u << modified)))
            SendScintilla(SCI_MARKERADD, line, modified);
    }
    const quintptr doc = quintptr(SendScintillaPtrResult(SCI_GETDOCPOINTER));
    if (!tradedMarkDocuments().remove(doc))
        tradedMarkDocuments().insert(doc, true);
    for (TSynEdit *view : viewsOfDocument())
        view->applyChangeMarkLook();
}

void TSynEdit::onModified(int position, int type, const char *, int, int, int, int, int, int, int)
{
    // Only the notices sent before a change reach us: QScintilla answers every notice of a
    // finished change with accessibility work that counts characters from the start of the text.
    // So the lines of a change are marked when the next notice comes, when the action that made
    // it ends, or on the next turn of the event loop, whichever is first.
    if (!(type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)))
        return;
    if (position <= m_knownColumn.pos)
        m_knownColumn.pos = -1;
    flushLineMarks();
    // The change may move lines that still wait for their marks.
    finishLaterMarks();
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
    const int first = int(SendScintilla(SCI_LINEFROMPOSITION, position));
    auto *self = const_cast<TSynEdit *>(this);
    if (added < MarkAtOnceLines) {
        self->markLines(first, added + 1);
    } else {
        // A change to many lines (a large paste, a line tool on a large text) marks the lines shown
        // at once and the others a slice at each turn of the event loop, unless something needs
        // them all first.
        finishLaterMarks();
        const int top = int(SendScintilla(SCI_DOCLINEFROMVISIBLE, SendScintilla(SCI_GETFIRSTVISIBLELINE)));
        const int shownFrom = qMax(first, top);
        const int shownTo = qMin(first + added + 1, top + int(SendScintilla(SCI_LINESONSCREEN)) + 1);
        if (shownTo > shownFrom)
            self->markLines(shownFrom, shownTo - shownFrom);
        m_laterMarksFrom = first;
        m_laterMarksTo = first + added + 1;
        self->queueLaterMarks();
    }
    if (lineCount != m_pendingMarkLines && m_showLineNumbers
        && digitsOf(lineCount) != m_lastLineDigits)
        const_cast<TSynEdit *>(this)->updateGutter();
}

void TSynEdit::onUpdateUi(int updated)
{
    if (m_map && m_mapVisible && (updated & (SC_UPDATE_V_SCROLL | SC_UPDATE_CONTENT)))
        m_map->syncView();
    if (updated & (SC_UPDATE_SELECTION | SC_UPDATE_CONTENT)) {
        // Each blink draws the caret's line again, and laying out a line costs what the whole line
        // costs: on a very long line a blinking caret would keep a core busy while nothing happens.
        const long line = SendScintilla(SCI_LINEFROMPOSITION, SendScintilla(SCI_GETCURRENTPOS));
        const bool steady = SendScintilla(SCI_LINELENGTH, line) > SteadyCaretLineBytes;
        if (steady != m_steadyCaret) {
            m_steadyCaret = steady;
            applyCaretPeriod();
        }
        emit statusChanged();
    }
}

void TSynEdit::setReadOnly(bool readOnly)
{
    if (readOnly == isReadOnly())
        return;
    QsciScintilla::setReadOnly(readOnly);
    emit readOnlyChanged(readOnly);
    emit statusChanged();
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
        // Without a lexer nobody answers the control's requests for styles: left on, styling in
        // idle time asked again at every turn of the event loop, for as long as the document was open.
        SendScintilla(SCI_SETIDLESTYLING, long(SC_IDLESTYLING_NONE));
        setLexer(nullptr);
        // Later, since this may run from a signal of the adapter's own highlighter.
        m_lexer->deleteLater();
        m_lexer = nullptr;
    }
#ifdef TARNEL_HAVE_LEXER
    if (highlighter) {
        auto *adapter = new TSynLexerAdapter(highlighter, this);
        m_lexer = adapter;
        // A highlighter that goes away leaves plain text rather than styles nobody updates.
        connect(highlighter, &QObject::destroyed, this, [this, guard = QPointer<QsciLexer>(adapter)] {
            if (guard && m_lexer == guard)
                setHighlighter(nullptr);
        });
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
    showDocument(this, other->SendScintillaPtrResult(SCI_GETDOCPOINTER));
    if (m_map)
        m_map->followDocument();
    updateGutter();
    emit statusChanged();
}

bool TSynEdit::sharesDocumentWith(const TSynEdit *other) const
{
    return other && SendScintillaPtrResult(SCI_GETDOCPOINTER) == other->SendScintillaPtrResult(SCI_GETDOCPOINTER);
}
