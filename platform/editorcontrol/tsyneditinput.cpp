/*
 * Builds the editor's caret, editing and input handling on top of QScintilla by sending Scintilla
 * messages directly. Caret queries turn byte positions into 1-based character columns and lines,
 * with a per-line cache so long lines are not counted from the start each time. Edits that can
 * touch many lines, such as paste, undo, redo and block shifts, run inside a WrapPause and a
 * TSynUserAction that live for the whole call. Key, mouse, drag, focus and wheel events add
 * bookmark keys, block-indent keys, column selection, file drops and paging to the control before
 * or instead of passing the event on.
 */
#include "platform/editorcontrol/tsynedit.h"

#include "platform/editorcontrol/tclipboardstate.h"
#include "platform/editorcontrol/tsynuseraction.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWheelEvent>

#include <cstdlib>

// ---------------------------------------------------------------- caret and selection

int TSynEdit::CaretX() const
{
    // The column counts characters, not bytes, and adds the main selection's virtual space, so a
    // caret after "héllo" with no virtual space returns 6.
    const long pos = SendScintilla(SCI_GETCURRENTPOS);
    const long line = SendScintilla(SCI_LINEFROMPOSITION, pos);
    const long start = SendScintilla(SCI_POSITIONFROMLINE, line);
    const long chars = charactersFromLineStart(start, pos);
    const long main = SendScintilla(SCI_GETMAINSELECTION);
    const long virt = SendScintilla(SCI_GETSELECTIONNCARETVIRTUALSPACE, main);
    return int(chars + virt + 1);
}

// The cache in m_knownColumn is reused only while the document pointer, loadsBegun() and the line
// start all match, and only when the cached position is nearer to pos than the line start is. For
// example, with lineStart 0, a cached pos of 100000 and pos 100010, just 10 bytes are counted and
// added to the cached count.
long TSynEdit::charactersFromLineStart(long lineStart, long pos) const
{
    // Counting costs what the counted text costs: on a long line, count from the nearer of the line
    // start and the last position counted on it.
    KnownColumn &known = m_knownColumn;
    const quintptr doc = quintptr(SendScintillaPtrResult(SCI_GETDOCPOINTER));
    long chars;
    if (known.doc == doc && known.loads == loadsBegun() && known.lineStart == lineStart && known.pos >= lineStart
        && std::abs(pos - known.pos) < pos - lineStart) {
        chars = pos >= known.pos ? known.chars + SendScintilla(SCI_COUNTCHARACTERS, known.pos, pos)
                                 : known.chars - SendScintilla(SCI_COUNTCHARACTERS, pos, known.pos);
    } else {
        chars = SendScintilla(SCI_COUNTCHARACTERS, lineStart, pos);
    }
    // Each call stores its result, so the next call on the same line counts from here.
    known = {doc, loadsBegun(), lineStart, pos, chars};
    return chars;
}

int TSynEdit::CaretY() const
{
    return int(SendScintilla(SCI_LINEFROMPOSITION, SendScintilla(SCI_GETCURRENTPOS))) + 1;
}

void TSynEdit::setCaretXY(int x, int y)
{
    // y is 1-based and clamped to existing lines, so 0 or a value past the end lands on the first
    // or last line.
    const int lines = int(SendScintilla(SCI_GETLINECOUNT));
    const int line = qBound(0, y - 1, lines - 1);
    const long start = SendScintilla(SCI_POSITIONFROMLINE, line);
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, line);
    // Moves x-1 characters from the line start; a position of 0 with x > 1 means the move ran past
    // the document, and a position past the line end means past the line, and both cases put the
    // caret at the line end.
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
    return !isReadOnly() && TClipboardState::instance()->hasText();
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
    // The paste's line count is the clipboard's newlines plus one, which decides whether wrapping
    // is paused.
    const WrapPause pause(this, QApplication::clipboard()->text().count(u'\n') + 1);
    QsciScintilla::paste();
}

void TSynEdit::undo()
{
    TSynUserAction action(this);
    const WrapPause pause(this);
    QsciScintilla::undo();
}

void TSynEdit::redo()
{
    TSynUserAction action(this);
    const WrapPause pause(this);
    QsciScintilla::redo();
}

