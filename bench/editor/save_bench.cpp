// Saving a 100 MB document the way the user does: the file opened in a document window, one character
// typed in the middle, then Save (its text read back from the editor, line breaks made CR LF, encoded,
// written through FileSaver beside the old file and put in its place), against writing the same bytes
// to a new file with one write and fsync, as dd conv=fsync does. A UTF-8 text and an ANSI text.
#include "benchutil.h"
#include "sideprocess.h"
#include "editor/tchildform.h"
#include "platform/editorcontrol/tsynedit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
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

// Lets the disk finish what earlier steps left to it (the old file's blocks, the folder), so that
// each side starts from a quiet disk.
void settle(const QString &folder)
{
#ifdef Q_OS_LINUX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

// Seconds for one write and fsync of bytes to a new file.
double writeAndSync(const QString &path, const QByteArray &bytes)
{
    QFile::remove(path);
    settle(QFileInfo(path).path());
    QElapsedTimer timer;
    timer.start();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush() || !syncFile(f))
        return -1;
    f.close();
    return timer.nsecsElapsed() / 1e9;
}

// Seconds for Save after one character typed in the middle of the document; -1 on failure.
double saveAfterOneEdit(const QString &path)
{
    TChildForm doc;
    doc.resize(1000, 700);
    doc.OpenFile(path);
    doc.show();
    QApplication::processEvents();
    const long middle = long(doc.Editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                                       (unsigned long)(doc.Editor->lineCount() / 2)));
    doc.Editor->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, (unsigned long)middle, "x");
    QApplication::processEvents();
    if (!doc.Editor->Modified())
        return -1;
    settle(QFileInfo(path).path());
    QElapsedTimer timer;
    timer.start();
    const bool saved = doc.SaveFile(false);
    const double seconds = timer.nsecsElapsed() / 1e9;
    return saved && !doc.Editor->Modified() ? seconds : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchApplication app(argc, argv);
    const QTemporaryDir &dir = app.dir;

    const qint64 size = 100ll << 20;
    const QString utf8 = dir.filePath(QStringLiteral("utf8.txt"));
    const QString ansi = dir.filePath(QStringLiteral("ansi.txt"));
    // LF breaks, so that every line is converted; the ANSI text has a few Windows-1252 letters a line.
    const bool written = writeRepeatedLines(utf8, size, [](int i) -> QByteArray {
        return "line " + QByteArray::number(i) + " caf\xC3\xA9 na\xC3\xAFve -- the quick brown fox jumps over the lazy dog\n";
    }) && writeRepeatedLines(ansi, size, [](int i) -> QByteArray {
        return "line " + QByteArray::number(i) + " caf\xE9 na\xEFve -- the quick brown fox jumps over the lazy dog\n";
    });
    // On the disk before anything is timed, so that their writing does not slow down the first save.
    QFile utf8File(utf8);
    QFile ansiFile(ansi);
    if (!written || !utf8File.open(QIODevice::ReadWrite) || !syncFile(utf8File) || !ansiFile.open(QIODevice::ReadWrite)
        || !syncFile(ansiFile)) {
        std::fprintf(stderr, "cannot write the sample files in %s\n", qPrintable(dir.path()));
        return 1;
    }
    utf8File.close();
    ansiFile.close();
    for (const auto &[path, kind] : {std::pair{utf8, "UTF-8"}, std::pair{ansi, "ANSI"}}) {
        // The reference writes the bytes the save will write (the sample's lines with CR LF breaks)
        // once before the save and once after it, so that neither side is the one that comes first.
        QFile sample(path);
        if (!sample.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray bytes = sample.readAll().replace("\n", "\r\n");
        sample.close();
        const QString refPath = dir.filePath(QStringLiteral("reference.txt"));
        const double before = writeAndSync(refPath, bytes);
        const double ours = saveAfterOneEdit(path);
        const double after = writeAndSync(refPath, bytes);
        if (ours < 0 || QFileInfo(path).size() != bytes.size() + 1) {
            std::fprintf(stderr, "saving the %s document failed or wrote other bytes\n", kind);
            return 1;
        }
        if (before <= 0 || after <= 0) {
            std::fprintf(stderr, "the reference write failed\n");
            return 1;
        }
        const double theirs = (before + after) / 2;
        std::printf("save 100 MB %s document after one edit, LF to CR LF: %.3f s (ratio %.2f x reference \"one "
                    "write and fsync of as many bytes\": %.3f s, mean of one before and one after)\n",
                    kind, ours, ours / theirs, theirs);
    }
    return 0;
}
