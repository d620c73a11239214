/*
 * Lays out and paints printed pages in pixels of a fixed Resolution that does not depend on the
 * target device. configure must run before painting. It builds one font, raw font and metrics for
 * each of the 16 style combinations, measured on a 1x1 image at Resolution. It also fetches or
 * rebuilds the row breaks, which are cached on the print settings. paintPage scales to the device,
 * then paints the paper, the header and footer, and the text rows, and last the line numbers.
 * Highlighter states are kept as checkpoints plus a resume point, and the lines of the most recent
 * page range are cached.
 */
#include "editor/print/tprintlayout.h"

#include "editor/print/tsyneditprint.h"
#include "styles/highlight/tsynhighlighter.h"
#include "styles/tfont.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QGlyphRun>
#include <QRawFont>

#include <algorithm>

namespace {

// Fonts are sized in pixels of the layout's resolution; a size given in screen pixels is taken
// at the screen's 96 pixels per inch.
QFont paperFont(QFont font)
{
    // A pixel size is read at 96 pixels per inch. Example: 13 px gives 9.75 pt, which becomes
    // round(9.75 × Resolution / 72) layout pixels.
    double points = font.pointSizeF();
    if (font.pixelSize() > 0)
        points = font.pixelSize() * 72.0 / 96.0;
    if (points <= 0)
        points = 8.25; // a size of 0 would print nothing readable
    font.setPixelSize(qMax(1, qRound(points * TPrintLayout::Resolution / 72.0)));
    // A painter fills unset properties from its device's font, metrics do not: with every
    // property set, a line is painted in the font it was measured in.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

// Places the glyphs one after another from 0 by their kerned advances; returns their width.
double placeGlyphs(const QRawFont &raw, const QList<quint32> &glyphs, QList<QPointF> &positions)
{
    // Each glyph sits at the sum of the kerned advances before it. Example: advances 5, 6 and 4
    // give positions 0, 5 and 11 and a width of 15.
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    positions.resize(glyphs.size());
    double w = 0;
    for (qsizetype g = 0; g < glyphs.size(); ++g) {
        positions[g] = QPointF(w, 0);
        w += advances.at(g).x();
    }
    return w;
}

} // namespace

void TPrintLayout::configure(const TSynEditPrint &print, const QSizeF &paperMM)
{
    m_print = &print;
    if (!m_measure) {
        // The measuring image is made once and reused by later configure calls. Its dots per meter
        // equal Resolution per inch, so every metric is taken at the layout's resolution, whatever
        // the printer.
        m_measure = std::make_shared<QImage>(1, 1, QImage::Format_RGB32);
        m_measure->setDotsPerMeterX(qRound(Resolution / 0.0254));
        m_measure->setDotsPerMeterY(qRound(Resolution / 0.0254));
    }
    QPaintDevice *device = m_measure.get();
    m_device = device;
    m_pxPerMM = Resolution / 25.4;
    m_paper = paperMM * m_pxPerMM;
    // A valid fixed date and time makes every print show the same fields. Otherwise the time of
    // configure is shared by all pages.
    m_now = print.fixedDateTime().isValid() ? print.fixedDateTime() : QDateTime::currentDateTime();
    m_font = paperFont(print.Font());
    m_styleFonts.clear();
    m_rawFonts.clear();
    m_styleMetrics.clear();
    // A style is a 4-bit set, so indexes 0..15 cover every combination; styledFont and
    // styledMetrics mask with 15 to stay in range.
    for (int style = 0; style < 16; ++style) {
        QFont f = m_font;
        ApplyFontStyles(f, TFontStyles(style));
        m_styleFonts.append(f);
        m_rawFonts.append(QRawFont::fromFont(f));
        m_styleMetrics.append(QFontMetricsF(f, device));
    }
    const QFontMetricsF fm(m_font, device);
    // The row height is kept at least 1 so that rows per page never divides by zero.
    m_rowHeight = qMax(1.0, fm.lineSpacing());
    m_ascent = fm.ascent();

    // Colours already worked out stay valid while the text and its highlighter do.
    const std::shared_ptr<const TPrintText> text = print.text();
    TSynCustomHighlighter *highlighter = print.Highlight() ? print.Highlighter() : nullptr;
    if (text != m_text || highlighter != m_highlighter || print.highlighterSettings() != m_highlighterSettings) {
        m_states = {0};
        m_resumeLine = 0;
        m_resumeState = 0;
    }
    m_text = text;
    m_highlighter = highlighter;
    m_highlighterSettings = print.highlighterSettings();
    m_colors = print.Colors();
    m_tabWidth = qMax(1, print.TabWidth());
    m_cachedLines.clear();

    m_numberWidth = 0;
    if (print.LineNumbers()) {
        // The number column is as wide as a run of 9s with as many digits as the line count, plus
        // a space. Example: 1234 lines reserve the width of "9999 ". qMax(1) keeps one digit for
        // an empty text.
        const QString widest(QString::number(qMax(1, m_text->lineCount())).size(), QLatin1Char('9'));
        m_numberWidth = fm.horizontalAdvance(widest) + fm.horizontalAdvance(QLatin1Char(' '));
    }
    // Rows per page are counted on page 1. Mirrored margins only swap the sides, so the body's
    // size is the same on every page. The 1e-9 keeps a body exactly 50 rows tall from giving 49
    // through rounding error.
    const QRectF body = bodyRect(1);
    m_rowsPerPage = qMax(1, int(body.height() / m_rowHeight + 1e-9));
    const TPrintRows::Key key{m_text, m_font, m_tabWidth, print.Wrap(), body.width(), m_rowsPerPage};
    std::shared_ptr<const TPrintRows> rows = print.cachedRows();
    // The row breaks are rebuilt only when text, font, tab width, wrapping, body width or rows per
    // page differ from the cached key.
    if (!rows || !(rows->key() == key)) {
        rows = std::make_shared<const TPrintRows>(key, device);
        print.setCachedRows(rows);
    }
    m_rows = rows;
}

QString TPrintLayout::lineText(int line) const
{
    return m_text ? TPrintRows::expandTabs(m_text->line(line), m_tabWidth) : QString();
}

TPrintLayout::Line TPrintLayout::makeLine(int index, TSynLineState &state) const
{
    const QString source = m_text->line(index);
    const QColor plain(Qt::black);
    QList<int> map;
    Line line;
    // Tabs are expanded for printing. The highlighter still reads the source, and map turns a
    // source index into its index in the expanded text.
    line.text = TPrintRows::expandTabs(source, m_tabWidth, &map);
    if (!m_highlighter) {
        line.runs.append(Run{0, int(line.text.size()), plain, QColor(), 0});
    } else {
        QList<TSynToken> tokens;
        // state is passed by reference and advanced, so a caller that goes on to the next line
        // continues from it.
        state = m_highlighter->highlightLine(source, state, tokens);
        int covered = 0;
        for (const TSynToken &t : std::as_const(tokens)) {
            const int from = qBound(0, t.start, int(source.size()));
            const int to = qBound(from, t.start + t.length, int(source.size()));
            // Tokens that are empty or overlap text already covered are skipped. Gaps before a
            // token, and after the last token, become plain black runs.
            if (from < covered || from == to)
                continue;
            if (from > covered)
                line.runs.append(Run{map[covered], map[from] - map[covered], plain, QColor(), 0});
            Run run{map[from], map[to] - map[from], plain, QColor(), 0};
            if (t.attr) {
                run.style = t.attr->Style();
                // Colours are taken only when colour printing is on. An invalid foreground keeps
                // black, and an invalid background means no fill.
                if (m_colors) {
                    const QColor fg = ColorToQColor(t.attr->Foreground());
                    if (fg.isValid())
                        run.foreground = fg;
                    run.background = ColorToQColor(t.attr->Background());
                }
            }
            line.runs.append(run);
            covered = to;
        }
        if (covered < source.size())
            line.runs.append(Run{map[covered], int(line.text.size()) - map[covered], plain, QColor(), 0});
    }
    mergeRuns(line);
    return line;
}

void TPrintLayout::keepState(int nextLine, TSynLineState state) const
{
    m_resumeLine = nextLine;
    m_resumeState = state;
    // A checkpoint is appended only when it is the next one missing. Entry k of m_states is then
    // always the state before line k × StateStep, with no holes. The resume point is updated on
    // every call.
    if (nextLine % StateStep == 0 && nextLine / StateStep == m_states.size())
        m_states.append(state);
}

TSynLineState TPrintLayout::stateBefore(int line) const
{
    if (!m_highlighter)
        return 0;
    // Highlighting starts at the nearest checkpoint at or before the line, or at the resume point
    // if that lies between the checkpoint and the line. It then runs forward and keeps checkpoints
    // on the way.
    const int step = qMin<qsizetype>(line / StateStep, m_states.size() - 1);
    int at = step * StateStep;
    TSynLineState state = m_states.at(step);
    if (m_resumeLine > at && m_resumeLine <= line) {
        at = m_resumeLine;
        state = m_resumeState;
    }
    QList<TSynToken> tokens;
    for (; at < line; ++at) {
        tokens.clear();
        state = m_highlighter->highlightLine(m_text->line(at), state, tokens);
        keepState(at + 1, state);
    }
    return state;
}

const QList<TPrintLayout::Line> &TPrintLayout::linesFor(int first, int last) const
{
    const int cachedLast = m_cachedFirst + int(m_cachedLines.size()) - 1;
    // A range inside the cached one returns the cache as it is. A partial overlap reuses the
    // cached lines and highlights the rest.
    if (!m_cachedLines.isEmpty() && first >= m_cachedFirst && last <= cachedLast)
        return m_cachedLines;
    QList<Line> lines;
    lines.reserve(last - first + 1);
    TSynLineState state = 0;
    bool stateKnown = false;
    for (int i = first; i <= last; ++i) {
        if (!m_cachedLines.isEmpty() && i >= m_cachedFirst && i <= cachedLast) {
            lines.append(m_cachedLines.at(i - m_cachedFirst));
            // Lines taken from the cache carry no state, so the next line to be made gets its
            // state from stateBefore again.
            stateKnown = false;
            continue;
        }
        if (!stateKnown)
            state = stateBefore(i);
        lines.append(makeLine(i, state));
        stateKnown = true;
        if (m_highlighter)
            keepState(i + 1, state);
    }
    // The cache is replaced by this range alone.
    m_cachedFirst = first;
    m_cachedLines = lines;
    return m_cachedLines;
}

void TPrintLayout::mergeRuns(Line &line)
{
    // Fewer, longer runs make fewer text items on the page: neighbours that look alike become
    // one, and blanks take the colour of the run before them when their font style is the same.
    QList<Run> merged;
    merged.reserve(line.runs.size());
    // Runs of zero length are dropped. Neighbouring runs are joined when they touch and share
    // style and background, and also share foreground or one of them is all blanks. Example: plain
    // "a" then a blank " " in another colour join as "a " in the colour of "a"; a blank followed
    // by red "b" joins as red.
    for (Run run : std::as_const(line.runs)) {
        if (run.length <= 0)
            continue;
        const QStringView text = QStringView(line.text).mid(run.start, run.length);
        run.blank = std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; });
        if (!merged.isEmpty()) {
            Run &last = merged.last();
            const bool contiguous = last.start + last.length == run.start;
            const bool sameLook = last.style == run.style && last.background == run.background;
            if (contiguous && sameLook && (last.foreground == run.foreground || run.blank || last.blank)) {
                if (last.blank && !run.blank)
                    last.foreground = run.foreground;
                last.length += run.length;
                last.blank = last.blank && run.blank;
                continue;
            }
        }
        merged.append(run);
    }
    line.runs = merged;
}

