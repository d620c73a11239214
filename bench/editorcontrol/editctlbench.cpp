// Loading a large text into the editor control in pieces against one whole QString and setText,
// and the cost of a keystroke in one of two views of a shared document as the document grows.
#include "platform/editorcontrol/tsynedit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

// Reads one field of the Linux process status file in kB. For the line "VmRSS:   123456 kB" and
// key "VmRSS:", mid drops the key, trimmed gives "123456 kB", and the first space-separated part
// gives 123456. It gives -1 when the file cannot be opened or no line starts with the key.
qint64 procStatusKb(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray &line : lines) {
        // Every caller passes the key with its colon, so this prefix match cannot hit a longer
        // field name that begins with the same letters.
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts a fresh peak: the kernel resets the high-water mark to the current size.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// This is the peak resident size reached since resetPeak, minus the baseline, in MB. Both values
// are in kB, so dividing by 1024 gives MB. The callers take it inside their scopes, while the
// editor still exists.
double peakMbSince(qint64 baseKb)
{
    return double(procStatusKb("VmHWM:") - baseKb) / 1024.0;
}

// One fixed line is repeated until the text reaches at least `bytes`, so the result can be up to
// one line longer. The reserve covers that extra line, so the buffer is never reallocated.
QByteArray sampleText(qint64 bytes)
{
    QByteArray line = "procedure Sample(const Value: Integer); // \xC3\xA4\xC3\xB6\xC3\xBC \xE2\x82\xAC line text\r\n";
    QByteArray out;
    out.reserve(bytes + line.size());
    while (out.size() < bytes)
        out += line;
    return out;
}

void writeFile(const QString &path, qint64 bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    // The block is a little over 8 MB because sampleText overshoots by up to a line. The last
    // write is cut to what remains, so the file is exactly `bytes` long.
    const QByteArray block = sampleText(8 << 20);
    for (qint64 done = 0; done < bytes; done += block.size())
        f.write(block.constData(), qMin<qint64>(block.size(), bytes - done));
}

// Reads the file in 4 MB chunks and throws them away. This puts it in the page cache, so neither
// load below pays for the disk read while the other does not.
void readWhole(const QString &path)
{
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        while (!f.read(1 << 22).isEmpty()) {
        }
    }
}

double loadInPieces(const QString &path, double *peakMb)
{
    // The baseline is the resident size before the reset. After resetPeak the high-water mark
    // starts near this size, so the difference is what the load adds.
    const qint64 base = procStatusKb("VmRSS:");
    resetPeak();
    QElapsedTimer t;
    t.start();
    {
        TSynEdit e;
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        // The control is told the total size before any piece arrives. It then gets 1 MB reads
        // from one reused buffer, and endLoad closes the load.
        e.beginLoad(f.size());
        QByteArray buffer(1 << 20, Qt::Uninitialized);
        for (;;) {
            const qint64 n = f.read(buffer.data(), buffer.size());
            if (n <= 0)
                break;
            e.appendTextPiece(QByteArrayView(buffer.constData(), n));
        }
        e.endLoad();
        // The 100 MB sample has a very large number of CR LF lines, so fewer than two lines means
        // the text was not taken in.
        if (e.lineCount() < 2)
            qFatal("load failed");
        *peakMb = peakMbSince(base);
    }
    // The time is read after the scope closes, so it includes destroying the editor and its
    // document.
    return t.elapsed() / 1000.0;
}

// Takes the same measurement as loadInPieces, but with the plain control and the whole file
// decoded into one QString first.
double loadWhole(const QString &path, double *peakMb)
{
    const qint64 base = procStatusKb("VmRSS:");
    resetPeak();
    QElapsedTimer t;
    t.start();
    {
        QsciScintilla e;
        e.setUtf8(true);
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QString text = QString::fromUtf8(f.readAll());
        e.setText(text);
        if (e.lines() < 2)
            qFatal("load failed");
        *peakMb = peakMbSince(base);
    }
    return t.elapsed() / 1000.0;
}

