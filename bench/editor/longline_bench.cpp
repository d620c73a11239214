// A file of one long line, opened in the program (highlighter registry present) against a bare
// QScintilla program holding the same text: a keystroke and a caret step in the middle of the line
// until shown, and the processor time used while nothing happens. Each side runs in a process of
// its own.
#include "benchutil.h"
#include "sideprocess.h"
#include "editor/tchildform.h"
#include "editor/tmform.h"
#include "platform/editorcontrol/tsynedit.h"
#include "styles/highlight/tgendm.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <ctime>

namespace {

// Processor time of the whole process (on Linux; elsewhere clock() may count wall time).
double cpuSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

constexpr int Keys = 2;
constexpr int Moves = 10;
constexpr int SettleMs = 600;
constexpr int IdleMs = 500;

void send(QWidget *to, Qt::Key key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &release);
}

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Figures
{
    double keyMs = 0, moveMs = 0, idleCpu = 0;
};

// In the middle of the line: Keys letters typed and Moves steps to the right, each until painted;
// then, once deferred work has had its time, the processor time used while nothing happens.
Figures measure(QsciScintilla *editor, QWidget *shown)
{
    Figures f;
    editor->setFocus();
    editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH) / 2);
    QApplication::processEvents();
    shown->repaint();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < Keys; ++i) {
        send(editor, Qt::Key_A, QStringLiteral("a"));
        QApplication::processEvents();
        shown->repaint();
    }
    f.keyMs = timer.nsecsElapsed() / 1e6 / Keys;
    timer.restart();
    for (int i = 0; i < Moves; ++i) {
        send(editor, Qt::Key_Right, QString());
        QApplication::processEvents();
        shown->repaint();
    }
    f.moveMs = timer.nsecsElapsed() / 1e6 / Moves;
    runFor(SettleMs);
    const double before = cpuSeconds();
    runFor(IdleMs);
    f.idleCpu = cpuSeconds() - before;
    return f;
}

int runSide(const QString &side, const QString &path)
{
    Figures f;
    if (side == QLatin1String("ours")) {
        TMForm form;
        TGenDM highlighters;
        form.setCommandLine({});
        form.chkBlank->setChecked(false);
        form.chkReopen->setChecked(false);
        form.resize(1000, 700);
        form.show();
        QApplication::processEvents();
        TChildForm *doc = form.OpenFile(path);
        if (!doc || doc->Editor->lineCount() != 1)
            return 2;
        f = measure(doc->Editor, &form);
        if (!doc->Editor->Modified())
            return 3;
    } else {
        QsciScintilla editor;
        editor.setUtf8(true);
        editor.resize(1000, 700);
        editor.show();
        QApplication::processEvents();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        const QByteArray bytes = file.readAll();
        editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, bytes.size(), bytes.constData());
        f = measure(&editor, &editor);
    }
    std::printf("%.3f %.3f %.3f\n", f.keyMs, f.moveMs, f.idleCpu);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (const auto code = runIfSide(argc, argv, runSide))
        return *code;

    QCoreApplication app(argc, argv);
    // The control lays out a changed line whole, so each keystroke costs seconds on a line of tens
    // of megabytes on either side; LONGLINE_MB chooses the length (2 MB keeps the run short).
    const int mb = qEnvironmentVariableIsSet("LONGLINE_MB") ? qMax(1, qEnvironmentVariableIntValue("LONGLINE_MB")) : 2;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("oneline.txt"));
    {
        // Words of UTF-8 text without a line break.
        QFile f(path);
        const QByteArray words = "caf\xC3\xA9 na\xC3\xAFve r\xC3\xA9sum\xC3\xA9 -- the quick brown fox jumps over the lazy dog; ";
        QByteArray block;
        while (block.size() + words.size() <= (1 << 20))
            block += words;
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        for (int i = 0; i < mb; ++i)
            f.write(block);
    }
    auto run = [&](const char *side, Figures &f) {
        const auto figures = sideFigures(side, path);
        if (!figures)
            return false;
        f.keyMs = figures->value(0);
        f.moveMs = figures->value(1);
        f.idleCpu = figures->value(2);
        return true;
    };
    Figures ours, ref;
    if (!run("ours", ours) || !run("reference", ref)) {
        std::fprintf(stderr, "a side failed\n");
        return 1;
    }
    std::printf("keystroke mid-line in one %d MB line until shown: %.1f ms (ratio %.2f x reference \"bare QScintilla\": %.1f ms)\n",
                mb, ours.keyMs, ours.keyMs / ref.keyMs, ref.keyMs);
    std::printf("caret step mid-line in one %d MB line until shown: %.2f ms (ratio %.2f x reference \"bare QScintilla\": %.2f ms)\n",
                mb, ours.moveMs, ours.moveMs / ref.moveMs, ref.moveMs);
    // The reference is the idle time itself: the ratio is the share of a core kept busy.
    std::printf("CPU while idle with one %d MB line: %.3f s (ratio %.3f x reference \"idle wall time\": %.3f s; bare QScintilla: %.3f s)\n",
                mb, ours.idleCpu, ours.idleCpu / (IdleMs / 1000.0), IdleMs / 1000.0, ref.idleCpu);
    return 0;
}