QList<TPrintLayout::Row> TPrintLayout::pageRows(int page) const
{
    return m_rows ? m_rows->pageRows(page) : QList<Row>();
}

QRectF TPrintLayout::textArea(int page) const
{
    const TSynEditPrintMargins &m = m_print->Margins();
    // Margins are in millimetres, and the gutter is added to the left margin. Example: left 20,
    // gutter 5, right 15 give 25 and 15 on odd pages and 15 and 25 on even pages when margins are
    // mirrored.
    double left = m.valueMM(TSynEditPrintMargins::Left) + m.valueMM(TSynEditPrintMargins::Gutter);
    double right = m.valueMM(TSynEditPrintMargins::Right);
    if (m.MirrorMargins() && page % 2 == 0)
        std::swap(left, right);
    const double top = m.valueMM(TSynEditPrintMargins::Top) * m_pxPerMM;
    const double bottom = m_paper.height() - m.valueMM(TSynEditPrintMargins::Bottom) * m_pxPerMM;
    return QRectF(QPointF(left * m_pxPerMM, top), QPointF(m_paper.width() - right * m_pxPerMM, bottom));
}

QRectF TPrintLayout::bodyRect(int page) const
{
    QRectF r = textArea(page);
    // The number column takes space from the body only when numbers are not printed in the margin.
    if (m_print->LineNumbers() && !m_print->LineNumbersInMargin())
        r.setLeft(r.left() + m_numberWidth);
    // At least 1 pixel of width and one row of height are kept, so even a page that is all margin
    // lays out a row.
    if (r.width() < 1)
        r.setWidth(1);
    if (r.height() < m_rowHeight)
        r.setHeight(m_rowHeight);
    return r;
}

