/*
 * Holds a document's print settings and prints them. Each count or print builds a TPrintLayout
 * from these settings and a paper size: PageCount uses the stored page layout, PrintRange the
 * printer's own. Pages are then painted one by one through a QPainter.
 */
#include "editor/print/tsyneditprint.h"

#include "editor/print/tprintlayout.h"
#include "platform/editorcontrol/tsynedit.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

TSynEditPrint::TSynEditPrint(QObject *parent)
    : QObject(parent)
    , m_pageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF())
{
    m_font = QFont(QStringLiteral("Tahoma"));
    m_font.setPixelSize(11);
}

void TSynEditPrint::setSynEdit(const TSynEdit *editor)
{
    if (!editor)
        return;
    setHighlighter(editor->Highlighter());
    m_font = editor->EditorFont();
    m_tabWidth = editor->TabWidth();
    const QByteArrayView utf8 = editor->textUtf8View();
    // Keeping the same text object leaves the rows Key equal, since it compares the shared
    // pointer, so cached page breaks stay usable.
    if (!m_text->sameUtf8(utf8))
        m_text = TPrintText::fromUtf8(utf8, editor->lineCount());
}

void TSynEditPrint::setHighlighter(TSynCustomHighlighter *highlighter)
{
    if (highlighter == m_highlighter)
        return;
    // The old highlighter's signal stops bumping the counter.
    disconnect(m_settingsChanged);
    m_highlighter = highlighter;
    if (highlighter)
        m_settingsChanged = connect(highlighter, &TSynCustomHighlighter::settingsChanged, this,
                                    [this] { ++m_highlighterSettings; });
}

int TSynEditPrint::PageCount() const
{
    TPrintLayout layout;
    layout.configure(*this, m_pageLayout.fullRect(QPageLayout::Millimeter).size());
    return layout.pageCount();
}

bool TSynEditPrint::Print(QPrinter &printer) const
{
    return PrintRange(printer, 1, INT_MAX);
}

bool TSynEditPrint::PrintRange(QPrinter &printer, int from, int to) const
{
    // Full page puts the painter's origin at the paper's corner, so the layout places the margins
    // itself.
    printer.setFullPage(true);
    printer.setDocName(m_title);
    TPrintLayout layout;
    // The printer's paper can differ from pageLayout(), so the pages here may differ from
    // PageCount.
    layout.configure(*this, printer.pageLayout().fullRect(QPageLayout::Millimeter).size());
    from = qMax(1, from);
    to = qMin(to, layout.pageCount());
    if (from > to)
        return true; // nothing to print is not an error of the printer
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    bool first = true;
    // Each copy prints the whole range, and a copies value below 1 prints once; newPage comes
    // before every page but the first.
    for (int copy = 0; copy < qMax(1, m_copies); ++copy) {
        for (int page = from; page <= to; ++page) {
            if (!first && !printer.newPage())
                return false;
            first = false;
            layout.paintPage(painter, page);
        }
    }
    return painter.end();
}
