// Opening a file until its document is shown, with the program's highlighters present: a 100 MB
// C++ file (highlighted; ASCII at its start and a few UTF-8 letters further on, so read as ANSI)
// and a 100 MB UTF-8 text, against a bare QScintilla program without a
// highlighter that reads the file into one QString and calls setText. Each side runs in a process
// of its own so that its peak memory is its own.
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
#include <QTemporaryDir>

namespace {

int runSide(const QString &side, const QString &path)
{
    QElapsedTimer timer;
    qint64 ns = 0;
    if (side == QLatin1String("ours")) {
        TMForm form;
        TGenDM highlighters;
        form.setCommandLine({});
        form.chkBlank->setChecked(false);
        form.chkReopen->setChecked(false);
        form.show();
        QApplication::processEvents();
        timer.start();
        TChildForm *doc = form.OpenFile(path);
        QApplication::processEvents();
        doc->Editor->repaint();
        ns = timer.nsecsElapsed();
        if (doc->Editor->lineCount() < 2)
            return 2;
        // A C++ file is shown highlighted.
        if (path.endsWith(QLatin1String(".cpp")) && !doc->Editor->Highlighter())
            return 3;
    } else {
        QsciScintilla editor;
        editor.setUtf8(true);
        editor.resize(800, 600);
        editor.show();
        QApplication::processEvents();
        timer.start();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return 2;
        editor.setText(QString::fromUtf8(f.readAll()));
        QApplication::processEvents();
        editor.repaint();
        ns = timer.nsecsElapsed();
    }
    std::printf("%.3f %ld\n", ns / 1e9, peakRssKiB());
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (const auto code = runIfSide(argc, argv, runSide))
        return *code;

    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const qint64 size = 100ll << 20;
    const QString text = dir.filePath(QStringLiteral("big.txt"));
    const QString cpp = dir.filePath(QStringLiteral("big.cpp"));
    if (!writeSampleText(text, size) || !writeSampleCpp(cpp, size, 5000)) {
        std::fprintf(stderr, "cannot write the sample files in %s\n", qPrintable(dir.path()));
        return 1;
    }
    auto run = [&](const char *side, const QString &file, double &seconds, long &kib) {
        const auto figures = sideFigures(side, file);
        if (!figures)
            return false;
        seconds = figures->value(0);
        kib = long(figures->value(1));
        return true;
    };
    const double mb = size / double(1 << 20);
    for (const auto &[file, kind] : {std::pair{cpp, "C++ (highlighted)"}, std::pair{text, "UTF-8 text"}}) {
        double refS = 0, ourS = 0;
        long refK = 0, ourK = 0;
        if (!run("ours", file, ourS, ourK) || !run("reference", file, refS, refK)) {
            std::fprintf(stderr, "a side failed for %s\n", kind);
            return 1;
        }
        std::printf("open 100 MB %s until shown: %.3f s (ratio %.2f x reference \"bare QScintilla, no highlighter\": %.3f s)\n",
                    kind, ourS, ourS / refS, refS);
        std::printf("open 100 MB %s peak memory: %.0f MB (ratio %.2f x reference \"file size\": %.0f MB; bare QScintilla: %.0f MB)\n",
                    kind, ourK / 1024.0, ourK / 1024.0 / mb, mb, refK / 1024.0);
    }
    return 0;
}