QFont TPrintLayout::styledFont(quint8 style) const
{
    return m_styleFonts.at(style & 15);
}

const QFontMetricsF &TPrintLayout::styledMetrics(quint8 style) const
{
    return m_styleMetrics.at(style & 15);
}

void TPrintLayout::paintRow(QPainter &painter, const Line &line, const Row &row, double x, double baseline,
                            double right, PaintState &state) const
{
    const int rowEnd = row.start + row.length;
    // Runs lie in order along the line; a row of a long wrapped line starts at its first run.
    const auto first = std::partition_point(line.runs.cbegin(), line.runs.cend(),
                                            [&row](const Run &run) { return run.start + run.length <= row.start; });
    for (auto it = first; it != line.runs.cend() && it->start < rowEnd; ++it) {
        const Run &run = *it;
        const int from = qMax(run.start, row.start);
        const int to = qMin(run.start + run.length, rowEnd);
        if (from >= to)
            continue;
        if (x > right)
            break;
        // An unwrapped huge line is cut to what can show before the right edge.
        const QFontMetricsF &fm = styledMetrics(run.style);
        // A quarter of the average character width is taken as the narrowest a character can be.
        // This gives an upper bound on how many characters can still fit. Example: 400 px left
        // with an average of 8 px allows 202 characters.
        const double narrowest = qMax(1.0, fm.averageCharWidth() / 4);
        const int visible = int((right - x) / narrowest) + 2;
        const QString piece = line.text.mid(from, qMin(to - from, visible));
        // Glyphs are looked up and placed here once; the painter draws them without shaping the
        // text again, which is what makes a long print slow.
        const QRawFont &raw = m_rawFonts.at(run.style & 15);
        const QList<quint32> glyphs = raw.glyphIndexesForString(piece);
        const QColor pen = run.foreground.isValid() ? run.foreground : QColor(Qt::black);
        // Glyph index 0 stands for a character the font lacks. A count that differs from the
        // characters, as with surrogate pairs, also goes to drawText.
        if (glyphs.contains(0u) || glyphs.size() != piece.size()) {
            // Characters the font lacks are drawn by the painter, which finds another font for them.
            const double w = fm.horizontalAdvance(piece);
            if (run.background.isValid())
                painter.fillRect(QRectF(x, baseline - m_ascent, w, m_rowHeight), run.background);
            painter.setFont(styledFont(run.style));
            painter.setPen(pen);
            painter.drawText(QPointF(x, baseline), piece);
            x += w;
            continue;
        }
        QList<QPointF> positions;
        const double w = placeGlyphs(raw, glyphs, positions);
        if (run.background.isValid())
            painter.fillRect(QRectF(x, baseline - m_ascent, w, m_rowHeight), run.background);
        // Blanks leave no ink unless a line runs through them; the printer is spared the text item.
        if (run.blank && !(run.style & (fsUnderline | fsStrikeOut))) {
            x += w;
            continue;
        }
        if (run.style & (fsUnderline | fsStrikeOut)) {
            // A line through or under the text belongs to this piece alone.
            QGlyphRun glyphRun;
            glyphRun.setRawFont(raw);
            glyphRun.setGlyphIndexes(glyphs);
            glyphRun.setPositions(positions);
            glyphRun.setUnderline(run.style & fsUnderline);
            glyphRun.setStrikeOut(run.style & fsStrikeOut);
            painter.setPen(pen);
            painter.drawGlyphRun(QPointF(x, baseline), glyphRun);
        } else {
            // Plain glyphs are collected by style and pen and drawn after every row of the page.
            // The backgrounds are filled as rows go, so the text ends up above them.
            state.batch(run.style & 15, pen).add(glyphs, positions, QPointF(x, baseline));
        }
        x += w;
    }
}

