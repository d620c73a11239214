/*
 * Qt Test cases for the style gallery layer without a main window: listing .ustyle files,
 * exact-name lookup in the gallery model, the encoding of the last-used style file, applying a
 * style to editors through TStyleApplier with its skin callbacks stubbed, zoom arithmetic, and
 * choosing a highlighter with its per-extension override file. Style files are written into one
 * temporary directory that lives for the whole run. init deletes the last-used file before every
 * test, so each one starts as if no style had ever been chosen.
 */
#include "editor/gallery/lastusedstyle.h"
#include "editor/gallery/syntaxchoice.h"
#include "editor/gallery/tstyleapplier.h"
#include "editor/gallery/tstylesgallery.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/ribbongallerymodel.h"
#include "styles/datafolders.h"
#include "styles/etarnelerror.h"
#include "styles/highlight/tgendm.h"
#include "styles/highlight/thighlighteroverridefile.h"
#include "styles/highlight/tsynhighlighter.h"
#include "styles/tfont.h"
#include "styles/tunistyle.h"
#include "styles/xmlproperties.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class GalleryTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void listsStyleFilesOnly();
    void itemsNamedMatchExactly();
    void lastUsedRead_data();
    void lastUsedRead();
    void lastUsedBytes_data();
    void lastUsedBytes();
    void missingLastUsedMeansDefault();
    void applySwitchesSkinOnceAndSizesEveryEditor();
    void vanishedStyleChangesNothing();
    void zoomFollowsBaseSizes();
    void syntaxChoice_data();
    void syntaxChoice();

private:
    QString writeStyle(const QString &name, int skin, int fontSize, int gutterSize);
    QTemporaryDir m_dir;
};

void GalleryTest::initTestCase()
{
    // Test mode points QStandardPaths at test locations, so the last-used file and data folders
    // never touch the real user's files.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

void GalleryTest::init()
{
    QFile::remove(LastUsedStyle::path());
}

// Writes a minimal XML body so each listed file is a readable style document; a QVERIFY failure
// here only returns from the helper.
static void touch(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<data PropFormat=\"attr\" />");
}

// Hidden and read-only style files are still listed; the .bak file and the directory named like a
// style are not.
void GalleryTest::listsStyleFilesOnly()
{
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("Default.ustyle")));
    touch(dir.filePath(QStringLiteral("My.Style.ustyle")));
    touch(dir.filePath(QStringLiteral(".Hidden.ustyle")));
    touch(dir.filePath(QStringLiteral("Locked.ustyle")));
    QFile::setPermissions(dir.filePath(QStringLiteral("Locked.ustyle")), QFile::ReadOwner);
    touch(dir.filePath(QStringLiteral("Light.ustyle.bak")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Folder.ustyle")));

    QSet<QString> captions;
    for (const TStylesGallery::Entry &e : TStylesGallery::ListStyleFiles(dir.path())) {
        captions.insert(e.caption);
        // The hint is the full path and the caption is the file name minus only the final .ustyle,
        // so "My.Style" keeps its inner dot.
        QCOMPARE(e.hint, dir.path() + u'/' + e.caption + QStringLiteral(".ustyle"));
    }
    QCOMPARE(captions, (QSet<QString>{"Default", "My.Style", ".Hidden", "Locked"}));
}

// Lookup is case-sensitive and returns item indexes: "Solar" was added first, so it is found at 0,
// and "solar" finds nothing.
void GalleryTest::itemsNamedMatchExactly()
{
    TRibbonGalleryModel model;
    model.addGroup(QStringLiteral("Editor Visual Styles"));
    model.addItem(0, QStringLiteral("Solar"));
    model.addItem(0, QStringLiteral("Dark"));
    QCOMPARE(TStylesGallery::ItemsNamed(&model, QStringLiteral("Solar")), QList<int>{0});
    QVERIFY(TStylesGallery::ItemsNamed(&model, QStringLiteral("solar")).isEmpty());
}

// Each row maps raw file bytes to the name that must be read back from them.
void GalleryTest::lastUsedRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::newRow("blanks around") << QByteArray("  Solar \t\r\n") << "Solar";
    QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBF\xC3\x84rger\r\n") << QString::fromUtf8("\xC3\x84rger");
    // The explicit length keeps the embedded zero bytes of this UTF-16 little-endian text with its
    // byte-order mark.
    QTest::newRow("utf-16 bom") << QByteArray("\xFF\xFEO\0k\0\r\0\n\0", 10) << "Ok";
    // Bytes that carry no mark and are not valid UTF-8 are read through the code page.
    QTest::newRow("ansi") << QByteArray("Caf\xE9\r\n") << QString::fromUtf8("Caf\xC3\xA9");
    // Only the ends are trimmed; the line break between the two names stays in the result.
    QTest::newRow("several lines") << QByteArray("A\r\nB\r\n") << "A\r\nB";
    // Length 7 keeps the trailing zero byte, so leading control bytes and the final NUL must all
    // be trimmed away.
    QTest::newRow("control bytes trimmed") << QByteArray("\x01\x1F" "Dark\x00", 7) << "Dark";
    QTest::newRow("empty") << QByteArray() << "";
}

