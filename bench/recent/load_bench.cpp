// Loading the recent lists from "RecentDocuments.ini": a file of 20,000 entries and a 60-byte file
// whose Count and key number promise far more than it holds, against Qt's own INI reader taking in
// the same file (every key of the section read once).
#include "bench/benchtime.h"
#include "editor/recent/trecentdocumentscontroller.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // True only when the file opened and every byte was written; a short write counts as a
    // failure.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

void measure(const char *figure, const QString &path)
{
    int kept = 0;
    // A new controller on each run, so no entries carry over from the previous load; kept is the
    // number of RecentDocuments entries after loading.
    const double ours = bestSeconds([&] {
        TRecentDocumentsController c;
        c.LoadFromIniFile(path);
        kept = int(c.entries(TRecentDocumentsController::RecentDocuments).size());
    }, 5);
    int keys = 0;
    const double ref = bestSeconds([&] {
        QSettings s(path, QSettings::IniFormat);
        s.beginGroup(QStringLiteral("RecentDocuments"));
        keys = 0;
        // Every key of the section is read once, and a key is counted when its value is valid.
        for (const QString &k : s.childKeys())
            keys += s.value(k).isValid();
    }, 5);
    std::printf("%s: %.3f ms (ratio %.2f x reference \"QSettings reads every key\": %.3f ms; %d entries kept, %d keys)\n",
                figure, ours * 1e3, ref > 0 ? ours / ref : 0.0, ref * 1e3, kept, keys);
    // Flushed so each figure appears as soon as it is measured.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString many = dir.filePath(QStringLiteral("many.ini"));
    // CRLF line ends. Each entry i writes "i=<path>" and "iPinned=0", so the section holds Count
    // plus 40,000 keys, 40,001 in all.
    QByteArray text("[RecentDocuments]\r\nCount=20000\r\n");
    for (int i = 0; i < 20000; ++i)
        text += QByteArray::number(i) + "=C:\\Users\\someone\\Documents\\project" + QByteArray::number(i % 97)
            + "\\file" + QByteArray::number(i) + ".txt\r\n" + QByteArray::number(i) + "Pinned=0\r\n";
    const QString hostile = dir.filePath(QStringLiteral("hostile.ini"));
    // A Count of 2,000,000,000 and key 99999999, while the file holds a single entry.
    const QByteArray small("[RecentDocuments]\r\nCount=2000000000\r\n99999999=/b\r\n");
    if (!writeFile(many, text) || !writeFile(hostile, small)) {
        std::fprintf(stderr, "cannot write the files\n");
        return 1;
    }
    measure("load RecentDocuments.ini of 20,000 entries", many);
    measure(qPrintable(QStringLiteral("load RecentDocuments.ini of %1 bytes, Count=2000000000, key 99999999").arg(small.size())),
            hostile);
    return 0;
}
