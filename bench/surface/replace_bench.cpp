// Replace all of 1,000,000 matches in a 50 MB document through the prompt path answered
// "Yes to all", against GNU sed doing the same replacement on the same text in the same run.

#include "platform/editorcontrol/tsynedit.h"
#include "platform/editorcontrol/tsyneditsearchtarget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

QByteArray makeDocument(int lines, bool utf8 = false)
{
    // About 50 bytes per line, one match per line; the UTF-8 text has accented letters around the match.
    static const QByteArray ascii = "the quick brown needle jumps over a lazy dog 0123\n";
    // The literal is split after \xAF because a hex escape would otherwise take in the following
    // "c" as a hex digit.
    static const QByteArray accented = "the qu\xC3\xAF" "ck br\xC3\xB6wn needle j\xC3\xBCmps over a l\xC3\xA4zy 01\n";
    const QByteArray &line = utf8 ? accented : ascii;
    QByteArray text;
    // The exact final size is reserved, so the appends never reallocate.
    text.reserve(qsizetype(line.size()) * lines);
    for (int i = 0; i < lines; ++i)
        text += line;
    return text;
}

double runSed(const QString &sed, const QString &in, const QString &out, const QString &script)
{
    QProcess p;
    // sed's output goes to outFile, which is compared byte for byte with the editor's text after
    // the replace.
    p.setStandardOutputFile(out);
    QElapsedTimer t;
    t.start();
    p.start(sed, {QStringLiteral("-e"), script, in});
    p.waitForFinished(-1);
    return t.nsecsElapsed() / 1e9;
}

void measure(const char *figure, const QByteArray &doc, const QString &search, const QString &replace, bool regex,
             const QString &sed, const QString &docFile, const QString &outFile, const QString &script)
{
    TSynEdit editor;
    // The whole document is loaded in one piece between beginLoad and endLoad.
    editor.beginLoad(doc.size());
    editor.appendTextPiece(doc);
    editor.endLoad();

    int prompts = 0;
    QElapsedTimer t;
    t.start();
    // Replace all, with prompting, over the entire scope. The callback counts prompts and answers
    // raReplaceAll, so a run that honours the answer prompts exactly once.
    const TSynSearchResult r = SearchReplace(&editor, search, replace,
                                             ssoReplace | ssoReplaceAll | ssoPrompt | ssoEntireScope, regex,
                                             [&](const QString &, const QString &, int, int) {
                                                 ++prompts;
                                                 return raReplaceAll;
                                             });
    const double ours = t.nsecsElapsed() / 1e9;

    // sed runs after our replace, on the unchanged file written by main.
    const double ref = runSed(sed, docFile, outFile, script);
    QFile out(outFile);
    out.open(QIODevice::ReadOnly);
    // RESULT DIFFERS is printed when sed's output and the editor's UTF-8 text differ, or when the
    // prompt count is not 1.
    const bool same = out.readAll() == editor.textUtf8View();
    std::printf("%s: %.3f s (ratio %.2f x reference \"sed %s\": %.3f s)%s\n", figure, ours, ours / ref,
                qPrintable(script), ref, same && prompts == 1 ? "" : "  [RESULT DIFFERS]");
    std::printf("  matches replaced: %d, prompts: %d\n", r.count, prompts);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString sed = QStandardPaths::findExecutable(QStringLiteral("sed"));
    if (sed.isEmpty()) {
        std::printf("sed not found; nothing measured\n");
        return 1;
    }
    QTemporaryDir dir;
    // The first argument sets the line count. atoi returns 0 for non-numbers, so 0, a negative
    // value or text falls back to 1,000,000 lines.
    const int lines = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const QByteArray doc = makeDocument(lines > 0 ? lines : 1000000);
    const QString docFile = dir.filePath(QStringLiteral("doc.txt"));
    QFile f(docFile);
    f.open(QIODevice::WriteOnly);
    f.write(doc);
    f.close();
    // size / 50 is the exact line count for the ASCII document, since each of its lines is 50
    // bytes.
    std::printf("document: %.1f MB, %d lines, as many matches\n", doc.size() / 1e6, int(doc.size() / 50));

    measure("replace all, plain text, Yes to all at the first prompt", doc, QStringLiteral("needle"),
            QStringLiteral("thread"), false, sed, docFile, dir.filePath(QStringLiteral("out1.txt")),
            QStringLiteral("s/needle/thread/g"));
    // Group 1 captures the run of e's. In sed's basic syntax the group needs \( \) and one-or-more
    // needs \+, a GNU extension.
    measure("replace all, regular expression with a group, Yes to all", doc, QStringLiteral("n(e+)dle"),
            QStringLiteral("thr\\1ad"), true, sed, docFile, dir.filePath(QStringLiteral("out2.txt")),
            QStringLiteral("s/n\\(e\\+\\)dle/thr\\1ad/g"));

    // The UTF-8 document gets its own file, so sed reads the same bytes the editor holds.
    const QByteArray utf8 = makeDocument(lines > 0 ? lines : 1000000, true);
    const QString utf8File = dir.filePath(QStringLiteral("utf8.txt"));
    QFile u(utf8File);
    u.open(QIODevice::WriteOnly);
    u.write(utf8);
    u.close();
    measure("replace all, plain text in UTF-8 text, Yes to all", utf8, QStringLiteral("needle"),
            QStringLiteral("thread"), false, sed, utf8File, dir.filePath(QStringLiteral("out3.txt")),
            QStringLiteral("s/needle/thread/g"));
    return 0;
}
