/*
 * Connects a syntax highlighter's attribute list and line tokenizer to one QScintilla editor as a
 * custom lexer. Attribute indices map to Scintilla style numbers that skip the reserved block, and
 * color, paper and font look up the attribute behind a style, falling back to the editor defaults.
 * styleText decodes each line's bytes, runs the highlighter from the previous line's state, writes
 * one style per byte and stores the end state as the editor's line state. Once a line's new state
 * matches the stored one, it jumps over lines the document's TStyledExtent counts as already
 * styled. setEditor rebinds the edit hook and the extent whenever the editor changes.
 */
#include "platform/lexer/tsynlexeradapter.h"

#include "platform/lexer/tlinedecoder.h"
#include "styles/tfont.h"

#include <Qsci/qsciscintilla.h>

#include <QTimer>

#include <algorithm>

namespace {

// Styles 32 to 39 are Scintilla's own (default, line numbers, braces...).
constexpr int FirstReservedStyle = 32;
// Covers styles 32 to 39, so the first attribute style after the block is 40.
constexpr int ReservedStyleCount = 8;
// An attribute whose style would pass this limit gets style 0 and is drawn as plain text.
constexpr int MaxStyle = 255;

// Returns the fallback both for clNone and for a colour that converts to an invalid QColor.
QColor colorOr(TColor c, const QColor &fallback)
{
    if (c == clNone)
        return fallback;
    const QColor q = ColorToQColor(c);
    return q.isValid() ? q : fallback;
}

} // namespace

// With a null highlighter the language stays empty and nothing is connected, so styleText does
// nothing.
TSynLexerAdapter::TSynLexerAdapter(TSynCustomHighlighter *highlighter, QObject *parent)
    : QsciLexerCustom(parent), m_highlighter(highlighter)
{
    if (!highlighter)
        return;
    m_language = highlighter->GetFriendlyLanguageName().toUtf8();
    const auto &attrs = highlighter->Attributes();
    for (int i = 0; i < attrs.size(); ++i)
        connect(attrs.at(i), &TSynHighlighterAttributes::changed, this,
                [this, i] { attributeLookChanged(i); });
    connect(highlighter, &TSynCustomHighlighter::settingsChanged, this, &TSynLexerAdapter::restyleAll);
}

// Index 0 gives style 1 and index 30 gives 31; index 31 gives 32, shifted to 40; index 246 gives
// 255 and index 247 gives 0. Index -1 (an attribute not in the list) also gives 0.
int TSynLexerAdapter::styleForAttribute(int index)
{
    int style = index + 1;
    if (style >= FirstReservedStyle)
        style += ReservedStyleCount;
    return style <= MaxStyle ? style : 0;
}

// Inverse of styleForAttribute: style 40 gives index 31, style 31 gives 30, and 0, 32 to 39 and
// anything above 255 give -1.
int TSynLexerAdapter::attributeForStyle(int style)
{
    if (style <= 0 || style > MaxStyle)
        return -1;
    if (style >= FirstReservedStyle && style < FirstReservedStyle + ReservedStyleCount)
        return -1;
    if (style >= FirstReservedStyle + ReservedStyleCount)
        style -= ReservedStyleCount;
    return style - 1;
}

// Checks the index against the current attribute list, and the guarded pointer is null once the
// highlighter is gone; either case yields nullptr and default looks.
TSynHighlighterAttributes *TSynLexerAdapter::attributeOf(int style) const
{
    const int index = attributeForStyle(style);
    if (!m_highlighter || index < 0 || index >= m_highlighter->Attributes().size())
        return nullptr;
    return m_highlighter->Attributes().at(index);
}

const char *TSynLexerAdapter::language() const
{
    return m_language.constData();
}

QString TSynLexerAdapter::description(int style) const
{
    if (style == 0)
        return QStringLiteral("Default");
    // QScintilla sets up every style that has a description, and only those.
    const TSynHighlighterAttributes *a = attributeOf(style);
    // Reserved and unknown styles get an empty description, so QScintilla leaves them alone.
    return a ? a->Name() : QString();
}

QColor TSynLexerAdapter::color(int style) const
{
    const TSynHighlighterAttributes *a = attributeOf(style);
    return a ? colorOr(a->Foreground(), m_text) : m_text;
}

QColor TSynLexerAdapter::paper(int style) const
{
    const TSynHighlighterAttributes *a = attributeOf(style);
    return a ? colorOr(a->Background(), m_paper) : m_paper;
}

QFont TSynLexerAdapter::font(int style) const
{
    QFont f = m_font;
    if (const TSynHighlighterAttributes *a = attributeOf(style))
        ApplyFontStyles(f, a->Style());
    return f;
}

// The background of a line's last style stops at the line end instead of filling to the margin.
bool TSynLexerAdapter::eolFill(int) const
{
    return false;
}

