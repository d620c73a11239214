// Highlighting speed: the C/C++ highlighter through the QScintilla adapter against QScintilla's own
// C++ lexer on the same 20 MB text, and the work one keystroke costs in a 300,000-line document.

#include "platform/lexer/tsynlexeradapter.h"
#include "styles/highlight/languages/highlighterfactory.h"
#include "styles/highlight/tsynhighlighter.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <memory>

namespace {

using B = QsciScintillaBase;

// Concatenates files from the C++ standard library headers, skipping any of 4 MB or more, until
// the collection reaches target. It then repeats the collection and truncates to exactly target
// bytes. If no file is read, a short fixed sample is repeated instead, so the text is never empty.
QByteArray cppCorpus(qsizetype target)
{
    QByteArray parts;
    QDirIterator it(QStringLiteral("/usr/include/c++"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext() && parts.size() < target) {
        QFile f(it.next());
        if (f.size() < 4 * 1024 * 1024 && f.open(QIODevice::ReadOnly))
            parts += f.readAll();
    }
    if (parts.isEmpty())
        parts = "int main() { /* nothing */ return 0x10 + 1.5e3; } // end\n#include <x>\n";
    QByteArray text;
    text.reserve(target + parts.size());
    while (text.size() < target)
        text += parts;
    text.truncate(target);
    return text;
}

// Times styling from position 0 up to `to`. With the default -1 the whole document is styled.
double colourise(QsciScintilla &ed, long to = -1)
{
    QElapsedTimer t;
    t.start();
    ed.SendScintilla(B::SCI_COLOURISE, 0UL, to);
    return t.nsecsElapsed() / 1e9;
}

void loadText(QsciScintilla &ed, const QByteArray &text)
{
    // SCI_SETTEXT takes a NUL-terminated string with no length. QByteArray's data is
    // NUL-terminated, so the whole text is passed.
    ed.SendScintilla(B::SCI_SETTEXT, 0UL, text.constData());
}

// Runs the highlighter with no editor, line by line, and carries each line's end state into the
// next line. The loop runs while start <= size, so text after the last newline is a line too:
// "a\nb" gives "a" and "b", and "a\n" gives "a" and "". The token list is emptied and reused for
// each line.
double tokenizeOnly(const TSynCustomHighlighter &h, const QByteArray &text)
{
    const QString s = QString::fromUtf8(text);
    QElapsedTimer t;
    t.start();
    QList<TSynToken> tokens;
    TSynLineState state = 0;
    qsizetype start = 0;
    qsizetype count = 0;
    while (start <= s.size()) {
        qsizetype end = s.indexOf(u'\n', start);
        if (end < 0)
            end = s.size();
        tokens.resize(0);
        state = h.highlightLine(QStringView(s).mid(start, end - start), state, tokens);
        count += tokens.size();
        start = end + 1;
    }
    const double secs = t.nsecsElapsed() / 1e9;
    std::printf("  (%lld tokens)\n", static_cast<long long>(count));
    return secs;
}

void report(const char *figure, double secs, const char *reference, double refSecs)
{
    // A reference time of zero prints a ratio of 0 instead of dividing by zero.
    std::printf("%s: %.6f s (ratio %.2f x reference \"%s\": %.6f s)\n", figure, secs,
                refSecs > 0 ? secs / refSecs : 0.0, reference, refSecs);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QObject owner;
    // Without a C/C++ highlighter, the program reports the figure as skipped and exits with 0
    // rather than a failure.
    TSynCustomHighlighter *cpp = CreateHighlighter(QStringLiteral("TSynCppSyn"), &owner);
    if (!cpp) {
        std::printf("tokenize+style 20 MB C/C++: skipped (no C/C++ highlighter)\n");
        return 0;
    }

    const QByteArray text = cppCorpus(20 * 1024 * 1024);
    const double mb = text.size() / (1024.0 * 1024.0);
    // The line count is newlines plus one, which counts a last line that has no newline.
    std::printf("corpus: %.1f MB, %lld lines\n", mb, static_cast<long long>(text.count('\n') + 1));

    double refStyle = 0, ourStyle = 0;
    {
        // Each editor lives in its own block, so the reference document is freed before ours is
        // loaded. Each lexer is parented to its editor.
        QsciScintilla ref;
        ref.setLexer(new QsciLexerCPP(&ref));
        loadText(ref, text);
        refStyle = colourise(ref);
    }
    {
        QsciScintilla ed;
        ed.setLexer(new TSynLexerAdapter(cpp, &ed));
        loadText(ed, text);
        ourStyle = colourise(ed);
    }
    report("tokenize+style 20 MB C/C++ (QScintilla editor)", ourStyle, "QsciLexerCPP", refStyle);
    std::printf("  throughput: %.1f MB/s (reference %.1f MB/s)\n", mb / ourStyle, mb / refStyle);
    const double tok = tokenizeOnly(*cpp, text);
    report("tokenize only 20 MB C/C++", tok, "QsciLexerCPP styling", refStyle);

    // One keystroke on line 1 of a 300,000-line document, the first screen (60 lines) requested.
    QByteArray big;
    {
        // Builds 300,000 lines by cycling through the corpus. When no newline remains after pos,
        // it wraps to the corpus start. Each copied line keeps its newline, and chop(1) removes
        // the final one.
        qsizetype lines = 0, pos = 0;
        big.reserve(12 * 1000 * 1000);
        while (lines < 300000) {
            qsizetype nl = text.indexOf('\n', pos);
            if (nl < 0) {
                pos = 0;
                continue;
            }
            big.append(text.constData() + pos, nl - pos + 1);
            pos = nl + 1;
            ++lines;
        }
        big.chop(1);
    }
    // The same lines without block comments: an opener on line 1 is never closed, so the state
    // never settles and restyling runs to its limit past the requested lines.
    QByteArray unclosed = big;
    // With both markers split apart, the text holds no block-comment opener or closer. Replace
    // works in place, so the two calls chain on the same array.
    unclosed.replace("/*", "/ *").replace("*/", "* /");
    struct Edit
    {
        const char *what;
        const char *insert;
        const QByteArray *doc;
    };
    for (const Edit &edit : {Edit{"one character", "x", &big}, Edit{"comment opener", "/*", &big},
                             Edit{"never closed comment opener", "/*", &unclosed}}) {
        QsciScintilla ed, ref;
        auto *adapter = new TSynLexerAdapter(cpp, &ed);
        ed.setLexer(adapter);
        ref.setLexer(new QsciLexerCPP(&ref));
        loadText(ed, *edit.doc);
        loadText(ref, *edit.doc);
        // Both documents are fully styled before the insert, so the timed calls below measure only
        // the restyle the insert causes.
        colourise(ed);
        colourise(ref);
        ed.SendScintilla(B::SCI_INSERTTEXT, 0UL, edit.insert);
        ref.SendScintilla(B::SCI_INSERTTEXT, 0UL, edit.insert);
        const long screenEnd = ed.SendScintilla(B::SCI_POSITIONFROMLINE, 60UL);
        const double ours = colourise(ed, screenEnd);
        const double theirs = colourise(ref, ref.SendScintilla(B::SCI_POSITIONFROMLINE, 60UL));
        char figure[160];
        // The count printed comes from the adapter's lastStyledLines. snprintf cuts the figure
        // text at 160 bytes.
        std::snprintf(figure, sizeof figure, "restyle after %s edit on line 1 of 300,000 lines (%d lines restyled)",
                      edit.what, adapter->lastStyledLines());
        report(figure, ours, "QsciLexerCPP", theirs);
    }
    return 0;
}
