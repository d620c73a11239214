// Applying a style and moving the zoom with ten highlighted C++ documents of 10 MB open (each with
// its main and split editor, the first document shown), against the same with ten documents of
// 10 KB in the same run: the cost must not grow with the documents' sizes.

#include "editor/gallery/tstyleapplier.h"
#include "platform/editorcontrol/tsynedit.h"
#include "styles/highlight/tgendm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Documents
{
    // owned keeps every editor alive. editors lists them as main, split, main, split and so on,
    // and is what the applier receives.
    std::vector<std::unique_ptr<TSynEdit>> owned;
    QList<TSynEdit *> editors;

    Documents(TGenDM &dm, qint64 bytesEach)
    {
        QByteArray text;
        // Lines are appended until the text reaches bytesEach; all ten documents load this same
        // text.
        for (int i = 0; text.size() < bytesEach; ++i)
            text += "int f" + QByteArray::number(i) + "(int x) { /* note */ return x * " + QByteArray::number(i)
                    + " + 0x1F; } // line\n";
        for (int d = 0; d < 10; ++d) {
            auto main = std::make_unique<TSynEdit>();
            auto split = std::make_unique<TSynEdit>();
            main->beginLoad(text.size());
            main->appendTextPiece(text);
            main->endLoad();
            // The split editor shares the main editor's document, so each text is loaded only once
            // for the pair.
            split->shareDocumentWith(main.get());
            main->setHighlighter(dm.SynCpp);
            split->setHighlighter(dm.SynCpp);
            main->resize(800, 600);
            split->resize(800, 600);
            editors << main.get() << split.get();
            owned.push_back(std::move(main));
            owned.push_back(std::move(split));
        }
        // Only the first main editor is shown; the other nineteen stay hidden.
        editors.first()->show();
        // Scrolled to the middle: what is shown lies far from the start.
        editors.first()->SendScintilla(QsciScintillaBase::SCI_GOTOLINE,
                                       editors.first()->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT) / 2);
        // Pending show and scroll work is handled here, so it does not fall into the first timed
        // call.
        QApplication::processEvents();
    }
};

// Returns milliseconds and includes a processEvents after f, so work queued by the call counts as
// well.
template<class F>
double timed(F f)
{
    QElapsedTimer t;
    t.start();
    f();
    QApplication::processEvents();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("TARNEL_USER_DATA_DIR", dir.path().toLocal8Bit());
    QApplication app(argc, argv);
    const QString dark = QStringLiteral(TARNEL_SOURCE_DIR "/resources/styles/Dark.ustyle");
    const QString light = QStringLiteral(TARNEL_SOURCE_DIR "/resources/styles/Default.ustyle");
    // other falls back to dark when Default.ustyle is missing; in that case the timed applies set
    // the style already in place.
    const QString other = QFile::exists(light) ? light : dark;
    if (!QFile::exists(dark)) {
        std::printf("%s missing; nothing measured\n", qPrintable(dark));
        return 1;
    }
    TGenDM dm;
    TStyleApplier applier;
    // The skin hooks are replaced with a fixed name and a switch that does nothing, so only the
    // style applying is timed.
    applier.currentSkin = [] { return QStringLiteral("Office2013DarkGray"); };
    applier.switchSkin = [](const QString &, const QString &) {};

    Documents small(dm, 10 * 1024);
    Documents large(dm, 10 * 1024 * 1024);
    int zoom = 100;
    const auto apply = [&](Documents &docs, const QString &style) {
        return timed([&] { applier.apply(style, QStringLiteral("Style"), docs.editors, zoom); });
    };
    const auto zoomTo = [&](Documents &docs, int position) {
        return timed([&] { applier.zoom(docs.editors, position); });
    };
    // One untimed apply of dark on each set; the timed applies then switch both sets from dark to
    // other.
    apply(small, dark); // warm-up
    apply(large, dark);
    const double styleLarge = apply(large, other);
    const double styleSmall = apply(small, other);
    // Each set starts at zoom 100 and moves to 150, so both timed calls make the same change.
    const double zoomLarge = zoomTo(large, 150);
    const double zoomSmall = zoomTo(small, 150);
    std::printf("apply a style, ten 10 MB C++ documents: %.2f ms (ratio %.2f x reference \"ten 10 KB documents\": %.2f ms)\n",
                styleLarge, styleLarge / styleSmall, styleSmall);
    std::printf("zoom, ten 10 MB C++ documents: %.2f ms (ratio %.2f x reference \"ten 10 KB documents\": %.2f ms)\n",
                zoomLarge, zoomLarge / zoomSmall, zoomSmall);
    return 0;
}
