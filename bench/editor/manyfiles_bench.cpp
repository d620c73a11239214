// Many small files opened in the main window at once, as "Open selected files" of the search
// window and a restored session do: 200 highlighted C sources of about 4 KB, each opened as its own
// tabbed document until the window takes input again, against twenty times the same for 20 files
// in a fresh window, which is what it costs when each document costs the same however many are open.
#include "sideprocess.h"
#include "editor/tmform.h"
#include "editor/programextensions.h"
#include "platform/ui/skins.h"
#include "styles/highlight/tgendm.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

namespace {

constexpr int kMany = 200;
constexpr int kFew = 20;

bool writeSources(const QString &folder, int count)
{
    for (int i = 0; i < count; ++i) {
        QFile f(folder + QStringLiteral("/unit%1.c").arg(i));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QByteArray text = "/* Unit " + QByteArray::number(i) + " of the sample. */\n#include <stdio.h>\n\n";
        for (int j = 0; text.size() < 4000; ++j)
            text += "static int f" + QByteArray::number(j) + "(int x)\n{\n    return x * " + QByteArray::number(j)
                    + " + 0x1F; /* done */\n}\n\n";
        if (f.write(text) != text.size())
            return false;
    }
    return true;
}

// Seconds to open the first `count` sources of the folder in a shown main window.
int openInWindow(const QString &folder, int count)
{
    ApplySkin(QStringLiteral("Office2013LightGray"));
    InstallProgramExtensions();
    TGenDM highlighters;
    TMForm form;
    form.chkBlank->setChecked(false);
    form.chkReopen->setChecked(false);
    form.resize(1000, 700);
    form.show();
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < count; ++i)
        form.OpenFile(folder + QStringLiteral("/unit%1.c").arg(i));
    QApplication::processEvents();
    std::printf("%.6f\n", t.nsecsElapsed() / 1e9);
    return form.childForms().size() == count ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (const auto code = runIfSide(argc, argv, [](const QString &side, const QString &folder) {
            return openInWindow(folder, side == QLatin1String("many") ? kMany : kFew);
        }))
        return *code;
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!writeSources(dir.path(), kMany)) {
        std::fprintf(stderr, "cannot write the sample files\n");
        return 1;
    }
    const auto many = sideFigures("many", dir.path());
    const auto few = sideFigures("few", dir.path());
    if (!many || !few || many->isEmpty() || few->isEmpty()) {
        std::fprintf(stderr, "opening the files failed\n");
        return 1;
    }
    const double ours = many->first();
    const double ref = few->first() * (kMany / kFew);
    std::printf("open %d small C sources in the main window: %.3f s (ratio %.2f x reference \"%d times %d "
                "sources\": %.3f s)\n", kMany, ours, ours / ref, kMany / kFew, kFew, ref);
    return 0;
}
