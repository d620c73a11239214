/*
 * Tests the print pipeline: margin units, header and footer field expansion and line renumbering,
 * how TPrintLayout splits text into rows and pages, and what paintPage draws. Each test fills a
 * TSynEditPrint with lines, a font, a highlighter and header or footer items. It then calls
 * configure on a TPrintLayout with a paper size in millimetres before asking for pages, rows, body
 * rectangles or painted images. Two small highlighters supply colours: one marks a keyword, the
 * other carries comment and string state across lines and counts its calls, so tests can check
 * that pages painted in any order look the same and cost only the lines needed. Helpers build
 * images at a given dpi, a row list measured independently of the layout, and a page count read
 * from a written PDF.
 */
#include "editor/print/theaderfooter.h"
#include "editor/print/tprintlayout.h"
#include "editor/print/tsyneditprint.h"
#include "editor/print/tsyneditprintmargins.h"
#include "styles/highlight/tsynhighlighter.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Marks every word "key" as a keyword: red, bold.
class KeyHighlighter : public TSynCustomHighlighter
{
public:
    // The attribute is made once and kept in m_key so highlightLine can tag keyword tokens with
    // it.
    KeyHighlighter() { m_key = addAttribute(QStringLiteral("KeyAttri"), clNone, clRed, fsBold); }
    QString GetFriendlyLanguageName() const override { return QStringLiteral("Key"); }
    QString GetDefaultFilter() const override { return {}; }
    // Splits the line into plain runs and three-character keyword tokens, keeps no state across
    // lines and so returns 0. For "plain key plain" it appends {0,6,plain}, {6,3,key},
    // {9,6,plain}; the tokens cover the line without gaps, and an empty line gives no tokens.
    TSynLineState highlightLine(QStringView line, TSynLineState, QList<TSynToken> &tokens) const override
    {
        qsizetype i = 0;
        while (i < line.size()) {
            // Searching from i finds the next keyword; when none is left, the rest of the line
            // becomes one plain run.
            const qsizetype k = line.indexOf(u"key", i);
            const qsizetype end = k < 0 ? line.size() : k;
            // Skipping zero-length runs keeps a keyword at the very start, or two keywords in a
            // row, from adding empty tokens.
            if (end > i)
                tokens.append({int(i), int(end - i), nullptr});
            if (k < 0)
                break;
            tokens.append({int(k), 3, m_key});
            i = k + 3;
        }
        return 0;
    }
    TSynHighlighterAttributes *m_key;
};

// "/*" to "*/" is a red comment and '"' to '"' a green string, both going on over lines.
class SpanHighlighter : public TSynCustomHighlighter
{
public:
    SpanHighlighter()
    {
        m_comment = addAttribute(QStringLiteral("CommentAttri"), clNone, clRed, fsItalic);
        m_string = addAttribute(QStringLiteral("StringAttri"), TColor(0xE0FFE0), clGreen, 0);
    }
    QString GetFriendlyLanguageName() const override { return QStringLiteral("Span"); }
    QString GetDefaultFilter() const override { return {}; }
    TSynLineState highlightLine(QStringView line, TSynLineState state, QList<TSynToken> &tokens) const override
    {
        // Counts calls so tests can measure how many lines the layout colours.
        ++m_lines;
        qsizetype i = 0;
        while (i < line.size()) {
            const qsizetype from = i;
            if (state == 1) {
                const qsizetype end = line.indexOf(u"*/", i);
                i = end < 0 ? line.size() : end + 2;
                state = end < 0 ? 1 : 0;
                tokens.append({int(from), int(i - from), m_comment});
            } else if (state == 2) {
                const qsizetype end = line.indexOf(u'"', i);
                // Likewise, an unclosed string runs to the end of the line in state 2, and a
                // closed one ends just after its quote.
                i = end < 0 ? line.size() : end + 1;
                state = end < 0 ? 2 : 0;
                tokens.append({int(from), int(i - from), m_string});
            } else if (line.mid(i).startsWith(u"/*")) {
                state = 1;
                i += 2;
                tokens.append({int(from), 2, m_comment});
            } else if (line.at(i) == u'"' && m_strings) {
                state = 2;
                ++i;
                tokens.append({int(from), 1, m_string});
            } else {
                ++i;
                tokens.append({int(from), 1, nullptr});
            }
        }
        return state;
    }
    TSynHighlighterAttributes *m_comment;
    TSynHighlighterAttributes *m_string;
    // Switched by a test between paints to change how the same text is coloured.
    bool m_strings = true;
    // Mutable because highlightLine is const.
    mutable int m_lines = 0; // lines highlighted
};

