// Exporting a large C++ text as HTML and RTF, against the tokenizer walk alone over the same lines
// (what an export cannot avoid), and sorting many lines with the line tools' collation, against a
// stable sort with Qt's plain case-insensitive comparison.
#include "editor/linetools/tlinetools.h"
#include "styles/highlight/export/tsynexporterhtml.h"
#include "styles/highlight/export/tsynexporterrtf.h"
#include "styles/highlight/tgendm.h"
#include "styles/highlight/tsynhighlighter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Cycles through the nine pattern lines and puts the line index into those holding %1, so index 2
// gives "static int copy2(const char *s, std::vector<char> &out)".
QStringList cppText(int lineCount)
{
    static const char *const pattern[] = {
        "// Copies the buffer <%1> & counts \"bytes\"",
        "#include <vector>",
        "static int copy%1(const char *s, std::vector<char> &out)",
        "{",
        "\tfor (int i = 0; s[i] != '\\0'; ++i) /* walk %1 */",
        "\t\tout.push_back(s[i] ^ 0x%1);",
        "\treturn 3.25e2 + %1; // caf\u00e9 \u20ac",
        "}",
        "",
    };
    QStringList lines;
    lines.reserve(lineCount);
    for (int i = 0; i < lineCount; ++i)
    {
        // The literals hold non-ASCII characters, so they are read as UTF-8 rather than Latin-1.
        const QString p = QString::fromUtf8(pattern[i % 9]);
        // Only lines with a placeholder go through arg(), since Qt warns when arg() finds no %1 to
        // replace.
        lines << (p.contains(QLatin1String("%1")) ? p.arg(i) : p);
    }
    return lines;
}

// Wall-clock time of one call, converted from nanoseconds to seconds.
double seconds(const std::function<void()> &run)
{
    QElapsedTimer t;
    t.start();
    run();
    return t.nsecsElapsed() / 1e9;
}

void report(const char *figure, double ours, const char *reference, double ref)
{
    // A zero reference time gives a ratio of 0 instead of a division by zero.
    std::printf("%s: %.3f s (ratio %.2f x reference \"%s\": %.3f s)\n", figure, ours, ref > 0 ? ours / ref : 0.0,
                reference, ref);
    // Flushed so each figure shows at once even when the output is piped.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TGenDM dm;
    const QStringList lines = cppText(300000);

    // Carries the state each line returns into the next line, as an export must. The token count
    // is checked afterwards so the loop's result is used.
    const double walk = seconds([&] {
        QList<TSynToken> tokens;
        TSynLineState state = 0;
        qsizetype count = 0;
        for (const QString &l : lines) {
            tokens.clear();
            state = dm.SynCpp->highlightLine(l, state, tokens);
            count += tokens.size();
        }
        if (count == 0)
            std::printf("no tokens\n");
    });
    // The casts give the braced list one element type, since the HTML and RTF exporters have
    // different static types.
    for (TSynCustomExporter *e : {static_cast<TSynCustomExporter *>(dm.ExpHTML), static_cast<TSynCustomExporter *>(dm.ExpRTF)}) {
        e->setHighlighter(dm.SynCpp);
        const double t = seconds([&] { e->ExportAll(lines); });
        // The size is in mebibytes, since 1048576 is 1024 * 1024.
        const QByteArray figure = QByteArray("export 300k C++ lines as ") + (e == dm.ExpHTML ? "HTML" : "RTF") + " ("
                                  + QByteArray::number(e->buffer().size() / 1048576.0, 'f', 1) + " MB)";
        report(figure.constData(), t, "tokenizer walk alone", walk);
        e->Clear();
    }

    QStringList words;
    words.reserve(500000);
    // A fixed seed makes every run sort the same words.
    QRandomGenerator rng(42);
    for (int i = 0; i < 500000; ++i) {
        QString w;
        // Each word is 3 to 32 characters long.
        const int n = 3 + int(rng.bounded(30));
        for (int k = 0; k < n; ++k) {
            // Of the 60 possible draws, 26 give a lowercase letter, 26 an uppercase one, 4 a space
            // and 2 a hyphen.
            const quint32 r = rng.bounded(60);
            w += r < 26 ? QChar(u'a' + r) : r < 52 ? QChar(u'A' + r - 26) : r < 56 ? QChar(u' ') : r < 58 ? QChar(u'-') : QChar(u'0' + r);
        }
        words << w;
    }
    QStringList sorted;
    const double ours = seconds([&] { sorted = TLineTools::sortLines(words, false); });
    // A copy, so the reference sorts exactly the same input as sortLines did.
    QStringList plain = words;
    const double ref = seconds([&] {
        std::stable_sort(plain.begin(), plain.end(),
                         [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    });
    report("sort 500k lines (word-mode collation)", ours, "std::stable_sort, QString case-insensitive compare", ref);
    // Exits with 1 when the sorted list lost or gained lines.
    return sorted.size() == words.size() ? 0 : 1;
}
