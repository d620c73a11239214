// Saving a 100 MB document the way the editor does (its text read back in pieces, line breaks made
// CR LF, encoded, written through FileSaver) against one write and fsync of as many bytes.
#include "editor/documentwriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

bool syncFile(QFile &file)
{
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QByteArray text;
    for (int i = 0; text.size() < (100 << 20); ++i)
        text += "line " + QByteArray::number(i) + " caf\xC3\xA9 na\xC3\xAFve -- the quick brown fox jumps over the lazy dog\n";
    const QByteArrayView view(text);
    const auto range = [view](qsizetype from, qsizetype to) { return view.sliced(from, to - from).toByteArray(); };
    const QString path = dir.filePath(QStringLiteral("ours.txt"));
    const QString refPath = dir.filePath(QStringLiteral("reference.txt"));
    for (const TTextEncoding encoding : {TTextEncoding::Utf8NoBom, TTextEncoding::Ansi}) {
        QElapsedTimer timer;
        timer.start();
        QString error;
        if (!DocumentWriter::write(path, encoding, text.size(), range, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        const double ours = timer.nsecsElapsed() / 1e9;
        const qint64 size = QFileInfo(path).size();

        timer.restart();
        QFile ref(refPath);
        if (!ref.open(QIODevice::WriteOnly | QIODevice::Truncate) || ref.write(text.constData(), size) != size
            || !ref.flush() || !syncFile(ref))
            return 2;
        ref.close();
        const double theirs = timer.nsecsElapsed() / 1e9;
        std::printf("save 100 MB document, LF to CR LF, %s: %.3f s (ratio %.2f x reference \"one write and "
                    "fsync of as many bytes\": %.3f s)\n",
                    qPrintable(encoding.name()), ours, ours / theirs, theirs);
    }
    return 0;
}
