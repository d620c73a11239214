// The cost of one keystroke in a document whose split view is shown, in a 1 MB and a 50 MB document.
// The 1 MB document is the reference: the cost must not grow with the document. Keys go to both
// editors in turn, each typing at its own caret.
#include "benchutil.h"
#include "editor/tchildform.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/formstorage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>

namespace {

double keystrokeMs(const QString &path)
{
    TChildForm doc;
    doc.resize(1000, 700);
    doc.show();
    doc.OpenFile(path);
    doc.Split(true);
    // Both panes work in the middle of the text, a screen apart.
    doc.Editor->setCaretXY(1, doc.Editor->lineCount() / 2);
    doc.SplitEditor->setCaretXY(1, doc.Editor->lineCount() / 2 + 40);
    QApplication::processEvents();
    const int keys = 300;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < keys; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(i % 2 ? doc.SplitEditor : doc.Editor, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(i % 2 ? doc.SplitEditor : doc.Editor, &release);
        QApplication::processEvents();
        doc.Editor->repaint();
        doc.SplitEditor->repaint();
    }
    const double ms = timer.nsecsElapsed() / 1e6 / keys;
    if (!doc.Editor->Modified())
        return -1;
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("TARNEL_USER_DATA_DIR", dir.path().toLocal8Bit());
    qputenv("TARNEL_COMMON_DATA_DIR", dir.path().toLocal8Bit());
    QApplication app(argc, argv);
    TFormStorage::setSettingsFile(dir.filePath(QStringLiteral("settings.ini")));
    const QString small = dir.filePath(QStringLiteral("1mb.txt"));
    const QString large = dir.filePath(QStringLiteral("50mb.txt"));
    if (!writeSampleText(small, 1ll << 20) || !writeSampleText(large, 50ll << 20))
        return 1;
    const double ref = keystrokeMs(small);
    const double big = keystrokeMs(large);
    if (ref <= 0 || big <= 0) {
        std::fprintf(stderr, "keystrokes did not reach the document\n");
        return 1;
    }
    std::printf("split-view keystroke, 50 MB document: %.3f ms (ratio %.2f x reference \"1 MB document\": %.3f ms)\n",
                big, big / ref, ref);
    return 0;
}
