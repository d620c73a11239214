// Opening the page setup values with a large header template (64 KB of Rich Text, 5,000 formatting
// runs in one paragraph), against reading the same template into a document that no view shows.
#include "bench/benchtime.h"
#include "editor/pagesetup/tpagesetupdlg.h"
#include "engines/richtext/trichtextfile.h"
#include "platform/ui/formstorage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <cstdio>
#include <functional>

namespace {

QByteArray manyRuns(int runs)
{
    // An RTF header with two fonts (f0, f1) and a colour table with two colours, then one centred
    // paragraph that the runs fill.
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}{\\f1 Courier New;}}"
                     "{\\colortbl;\\red200\\green0\\blue0;\\red0\\green0\\blue200;}\\pard\\qc ";
    // Odd runs switch to f1, fs20 (10 pt in half points), bold and cf1; even runs switch to f0, no
    // bold and cf2. Each run holds one digit, so 5,000 runs make 5,000 format changes in one
    // paragraph.
    for (int i = 0; i < runs; ++i)
        rtf += QByteArray(i % 2 ? "\\f1\\fs20\\b\\cf1 " : "\\f0\\b0\\cf2 ") + QByteArray::number(i % 10);
    rtf += "\\par}";
    return rtf;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir home;
    // The user data folder and the settings file both point into the temporary home, where the
    // template is written below.
    qputenv("TARNEL_USER_DATA_DIR", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    TFormStorage::setSettingsFile(home.filePath(QStringLiteral("settings.ini")));

    QByteArray rtf = manyRuns(5000);
    const QString folder = home.path() + QStringLiteral("/kavrel/Tarnel!");
    QFile out(folder + QStringLiteral("/hl.tpl"));
    // If the folder cannot be made, the file cannot be opened, or a short write happens, the
    // program ends with 1 before any timing.
    if (!QDir().mkpath(folder) || !out.open(QIODevice::WriteOnly) || out.write(rtf) != rtf.size())
        return 1;
    out.close();

    TPageSetupDlg dlg;
    int characters = 0;
    const double restore = bestSeconds([&] {
        // Each run restores the values, then counts the characters of the text edit found by the
        // object name "REHeaderLeft".
        dlg.RestoreValues();
        characters = dlg.findChild<QTextEdit *>(QStringLiteral("REHeaderLeft"))->document()->characterCount();
    });
    int referenceCharacters = 0;
    const double reference = bestSeconds([&] {
        QTextDocument doc;
        // The reference reads the same bytes inside one edit block into a document that no view
        // shows. Its character count is printed next to the restored one for comparison.
        QTextCursor block(&doc);
        block.beginEditBlock();
        TRichTextFile::fromRtf(rtf, doc);
        block.endEditBlock();
        referenceCharacters = doc.characterCount();
    });
    std::printf("characters: %d (reference %d); template %lld bytes\n", characters, referenceCharacters,
                static_cast<long long>(rtf.size()));
    std::printf("restore page setup with a 5000-run header: %.3f s (ratio %.2f x reference \"read into an unshown "
                "document\": %.3f s)\n",
                restore, reference > 0 ? restore / reference : 0.0, reference);
    return 0;
}