// Stored as fallbacks for attributes without their own colour, then every style is re-sent so
// those attributes follow.
void TSynLexerAdapter::setDefaultColors(const QColor &paper, const QColor &text)
{
    m_paper = paper;
    m_text = text;
    QsciLexer::setDefaultPaper(paper);
    QsciLexer::setDefaultColor(text);
    emitAllStyles();
}

void TSynLexerAdapter::setDefaultFont(const QFont &font)
{
    m_font = font;
    QsciLexer::setDefaultFont(font);
    emitAllStyles();
}

// Style 0 means the index has no Scintilla style, so there is nothing to update.
void TSynLexerAdapter::attributeLookChanged(int index)
{
    const int style = styleForAttribute(index);
    if (style == 0)
        return;
    emit colorChanged(color(style), style);
    emit paperChanged(paper(style), style);
    emit fontChanged(font(style), style);
}

// Sends style 0 first, then one triple of signals per attribute.
void TSynLexerAdapter::emitAllStyles()
{
    emit colorChanged(color(0), 0);
    emit paperChanged(paper(0), 0);
    emit fontChanged(font(0), 0);
    if (!m_highlighter)
        return;
    for (int i = 0; i < m_highlighter->Attributes().size(); ++i)
        attributeLookChanged(i);
}

void TSynLexerAdapter::setEditor(QsciScintilla *editor)
{
    // Putting a lexer on or taking it off clears the document's styles behind our back.
    if (QsciScintilla *old = this->editor()) {
        // The old editor's styles are cleared by the switch, so its extent is forgotten and its
        // edit hook dropped.
        disconnect(old, &QsciScintillaBase::SCN_MODIFIED, this, nullptr);
        extent(old).forget();
    }
    QsciLexerCustom::setEditor(editor);
    // Dropping the cached extent makes extent() fetch it anew for the new editor's document.
    m_extent.reset();
    m_document = nullptr;
    if (!editor)
        return;
    extent(editor).forget();
    // Only the position, type and length of each modification are passed on.
    connect(editor, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int length, int, int, int, int, int, int) {
                beforeEdit(position, type, length);
            });
}

TStyledExtent &TSynLexerAdapter::extent(QsciScintilla *ed)
{
    using B = QsciScintillaBase;
    // The extent is cached per document pointer and fetched again from TStyledExtent::of when the
    // editor shows another document.
    const void *document = ed->SendScintillaPtrResult(B::SCI_GETDOCPOINTER);
    if (!m_extent || document != m_document) {
        m_document = document;
        m_extent = TStyledExtent::of(document);
    }
    return *m_extent;
}

void TSynLexerAdapter::beforeEdit(int position, int type, int length)
{
    using B = QsciScintillaBase;
    const bool insert = type & B::SC_MOD_BEFOREINSERT;
    QsciScintilla *ed = editor();
    // Only the notifications sent before an insertion or deletion count; they come while the line
    // numbers still describe the old text.
    if (!ed || !(insert || (type & B::SC_MOD_BEFOREDELETE)))
        return;
    extent(ed).beforeEdit(insert, position, length, int(ed->SendScintilla(B::SCI_LINEFROMPOSITION, long(position))),
                          ed->SendScintilla(B::SCI_GETLENGTH), int(ed->SendScintilla(B::SCI_GETLINECOUNT)));
}

void TSynLexerAdapter::restyleAll()
{
    QsciScintilla *ed = editor();
    if (!ed)
        return;
    // Forgetting the extent means no line is skipped as already styled.
    extent(ed).forget();
    // Everything counts as unstyled again; the editor asks for what it shows when it paints.
    ed->SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, 0UL, 0L);
    ed->viewport()->update();
}

