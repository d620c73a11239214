/*
 * Draws a TSynEdit's own document a second time in a narrow QScintilla view at a tiny font, with
 * no caret, margins, scroll bars or change notices. Because the map shows the editor's document
 * pointer, text needs no copying; syncStyles copies the style colours and syncView scrolls the map
 * in proportion to the editor. Presses and drags turn a y position into a document line and centre
 * the editor there, the wheel is handed to the editor, and paintEvent shades the lines the editor
 * shows.
 */
#include "platform/editorcontrol/tsyndocumentmap.h"

#include "platform/editorcontrol/tsynedit.h"
#include "platform/editorcontrol/tsynedithelpers.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {
constexpr int MapFontSize = 3;   // about 2 x 4 pixels a character
constexpr int StyleCount = 256;
}

TSynDocumentMap::TSynDocumentMap(TSynEdit *editor, QWidget *parent)
    : QsciScintilla(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("DocumentMap"));
    setFocusPolicy(Qt::NoFocus);
    setAcceptDrops(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SendScintilla(SCI_SETVSCROLLBAR, 0L);
    SendScintilla(SCI_SETHSCROLLBAR, 0L);
    // Every margin gets zero width so the text starts at the map's left edge.
    for (int m = 0; m < 5; ++m)
        SendScintilla(SCI_SETMARGINWIDTHN, m, 0L);
    SendScintilla(SCI_SETCARETSTYLE, long(CARETSTYLE_INVISIBLE));
    SendScintilla(SCI_SETCARETLINEVISIBLE, 0L);
    SendScintilla(SCI_SETENDATLASTLINE, 0L);
    setContextMenuPolicy(Qt::NoContextMenu);
    // The map needs no change notices; QScintilla would answer each with work that grows with the
    // caret's offset in the text.
    SendScintilla(SCI_SETMODEVENTMASK, 0L);
    setFixedWidth(MapWidth);
    // Without an editor the map keeps its own empty document.
    if (m_editor)
        SynEditDetail::showDocument(this, m_editor->SendScintillaPtrResult(SCI_GETDOCPOINTER));
    syncStyles();
}

void TSynDocumentMap::followDocument()
{
    if (m_editor)
        SynEditDetail::showDocument(this, m_editor->SendScintillaPtrResult(SCI_GETDOCPOINTER));
    syncStyles();
    syncView();
}

void TSynDocumentMap::syncStyles()
{
    if (!m_editor)
        return;
    const QByteArray family = QByteArrayLiteral("Courier New");
    // Every style gets the same family and size, so every line is one fixed height, which lineAt
    // and paintEvent rely on. The predefined styles are skipped; only the default one gets its
    // font, size and background below.
    for (int style = 0; style < StyleCount; ++style) {
        if (style >= STYLE_DEFAULT && style <= STYLE_LASTPREDEFINED)
            continue;
        SendScintilla(SCI_STYLESETFORE, style, m_editor->SendScintilla(SCI_STYLEGETFORE, style));
        SendScintilla(SCI_STYLESETBACK, style, m_editor->SendScintilla(SCI_STYLEGETBACK, style));
        SendScintilla(SCI_STYLESETBOLD, style, m_editor->SendScintilla(SCI_STYLEGETBOLD, style));
        SendScintilla(SCI_STYLESETFONT, style, family.constData());
        SendScintilla(SCI_STYLESETSIZE, style, long(MapFontSize));
    }
    SendScintilla(SCI_STYLESETFONT, STYLE_DEFAULT, family.constData());
    SendScintilla(SCI_STYLESETSIZE, STYLE_DEFAULT, long(MapFontSize));
    SendScintilla(SCI_STYLESETBACK, STYLE_DEFAULT, m_editor->SendScintilla(SCI_STYLEGETBACK, STYLE_DEFAULT));
    SendScintilla(SCI_SETWRAPMODE, m_editor->SendScintilla(SCI_GETWRAPMODE));
    viewport()->update();
}

void TSynDocumentMap::syncView()
{
    if (!m_editor)
        return;
    const long total = SendScintilla(SCI_GETLINECOUNT);
    const long mapLines = qMax(1L, SendScintilla(SCI_LINESONSCREEN));
    const long edFirst = m_editor->SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long edLines = qMax(1L, m_editor->SendScintilla(SCI_LINESONSCREEN));
    long first = 0;
    if (total > mapLines) {
        const long edRange = qMax(1L, total - edLines);
        first = qBound(0L, long(double(edFirst) * double(total - mapLines) / double(edRange)), total - mapLines);
    }
    SendScintilla(SCI_SETFIRSTVISIBLELINE, first);
    viewport()->update();
}

int TSynDocumentMap::lineAt(int y) const
{
    const long height = qMax(1L, SendScintilla(SCI_TEXTHEIGHT, 0L));
    const long visual = SendScintilla(SCI_GETFIRSTVISIBLELINE) + y / height;
    return int(SendScintilla(SCI_DOCLINEFROMVISIBLE, visual));
}

void TSynDocumentMap::scrollEditorTo(int line)
{
    if (!m_editor)
        return;
    const long edLines = qMax(1L, m_editor->SendScintilla(SCI_LINESONSCREEN));
    const long visual = m_editor->SendScintilla(SCI_VISIBLEFROMDOCLINE, long(qMax(0, line)));
    m_editor->SendScintilla(SCI_SETFIRSTVISIBLELINE, qMax(0L, visual - edLines / 2));
    syncView();
}

void TSynDocumentMap::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // Moves scroll the editor only after a left press here and only while the button stays down;
    // release ends it.
    m_dragging = true;
    scrollEditorTo(lineAt(e->position().toPoint().y()));
}

void TSynDocumentMap::mouseMoveEvent(QMouseEvent *e)
{
    if (m_dragging && (e->buttons() & Qt::LeftButton))
        scrollEditorTo(lineAt(e->position().toPoint().y()));
}

void TSynDocumentMap::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
}

void TSynDocumentMap::wheelEvent(QWheelEvent *e)
{
    // The map follows the editor; the wheel scrolls the editor instead.
    if (m_editor)
        QCoreApplication::sendEvent(m_editor->viewport(), e);
}

// Keys are swallowed: the map shows the editor's document, so anything typed here would change the
// editor's text.
void TSynDocumentMap::keyPressEvent(QKeyEvent *)
{
}

void TSynDocumentMap::contextMenuEvent(QContextMenuEvent *)
{
}

void TSynDocumentMap::paintEvent(QPaintEvent *e)
{
    QsciScintilla::paintEvent(e);
    // The control paints first and the shade goes over it.
    if (!m_editor)
        return;
    // Shade the part of the text that the editor shows.
    const long height = qMax(1L, SendScintilla(SCI_TEXTHEIGHT, 0L));
    const long first = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long edFirst = m_editor->SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long edLines = m_editor->SendScintilla(SCI_LINESONSCREEN);
    QPainter p(viewport());
    QColor shade = palette().color(QPalette::Highlight);
    shade.setAlpha(60);
    // The shaded band starts where the editor's first line sits relative to the map's: edFirst
    // 420, first 400 and height 4 put it at y 80, edLines × 4 pixels tall.
    p.fillRect(QRect(0, int((edFirst - first) * height), width(), int(edLines * height)), shade);
}