void GalleryTest::lastUsedRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QCOMPARE(LastUsedStyle::fromBytes(bytes), name);
}

// Each row is checked both ways: the name must encode to exactly these bytes and decode back to
// itself.
void GalleryTest::lastUsedBytes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // Written names end with CRLF.
    QTest::newRow("plain") << "Dark Blue" << QByteArray("Dark Blue\r\n");
    QTest::newRow("empty name: no bytes") << "" << QByteArray();
    QTest::newRow("code page letter") << QString::fromUtf8("\xC5\xBD") << QByteArray("\x8E\r\n");
    // A name the code page cannot hold would come back as "?" and match no style.
    QTest::newRow("outside code page: UTF-8 with mark") << QString::fromUtf8("\xE6\x97\xA5 \xC5\xBD")
                                                        << QByteArray("\xEF\xBB\xBF\xE6\x97\xA5 \xC5\xBD\r\n");
}

void GalleryTest::lastUsedBytes()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QCOMPARE(LastUsedStyle::toBytes(name), bytes);
    QCOMPARE(LastUsedStyle::fromBytes(bytes), name);
}

void GalleryTest::missingLastUsedMeansDefault()
{
    // init removed the file, so read() falls back to "Default"; after write() it returns the
    // stored name.
    QCOMPARE(LastUsedStyle::read(), QStringLiteral("Default"));
    LastUsedStyle::write(QStringLiteral("Solar"));
    QCOMPARE(LastUsedStyle::read(), QStringLiteral("Solar"));
}

// Builds a style with the given skin and editor and gutter point sizes, saves it as name.ustyle in
// the shared temporary directory and returns that path.
QString GalleryTest::writeStyle(const QString &name, int skin, int fontSize, int gutterSize)
{
    TUniStyle style;
    style.setSkin(skin);
    style.Font()->setSize(fontSize);
    style.GutterFont()->setSize(gutterSize);
    const QString path = m_dir.filePath(name + QStringLiteral(".ustyle"));
    SaveToXMLFile(&style, path);
    return path;
}

// A skin of -1 in "Night" makes the applier move from the light skin to the dark gray one; the
// base sizes keep the style's own 10 and 8, while the editors get them zoomed to 150%: 15 and 12.
void GalleryTest::applySwitchesSkinOnceAndSizesEveryEditor()
{
    const QString path = writeStyle(QStringLiteral("Night"), -1, 10, 8);
    TStyleApplier applier;
    QString skin = QStringLiteral("Office2013LightGray");
    QStringList switches;
    // The stubs share one variable, so a switch also changes what currentSkin reports next time.
    applier.currentSkin = [&] { return skin; };
    applier.switchSkin = [&](const QString &s, const QString &scheme) {
        skin = s;
        switches << s + u'/' + scheme;
    };
    TSynEdit a, b;
    applier.apply(path, QStringLiteral("Night"), {&a, &b}, 150);
    QCOMPARE(switches, QStringList{QStringLiteral("Office2013DarkGray/DarkGray")});
    QCOMPARE(applier.FSkinDefFontSize, 10);
    QCOMPARE(applier.FSkinDefGutSize, 8);
    for (TSynEdit *e : {&a, &b}) {
        QCOMPARE(e->EditorFont().pointSize(), 15);
        QCOMPARE(e->GutterFont().pointSize(), 12);
    }
    QFile f(LastUsedStyle::path());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Applying also records the style's name as the last used one.
    QCOMPARE(f.readAll(), QByteArray("Night\r\n"));
    f.close();

    // Applying the same style again finds the dark skin already current and does not switch a
    // second time; zoom 100 sets the editor back to its base size of 10.
    applier.apply(path, QStringLiteral("Night"), {&a}, 100);
    QCOMPARE(switches.size(), 1);
    QCOMPARE(a.EditorFont().pointSize(), 10);
}

