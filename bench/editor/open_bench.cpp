// Opening a 100 MB UTF-8 file until its document is shown, against a bare QScintilla program that
// reads the file into one QString and calls setText. Each side runs in a process of its own so that
// its peak memory is its own.
#include "benchutil.h"
#include "editor/tchildform.h"
#include "editor/tmform.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/formstorage.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

namespace {

int runSide(const QString &side, const QString &path)
{
    QElapsedTimer timer;
    qint64 ns = 0;
    if (side == QLatin1String("ours")) {
        TMForm form;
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
    if (argc == 4 && QByteArray(argv[1]) == "--side") {
        QTemporaryDir home;
        qputenv("TARNEL_USER_DATA_DIR", home.path().toLocal8Bit());
        qputenv("TARNEL_COMMON_DATA_DIR", home.path().toLocal8Bit());
        QApplication app(argc, argv);
        TFormStorage::setSettingsFile(home.filePath(QStringLiteral("settings.ini")));
        return runSide(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }

    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.txt"));
    const qint64 size = 100ll << 20;
    if (!writeSampleText(file, size)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return 1;
    }
    auto run = [&](const char *side, double &seconds, long &kib) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--side"), QLatin1String(side), file});
        if (!p.waitForFinished(-1) || p.exitCode() != 0)
            return false;
        const QList<QByteArray> parts = p.readAllStandardOutput().trimmed().split(' ');
        seconds = parts.value(0).toDouble();
        kib = parts.value(1).toLong();
        return true;
    };
    double refS = 0, ourS = 0;
    long refK = 0, ourK = 0;
    if (!run("reference", refS, refK) || !run("ours", ourS, ourK)) {
        std::fprintf(stderr, "a side failed\n");
        return 1;
    }
    const double mb = size / double(1 << 20);
    std::printf("open 100 MB UTF-8 until shown: %.2f s (ratio %.2f x reference \"QString + setText\": %.2f s)\n",
                ourS, ourS / refS, refS);
    std::printf("open 100 MB UTF-8 peak memory: %.0f MB (%.2f x file size; reference \"QString + setText\": %.0f MB)\n",
                ourK / 1024.0, ourK / 1024.0 / mb, refK / 1024.0);
    return 0;
}
