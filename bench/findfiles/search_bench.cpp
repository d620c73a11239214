// A tree of 200 folders with 100 files of 4 KiB each, 1 in 100 holding the phrase: a name search
// and a content search through the search engine, against find and grep over the same tree.

#include "editor/findfiles/tfilesearchengine.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void makeTree(const QString &root)
{
    QByteArray filler;
    while (filler.size() < 4096)
        filler += "lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod\n";
    filler.truncate(4096);
    for (int d = 0; d < 200; ++d) {
        const QString dir = root + QStringLiteral("/d%1/e%2").arg(d / 20).arg(d);
        QDir().mkpath(dir);
        for (int f = 0; f < 100; ++f) {
            QFile file(dir + QStringLiteral("/f%1.%2").arg(f).arg(f % 2 ? "txt" : "log"));
            file.open(QIODevice::WriteOnly);
            QByteArray body = filler;
            if (f == 37)
                body.replace(2000, 8, " needle ");
            file.write(body);
        }
    }
}

struct Run
{
    double seconds;
    int matches;
};

Run ours(const QString &root, const QString &masks, const QString &phrase)
{
    TFindCriteria c;
    c.files.FileName = masks;
    c.files.Location = root;
    c.content.Phrase = phrase;
    std::atomic_bool abort = false;
    int matches = 0;
    QElapsedTimer t;
    t.start();
    TFileSearchEngine(c, abort, {nullptr, [&](const TFileDetails &) { ++matches; }}).run();
    return {t.nsecsElapsed() / 1e9, matches};
}

Run tool(const QString &program, const QStringList &args)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    p.waitForFinished(-1);
    const double s = t.nsecsElapsed() / 1e9;
    return {s, int(p.readAllStandardOutput().count('\n'))};
}

void report(const char *figure, const Run &a, const char *refName, const Run &b)
{
    std::printf("%s: %.3f s (ratio %.2f x reference \"%s\": %.3f s) [%d vs %d matches]\n", figure, a.seconds,
                a.seconds / b.seconds, refName, b.seconds, a.matches, b.matches);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/tree");
    makeTree(root);
    const QString find = QStandardPaths::findExecutable(QStringLiteral("find"));
    const QString grep = QStandardPaths::findExecutable(QStringLiteral("grep"));
    // Warm the file cache once so both sides read from memory.
    ours(root, QStringLiteral("*"), QStringLiteral("needle"));

    report("name search *.txt over 20,000 files", ours(root, QStringLiteral("*.txt"), QString()), "find -name",
           tool(find, {root, QStringLiteral("-name"), QStringLiteral("*.txt")}));
    report("content search over 20,000 files", ours(root, QStringLiteral("*"), QStringLiteral("needle")), "grep -ril",
           tool(grep, {QStringLiteral("-ril"), QStringLiteral("needle"), root}));
    report("whole-word content search over 20,000 files",
           [&] {
               TFindCriteria c;
               c.files.Location = root;
               c.content.Phrase = QStringLiteral("needle");
               c.content.Options = TFindCriteria::csoWholeWord | TFindCriteria::csoCaseSensitive;
               std::atomic_bool abort = false;
               int m = 0;
               QElapsedTimer t;
               t.start();
               TFileSearchEngine(c, abort, {nullptr, [&](const TFileDetails &) { ++m; }}).run();
               return Run{t.nsecsElapsed() / 1e9, m};
           }(),
           "grep -rlw", tool(grep, {QStringLiteral("-rlw"), QStringLiteral("needle"), root}));
    return 0;
}