// Two views sit side by side and share one document, each with a minimap. Keys go to the split
// view with its caret at mid-document, and the main view's Modified flag shows they reached the
// shared text. The result is microseconds per key over 100 presses, with no releases sent.
double keystrokeMicros(qint64 bytes)
{
    QWidget window;
    auto *main = new TSynEdit(&window);
    auto *split = new TSynEdit(&window);
    main->setGeometry(0, 0, 380, 500);
    split->setGeometry(388, 0, 380, 500);
    const QByteArray text = sampleText(bytes);
    main->beginLoad(text.size());
    main->appendTextPiece(text);
    main->endLoad();
    split->shareDocumentWith(main);
    main->setMinimapVisible(true);
    split->setMinimapVisible(true);
    // Two editors of 380 plus the 8-pixel gap need 768 pixels of width and 500 of height, so the
    // window fits both with one pixel to spare.
    window.resize(769, 501);
    window.show();
    QApplication::processEvents();
    split->setCaretXY(1, main->lineCount() / 2);
    constexpr int Keys = 100;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < Keys; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(split, &press);
        QApplication::processEvents();
    }
    const double us = t.nsecsElapsed() / 1000.0 / Keys;
    if (!main->Modified())
        qFatal("keystrokes did not arrive");
    return us;
}

// One keystroke at the end of a single line of `bytes` characters, as the editor shows it.
double longLineKeystrokeMs(QsciScintilla *e, qint64 bytes)
{
    // Position 0, 7, 14 and so on is a space, so the one line is made of six-letter runs separated
    // by single spaces.
    QByteArray text(bytes, 'x');
    for (qint64 i = 0; i < bytes; i += 7)
        text[i] = ' ';
    e->resize(600, 400);
    e->setUtf8(true);
    e->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, text.size(), text.constData());
    e->show();
    QApplication::processEvents();
    // The caret moves to the end of the line so each key appends there. Events are processed
    // before the timer starts, so laying out the shown line is not counted.
    e->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QApplication::processEvents();
    constexpr int Keys = 3;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < Keys; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(e, &press);
        QApplication::processEvents();
    }
    // This is the average in ms over only 3 presses.
    return t.nsecsElapsed() / 1e6 / Keys;
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is used only when none is set, so the program runs without a display
    // but can still be pointed at a real one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.pas"));
    // The size is 100 MiB; the 100.0 in the peak-memory line below is this size in MB.
    constexpr qint64 Size = 100LL << 20;
    writeFile(path, Size);
    readWhole(path);

    double oursPeak = 0, refPeak = 0;
    const double ours = loadInPieces(path, &oursPeak);
    const double ref = loadWhole(path, &refPeak);
    std::printf("load 100 MB in pieces: %.2f s (ratio %.2f x reference \"QString + setText\": %.2f s)\n", ours,
                ours / ref, ref);
    std::printf("load 100 MB peak memory: %.0f MB (ratio %.2f x reference \"QString + setText\": %.0f MB; %.2f x file size)\n",
                oursPeak, oursPeak / refPeak, refPeak, oursPeak / 100.0);

    const double small = keystrokeMicros(1 << 20);
    const double large = keystrokeMicros(50LL << 20);
    std::printf("keystroke, split view with document maps, 50 MB: %.0f us (ratio %.2f x reference \"same, 1 MB\": %.0f us)\n", large,
                large / small, small);

    // Lines of this length are laid out whole by the control on every change; this shows
    // that the cost is the control's own, not this layer's.
    TSynEdit longOurs;
    // The same function gets the TSynEdit and a bare QsciScintilla. Passing TSynEdit as a
    // QsciScintilla pointer requires it to derive from QsciScintilla.
    QsciScintilla longBare;
    const double oursLong = longLineKeystrokeMs(&longOurs, 512 << 10);
    const double bareLong = longLineKeystrokeMs(&longBare, 512 << 10);
    std::printf("keystroke in one 512 KB line: %.0f ms (ratio %.2f x reference \"bare QsciScintilla\": %.0f ms)\n",
                oursLong, oursLong / bareLong, bareLong);
    return 0;
}