void TSynLexerAdapter::styleText(int start, int end)
{
    // Reset first so that an early return reports zero lines.
    m_lastStyledLines = 0;
    QsciScintilla *ed = editor();
    if (!ed || !m_highlighter || m_ignoreRequests)
        return;
    using B = QsciScintillaBase;
    const long docLength = ed->SendScintilla(B::SCI_GETLENGTH);
    end = int(std::min<long>(end, docLength));
    const long lineCount = ed->SendScintilla(B::SCI_GETLINECOUNT);
    long line = ed->SendScintilla(B::SCI_LINEFROMPOSITION, long(start));
    // The line holding the last byte of the range; max(start, end - 1) keeps an empty range on
    // start's line.
    const long lastRequested = ed->SendScintilla(B::SCI_LINEFROMPOSITION, long(std::max(start, end - 1)));
    const bool utf8 = ed->SendScintilla(B::SCI_GETCODEPAGE) == QsciScintillaBase::SC_CP_UTF8;
    // The state the line before start ended with, or 0 at the first line.
    TSynLineState state = line > 0 ? TSynLineState(ed->SendScintilla(B::SCI_GETLINESTATE, line - 1)) : 0;
    TStyledExtent &extent = this->extent(ed);
    extent.sync(docLength, int(lineCount));
    const int trustFrom = extent.trustFrom();
    const int styledLines = int(std::min<long>(extent.styledLines(), lineCount));
    bool settled = false;
    bool stateChanged = false;

    long pos = ed->SendScintilla(B::SCI_POSITIONFROMLINE, line);
    // Styling always begins at a line start, even when start falls inside a line.
    ed->SendScintilla(B::SCI_STARTSTYLING, pos, 0L);
    TLineDecoder decoder;
    for (; line < lineCount; ++line) {
        // next includes the line-end characters, which are styled too; the last line ends at the
        // document length.
        const long next = line + 1 < lineCount ? ed->SendScintilla(B::SCI_POSITIONFROMLINE, line + 1) : docLength;
        const long lineEnd = ed->SendScintilla(B::SCI_GETLINEENDPOSITION, line);
        const long textLength = lineEnd - pos;
        // One extra byte for the terminator SCI_GETTEXTRANGE writes.
        m_bytes.resize(textLength + 1);
        if (textLength > 0)
            ed->SendScintilla(B::SCI_GETTEXTRANGE, pos, lineEnd, m_bytes.data());
        // The decoder gives the text the highlighter sees and maps its text units back to byte
        // offsets.
        decoder.decode(QByteArrayView(m_bytes.constData(), textLength), utf8);

        m_tokens.resize(0);
        state = m_highlighter->highlightLine(decoder.text(), state, m_tokens);

        // Tokens are trusted to cover the line in order; gaps and overlaps are clamped, not drawn twice.
        m_styles.fill(0, next - pos);
        const int units = int(decoder.text().size());
        int covered = 0;
        const auto &attrs = m_highlighter->Attributes();
        for (const TSynToken &t : std::as_const(m_tokens)) {
            // Tokens (0,5) then (3,4) on a 10-unit line give 0 to 5, then from clamp(3,5,10)=5 to
            // clamp(7,5,10)=7, so 5 to 7.
            const int from = std::clamp(t.start, covered, units);
            const int to = std::clamp(t.start + t.length, from, units);
            covered = to;
            if (from == to || !t.attr)
                continue;
            // An attribute not in the list gives index -1, hence style 0, and its bytes stay
            // plain.
            const int style = styleForAttribute(int(attrs.indexOf(t.attr)));
            // Byte offsets make a multi-byte character take its style on every byte.
            const int b0 = decoder.byteOffset(from), b1 = decoder.byteOffset(to);
            if (style)
                std::fill(m_styles.data() + b0, m_styles.data() + b1, char(style));
        }
        ed->SendScintilla(B::SCI_SETSTYLINGEX, static_cast<unsigned long>(next - pos), m_styles.constData());
        ++m_lastStyledLines;

        // The state is written only when it differs, and any write marks the view for a later
        // repaint.
        const TSynLineState stored = TSynLineState(ed->SendScintilla(B::SCI_GETLINESTATE, line));
        settled = stored == state;
        if (!settled) {
            ed->SendScintilla(B::SCI_SETLINESTATE, static_cast<unsigned long>(line), long(state));
            stateChanged = true;
        }
        pos = next;
        // The jump needs a settled state, a line the extent trusts and more styled lines below;
        // the loop's ++line then resumes at the first unstyled line.
        if (settled && line >= trustFrom && line + 1 < styledLines) {
            // The lines up to the first never styled were styled from this same state.
            line = styledLines - 1;
            pos = ed->SendScintilla(B::SCI_POSITIONFROMLINE, long(styledLines));
            ed->SendScintilla(B::SCI_STARTSTYLING, pos, 0L);
            if (line >= lastRequested)
                break;
            state = TSynLineState(ed->SendScintilla(B::SCI_GETLINESTATE, line));
            continue;
        }
        // An empty last line is never asked for on its own: its state is kept with the line before.
        if (pos == docLength && line + 1 < lineCount)
            continue;
        // With m_maxBeyond 0 this stops at the last requested line whether or not the state has
        // settled.
        if (line >= lastRequested && (settled || line - lastRequested >= m_maxBeyond))
            break;
    }
    // Falling off the end leaves line at lineCount, so it is pulled back to the last line.
    line = std::min(line, lineCount - 1);
    // The extent learns how far lines were styled and whether what follows still matches.
    extent.restyled(int(line), settled || line == lineCount - 1);
    if (stateChanged)
        repaintLater();
}

void TSynLexerAdapter::repaintLater()
{
    // A changed state changes how the lines below look, also those shown outside the area being
    // painted. The control then asks for a whole repaint from inside its paint, which does not
    // always reach the screen; one asked for once the paint is over always does.
    if (m_repaintQueued)
        return;
    // The flag folds any number of requests before the timer fires into one update.
    m_repaintQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before updating, so a change made later can queue another repaint.
        m_repaintQueued = false;
        if (QsciScintilla *ed = editor())
            ed->viewport()->update();
    });
}
