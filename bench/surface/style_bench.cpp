// Applying a style with 30 documents open (each with its main and split editor showing a
// highlighted C++ text), against applying it with one document open in the same run.

#include "editor/gallery/tstyleapplier.h"
#include "platform/editorcontrol/tsynedit.h"
#include "styles/datafolders.h"
#include "styles/highlight/tgendm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

double applyTo(TStyleApplier &applier, const QString &style, const QList<TSynEdit *> &editors, int rounds)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < rounds; ++i)
        applier.apply(style, QStringLiteral("Dark"), editors, 125);
    QApplication::processEvents();
    return t.nsecsElapsed() / 1e9 / rounds;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("TARNEL_USER_DATA_DIR", dir.path().toLocal8Bit());
    QApplication app(argc, argv);
    const QString style = QStringLiteral(TARNEL_SOURCE_DIR "/resources/styles/Dark.ustyle");
    if (!QFile::exists(style)) {
        std::printf("%s missing; nothing measured\n", qPrintable(style));
        return 1;
    }
    TGenDM dm;
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("int f%1(int x) { /* note */ return x * %1 + 0x1F; } // line\n").arg(i);

    std::vector<std::unique_ptr<TSynEdit>> owned;
    QList<TSynEdit *> editors;
    for (int d = 0; d < 30; ++d) {
        auto main = std::make_unique<TSynEdit>();
        auto split = std::make_unique<TSynEdit>();
        main->setText(text);
        split->shareDocumentWith(main.get());
        main->setHighlighter(dm.SynCpp);
        split->setHighlighter(dm.SynCpp);
        main->resize(800, 600);
        split->resize(800, 600);
        editors << main.get() << split.get();
        owned.push_back(std::move(main));
        owned.push_back(std::move(split));
    }
    TStyleApplier applier;
    applier.currentSkin = [] { return QStringLiteral("Office2013DarkGray"); };
    applier.switchSkin = [](const QString &, const QString &) {};
    applyTo(applier, style, editors, 1); // warm-up
    const int rounds = 20;
    const double one = applyTo(applier, style, editors.mid(0, 2), rounds);
    const double thirty = applyTo(applier, style, editors, rounds);
    std::printf("apply a style with 30 documents open (60 editors): %.4f s (ratio %.2f x reference "
                "\"the same style with 1 document open\": %.4f s)\n",
                thirty, thirty / one, one);
    return 0;
}