// The style file does not exist, so apply throws before any step takes effect: no skin switch,
// base size still 0, editor font and last-used name unchanged.
void GalleryTest::vanishedStyleChangesNothing()
{
    TStyleApplier applier;
    int switched = 0;
    applier.currentSkin = [] { return QStringLiteral("Office2013LightGray"); };
    applier.switchSkin = [&](const QString &, const QString &) { ++switched; };
    LastUsedStyle::write(QStringLiteral("Before"));
    TSynEdit a;
    const int sizeBefore = a.EditorFont().pointSize();
    QVERIFY_THROWS_EXCEPTION(ETarnelError,
                             applier.apply(m_dir.filePath(QStringLiteral("Gone.ustyle")), QStringLiteral("Gone"),
                                           {&a}, 100));
    QCOMPARE(switched, 0);
    QCOMPARE(applier.FSkinDefFontSize, 0);
    QCOMPARE(a.EditorFont().pointSize(), sizeBefore);
    QCOMPARE(LastUsedStyle::read(), QStringLiteral("Before"));
}

// Zoom scales the stored base sizes, not the editors' current fonts, and halves round to even: 9
// at 50% is 4.5, giving 4; 9 at 250% is 22.5, giving 22; 10 gives 5 and 25 exactly.
void GalleryTest::zoomFollowsBaseSizes()
{
    TStyleApplier applier;
    applier.FSkinDefFontSize = 9;
    applier.FSkinDefGutSize = 10;
    TSynEdit a;
    applier.zoom({&a}, 50);
    QCOMPARE(a.EditorFont().pointSize(), 4);
    QCOMPARE(a.GutterFont().pointSize(), 5);
    applier.zoom({&a}, 250);
    QCOMPARE(a.EditorFont().pointSize(), 22);
    QCOMPARE(a.GutterFont().pointSize(), 25);
}

// storedKey is the override entry that must appear afterwards; an extension in upper case is
// stored in lower case.
void GalleryTest::syntaxChoice_data()
{
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("storedKey"); // empty: nothing stored
    QTest::newRow("named document, upper-case extension") << true << "/tmp/notes.TXT" << ".txt";
    QTest::newRow("unnamed document") << true << "" << "";
    // An unknown language name clears the highlighter and leaves the existing ".txt=Kept" entry as
    // it was.
    QTest::newRow("unknown name keeps stored override") << false << "/tmp/notes.txt" << "";
}

void GalleryTest::syntaxChoice()
{
    QFETCH(bool, known);
    QFETCH(QString, fileName);
    QFETCH(QString, storedKey);
    TGenDM dm;
    // At least two highlighters are needed, because index 1 is the one chosen and index 0 is
    // preset on the main editor.
    QVERIFY(dm.FHighlighters.count() > 1);
    const QString name = dm.FHighlighters.name(1);
    const QString overrides = m_dir.filePath(QStringLiteral("syntax.ovr"));
    QFile::remove(overrides);
    if (!known) {
        QFile f(overrides);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(".txt=Kept\r\n");
    }
    TSynEdit main, split;
    main.setHighlighter(dm.FHighlighters.highlighter(0));
    // The name is passed in upper case, so language lookup must ignore letter case; the split
    // editor must end up with the same highlighter as the main one.
    ApplySyntaxChoice(known ? name.toUpper() : QStringLiteral("no such language"), &main, &split, fileName,
                      overrides);
    TSynCustomHighlighter *expected = known ? dm.FHighlighters.highlighter(1) : nullptr;
    QCOMPARE(main.Highlighter(), expected);
    QCOMPARE(split.Highlighter(), expected);
    // The override file is re-read from disk to see what the choice stored: the highlighter's
    // friendly name under the extension, no lines for an unnamed document, or the untouched older
    // entry.
    const THighlighterOverrideFile file = THighlighterOverrideFile::read(overrides);
    if (!storedKey.isEmpty())
        QCOMPARE(file.value(storedKey), expected->GetFriendlyLanguageName());
    else if (known)
        QVERIFY(file.lines().isEmpty());
    else
        QCOMPARE(file.value(u".txt"), QStringLiteral("Kept"));
}

QTEST_MAIN(GalleryTest)
#include "gallery_test.moc"
