// Laying out and printing a large C++ text with syntax colouring, against Qt's own pagination
// and printing of the same text as a plain rich-text document.
#include "bench/benchtime.h"
#include "editor/print/tprinttext.h"
#include "editor/print/tprintlayout.h"
#include "editor/print/tsyneditprint.h"
#include "editor/print/tsyneditprintpreview.h"
#include "styles/highlight/tgendm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cstdio>
#include <functional>

namespace {

QStringList cppText(int lineCount)
{
    // The pattern mixes a line comment, a block comment, strings with escapes, a char literal, and
    // hex and float literals, so each page gives the C++ highlighter several token kinds.
    static const char *const pattern[] = {
        "// Copies the buffer <%1> & counts \"bytes\"",
        "static int copy%1(const char *s, std::vector<char> &out)",
        "{",
        "\tfor (int i = 0; s[i] != '\\0'; ++i) /* walk %1 */",
        "\t\tout.push_back(s[i] ^ 0x%1);",
        "\treturn 3.25e2 + %1;",
        "}",
        "",
    };
    QStringList lines;
    for (int i = 0; i < lineCount; ++i) {
        const QString p = QString::fromUtf8(pattern[i % 8]);
        lines << (p.contains(QLatin1String("%1")) ? p.arg(i) : p);
    }
    return lines;
}

void report(const char *name, double s, const char *reference, double r)
{
    // The ratio is s / r, or 0 when the reference time is not positive. For example, 1.2 s against
    // 0.4 s prints "ratio 3.00".
    std::printf("%s: %.3f s (ratio %.2f x reference \"%s\": %.3f s)\n", name, s, r > 0 ? s / r : 0.0, reference, r);
}

} // namespace