namespace {

// The lines a block indent works on: the selected ones, less a last line the selection only
// reaches at its start; without a selection, the caret's line.
void blockLines(const TSynEdit *editor, int &lineFrom, int &lineTo)
{
    int indexFrom, indexTo;
    editor->getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
    if (lineFrom < 0) {
        lineFrom = lineTo = editor->CaretY() - 1;
    } else if (lineTo > lineFrom && indexTo == 0) {
        --lineTo;
    }
}

} // namespace

void TSynEdit::DoBlockIndent()
{
    shiftBlock(true);
}

void TSynEdit::DoBlockUnindent()
{
    shiftBlock(false);
}

void TSynEdit::shiftBlock(bool right)
{
    // Read-only text is left unchanged, even though the key handler still routes the shift keys
    // here.
    if (isReadOnly())
        return;
    TSynUserAction action(this);
    int lineFrom, lineTo;
    blockLines(this, lineFrom, lineTo);
    // The lines are rewritten in one replacement: changed one by one, each change of a wrapped
    // document makes the control redo work for all its lines (minutes for a few hundred thousand
    // lines, and as long again to undo).
    const long start = SendScintilla(SCI_POSITIONFROMLINE, long(lineFrom));
    // end is the last line's end without its line break, so the copy never ends on the break of
    // lineTo.
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, long(lineTo));
    // A copy of the block: the whole text in place would first move the control's gap to its end.
    const QByteArray text = textRangeUtf8(qsizetype(start), qsizetype(end));
    const int tab = qMax(1, tabWidth());
    const int step = indentationWidth() > 0 ? indentationWidth() : tab;
    const bool useTabs = indentationsUseTabs();
    long positions[2] = {SendScintilla(SCI_GETANCHOR), SendScintilla(SCI_GETCURRENTPOS)};
    long moved[2] = {positions[0], positions[1]};
    QByteArray out;
    out.reserve(text.size() + (right ? qsizetype(lineTo - lineFrom + 1) * step : 0));
    // Running to i == n lets an empty last line (text that ends on a break) take its turn; setting
    // next to n + 1 ends the loop after the last line.
    for (qsizetype i = 0, n = text.size(); i <= n;) {
        const qsizetype lineStart = i;
        int columns = 0;
        for (; i < n && (text[i] == ' ' || text[i] == '\t'); ++i)
            columns = text[i] == '\t' ? (columns / tab + 1) * tab : columns + 1;
        const qsizetype indentEnd = i;
        qsizetype next = indentEnd;
        while (next < n && text[next] != '\r' && text[next] != '\n')
            ++next;
        if (next < n)
            next += next + 1 < n && text[next] == '\r' && text[next + 1] == '\n' ? 2 : 1;
        else
            next = n + 1;
        // As setting a line's indentation does: an unchanged width keeps the line, a new one
        // takes the place of the old with the caret inside or just after it at the line's start.
        const int wanted = right ? columns + step : qMax(0, columns - step);
        const qsizetype newStart = out.size();
        // Lines whose width does not change, including unindenting a line with no indent, are
        // copied byte for byte and a caret or anchor in them keeps its offset.
        if (wanted == columns || (!right && columns == 0)) {
            out.append(text.sliced(lineStart, qMin(next, n) - lineStart));
            for (int k = 0; k < 2; ++k) {
                if (positions[k] >= start + lineStart && positions[k] <= start + qMin(next, n))
                    moved[k] = start + newStart + (positions[k] - start - lineStart);
            }
        } else {
            // With tabs, wanted 10 and tab 4 give two tabs and two spaces, so indentBytes is 4.
            const qsizetype indentBytes = useTabs ? wanted / tab + wanted % tab : wanted;
            out.append(QByteArray(useTabs ? wanted / tab : 0, '\t'));
            out.append(QByteArray(useTabs ? wanted % tab : wanted, ' '));
            out.append(text.sliced(indentEnd, qMin(next, n) - indentEnd));
            for (int k = 0; k < 2; ++k) {
                const long p = positions[k] - start;
                if (p < lineStart || p > qMin(next, n))
                    continue;
                // A caret or anchor inside the old indent goes to the new line start; one after it
                // keeps its distance from the indent's end.
                moved[k] = start + newStart + (p > indentEnd ? indentBytes + (p - indentEnd) : 0);
            }
        }
        i = next;
    }
    // Nothing changed, for example unindenting lines that have no indent, so no replacement and no
    // undo step is made.
    if (out == text)
        return;
    const long delta = long(out.size() - text.size());
    for (int k = 0; k < 2; ++k) {
        // Positions past the block shift by the block's change in size.
        if (positions[k] > end)
            moved[k] = positions[k] + delta;
    }
    const WrapPause pause(this, lineTo - lineFrom + 1);
    SendScintilla(SCI_SETTARGETRANGE, start, end);
    SendScintilla(SCI_REPLACETARGET, (unsigned long)out.size(), out.constData());
    // Anchor and caret are set back in their old order so the selection keeps its direction.
    SendScintilla(SCI_SETSEL, moved[0], moved[1]);
}

