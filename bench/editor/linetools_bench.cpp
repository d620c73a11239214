// The line tools on a 5 MB C++ source opened highlighted in a document window, the way the
// ribbon's commands run them (the editor's lines read, rewritten, put back as one step, the split
// view refreshed) until the window takes input again (the change bar of lines not shown fills in
// over the next turns of the event loop), against the tools that do the same to a file: sort -f for
// sorting, sed for removing blank lines and for trimming, each reading the same text and writing
// to /dev/null. Select All and Tab, then Undo, runs with word wrap on against word wrap off.
#include "benchutil.h"
#include "sideprocess.h"
#include "editor/linetools/tlinetools.h"
#include "editor/tchildform.h"
#include "platform/editorcontrol/tsynedit.h"
#include "styles/highlight/tgendm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>
#include <functional>

namespace {

// Indented code with blank lines, trailing blanks and lines that stand more than once ("{", "}",
// "return 0;"); the numbered lines are each different, as in a real source.
bool writeSource(const QString &path, qint64 bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray text;
    text.reserve(bytes + 256);
    for (int i = 0; text.size() < bytes; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += "/* Function " + n + " of the table. */  \nstatic int f" + n + "(int x)\n{\n    if (x > " + n
                + ")\t\n        return x * " + n + " + 0x1F;\n    return 0;\n}\n\n";
    }
    return f.write(text) == text.size();
}

struct Tool
{
    const char *name;
    std::function<QStringList(const QStringList &)> change;
    QStringList reference; // the program and its arguments; the file comes last
};

double seconds(const std::function<void()> &run)
{
    QElapsedTimer t;
    t.start();
    run();
    return t.nsecsElapsed() / 1e9;
}

// Seconds for the reference tool on the file, its output thrown away; -1 when it failed.
double referenceSeconds(const QStringList &command, const QString &file)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(command.first(), command.mid(1) << file);
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return -1;
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchApplication app(argc, argv);
    TGenDM highlighters;
    const QString path = app.dir.filePath(QStringLiteral("big.cpp"));
    // 5 MB keeps the whole run of benchmarks short; the costs grow with the size alike on both sides.
    if (!writeSource(path, 5ll << 20)) {
        std::fprintf(stderr, "cannot write the sample file\n");
        return 1;
    }
    const QString sed = QStandardPaths::findExecutable(QStringLiteral("sed"));
    const QString sort = QStandardPaths::findExecutable(QStringLiteral("sort"));
    const Tool tools[] = {
        {"sort lines", [](const QStringList &l) { return TLineTools::sortLines(l, false); }, {sort, "-f"}},
        {"remove blank lines", &TLineTools::removeBlankLines, {sed, "-E", "/^[[:space:]]*$/d"}},
        {"trim lines", &TLineTools::trimLines, {sed, "-E", "s/^[[:space:]]+//;s/[[:space:]]+$//"}},
    };
    for (const Tool &tool : tools) {
        TChildForm doc;
        doc.resize(1000, 700);
        doc.OpenFile(path);
        doc.show();
        QApplication::processEvents();
        QStringList lines;
        QStringList changed;
        bool rewritten = false;
        const double ours = seconds([&] {
            lines = TLineTools::linesOf(doc.Editor);
            changed = tool.change(lines);
            rewritten = TLineTools::setLines(doc.Editor, lines, changed);
            doc.UpdateSplitEditor();
            doc.DoChanged();
            QApplication::processEvents();
        });
        const double ref = referenceSeconds(tool.reference, path);
        if (!rewritten || ref < 0) {
            std::fprintf(stderr, "%s: the document did not change or the reference failed\n", tool.name);
            return 1;
        }
        std::printf("%s, 5 MB C++ source: %.3f s (ratio %.2f x reference \"%s\": %.3f s)\n", tool.name, ours,
                    ours / ref, qPrintable(QFileInfo(tool.reference.first()).fileName()), ref);
    }
    // Select All and Tab, then undo it, with word wrap on against the same with word wrap off.
    const auto indentAndUndo = [&path](bool wrap) {
        TChildForm doc;
        doc.resize(1000, 700);
        doc.OpenFile(path);
        doc.Editor->setWordWrap(wrap);
        doc.show();
        QApplication::processEvents();
        const QByteArray before = doc.Editor->textUtf8View().toByteArray();
        const double s = seconds([&] {
            doc.Editor->SendScintilla(QsciScintillaBase::SCI_SELECTALL);
            doc.Editor->DoBlockIndent();
            QApplication::processEvents();
            doc.Editor->Undo();
            QApplication::processEvents();
        });
        return doc.Editor->textUtf8View() == before ? s : -1;
    };
    const double wrapped = indentAndUndo(true);
    const double plain = indentAndUndo(false);
    if (wrapped < 0 || plain < 0) {
        std::fprintf(stderr, "indenting and undoing did not give the text back\n");
        return 1;
    }
    std::printf("indent every line and undo, word wrap on, 5 MB C++ source: %.3f s (ratio %.2f x reference "
                "\"word wrap off\": %.3f s)\n", wrapped, wrapped / plain, plain);
    return 0;
}
