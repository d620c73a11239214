/*
 * Checks that each of the program's file writers leaves the old file untouched when a write fails.
 * A table of writers pairs each target path with a save that returns the user-facing message as
 * text, using caught where the writer throws ETarnelError. The data function first runs every
 * writer under a FileSaver seam with its failure fields left as they are, which records the
 * file-layer calls made and the bytes written. It then adds one row per recorded call and three
 * rows for chosen byte offsets. Each row seeds the target with kOld, installs a seam that fails at
 * that call or byte, and checks the message, the file's bytes and the folder listing.
 */
#include "editor/gallery/lastusedstyle.h"
#include "editor/options/editorconffile.h"
#include "editor/options/tsyneditoroptionscontainer.h"
#include "engines/documents/documentwriter.h"
#include "engines/richtext/trichtextfile.h"
#include "engines/stored/lastsession.h"
#include "engines/stored/tinifile.h"
#include "styles/efileerror.h"
#include "styles/filesaver.h"
#include "styles/highlight/export/tsynexporterhtml.h"
#include "styles/highlight/tgendm.h"
#include "styles/highlight/thighlighteroverridefile.h"
#include "styles/tunistyle.h"
#include "styles/xmlproperties.h"
#include "tests/common/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <functional>

namespace {

// One writer of the programs: the file it writes (inside folder, or where the program keeps it)
// and a save that returns the message the user would see, or nothing.
struct Writer {
    // Shown in row labels, so a failing row says which writer it was.
    const char *name;
    std::function<QString(const QString &folder)> path;
    std::function<QString(const QString &path)> save;
};

// Runs f and turns an ETarnelError into its message, so throwing writers match the ones that fill
// an error string: empty means success.
template<typename F>
QString caught(F &&f)
{
    try {
        f();
    } catch (const ETarnelError &e) {
        return e.message();
    }
    return QString();
}

QString inFolder(const QString &folder, const char *name)
{
    return folder + u'/' + QLatin1String(name);
}

const QList<Writer> &writers()
{
    // Built once on first use; rows hold indexes into this list, so its order must stay the same
    // between the data function and the test.
    static const QList<Writer> all = {
        {"document",
         [](const QString &f) { return inFolder(f, "doc.txt"); },
         [](const QString &p) {
             QString error;
             // 200000 lines of five bytes give a payload of about a megabyte, so the middle-byte
             // failure lands well inside the data.
             DocumentWriter::write(p, TTextEncoding::Utf8Bom, QByteArray("line\n").repeated(200000), &error);
             return error;
         }},
        {"LastSession.open",
         [](const QString &f) { return LastSession::fileName(f); },
         [](const QString &p) {
             QString error;
             LastSession::write(p, {QStringLiteral("/a/b.txt"), QStringLiteral("/c/d.txt")}, &error);
             return error;
         }},
        {"LastUsed.style",
         [](const QString &) { return LastUsedStyle::path(); },
         [](const QString &) { return caught([] { LastUsedStyle::write(QStringLiteral("Ocean")); }); }},
        {"style file",
         [](const QString &f) { return inFolder(f, "Ocean.ustyle"); },
         [](const QString &p) {
             TUniStyle style;
             return caught([&] { SaveToXMLFile(&style, p); });
         }},
        {"EditorConf.xml",
         [](const QString &) { return EditorConfFile::path(); },
         [](const QString &) {
             TSynEditorOptionsContainer options;
             return caught([&] { EditorConfFile::save(options); });
         }},
        {"RecentDocuments.ini",
         [](const QString &f) { return inFolder(f, "RecentDocuments.ini"); },
         [](const QString &p) {
             TIniFile ini(p);
             ini.writeString(QStringLiteral("Documents"), QStringLiteral("Item0"), QStringLiteral("/a/b.txt"));
             return caught([&] { ini.updateFile(); });
         }},
        {"page-setup template",
         [](const QString &f) { return inFolder(f, "header.rtf"); },
         [](const QString &p) {
             QTextDocument document(QStringLiteral("Page &[Page] of &[Pages]"));
             return caught([&] { TRichTextFile::save(p, document); });
         }},
        {"override file",
         [](const QString &f) { return inFolder(f, "overrides.txt"); },
         [](const QString &p) {
             THighlighterOverrideFile overrides;
             overrides.setValue(QStringLiteral("foo"), QStringLiteral("C++"));
             return caught([&] { overrides.write(p); });
         }},
        {"export",
         [](const QString &f) { return inFolder(f, "export.html"); },
         [](const QString &p) {
             TGenDM module;
             TSynExporterHTML exporter;
             exporter.setHighlighter(module.SynCpp);
             // A code line and an empty line are exported first, so there is content for
             // SaveToFile to write.
             exporter.ExportAll({QStringLiteral("int main();"), QStringLiteral("")});
             return caught([&] { exporter.SaveToFile(p); });
         }},
    };
    return all;
}

QStringList listing(const QString &folder)
{
    // Hidden entries are included and sorted by name, so any leftover temporary or backup file,
    // even a hidden one, changes the comparison.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Seeded into every target before a save; a failed save must leave exactly these bytes on disk.
const QByteArray kOld = "the old contents, which must survive\r\n";

} // namespace

class FileWritersTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Creates the target's folder and overwrites the file with kOld, returning the path the writer
    // will be given.
    QString prepare(const Writer &writer)
    {
        const QString path = writer.path(m_dir.path());
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(kOld);
        return path;
    }

private slots:
    // Qt's test mode sends QStandardPaths locations to test folders, so writers that pick their
    // own path stay out of the user's real settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Every writer, made to fail at every call of the file layer it makes and at chosen bytes,
    // leaves the old file as it was and says which file and why.
    void everyFailureKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("writer");
        QTest::addColumn<int>("failCall");
        QTest::addColumn<qint64>("failByte");
        // The recording run must succeed, and it must reach the file layer at least once, or the
        // writer would get no call rows.
        for (int w = 0; w < writers().size(); ++w) {
            const Writer &writer = writers()[w];
            prepare(writer);
            FileSaver::Seam seam;
            FileSaver::setSeam(&seam);
            const QString error = writer.save(writer.path(m_dir.path()));
            FileSaver::setSeam(nullptr);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QVERIFY(!seam.calls.isEmpty());
            // One row per recorded call; failByte -1 means no byte failure.
            for (int i = 0; i < seam.calls.size(); ++i) {
                QTest::addRow("%s: call %d (%s)", writer.name, i, qPrintable(FileSaver::callName(seam.calls[i])))
                    << w << i << qint64(-1);
            }
            // First, middle and last byte: if 1000 bytes were written, the rows fail at 0, 500 and
            // 999, with failCall -1.
            for (qint64 byte : {qint64(0), seam.written / 2, seam.written - 1})
                QTest::addRow("%s: byte %lld of %lld", writer.name, byte, seam.written) << w << -1 << byte;
        }
    }
    void everyFailureKeepsTheOldFile()
    {
        QFETCH(int, writer);
        QFETCH(int, failCall);
        QFETCH(qint64, failByte);
        const Writer &w = writers()[writer];
        const QString path = prepare(w);
        // The listing is taken after seeding, so a temporary file left behind by the failed save
        // shows up as a difference.
        const QStringList names = listing(QFileInfo(path).absolutePath());

        FileSaver::Seam seam;
        seam.failCall = failCall;
        seam.failByte = failByte;
        FileSaver::setSeam(&seam);
        const QString error = w.save(path);
        // The seam is a local, so it is cleared before any QVERIFY can return early and leave the
        // file layer pointing at it.
        FileSaver::setSeam(nullptr);

        // The path may appear in native or forward-slash form.
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)) || error.contains(path), qPrintable(error));
        // Every injected failure reports the disk-full error, so the message must end with the
        // system text for it.
        QVERIFY2(error.endsWith(qt_error_string(FileLayer::diskFullError())), qPrintable(error));
        QCOMPARE(TestFiles::read(path), kOld);
        QCOMPARE(listing(QFileInfo(path).absolutePath()), names);
    }
};

QTEST_MAIN(FileWritersTest)
#include "filewriters_test.moc"
