#pragma once

#include "editor/print/tprintrows.h"
#include "styles/highlight/tsynhighlighter.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPointer>
#include <QRawFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;
class QImage;
class QPaintDevice;
class TSynEditPrint;
class THeaderFooter;

// The pages of a print job, set up by configure() from the print settings and the paper size:
// the document's lines cut into rows (wrapped or clipped), rows into pages, with the header,
// footer and line numbers around them. Everything is measured at one fixed resolution, so the
// preview, the page count and the printer on any device break pages alike; paintPage() scales to
// the painter's device. The printer and the preview both call it.
// A page costs what it shows: the page breaks come from widths alone (kept by the print for the
// next layout of the same text and page), and a line is coloured only when its page is painted,
// going on from the highlighter's state kept every few lines on the way.
class TPrintLayout
{
public:
    using Row = TPrintRow;

    // The resolution pages are measured at, in dots per inch.
    static constexpr int Resolution = 600;

    // paperMM: the paper's width and height in millimetres.
    void configure(const TSynEditPrint &print, const QSizeF &paperMM);

    int pageCount() const { return m_rows ? m_rows->pageCount() : 0; }
    // The rows of a page (from 1); empty for a page that does not exist.
    QList<Row> pageRows(int page) const;
    int rowsPerPage() const { return m_rowsPerPage; }
    double rowHeight() const { return m_rowHeight; }
    // The text body of a page (from 1), after margins, gutter and line numbers, at Resolution.
    QRectF bodyRect(int page) const;
    // The expanded text of a line (tabs as spaces).
    QString lineText(int line) const;

    // Paints page (from 1) with the paper's top left corner at the painter's origin, scaled to
    // the resolution of the painter's device.
    void paintPage(QPainter &painter, int page) const;

private:
    struct Run
    {
        int start = 0;
        int length = 0;
        QColor foreground;
        QColor background;
        quint8 style = 0;
        bool blank = false; // only spaces
    };
    struct Line
    {
        QString text;
        QList<Run> runs;
    };

    // The lines first .. last coloured, kept for the next paint of the same lines.
    const QList<Line> &linesFor(int first, int last) const;
    Line makeLine(int line, TSynLineState &state) const;
    // The highlighter's state before line, from the nearest state kept.
    TSynLineState stateBefore(int line) const;
    void keepState(int nextLine, TSynLineState state) const;
    QRectF textArea(int page) const;
    void paintHeaderFooter(QPainter &painter, const THeaderFooter &hf, int page, bool footer) const;
    // Glyphs of one font style and colour gathered over a page, placed on the page.
    struct GlyphBatch
    {
        int style = 0;
        QColor pen;
        QList<quint32> glyphs;
        QList<QPointF> positions;
        // Adds glyphs placed relative to origin.
        void add(const QList<quint32> &more, const QList<QPointF> &placed, QPointF origin);
    };
    struct PaintState
    {
        QList<GlyphBatch> batches;
        GlyphBatch &batch(int style, const QColor &pen);
    };
    void drawBatches(QPainter &painter, const PaintState &state) const;
    static void mergeRuns(Line &line);
    void paintRow(QPainter &painter, const Line &line, const Row &row, double x, double baseline, double right,
                  PaintState &state) const;
    QFont styledFont(quint8 style) const;
    const QFontMetricsF &styledMetrics(quint8 style) const;

    const TSynEditPrint *m_print = nullptr;
    QPaintDevice *m_device = nullptr; // the measuring image
    std::shared_ptr<QImage> m_measure;
    QSizeF m_paper;
    double m_pxPerMM = 1;
    QFont m_font;
    double m_rowHeight = 1;
    double m_ascent = 1;
    double m_numberWidth = 0;
    int m_rowsPerPage = 1;
    std::shared_ptr<const TPrintText> m_text;
    QPointer<TSynCustomHighlighter> m_highlighter;
    int m_highlighterSettings = 0;
    bool m_colors = true;
    int m_tabWidth = 8;
    // Fonts and their metrics by font style bits, measured once.
    QList<QFont> m_styleFonts;
    QList<QFontMetricsF> m_styleMetrics;
    QList<QRawFont> m_rawFonts;
    std::shared_ptr<const TPrintRows> m_rows;
    // The highlighter's state before every StateStep-th line as far as lines were coloured, and
    // before the line after the last one coloured.
    static constexpr int StateStep = 64;
    mutable QList<TSynLineState> m_states;
    mutable int m_resumeLine = 0;
    mutable TSynLineState m_resumeState = 0;
    mutable int m_cachedFirst = 0;
    mutable QList<Line> m_cachedLines;
    QDateTime m_now;
};
