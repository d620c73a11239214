// Opening a very large file as a start with that file on the command line does: the main window is
// shown and opens it. Measured in a process of its own: the time until the main window is first
// painted, until the text is loaded, and of a keystroke at the start of the text after it and of
// the next one, with the peak memory after loading and after the first keystroke; against reading
// the file once in pieces and against its size. The size is 1 GiB, or HUGEFILE_GIB GiB (4 for the
// largest figures, which need about 10 GB of free memory).
#include "benchutil.h"
#include "sideprocess.h"
#include "editor/tchildform.h"
#include "editor/tmform.h"
#include "platform/editorcontrol/tsynedit.h"
#include "styles/highlight/tgendm.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Notes the time of the first paint of the main window or of anything in it.
struct FirstPaint : QObject
{
    QWidget *window = nullptr;
    QElapsedTimer *clock = nullptr;
    qint64 ns = -1;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (ns < 0 && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == window)
            ns = clock->nsecsElapsed();
        return false;
    }
};

int runSide(const QString &side, const QString &path)
{
    if (side == QLatin1String("read")) {
        QElapsedTimer timer;
        timer.start();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return 2;
        QByteArray piece(4 << 20, Qt::Uninitialized);
        while (f.read(piece.data(), piece.size()) > 0) {
        }
        std::printf("%.3f %ld\n", timer.nsecsElapsed() / 1e9, peakRssKiB());
        return 0;
    }
    TGenDM highlighters;
    TMForm form;
    form.chkBlank->setChecked(false);
    form.chkReopen->setChecked(false);
    form.setCommandLine({path});
    QElapsedTimer clock;
    FirstPaint paint;
    paint.window = &form;
    paint.clock = &clock;
    qApp->installEventFilter(&paint);
    clock.start();
    form.show(); // opens the file of the command line
    TChildForm *doc = form.ActiveChild();
    if (!doc)
        return 3;
    while (doc->Editor->lengthUtf8() < 1000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    const qint64 loadedNs = clock.nsecsElapsed();
    const long loadedKiB = peakRssKiB();
    doc->Editor->setFocus();
    QApplication::processEvents();
    QElapsedTimer key;
    key.start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(doc->Editor, &press);
    QApplication::sendEvent(doc->Editor, &release);
    QApplication::processEvents();
    doc->Editor->repaint();
    const qint64 keyNs = key.nsecsElapsed();
    if (!doc->Editor->Modified())
        return 4;
    const long keyKiB = peakRssKiB();
    key.restart();
    QApplication::sendEvent(doc->Editor, &press);
    QApplication::sendEvent(doc->Editor, &release);
    QApplication::processEvents();
    doc->Editor->repaint();
    const qint64 nextKeyNs = key.nsecsElapsed();
    std::printf("%.3f %.3f %ld %.3f %ld %.3f\n", paint.ns / 1e9, loadedNs / 1e9, loadedKiB, keyNs / 1e9, keyKiB,
                nextKeyNs / 1e9);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (const auto code = runIfSide(argc, argv, runSide))
        return *code;

    QCoreApplication app(argc, argv);
    const int gib = qMax(1, qEnvironmentVariableIntValue("HUGEFILE_GIB"));
    const qint64 size = qint64(gib) << 30;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.txt"));
    if (!writeSampleText(path, size)) {
        std::fprintf(stderr, "cannot write the sample file in %s\n", qPrintable(dir.path()));
        return 1;
    }
    const auto read = sideFigures("read", path);
    const auto ours = sideFigures("ours", path);
    if (!read || !ours || ours->size() < 6) {
        std::fprintf(stderr, "a side failed\n");
        return 1;
    }
    const double mb = size / double(1 << 20);
    const double readS = read->value(0);
    std::printf("open %d GiB text, main window first painted: %.3f s (ratio %.2f x reference \"reading the file once\": %.3f s)\n",
                gib, ours->value(0), ours->value(0) / readS, readS);
    std::printf("open %d GiB text until loaded: %.3f s (ratio %.2f x reference \"reading the file once\": %.3f s)\n", gib,
                ours->value(1), ours->value(1) / readS, readS);
    std::printf("open %d GiB text peak memory: %.0f MB (ratio %.2f x reference \"file size\": %.0f MB)\n", gib,
                ours->value(2) / 1024.0, ours->value(2) / 1024.0 / mb, mb);
    std::printf("first keystroke in %d GiB text: %.3f s\n", gib, ours->value(3));
    std::printf("first keystroke in %d GiB text peak memory: %.0f MB (ratio %.2f x reference \"file size\": %.0f MB)\n",
                gib, ours->value(4) / 1024.0, ours->value(4) / 1024.0 / mb, mb);
    std::printf("next keystroke in %d GiB text: %.3f s\n", gib, ours->value(5));
    return 0;
}