// One-pixel image used only as a paint device that reports the given dpi to font metrics; at 50
// dpi the dots per metre are qRound(50 / 0.0254) = 1969.
QImage device(int dpi)
{
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    return image;
}

QFont monoFont()
{
    // A fixed family with a monospace hint, so that the column counts in the tests map to equal
    // character advances.
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setPointSize(10);
    return f;
}

// A print with no margins but the body, so that sizes are whole rows and columns.
void plainSettings(TSynEditPrint &print)
{
    // Sets every margin value to zero millimetres, looping over all the values the margins class
    // counts.
    for (int v = 0; v < TSynEditPrintMargins::ValueCount; ++v)
        print.Margins().setValueMM(TSynEditPrintMargins::Value(v), 0);
    print.setLineNumbers(false);
    print.setFont(monoFont());
}

// Paints one page onto an A4-sized image at 50 dpi: 210 mm is 413.4 pixels and 297 mm is 584.6,
// rounded to 413 by 585. The white fill makes untouched pixels compare equal between runs.
QImage pageImage(const TPrintLayout &layout, int page)
{
    QImage image(QSize(413, 585), QImage::Format_RGB32); // A4 at 50 dpi
    image.setDotsPerMeterX(qRound(50 / 0.0254));
    image.setDotsPerMeterY(qRound(50 / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    layout.paintPage(painter, page);
    return image;
}

// Rows as they were made before lines were broken only when needed: every line expanded and
// every character measured, control characters as nothing.
QList<TPrintLayout::Row> measuredRows(const QStringList &lines, QFont font, int tabWidth, bool wrap, double width)
{
    // Measures at the layout's resolution: point size times Resolution over 72 gives the pixel
    // size.
    font.setPixelSize(qRound(font.pointSizeF() * TPrintLayout::Resolution / 72));
    QImage dev = device(TPrintLayout::Resolution);
    const QFontMetricsF fm(font, &dev);
    QList<TPrintLayout::Row> rows;
    for (int i = 0; i < lines.size(); ++i) {
        QString text;
        for (QChar c : lines.at(i))
            text += c == u'\t' ? QString(tabWidth - text.size() % tabWidth, u' ') : QString(c);
        // Unwrapped and empty lines give one row spanning the whole expanded line.
        if (!wrap || text.isEmpty()) {
            rows.append({i, 0, int(text.size()), true});
            continue;
        }
        for (int start = 0; start < text.size();) {
            double used = 0;
            int end = start, lastSpace = -1;
            // Takes characters while they fit in width, but at least one, so a character wider
            // than the row still moves on.
            for (; end < text.size(); ++end) {
                const double w = text.at(end).category() == QChar::Other_Control ? 0 : fm.horizontalAdvance(text.at(end));
                if (used + w > width && end > start)
                    break;
                used += w;
                if (text.at(end).isSpace())
                    lastSpace = end;
            }
            // If the row stops inside a word and a blank lies between the row start and the last
            // character taken, the row is cut back to just after that blank. For "aaaa bbbb ccc"
            // at seven columns, characters 0 to 6 fit and the blank at 4 gives a row of length 5.
            // Then 5 to 11 fit and the blank at 9 gives another 5, leaving "ccc".
            if (end < text.size() && lastSpace >= start && lastSpace + 1 < end && !text.at(end).isSpace())
                end = lastSpace + 1;
            // Only the first row of a line is marked as its start.
            rows.append({i, start, end - start, start == 0});
            start = end;
        }
    }
    return rows;
}

// Counts page objects in a PDF by matching "/Type /Page" followed by any character but 's', which
// leaves out "/Pages" nodes; returns -1 if the file cannot be opened.
int pdfPages(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

} // namespace

class PrintLayoutTest : public QObject
{
    Q_OBJECT
private slots:
    // Points QStandardPaths at test locations, so the tests do not read or write the user's own
    // files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Unit codes 0 to 3 are millimetres, centimetres, inches and thousandths of an inch, as the
    // expected values show: 25 mm is 25 / 25.4 = 0.98425 inches or 984.25 thousandths.
    void units_data()
    {
        QTest::addColumn<double>("mm");
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("shown");
        QTest::newRow("25 mm") << 25.0 << 0 << 25.0;
        QTest::newRow("25 mm in cm") << 25.0 << 1 << 2.5;
        QTest::newRow("25 mm in inches") << 25.0 << 2 << 0.984251968503937;
        QTest::newRow("25 mm in thousandths") << 25.0 << 3 << 984.251968503937;
        QTest::newRow("1 inch in thousandths") << 25.4 << 3 << 1000.0;
    }
    void units()
    {
        QFETCH(double, mm);
        QFETCH(int, unit);
        QFETCH(double, shown);
        TSynEditPrintMargins m;
        m.setValueMM(TSynEditPrintMargins::Left, mm);
        m.setUnitSystem(unit);
        // Reading converts the stored millimetres into the chosen unit; writing in that unit must
        // convert back to the same millimetres.
        QVERIFY(qAbs(m.value(TSynEditPrintMargins::Left) - shown) < 1e-12);
        m.setValue(TSynEditPrintMargins::Right, shown);
        QVERIFY(qAbs(m.valueMM(TSynEditPrintMargins::Right) - mm) < 1e-9);
        m.setUnitSystem(7); // not a unit: ignored
        QCOMPARE(m.UnitSystem(), unit);
    }

    void fields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("page of pages") << "Page $PAGENUM$ of $PAGECOUNT$" << "Page 3 of 7";
        // The title is inserted as it is: a field name inside it is not expanded again.
        QTest::newRow("title") << "[$TITLE$]" << "[C:\\a $PAGENUM$.txt]";
        // Unknown names and a lone dollar sign stay as text.
        QTest::newRow("no field") << "$PAGE$ $" << "$PAGE$ $";
        // Date and time fields use the current locale's short format for the given moment.
        QTest::newRow("date") << "$DATE$" << QLocale().toString(QDate(2024, 5, 6), QLocale::ShortFormat);
        QTest::newRow("time") << "$TIME$" << QLocale().toString(QTime(13, 45), QLocale::ShortFormat);
    }
    void fields()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(THeaderFooter::expandFields(text, 3, 7, QStringLiteral("C:\\a $PAGENUM$.txt"),
                                             QDateTime(QDate(2024, 5, 6), QTime(13, 45))),
                 expected);
    }

    void fixLines()
    {
        THeaderFooter hf;
        for (int line : {5, 5, 2, 9, 9, 9})
            hf.Add(QStringLiteral("x"), QFont(), Qt::black, 0, line);
        hf.FixLines();
        QList<int> got;
        for (const THeaderFooterItem &item : hf.Items())
            got << item.LineNumber;
        QCOMPARE(got, QList<int>({1, 1, 2, 3, 3, 3}));
        QCOMPARE(hf.lineCount(), 3);
    }

    // Rows of each page as "line:start+length" for a page of a given number of rows and columns.
    void breaks_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<QStringList>("pages");
        // An empty document gives no pages, while one empty line still gives a page holding one
        // empty row.
        QTest::newRow("no text, no pages") << QStringList() << 3 << 10 << true << QStringList();
        QTest::newRow("one empty line") << QStringList{""} << 3 << 10 << true << QStringList{"0:0+0"};
        QTest::newRow("exactly full page") << QStringList{"a", "b", "c"} << 3 << 10 << true
                                           << QStringList{"0:0+1 1:0+1 2:0+1"};
        QTest::newRow("one over") << QStringList{"a", "b", "c", "d"} << 3 << 10 << true
                                  << QStringList{"0:0+1 1:0+1 2:0+1", "3:0+1"};
        QTest::newRow("wrap at blank") << QStringList{"aaaa bbbb ccc"} << 2 << 7 << true
                                       << QStringList{"0:0+5 0:5+5", "0:10+3"};
        // A row may end with the blank that fits last: "aaaa bbbb cc" needs no cut-back, because
        // the second row reaches the end of the line.
        QTest::newRow("row ends at a blank") << QStringList{"aaaa bbbb cc"} << 2 << 7 << true
                                             << QStringList{"0:0+5 0:5+7"};
        // A word longer than the row is cut at the column limit.
        QTest::newRow("hard wrap of a long word") << QStringList{"abcdefghij"} << 5 << 4 << true
                                                  << QStringList{"0:0+4 0:4+4 0:8+2"};
        QTest::newRow("no wrap clips") << QStringList{"abcdefghij", "x"} << 5 << 4 << false
                                       << QStringList{"0:0+10 1:0+1"};
        // Without wrap, a line stays one row whatever its length.
        QTest::newRow("huge line unwrapped") << QStringList{QString(200000, QLatin1Char('x'))} << 5 << 4 << false
                                             << QStringList{"0:0+200000"};
        // Positions count in the expanded text: the tab becomes four spaces, so six columns split
        // into rows of 4 and 2.
        QTest::newRow("tab expands") << QStringList{"\tab"} << 5 << 4 << true
                                     << QStringList{"0:0+4 0:4+2"};
    }
    void breaks()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(bool, wrap);
        QFETCH(QStringList, pages);
        TSynEditPrint print;
        plainSettings(print);
        print.setLines(lines);
        print.setWrap(wrap);
        QImage dev = device(TPrintLayout::Resolution);
        QFont font = monoFont();
        // The same pixel size that measuredRows uses for a 10 point font at the layout's
        // resolution.
        font.setPixelSize(qRound(10.0 * TPrintLayout::Resolution / 72));
        const QFontMetricsF fm(font, &dev);
        TPrintLayout probe;
        // A layout on any paper size is enough to learn the row height for these settings.
        probe.configure(print, QSizeF(100, 100));
        const double pxPerMM = TPrintLayout::Resolution / 25.4;
        // The paper is sized so the body fits exactly columns 'm' advances and rows row heights,
        // each with half a pixel to spare against rounding, then converted from pixels to
        // millimetres.
        const QSizeF paper((fm.horizontalAdvance(QString(columns, QLatin1Char('m'))) + 0.5) / pxPerMM,
                           (probe.rowHeight() * rows + 0.5) / pxPerMM);
        TPrintLayout layout;
        layout.configure(print, paper);
        QStringList got;
        // Pages are numbered from 1.
        for (int p = 1; p <= layout.pageCount(); ++p) {
            QStringList r;
            for (const TPrintLayout::Row &row : layout.pageRows(p))
                r << QStringLiteral("%1:%2+%3").arg(row.line).arg(row.start).arg(row.length);
            got << r.join(QLatin1Char(' '));
        }
        QCOMPARE(got, pages);
    }

    void lineNumbersNarrowTheBody()
    {
        TSynEditPrint print;
        plainSettings(print);
        print.setLines(QStringList(120, QStringLiteral("x")));
        TPrintLayout a;
        a.configure(print, QSizeF(210, 297));
        print.setLineNumbers(true);
        TPrintLayout b;
        b.configure(print, QSizeF(210, 297));
        // Line numbers take space inside the body area unless they are placed in the margin; then
        // the body starts where it does without them.
        QVERIFY(b.bodyRect(1).left() > a.bodyRect(1).left());
        print.setLineNumbersInMargin(true);
        TPrintLayout c;
        c.configure(print, QSizeF(210, 297));
        QCOMPARE(c.bodyRect(1).left(), a.bodyRect(1).left());
    }

    // The keyword prints red with colours on, and no pixel is coloured in black and white.
    void rendering_data()
    {
        QTest::addColumn<bool>("colors");
        QTest::newRow("colours") << true;
        QTest::newRow("black and white") << false;
    }
    void rendering()
    {
        QFETCH(bool, colors);
        KeyHighlighter highlighter;
        TSynEditPrint print;
        print.setFont(monoFont());
        print.setHighlighter(&highlighter);
        print.setColors(colors);
        print.setLines({QStringLiteral("plain key plain"), QStringLiteral("key")});
        print.Header().Add(QStringLiteral("$PAGENUM$"), print.Header().DefaultFont(), Qt::blue, 0, 1);
        // The shading is counted below as pixels of one exact grey, expected only with colours on.
        print.Header().setFrameTypes(THeaderFooter::ftShaded | THeaderFooter::ftLine);
        QImage page(QSize(827, 1169), QImage::Format_RGB32); // A4 at 100 dpi
        page.setDotsPerMeterX(qRound(100 / 0.0254));
        page.setDotsPerMeterY(qRound(100 / 0.0254));
        TPrintLayout layout;
        layout.configure(print, QSizeF(210, 297));
        QCOMPARE(layout.pageCount(), 1);
        QPainter painter(&page);
        layout.paintPage(painter, 1);
        painter.end();
        // Counts strongly red pixels from the keyword, strongly blue ones from the page number,
        // exact-grey ones from the shading and dark ones from any text.
        int red = 0, blue = 0, silver = 0, dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                red += c.red() > 150 && c.green() < 80 && c.blue() < 80;
                blue += c.blue() > 150 && c.red() < 80 && c.green() < 80;
                silver += c == QColor(0xC0, 0xC0, 0xC0);
                dark += c.lightness() < 60;
            }
        QCOMPARE(red > 20, colors);
        QCOMPARE(blue > 5, colors);
        QCOMPARE(silver > 100, colors);
        // Text must print in both modes; only the colours switch.
        QVERIFY(dark > 50);
        // Nothing is printed in the left margin but the line numbers' column.
        const int leftMargin = qRound(25 / 25.4 * 100);
        // Checks that the first half of a 25 mm strip at 100 dpi, qRound(98.43) / 2 = 49 pixel
        // columns, stays white.
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < leftMargin / 2; ++x)
                QVERIFY(page.pixelColor(x, y) == Qt::white);
    }

    // Where the header's left item and the text body lie on odd and even pages.
    void mirroring_data()
    {
        QTest::addColumn<bool>("mirrorMargins");
        QTest::addColumn<bool>("mirrorPosition");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("headerOnRight");
        QTest::addColumn<double>("bodyLeftMM");
        // Odd pages keep the 40 mm left margin. On even pages, mirrored margins swap it with the
        // 10 mm right one, and the header's left item moves right only when its position is
        // mirrored.
        QTest::newRow("odd page") << true << true << 1 << false << 40.0;
        QTest::newRow("even page, both mirrored") << true << true << 2 << true << 10.0;
        QTest::newRow("even page, nothing mirrored") << false << false << 2 << false << 40.0;
        QTest::newRow("even page, only margins") << true << false << 2 << false << 10.0;
    }
    void mirroring()
    {
        QFETCH(bool, mirrorMargins);
        QFETCH(bool, mirrorPosition);
        QFETCH(int, page);
        QFETCH(bool, headerOnRight);
        QFETCH(double, bodyLeftMM);
        TSynEditPrint print;
        print.setFont(monoFont());
        print.setLineNumbers(false);
        print.setLines(QStringList(200, QStringLiteral("text")));
        print.Margins().setValueMM(TSynEditPrintMargins::Left, 40);
        print.Margins().setValueMM(TSynEditPrintMargins::Right, 10);
        print.Margins().setMirrorMargins(mirrorMargins);
        print.Header().setFrameTypes(0);
        print.Header().setMirrorPosition(mirrorPosition);
        print.Header().Add(QStringLiteral("HEADER $PAGENUM$"), print.Header().DefaultFont(), Qt::black, 0, 1);
        TPrintLayout layout;
        layout.configure(print, QSizeF(210, 297));
        QVERIFY(layout.pageCount() >= 2);
        // Body rectangles are in layout pixels, so millimetres are scaled by Resolution / 25.4.
        QCOMPARE(layout.bodyRect(page).left(), bodyLeftMM * TPrintLayout::Resolution / 25.4);
        QImage image(QSize(827, 1169), QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(100 / 0.0254));
        image.setDotsPerMeterY(qRound(100 / 0.0254));
        QPainter painter(&image);
        layout.paintPage(painter, page);
        painter.end();
        int minX = image.width(), maxX = -1;
        // Scans the band from 15 mm to 25 mm, pixel rows 59 to 97 at 100 dpi, for dark pixels of
        // the header text.
        for (int y = qRound(15 / 25.4 * 100); y < qRound(25 / 25.4 * 100); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).lightness() < 128) {
                    minX = qMin(minX, x);
                    maxX = qMax(maxX, x);
                }
        QVERIFY(maxX >= 0);
        // The header text must lie wholly in one half of the page.
        QCOMPARE(minX > image.width() / 2, headerOnRight);
        QCOMPARE(maxX < image.width() / 2, !headerOnRight);
    }

    // Page 1 of a small document against the stored picture, with a tolerance for font rendering.
    // TARNEL_REGENERATE_GOLDEN=1 writes the picture anew.
    void goldenPage()
    {
        KeyHighlighter highlighter;
        TSynEditPrint print;
        print.setFont(monoFont());
        print.setHighlighter(&highlighter);
        QStringList lines;
        for (int i = 0; i < 40; ++i)
            lines << QStringLiteral("key value %1\tkey").arg(i);
        print.setLines(lines);
        print.setTitle(QStringLiteral("golden.txt"));
        print.setFixedDateTime(QDateTime(QDate(2024, 1, 2), QTime(3, 4)));
        print.Header().setFrameTypes(THeaderFooter::ftBox | THeaderFooter::ftShaded);
        print.Header().Add(QStringLiteral("$TITLE$"), print.Header().DefaultFont(), Qt::black, 0, 1);
        print.Header().Add(QStringLiteral("Page $PAGENUM$ of $PAGECOUNT$"), print.Header().DefaultFont(), Qt::blue, 1, 1);
        print.Footer().Add(QStringLiteral("footer"), print.Footer().DefaultFont(), Qt::black, 2, 1);
        TPrintLayout layout;
        layout.configure(print, QSizeF(210, 297));
        QImage page(QSize(413, 585), QImage::Format_RGB32); // A4 at 50 dpi
        page.setDotsPerMeterX(qRound(50 / 0.0254));
        page.setDotsPerMeterY(qRound(50 / 0.0254));
        QPainter painter(&page);
        layout.paintPage(painter, 1);
        painter.end();
        // The reference path is built from the TARNEL_TEST_DATA string literal.
        const QString reference = QStringLiteral(TARNEL_TEST_DATA "/golden-page1.png");
        if (qEnvironmentVariableIsSet("TARNEL_REGENERATE_GOLDEN"))
            QVERIFY(page.save(reference));
        const QImage want(reference);
        QVERIFY2(!want.isNull(), "no reference picture");
        QCOMPARE(want.size(), page.size());
        int differing = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor a = page.pixelColor(x, y), b = want.pixelColor(x, y);
                // A pixel counts as different when its channel differences add up to more than 96;
                // fewer than 1% of pixels may differ, here fewer than 2416 of 413 by 585.
                differing += qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) > 96;
            }
        QVERIFY2(differing < page.width() * page.height() / 100, qPrintable(QString::number(differing)));
    }

    // Pages painted in any order, each coloured only when painted, look as they do when painted
    // from the first on: a comment or string open over a page break colours the next page.
    void pagesInAnyOrder_data()
    {
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("tabWidth");
        QTest::addColumn<QString>("breaks");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QList<int>>("order"); // 0 is the last page
        const QString mono = QStringLiteral("DejaVu Sans Mono"), sans = QStringLiteral("DejaVu Sans");
        QTest::newRow("wrap, last first") << true << 4 << "\n" << mono << QList<int>{0, 1, 2};
        QTest::newRow("wrap, backwards") << true << 8 << "\r\n" << mono << QList<int>{0, -1, -2, -3, -4, -5};
        QTest::newRow("wrap, proportional") << true << 4 << "\n" << sans << QList<int>{0, 1, -2, 2};
        QTest::newRow("no wrap, last first") << false << 4 << "\r" << mono << QList<int>{0, 1, 3, 2};
        QTest::newRow("no wrap, list of lines") << false << 2 << "" << sans << QList<int>{3, 0, 1};
        QTest::newRow("wrap, list of lines, twice") << true << 3 << "" << mono << QList<int>{2, 2, 0, 1, 0};
    }
    void pagesInAnyOrder()
    {
        QFETCH(bool, wrap);
        QFETCH(int, tabWidth);
        QFETCH(QString, breaks);
        QFETCH(QString, family);
        QFETCH(QList<int>, order);
        SpanHighlighter highlighter;
        QStringList lines;
        for (int i = 0; i < 400; ++i) {
            // Line i adds i * 7 % 150 fill characters, which are blanks when i is a multiple of 5
            // and 'w' otherwise, so wrapping meets both long words and runs of blanks.
            QString line = QStringLiteral("%1\tx").arg(i) + QString(i * 7 % 150, QLatin1Char(i % 5 ? 'w' : ' '));
            // In each cycle of 37 lines a comment opens at step 3 and closes at 30, where a string
            // opens that closes at 36, so spans cross page breaks.
            if (i % 37 == 3)
                line += QStringLiteral(" /* open");
            if (i % 37 == 30)
                line += QStringLiteral(" close */ \"text");
            if (i % 37 == 36)
                line.prepend(QStringLiteral("end\" "));
            // Some lines get non-ASCII characters and are doubled in length.
            if (i % 11 == 5)
                line += QString::fromUtf8(" \u00fc\u20ac\u6f22 ") + line;
            // Some lines get a form feed, a control character measured as zero width, plus a run
            // of narrow 'i's.
            if (i % 13 == 7)
                line.insert(i % 40, QStringLiteral("\f  ") + QString(i % 90, QLatin1Char('i')));
            lines << line;
        }
        TSynEditPrint print;
        QFont font(family);
        font.setPointSize(10);
        print.setFont(font);
        print.setHighlighter(&highlighter);
        print.setWrap(wrap);
        print.setTabWidth(tabWidth);
        print.Footer().Add(QStringLiteral("$PAGENUM$ / $PAGECOUNT$"), print.Footer().DefaultFont(), Qt::black, 0, 1);
        // An empty break string loads the list directly. Otherwise the lines are joined with that
        // break and loaded as UTF-8 text, and Lines() must give the same list back.
        if (breaks.isEmpty())
            print.setLines(lines);
        else
            print.setText(TPrintText::fromUtf8(lines.join(breaks).toUtf8(), int(lines.size())));
        QCOMPARE(print.Lines(), lines);

        TPrintLayout inOrder;
        inOrder.configure(print, QSizeF(210, 297));
        const int pages = inOrder.pageCount();
        QVERIFY(pages >= 6);
        QList<QImage> want;
        QList<QList<TPrintLayout::Row>> wantRows;
        for (int p = 1; p <= pages; ++p) {
            want << pageImage(inOrder, p);
            wantRows << inOrder.pageRows(p);
        }
        QList<TPrintLayout::Row> allRows;
        for (const QList<TPrintLayout::Row> &rows : std::as_const(wantRows)) {
            // Every page but the last is full.
            QVERIFY(rows.size() == inOrder.rowsPerPage() || &rows == &wantRows.constLast());
            allRows += rows;
        }
        // The layout's rows over all pages must match rows measured character by character against
        // the body width of page 1.
        QCOMPARE(allRows, measuredRows(lines, font, tabWidth, wrap, inOrder.bodyRect(1).width()));
        // Pages that start inside a comment start red.
        int red = 0;
        for (const QImage &image : std::as_const(want))
            for (int x = 0; x < image.width(); ++x) {
                // Samples pixel row qRound(49.21) + 4 = 53 at 50 dpi, four rows below the 25 mm
                // mark, on every page, expecting red where a page begins inside a comment.
                const QColor c = image.pixelColor(x, qRound(25 / 25.4 * 50) + 4);
                red += c.red() > 150 && c.green() < 100;
            }
        QVERIFY(red > 0);

        TPrintLayout shuffled;
        shuffled.configure(print, QSizeF(210, 297));
        for (int p : std::as_const(order)) {
            // Entries of 0 or less count back from the last page: with 8 pages, 0 is page 8 and -2
            // is page 6.
            const int page = p <= 0 ? pages + p : p;
            QCOMPARE(shuffled.pageRows(page), wantRows.at(page - 1));
            // The comparison is pixel-exact, so spans opened on earlier, unpainted pages must be
            // coloured just as in order.
            QVERIFY2(pageImage(shuffled, page) == want.at(page - 1), qPrintable(QString::number(page)));
            // Laid out again for the same text, the colours worked out so far stay right.
            shuffled.configure(print, QSizeF(210, 297));
        }
    }

    // Painting a page colours its lines and, far into the text, the lines before it once; a page
    // painted again or the next page cost no more than their own lines.
    void linesColouredPerPage()
    {
        SpanHighlighter highlighter;
        TSynEditPrint print;
        print.setFont(monoFont());
        print.setHighlighter(&highlighter);
        print.setWrap(false);
        print.setLines(QStringList(3000, QStringLiteral("a /* b */ c")));
        TPrintLayout layout;
        layout.configure(print, QSizeF(210, 297));
        const int rows = layout.rowsPerPage();
        // configure alone highlights nothing.
        QCOMPARE(highlighter.m_lines, 0);
        pageImage(layout, 1);
        // Without wrap, a page of rowsPerPage rows holds that many lines, and the first paint
        // highlights exactly those.
        QCOMPARE(highlighter.m_lines, rows);
        pageImage(layout, 1);
        QCOMPARE(highlighter.m_lines, rows);
        pageImage(layout, layout.pageCount());
        // Painting the last page highlights every line up to it once, bringing the total to all
        // 3000.
        QCOMPARE(highlighter.m_lines, 3000);
        const int before = highlighter.m_lines;
        pageImage(layout, 20);
        // A middle page may highlight some lines before it besides its own, at most 64 more.
        QVERIFY(highlighter.m_lines - before <= rows + 64);
        const int next = highlighter.m_lines;
        pageImage(layout, 21);
        // The next page costs exactly its own lines.
        QCOMPARE(highlighter.m_lines - next, rows);
        // Laid out again for the same text, nothing is coloured before it is painted.
        layout.configure(print, QSizeF(210, 297));
        QCOMPARE(highlighter.m_lines, next + rows);
    }

    // Colours worked out before the highlighter changed how it splits text are not used after.
    void highlighterSettingsChange()
    {
        SpanHighlighter highlighter;
        TSynEditPrint print;
        print.setFont(monoFont());
        print.setHighlighter(&highlighter);
        QStringList lines(200, QStringLiteral("plain"));
        lines[2] = QStringLiteral("\"string /* and a comment in the string");
        lines[199] = QStringLiteral("the last line");
        print.setLines(lines);
        TPrintLayout layout;
        layout.configure(print, QSizeF(210, 297));
        const int last = layout.pageCount();
        QVERIFY(last >= 3);
        const QImage asString = pageImage(layout, last);
        highlighter.m_strings = false;
        // After this signal the layout configured again must match a fresh layout rather than
        // reuse colours from before.
        emit highlighter.settingsChanged();
        layout.configure(print, QSizeF(210, 297));
        TPrintLayout fresh;
        fresh.configure(print, QSizeF(210, 297));
        const QImage asComment = pageImage(fresh, last);
        QVERIFY(asComment != asString);
        QVERIFY(pageImage(layout, last) == asComment);
    }

    void printToPdf_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("expected");
        // An expected value of -1, -2 or -3 stands for the page count, twice it, or one less; 0
        // and positive counts are literal. INT_MAX as the end reaches the last page.
        QTest::newRow("all") << 300 << 1 << 1 << INT_MAX << -1;
        QTest::newRow("all twice") << 300 << 2 << 1 << INT_MAX << -2;
        QTest::newRow("current page") << 300 << 1 << 2 << 2 << 1;
        QTest::newRow("range past the end") << 300 << 1 << 2 << 999 << -3;
        QTest::newRow("empty range") << 300 << 1 << 3 << 2 << 0;
    }
    void printToPdf()
    {
        QFETCH(int, lines);
        QFETCH(int, copies);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, expected);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("out.pdf"));
        TSynEditPrint print;
        print.setFont(monoFont());
        print.setCopies(copies);
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text << QStringLiteral("line %1").arg(i);
        print.setLines(text);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A4));
        print.setPageLayout(printer.pageLayout());
        const int pages = print.PageCount();
        QVERIFY(pages >= 4);
        // PrintRange must report success even for an empty range.
        QVERIFY(print.PrintRange(printer, from, to));
        // Negative expectations count from the page count: -n means n pages short of all times copies.
        const int want = expected == -1 ? pages : expected == -2 ? 2 * pages : expected == -3 ? pages - 1 : expected;
        // An empty range may leave no file, which counts as 0 pages; every other case must have
        // written one.
        QCOMPARE(expected == 0 ? (QFile::exists(file) ? pdfPages(file) : 0) : pdfPages(file), want);
    }
};

// Builds the test program's main, which runs every private slot of PrintLayoutTest.
QTEST_MAIN(PrintLayoutTest)
#include "printlayout_test.moc"