// ---------------------------------------------------------------- update blocks

void TSynEdit::BeginUpdate()
{
    // Calls nest: only the outermost BeginUpdate turns painting off.
    if (m_updateDepth++ == 0)
        viewport()->setUpdatesEnabled(false);
}

void TSynEdit::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored, so the depth never goes below zero.
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth == 0) {
        // The last EndUpdate turns painting back on and asks for one repaint of the whole
        // viewport.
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
    // Any other key is no bookmark digit; -1 tells the caller to go on.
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
    // 0 stands for no command, since the caller tests the result for truth.
    default: return 0;
    }
}

} // namespace

void TSynEdit::keyPressEvent(QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int key = e->key();
    // Ctrl with a digit jumps to that bookmark and Ctrl+Shift with it sets or clears it; Alt or
    // Meta with them leaves the key to the control.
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
    // In column selection mode, Shift with a movement key extends the rectangle instead of a
    // stream selection.
    if (m_selectionMode == smColumn && mods == Qt::ShiftModifier) {
        if (const int cmd = rectExtendCommand(key)) {
            SendScintilla(cmd);
            e->accept();
            return;
        }
    }
    {
        TSynUserAction action(this);
        const bool newLine = (key == Qt::Key_Return || key == Qt::Key_Enter) && (m_options & eoTrimTrailingSpaces)
                             && !isReadOnly();
        if (newLine) {
            // The line left behind loses its trailing blanks in the same undo step as the break.
            SendScintilla(SCI_BEGINUNDOACTION);
            const int before = CaretY() - 1;
            QsciScintilla::keyPressEvent(e);
            if (CaretY() - 1 > before)
                trimTrailingBlanks(CaretY() - 2);
            SendScintilla(SCI_ENDUNDOACTION);
        } else {
            QsciScintilla::keyPressEvent(e);
        }
    }
    // The Insert key toggles overwrite mode inside the base handler, so the change is only seen
    // after it; keeping m_lastOverwrite in step makes the caret shape and status follow once per
    // change.
    if (overwriteMode() != m_lastOverwrite) {
        m_lastOverwrite = overwriteMode();
        applyCaretShape();
        emit statusChanged();
    }
}

void TSynEdit::trimTrailingBlanks(int line)
{
    const long start = SendScintilla(SCI_POSITIONFROMLINE, line);
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, line);
    long keep = end;
    // Walks back from the line end over spaces and tabs; a line of blanks only is emptied.
    while (keep > start) {
        const long ch = SendScintilla(SCI_GETCHARAT, keep - 1);
        if (ch != ' ' && ch != '\t')
            break;
        --keep;
    }
    if (keep == end)
        return;
    SendScintilla(SCI_SETTARGETSTART, keep);
    SendScintilla(SCI_SETTARGETEND, end);
    SendScintilla(SCI_REPLACETARGET, 0UL, "");
}

void TSynEdit::inputMethodEvent(QInputMethodEvent *e)
{
    TSynUserAction action(this);
    QsciScintilla::inputMethodEvent(e);
}

