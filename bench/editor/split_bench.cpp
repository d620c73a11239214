// The cost of one keystroke in a document whose split view is shown. Keys go to both editors in
// turn, each typing at its own caret. The cost must grow neither with the document (50 MB against
// 1 MB of text) nor with the distance between the two carets (a highlighted 50 MB C++ file with one
// caret near the top and one near the bottom, against the same file with the carets a screen apart).
#include "benchutil.h"
#include "sideprocess.h"
#include "editor/tchildform.h"
#include "platform/editorcontrol/tsynedit.h"
#include "styles/highlight/tgendm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>

namespace {

// Lines where the two carets go, given the document's line count.
using Placement = std::pair<int, int> (*)(int lines);

double keystrokeMs(const QString &path, Placement place, bool highlighted)
{
    TChildForm doc;
    doc.resize(1000, 700);
    doc.show();
    doc.OpenFile(path);
    doc.Split(true);
    if (highlighted && !(doc.Editor->Highlighter() && doc.SplitEditor->Highlighter()))
        return -1;
    const auto [first, second] = place(doc.Editor->lineCount());
    doc.Editor->setCaretXY(1, first);
    doc.SplitEditor->setCaretXY(1, second);
    QApplication::processEvents();
    doc.Editor->repaint();
    doc.SplitEditor->repaint();
    // The rest of a document just opened is styled in idle time; that is the open's cost, not a key's.
    using B = QsciScintillaBase;
    for (long styled = -1, stalled = 0; stalled < 100;) {
        const long now = doc.Editor->SendScintilla(B::SCI_GETENDSTYLED);
        if (now >= doc.Editor->SendScintilla(B::SCI_GETLENGTH))
            break;
        stalled = now == styled ? stalled + 1 : 0;
        styled = now;
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    const int keys = 50;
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

std::pair<int, int> screenApart(int lines)
{
    return {lines / 2, lines / 2 + 40};
}

std::pair<int, int> topAndBottom(int lines)
{
    return {20, lines - 20};
}

void report(const char *figure, double ms, const char *reference, double refMs)
{
    std::printf("%s: %.3f ms (ratio %.2f x reference \"%s\": %.3f ms)\n", figure, ms, ms / refMs, reference, refMs);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchApplication app(argc, argv);
    const QTemporaryDir &dir = app.dir;
    TGenDM highlighters;
    const QString small = dir.filePath(QStringLiteral("1mb.txt"));
    const QString large = dir.filePath(QStringLiteral("50mb.txt"));
    const QString cpp = dir.filePath(QStringLiteral("50mb.cpp"));
    if (!writeSampleText(small, 1ll << 20) || !writeSampleText(large, 50ll << 20) || !writeSampleCpp(cpp, 50ll << 20))
        return 1;
    const double ref = keystrokeMs(small, screenApart, false);
    const double big = keystrokeMs(large, screenApart, false);
    const double near = keystrokeMs(cpp, screenApart, true);
    const double far = keystrokeMs(cpp, topAndBottom, true);
    if (ref <= 0 || big <= 0 || near <= 0 || far <= 0) {
        std::fprintf(stderr, "keystrokes did not reach a highlighted document\n");
        return 1;
    }
    report("split-view keystroke, 50 MB document", big, "1 MB document", ref);
    report("split-view keystroke, 50 MB C++, carets at top and bottom", far, "carets a screen apart", near);
    return 0;
}