int main(int argc, char *argv[])
{
    // A platform set by the caller is kept; otherwise offscreen is forced so the bench runs
    // without a display. This has to happen before QApplication is built, since the platform is
    // chosen then.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    TGenDM dm;
    const QStringList lines = cppText(20000);
    TSynEditPrint print;
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPointSize(10);
    print.setFont(font);
    print.setHighlighter(dm.SynCpp);
    print.setLines(lines);
    // The full page in millimetres from print's own page layout; every TPrintLayout::configure
    // below gets this same size.
    const QSizeF paper = print.pageLayout().fullRect(QPageLayout::Millimeter).size();

    QTextDocument reference;
    reference.setDefaultFont(font);
    // The reference gets the same lines, joined by newlines, in the same font, so both sides
    // paginate the same text.
    reference.setPlainText(lines.join(QLatin1Char('\n')));
    int pages = 0, referencePages = 0;
    // Each run builds and configures a new TPrintLayout; pages keeps the count from the last run.
    const double layout = bestSeconds([&] {
        print.setCachedRows(nullptr); // page breaks kept from the run before would be measured
        TPrintLayout l;
        l.configure(print, paper);
        pages = l.pageCount();
    });
    const double refLayout = bestSeconds([&] {
        reference.setPageSize(QSizeF(595, 842)); // A4 in points; a new size lays the text out again
        // Each run sets 595 and then 596. The first call therefore always differs from the 596
        // left by the run before, so every run lays the text out again; pageCount is then read at
        // the 596 width.
        reference.setPageSize(QSizeF(596, 842));
        referencePages = reference.pageCount();
    });
    std::printf("pages: %d (reference %d)\n", pages, referencePages);
    report("layout 20000 highlighted lines (page breaks; colours come when painted)", layout, "QTextDocument pagination", refLayout);

    QTemporaryDir dir;
    // Each call returns a new high-resolution PDF printer writing to a named file in the temporary
    // folder. It is owned by the unique_ptr, so it goes away at the end of the statement or scope
    // that asked for it.
    auto printer = [&](const char *name) {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(dir.filePath(QLatin1String(name)));
        return p;
    };
    // Painting alone: every page of a layout made beforehand, to a PDF.
    TPrintLayout laidOut;
    laidOut.configure(print, paper);
    const double paint = bestSeconds([&] {
        auto p = printer("c.pdf");
        // With full page on, the painter's origin is the paper's corner rather than the printable
        // area.
        p->setFullPage(true);
        QPainter painter(p.get());
        // Pages are numbered from 1, and newPage is called only between pages, so no blank page
        // follows the last one.
        for (int page = 1; page <= laidOut.pageCount(); ++page) {
            if (page > 1)
                p->newPage();
            laidOut.paintPage(painter, page);
        }
    });
    // The temporary printer lives until the end of this statement, which is after print has
    // returned.
    const double refPaint = bestSeconds([&] { reference.print(printer("d.pdf").get()); });
    report("painting 20000 highlighted lines to PDF (layout made)", paint, "QTextDocument::print", refPaint);
    // Print does both layout and painting in one call, so this figure is compared with the same
    // QTextDocument::print reference.
    const double pdf = bestSeconds([&] { print.Print(*printer("a.pdf")); });
    const double refPdf = bestSeconds([&] { reference.print(printer("b.pdf").get()); });
    report("print 20000 highlighted lines to PDF (layout and painting)", pdf, "QTextDocument::print", refPdf);

    // The preview: from the click on a page far into a long document to that page on screen.
    TSynEditPrint longPrint;
    longPrint.setFont(font);
    longPrint.setHighlighter(dm.SynCpp);
    longPrint.setLines(cppText(31000));
    TSynEditPrintPreview preview;
    preview.setSynEditPrint(&longPrint);
    preview.resize(800, 1000);
    // UpdatePreview runs before PageCount so the count reflects longPrint's 31,000 lines.
    preview.UpdatePreview();
    std::printf("preview pages: %d\n", preview.PageCount());
    // Each run starts on page 1 and steps with NextPage up to page min(500, PageCount). The
    // viewport is grabbed at both ends so painting is part of the time.
    const double shown = bestSeconds([&] {
        preview.FirstPage();
        preview.viewport()->grab();
        while (preview.PageNumber() < qMin(500, preview.PageCount()))
            preview.NextPage();
        preview.viewport()->grab();
    });
    // Against showing the first page alone: going far into the document should cost little more.
    const double first = bestSeconds([&] {
        // NextPage followed by FirstPage makes every run change the shown page, instead of asking
        // again for the page already on screen.
        preview.NextPage();
        preview.FirstPage();
        preview.viewport()->grab();
    });
    std::printf("preview of page %d shown: %.3f ms (ratio %.2f x reference \"first page shown\": %.3f ms; target 200 ms)\n",
                qMin(500, preview.PageCount()), shown * 1e3, first > 0 ? shown / first : 0.0, first * 1e3);

    // The Print page opened on a large text: the text handed over, laid out and page 1 on screen.
    const int bigLines = 1000000;
    // 8,000 pattern lines, joined and ended with a newline, repeated 1000000 / 8000 = 125 times,
    // give 1,000,000 lines. The numbers inside the lines repeat every 8,000 lines.
    const QByteArray big = cppText(8 * 1000).join(QLatin1Char('\n')).append('\n').toUtf8().repeated(bigLines / 8000);
    TSynEditPrint bigPrint;
    bigPrint.setFont(font);
    bigPrint.setHighlighter(dm.SynCpp);
    TSynEditPrintPreview bigPreview;
    bigPreview.setSynEditPrint(&bigPrint);
    bigPreview.resize(800, 1000);
    // Hands the bytes and their line count to bigPrint, rebuilds the preview, goes to page 1 and
    // grabs it, so drawing counts too.
    auto open = [&](QByteArrayView text, int lines) {
        bigPrint.setText(TPrintText::fromUtf8(text, lines));
        bigPreview.UpdatePreview();
        bigPreview.FirstPage();
        bigPreview.viewport()->grab();
    };
    for (bool wrap : {true, false}) {
        bigPrint.setWrap(wrap);
        const double opened = bestSeconds([&] { open(big, bigLines); });
        const int pagesBig = bigPreview.PageCount();
        // Against the same with only the lines of page 1.
        TPrintLayout bigLayout;
        bigLayout.configure(bigPrint, paper);
        // The line of the last row on page 1, plus one, is the number of text lines page 1 needs.
        // constLast requires page 1 to have at least one row.
        const int firstPageLines = bigLayout.pageRows(1).constLast().line + 1;
        qsizetype cut = 0;
        for (int i = 0; i < firstPageLines; ++i)
            cut = big.indexOf('\n', cut) + 1;
        const double onePage = bestSeconds([&] { open(QByteArrayView(big).first(cut), firstPageLines); });
        std::printf("print page of %d highlighted lines (%.0f MB, %d pages, wrap %s) until page 1 shown: %.3f s "
                    "(ratio %.2f x reference \"the same for page 1's %d lines alone\": %.4f s)\n",
                    bigLines, big.size() / 1e6, pagesBig, wrap ? "on" : "off", opened,
                    onePage > 0 ? opened / onePage : 0.0, firstPageLines, onePage);
    }
    // The last page needs the highlighter's state after every line before it.
    bigPrint.setWrap(true);
    // The text is opened again with wrap on, so that only the jump to the last page is timed
    // below.
    open(big, bigLines);
    QElapsedTimer lastTimer;
    lastTimer.start();
    bigPreview.LastPage();
    bigPreview.viewport()->grab();
    const double last = lastTimer.nsecsElapsed() / 1e9;
    QElapsedTimer highlightTimer;
    highlightTimer.start();
    {
        // The reference highlights every line in order, each one starting from the state the line
        // before returned. This is the same chain the last page depends on.
        const std::shared_ptr<const TPrintText> text = bigPrint.text();
        QList<TSynToken> tokens;
        TSynLineState state = 0;
        for (int i = 0; i < text->lineCount(); ++i) {
            // tokens is cleared on each line so the list does not grow across a million lines.
            tokens.clear();
            state = dm.SynCpp->highlightLine(text->line(i), state, tokens);
        }
    }
    const double highlightAll = highlightTimer.nsecsElapsed() / 1e9;
    report("then the last page shown", last, "the highlighter alone over every line", highlightAll);
    return 0;
}