QMouseEvent TSynEdit::columnMouseEvent(const QMouseEvent *e) const
{
    // The control starts a column selection on a press with Alt (Windows, macOS) or with Ctrl
    // (elsewhere, since window managers there take Alt-drag for themselves).
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    constexpr Qt::KeyboardModifier columnModifier = Qt::AltModifier;
#else
    constexpr Qt::KeyboardModifier columnModifier = Qt::ControlModifier;
#endif
    // A copy of the press with the column modifier added, so the control's own handling starts a
    // rectangular selection.
    return QMouseEvent(e->type(), e->position(), e->scenePosition(), e->globalPosition(), e->button(),
                       e->buttons(), e->modifiers() | columnModifier, e->pointingDevice());
}

void TSynEdit::mousePressEvent(QMouseEvent *e)
{
    const QPoint p = e->position().toPoint();
    const long pos = SendScintilla(SCI_POSITIONFROMPOINT, long(p.x()), long(p.y()));
    const long selStart = SendScintilla(SCI_GETSELECTIONSTART);
    const long selEnd = SendScintilla(SCI_GETSELECTIONEND);
    // Both selection ends count as inside.
    const bool inSelection = selStart != selEnd && pos >= selStart && pos <= selEnd;
    // With this option a right click outside the selection moves the caret there; inside it, the
    // selection stays for the context menu.
    if (e->button() == Qt::RightButton && (m_options & eoRightMouseMovesCursor) && !inSelection)
        SendScintilla(SCI_SETEMPTYSELECTION, pos);
    // Without drag-and-drop editing a press inside the selection starts a new selection
    // instead of dragging the selected text.
    if (e->button() == Qt::LeftButton && !(m_options & eoDragDropEditing) && inSelection
        && !(e->modifiers() & Qt::ShiftModifier))
        SendScintilla(SCI_SETEMPTYSELECTION, pos);
    TSynUserAction action(this);
    const bool altColumn = (m_options & eoAltSetsColumnMode) && (e->modifiers() & Qt::AltModifier);
    // A left press starts a column selection in column mode, or with Alt when eoAltSetsColumnMode
    // is set.
    if (e->button() == Qt::LeftButton && (m_selectionMode == smColumn || altColumn)) {
        QMouseEvent column = columnMouseEvent(e);
        QsciScintilla::mousePressEvent(&column);
        return;
    }
    QsciScintilla::mousePressEvent(e);
}

void TSynEdit::mouseMoveEvent(QMouseEvent *e)
{
    TSynUserAction action(this);
    QsciScintilla::mouseMoveEvent(e);
}

void TSynEdit::mouseReleaseEvent(QMouseEvent *e)
{
    TSynUserAction action(this);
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
    // One local file among the URLs is enough for the whole drop to count as a file drop.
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
            // Only local files are passed on; other URLs in the same drop are dropped silently.
            if (url.isLocalFile())
                names << url.toLocalFile();
        }
        e->acceptProposedAction();
        // Files are handed to the signal's receivers; the text stays unchanged.
        emit filesDropped(names);
        return;
    }
    TSynUserAction action(this);
    QsciScintilla::dropEvent(e);
}

void TSynEdit::focusInEvent(QFocusEvent *e)
{
    QsciScintilla::focusInEvent(e);
    // With hiding on, the selection shows only while the editor has focus.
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
    // Only with m_wantTabs does QScintilla's handling run; otherwise QWidget's default moves
    // focus.
    if (m_wantTabs)
        return QsciScintilla::focusNextPrevChild(next);
    return QWidget::focusNextPrevChild(next);
}

void TSynEdit::wheelEvent(QWheelEvent *e)
{
    // Font sizes follow the program's zoom alone; Ctrl with the wheel pages through the text.
    if (e->modifiers() & Qt::ControlModifier) {
        // 120 units make one notch; smaller deltas are dropped while the event is still accepted.
        const int steps = e->angleDelta().y() / 120;
        if (steps != 0) {
            const long page = qMax(1L, SendScintilla(SCI_LINESONSCREEN));
            // A forward turn of 2 notches scrolls up by twice the lines on screen.
            SendScintilla(SCI_LINESCROLL, 0UL, long(-steps) * page);
        }
        e->accept();
        return;
    }
    QsciScintilla::wheelEvent(e);
}

void TSynEdit::resizeEvent(QResizeEvent *e)
{
    QsciScintilla::resizeEvent(e);
    // The minimap is laid out again after the control has taken its new size.
    layoutMinimap();
}
