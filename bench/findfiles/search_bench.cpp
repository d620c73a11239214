// Find in files against grep and find over a tree of real text from this machine: headers,
// documentation, scripts and Python's library, copied twice to pass 50,000 files, with some
// files turned into UTF-16, and one file of 1 GiB. The engine alone is timed (no window), warm,
// one run of each side a figure (bench/run.sh repeats the program; names, quick to take, are the
// best of three), and the files found are checked against the reference's.
// The tree and the big file are made once and kept beside the program, in a folder named after
// the version of their making; a folder left half made is made again.

#include "engines/findfiles/tfilesearchengine.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

#include <cstdio>

namespace {

QElapsedTimer sinceStart;
const QStringList Sources = {"/usr/include", "/usr/share/doc", "/usr/share/perl5", "/usr/share/perl",
                             "/usr/lib/python3", "/usr/share/man"};

bool sh(const QString &script)
{
    QProcess p;
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
    p.waitForFinished(-1);
    return p.exitCode() == 0;
}

QString quoted(const QString &s)
{
    return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
}

// Two copies of the sources without links or hidden entries (grep does not follow links and the
// engine skips hidden files by default), scripts from /usr/bin, and 1,000 files in UTF-16.
int makeTree(const QString &root)
{
    QString script = QStringLiteral("set -e; mkdir -p %1/scripts; ").arg(quoted(root));
    for (int copy = 1; copy <= 2; ++copy)
        for (const QString &src : Sources)
            if (QFileInfo(src).isDir())
                script += QStringLiteral("mkdir -p %1/c%2; cp -r %3 %1/c%2/ 2>/dev/null || true; ")
                              .arg(quoted(root))
                              .arg(copy)
                              .arg(quoted(src));
    script += QStringLiteral("for f in /usr/bin/*; do [ -f \"$f\" ] && head -c 2 \"$f\" | grep -q '#!' && cp \"$f\" %1/scripts/; done; "
                             "find %1 -type l -delete; find %1 -name '.*' -prune -exec rm -rf {} +; "
                             "chmod -R u+rw %1; ")
                  .arg(quoted(root));
    sh(script);
    // UTF-16 LE with its mark, made from real text.
    int utf16 = 0;
    QDirIterator it(root + QStringLiteral("/c2/perl"), {QStringLiteral("*.pm")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext() && utf16 < 1000) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        f.close();
        QFile out(path + QStringLiteral(".u16"));
        if (!out.open(QIODevice::WriteOnly))
            continue;
        out.write("\xff\xfe");
        out.write(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        ++utf16;
    }
    int files = 0;
    QDirIterator all(root, QDir::Files, QDirIterator::Subdirectories);
    while (all.hasNext()) {
        all.next();
        ++files;
    }
    return files;
}

void makeBigFile(const QString &path)
{
    QByteArray text;
    QDirIterator it(QStringLiteral("/usr/include"), {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext() && text.size() < (64 << 20)) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            text += f.readAll();
    }
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    for (qint64 written = 0; written < (qint64(1) << 30); written += text.size())
        out.write(text.left(qMin<qint64>(text.size(), (qint64(1) << 30) - written)));
}

struct Run
{
    double seconds = 1e9;
    QStringList files;
};

Run ours(const QString &location, const QString &masks, const QString &phrase, int options, int tries = 1)
{
    Run best;
    for (int i = 0; i < tries; ++i) {
        TFindCriteria c;
        c.files.FileName = masks;
        c.files.Location = location;
        c.content.Phrase = phrase;
        c.content.Options = options;
        std::atomic_bool abort = false;
        Run r;
        QElapsedTimer t;
        t.start();
        TFileSearchEngine(c, abort, {nullptr, [&](const TFileDetails &d) {
                                         r.files << QDir::fromNativeSeparators(d.Location) + d.Name;
                                     }})
            .run();
        r.seconds = t.nsecsElapsed() / 1e9;
        if (r.seconds < best.seconds)
            best = r;
    }
    return best;
}

Run tool(const QString &program, const QStringList &args, int tries = 1)
{
    Run best;
    for (int i = 0; i < tries; ++i) {
        QProcess p;
        QElapsedTimer t;
        t.start();
        p.start(program, args);
        p.waitForFinished(-1);
        Run r;
        r.seconds = t.nsecsElapsed() / 1e9;
        r.files = QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (r.seconds < best.seconds)
            best = r;
    }
    return best;
}

void report(const QString &figure, const Run &a, const QString &ref, const Run &b, bool compareSets)
{
    QStringList x = a.files, y = b.files;
    x.sort();
    y.sort();
    QString same;
    if (compareSets)
        same = x == y ? QStringLiteral(", same %1 files").arg(x.size())
                      : QStringLiteral(", DIFFERENT files: %1 vs %2").arg(x.size()).arg(y.size());
    else
        same = QStringLiteral(", %1 vs %2 files").arg(x.size()).arg(y.size());
    std::printf("%s: %.3f s (ratio %.2f x reference \"%s\": %.3f s%s)\n", qPrintable(figure), a.seconds,
                a.seconds / b.seconds, qPrintable(ref), b.seconds, qPrintable(same));
    std::fflush(stdout);
}

// Raise with every change to what makeTree or makeBigFile make.
constexpr int DataVersion = 1;

// The folder of the tree and the big file, made now when a run before did not finish it.
QString benchData(int &files)
{
    const QString data = QCoreApplication::applicationDirPath() + QStringLiteral("/findfiles-data-%1").arg(DataVersion);
    QFile done(data + QStringLiteral("/made"));
    if (done.open(QIODevice::ReadOnly)) {
        files = done.readAll().trimmed().toInt();
        if (files > 0)
            return data;
    }
    QElapsedTimer made;
    made.start();
    QDir(data).removeRecursively();
    QDir().mkpath(data + QStringLiteral("/big"));
    files = makeTree(data + QStringLiteral("/tree"));
    makeBigFile(data + QStringLiteral("/big/big.txt"));
    if (done.open(QIODevice::WriteOnly))
        done.write(QByteArray::number(files));
    std::printf("tree of %d files and 1 GiB file made in %.1f s\n", files, made.nsecsElapsed() / 1e9);
    return data;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    sinceStart.start();
    int files = 0;
    const QString data = benchData(files);
    const QString root = data + QStringLiteral("/tree");
    const QString find = QStandardPaths::findExecutable(QStringLiteral("find"));
    const QString grep = QStandardPaths::findExecutable(QStringLiteral("grep"));
    const int cs = TFindCriteria::csoCaseSensitive, ww = TFindCriteria::csoWholeWord;
    const QString phrase = QStringLiteral("getaddrinfo_a");
    const QString word = QStringLiteral("getaddrinfo");
    // Warm the file cache once so every side reads from memory (the engine reads every file
    // grep does, in half the time).
    const QString absent = QStringLiteral("no such phrase at all");
    ours(root, QStringLiteral("*"), absent, cs);

    report(QStringLiteral("names *.h over %1 files").arg(files), ours(root, QStringLiteral("*.h"), {}, 0, 3),
           QStringLiteral("find -iname"), tool(find, {root, QStringLiteral("-iname"), QStringLiteral("*.h")}, 3), true);
    report(QStringLiteral("phrase \"%1\", case sensitive").arg(phrase), ours(root, QStringLiteral("*"), phrase, cs),
           QStringLiteral("grep -rlF"), tool(grep, {QStringLiteral("-rlF"), phrase, root}), true);
    report(QStringLiteral("phrase \"%1\", case ignored").arg(phrase), ours(root, QStringLiteral("*"), phrase, 0),
           QStringLiteral("grep -rliF"), tool(grep, {QStringLiteral("-rliF"), phrase, root}), true);
    report(QStringLiteral("whole word \"%1\", case sensitive").arg(word), ours(root, QStringLiteral("*"), word, cs | ww),
           QStringLiteral("grep -rlwF"), tool(grep, {QStringLiteral("-rlwF"), word, root}), true);

    const QString bigDir = data + QStringLiteral("/big");
    const QString big = bigDir + QStringLiteral("/big.txt");
    ours(bigDir, QStringLiteral("*"), absent, cs);
    const QString rare = QStringLiteral("no such phrase in the big file");
    report(QStringLiteral("1 GiB file, case sensitive"), ours(bigDir, QStringLiteral("*"), rare, cs),
           QStringLiteral("grep -lF"), tool(grep, {QStringLiteral("-lF"), rare, big}), false);
    report(QStringLiteral("1 GiB file, case ignored"), ours(bigDir, QStringLiteral("*"), rare, 0),
           QStringLiteral("grep -liF"), tool(grep, {QStringLiteral("-liF"), rare, big}), false);
    report(QStringLiteral("1 GiB file, whole word"), ours(bigDir, QStringLiteral("*"), rare, cs | ww),
           QStringLiteral("grep -lwF"), tool(grep, {QStringLiteral("-lwF"), rare, big}), false);
    std::printf("run took %.1f s\n", sinceStart.nsecsElapsed() / 1e9);
    return 0;
}
