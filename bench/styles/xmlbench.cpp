// LoadFromXMLFile of the shipped style files: time per file, against reading the same file's bytes.
#include "styles/tunistyle.h"
#include "styles/xmlproperties.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // TARNEL_SOURCE_DIR is a string literal macro, joined with the path at compile time.
    const QDir styles(QStringLiteral(TARNEL_SOURCE_DIR "/resources/styles"));
    const QStringList files = styles.entryList({QStringLiteral("*.ustyle")}, QDir::Files);
    if (files.isEmpty()) {
        std::fprintf(stderr, "no style files in %s\n", qPrintable(styles.path()));
        return 1;
    }
    // Both loops run 2,000 rounds over every file, and their totals are divided by rounds times
    // files, giving milliseconds per file.
    constexpr int kRounds = 2000;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kRounds; ++i) {
        for (const QString &f : files) {
            // A new TUniStyle for each load, so no state from an earlier load is reused.
            TUniStyle s;
            LoadFromXMLFile(&s, styles.filePath(f));
        }
    }
    const double ours = t.nsecsElapsed() / 1e6 / (kRounds * files.size());
    t.restart();
    // sink adds up the bytes read, so each read is used. sink / kRounds is the size of all the
    // files read once.
    qint64 sink = 0;
    for (int i = 0; i < kRounds; ++i) {
        for (const QString &f : files) {
            QFile file(styles.filePath(f));
            if (file.open(QIODevice::ReadOnly))
                sink += file.readAll().size();
        }
    }
    const double reference = t.nsecsElapsed() / 1e6 / (kRounds * files.size());
    std::printf("LoadFromXMLFile per style file: %.3f ms (ratio %.1f x reference \"open and read the file\": %.3f ms; %lld bytes read)\n",
                ours, ours / reference, reference, static_cast<long long>(sink / kRounds));
    return 0;
}