void TPrintLayout::GlyphBatch::add(const QList<quint32> &more, const QList<QPointF> &placed, QPointF origin)
{
    glyphs += more;
    // Positions are stored on the page, origin included, so drawBatches can draw each batch as one
    // run from (0, 0).
    for (const QPointF &p : placed)
        positions.append(origin + p);
}

TPrintLayout::GlyphBatch &TPrintLayout::PaintState::batch(int style, const QColor &pen)
{
    // A batch is found by a linear search over the style and pen pairs met so far; a new pair
    // starts a new batch.
    for (GlyphBatch &b : batches)
        if (b.style == style && b.pen == pen)
            return b;
    batches.append(GlyphBatch{style, pen, {}, {}});
    return batches.last();
}

void TPrintLayout::drawBatches(QPainter &painter, const PaintState &state) const
{
    for (const GlyphBatch &b : state.batches) {
        if (b.glyphs.isEmpty())
            continue;
        QGlyphRun run;
        run.setRawFont(m_rawFonts.at(b.style));
        run.setGlyphIndexes(b.glyphs);
        run.setPositions(b.positions);
        painter.setPen(b.pen);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
}

void TPrintLayout::paintHeaderFooter(QPainter &painter, const THeaderFooter &hf, int page, bool footer) const
{
    // With no items, nothing is painted at all, not even the frame.
    if (hf.Count() == 0)
        return;
    const TSynEditPrintMargins &m = m_print->Margins();
    const QRectF area = textArea(page);
    const double left = area.left() + m.valueMM(TSynEditPrintMargins::LeftHFTextIndent) * m_pxPerMM;
    const double right = area.right() - m.valueMM(TSynEditPrintMargins::RightHFTextIndent) * m_pxPerMM;
    const double inner = m.valueMM(TSynEditPrintMargins::HFInternalMargin) * m_pxPerMM;
    // Each item's font is sized for the paper and measured once; a line is as tall as its
    // tallest font.
    const QList<THeaderFooterItem> &items = hf.Items();
    const int lines = hf.lineCount();
    QList<QFont> fonts;
    QList<QFontMetricsF> metrics;
    fonts.reserve(items.size());
    metrics.reserve(items.size());
    QList<double> lineHeights(lines + 1, 0.0);
    QList<double> ascents(lines + 1, 0.0);
    for (const THeaderFooterItem &item : items) {
        fonts.append(paperFont(item.Font));
        metrics.append(QFontMetricsF(fonts.last(), m_device));
        // Only items whose line number lies in 1..lines set a line's height and ascent.
        if (item.LineNumber >= 1 && item.LineNumber <= lines) {
            lineHeights[item.LineNumber] = qMax(lineHeights.at(item.LineNumber), metrics.last().lineSpacing());
            ascents[item.LineNumber] = qMax(ascents.at(item.LineNumber), metrics.last().ascent());
        }
    }
    double height = 0;
    for (int line = 1; line <= lines; ++line)
        height += lineHeights.at(line);
    // The header's top is its margin below the paper's top. The footer's bottom lies its margin
    // above the paper's bottom, so its top is the paper height minus that margin minus the text
    // height. The frame reaches inner beyond the text above and below, and spans the text area
    // from side to side.
    const double top = footer ? m_paper.height() - m.valueMM(TSynEditPrintMargins::Footer) * m_pxPerMM - height
                              : m.valueMM(TSynEditPrintMargins::Header) * m_pxPerMM;
    const QRectF frame(QPointF(area.left(), top - inner), QPointF(area.right(), top + height + inner));
    const bool colors = m_print->Colors();
    if (hf.FrameTypes() & THeaderFooter::ftShaded)
        painter.fillRect(frame, colors ? hf.ShadedColor() : QColor(Qt::white));
    // A pen of width 0 is a cosmetic one-pixel line on any device.
    painter.setPen(QPen(colors ? hf.LineColor() : QColor(Qt::black), 0));
    painter.setBrush(Qt::NoBrush);
    // A box wins over a line. The line is drawn under a header and over a footer.
    if (hf.FrameTypes() & THeaderFooter::ftBox)
        painter.drawRect(frame);
    else if (hf.FrameTypes() & THeaderFooter::ftLine)
        painter.drawLine(footer ? frame.topLeft() : frame.bottomLeft(), footer ? frame.topRight() : frame.bottomRight());

    const int pages = pageCount();
    double y = top;
    for (int line = 1; line <= lines; ++line) {
        for (qsizetype i = 0; i < items.size(); ++i) {
            const THeaderFooterItem &item = items.at(i);
            if (item.LineNumber != line)
                continue;
            const QString text = THeaderFooter::expandFields(item.Text, page, pages, m_print->Title(), m_now);
            const double w = metrics.at(i).horizontalAdvance(text);
            int alignment = item.Alignment;
            // On even pages a mirrored header or footer swaps left and right items; centred items
            // stay where they are.
            if (hf.MirrorPosition() && page % 2 == 0 && alignment != THeaderFooter::taCenter)
                alignment = alignment == THeaderFooter::taLeftJustify ? THeaderFooter::taRightJustify
                                                                      : THeaderFooter::taLeftJustify;
            double x = left;
            if (alignment == THeaderFooter::taRightJustify)
                x = right - w;
            else if (alignment == THeaderFooter::taCenter)
                x = (left + right - w) / 2;
            painter.setFont(fonts.at(i));
            painter.setPen(colors && item.Color.isValid() ? item.Color : QColor(Qt::black));
            // Every item is drawn at the line's top plus the tallest ascent on that line, so items
            // in different fonts share one baseline.
            painter.drawText(QPointF(x, y + ascents.at(line)), text);
        }
        y += lineHeights.at(line);
    }
}

void TPrintLayout::paintPage(QPainter &painter, int page) const
{
    if (!m_print || page < 1 || page > pageCount())
        return;
    painter.save();
    if (const QPaintDevice *target = painter.device())
        painter.scale(double(target->logicalDpiX()) / Resolution, double(target->logicalDpiY()) / Resolution);
    painter.fillRect(QRectF(QPointF(0, 0), m_paper), m_print->Color().isValid() ? m_print->Color() : QColor(Qt::white));
    paintHeaderFooter(painter, m_print->Header(), page, false);
    paintHeaderFooter(painter, m_print->Footer(), page, true);

    const QRectF body = bodyRect(page);
    const QRectF area = textArea(page);
    double baseline = body.top() + m_ascent;
    painter.save();
    // The clip keeps text that is cut or overlong out of the margins. Line numbers are drawn after
    // it is restored, so they can lie outside the body.
    painter.setClipRect(QRectF(body.left(), body.top(), body.width(), body.height()));
    // The page's text goes out as one glyph run per font style and colour, over the backgrounds.
    PaintState state;
    const QList<Row> rows = pageRows(page);
    // Lines are looked up by their offset from the first row's line, since linesFor returns
    // exactly that range, or a cached one that starts there.
    const QList<Line> &lines = rows.isEmpty() ? QList<Line>() : linesFor(rows.first().line, rows.last().line);
    for (const Row &row : rows) {
        paintRow(painter, lines.at(row.line - rows.first().line), row, body.left(), baseline, body.right(), state);
        baseline += m_rowHeight;
    }
    drawBatches(painter, state);
    painter.restore();
    if (m_print->LineNumbers()) {
        const QFontMetricsF fm(m_font, m_device);
        // Numbers are right-aligned one space before the text area when they go in the margin.
        // Otherwise they end one space before the body, inside the reserved column.
        const double numberRight = m_print->LineNumbersInMargin()
                ? area.left() - fm.horizontalAdvance(QLatin1Char(' '))
                : area.left() + m_numberWidth - fm.horizontalAdvance(QLatin1Char(' '));
        const QRawFont &raw = m_rawFonts.at(0);
        PaintState numbers;
        GlyphBatch &batch = numbers.batch(0, QColor(Qt::black));
        baseline = body.top() + m_ascent;
        for (const Row &row : rows) {
            // Only the first row of a wrapped line gets a number; numbers count from 1.
            if (row.first) {
                const QList<quint32> glyphs = raw.glyphIndexesForString(QString::number(row.line + 1));
                QList<QPointF> positions;
                const double w = placeGlyphs(raw, glyphs, positions);
                batch.add(glyphs, positions, QPointF(numberRight - w, baseline));
            }
            baseline += m_rowHeight;
        }
        drawBatches(painter, numbers);
    }
    painter.restore();
}
