/*
 * Checks how a highlighter is found for a file. A fixture builds one TFakeHighlighter per
 * highlighterTable row under a single owner and collects them once into m_list. The tests then
 * probe name ordering, the open-dialog filter, extension extraction, lookup by extension and
 * writing of the override file. Lookup and store both take the override path as an argument, so
 * every test points them at ovr() inside a temporary folder that init() replaces before each test;
 * a test that never calls writeOvr therefore runs with no override file. Files are written and
 * read as raw bytes, so encodings, marks and line ends are compared exactly.
 */
#include "fakehighlighter.h"
#include "highlightertable.h"

#include "styles/datafolders.h"
#include "styles/efileerror.h"
#include "styles/highlight/highlighternames.h"
#include "styles/highlight/highlighterprocs.h"
#include "styles/highlight/thighlighterlist.h"
#include "styles/highlight/thighlighteroverridefile.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The file-type lookup over 36 stand-in highlighters that carry the real names and filters.
class HighlighterLookupTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once; m_list is then shared by every test, and no shown test changes it.
    void initTestCase();
    void init();

    void nameComparison_data();
    void nameComparison();
    void collectedOrder();
    void collectPrefersHigherComponent();
    void nilList();
    void openDialogFilter();
    void extension_data();
    void extension();
    void lookup_data();
    void lookup();
    void everyMaskLeadsHome_data();
    void everyMaskLeadsHome();
    void store_data();
    void store();
    void storeKeepsByteOrderMark_data();
    void storeKeepsByteOrderMark();
    void unreadableFileReachesCaller();
    void unwritableFileReachesCaller();
    void overrideFileBesideUserFolder();

private:
    // Built from m_dir on each call, so it always names a file in the current test's fresh folder.
    QString ovr() const { return m_dir->filePath(QStringLiteral("Tarnel!syntax.ovr")); }
    void writeOvr(const QByteArray &bytes) const;
    QByteArray readOvr() const;

    std::unique_ptr<QObject> m_owner;
    THighlighterList m_list;
    // Replaced in init(); destroying the old QTemporaryDir deletes its files, so override files
    // never carry over from one test to the next.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void HighlighterLookupTest::initTestCase()
{
    // Qt's test mode sends standard locations to test folders, so code that resolves user paths
    // through QStandardPaths stays out of real user data.
    QStandardPaths::setTestModeEnabled(true);
    m_owner = std::make_unique<QObject>();
    for (const HighlighterRow &row : highlighterTable) {
        const QString desc = QString::fromUtf8(row.description);
        // General has an empty description and so gets an empty filter; every other row gets
        // 'description|masks', e.g. 'AWK Scripts (*.awk)|*.awk'.
        const QString filter = desc.isEmpty() ? QString() : desc + u'|' + QString::fromUtf8(row.masks);
        new TFakeHighlighter(QString::fromUtf8(row.name), filter, m_owner.get());
    }
    // Not a highlighter: must be passed over.
    new QObject(m_owner.get());
    // false starts the list empty, as collectPrefersHigherComponent shows; the plain QObject must
    // be skipped, leaving 36 entries.
    CollectHighlighters(m_owner.get(), &m_list, false);
}

void HighlighterLookupTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void HighlighterLookupTest::writeOvr(const QByteArray &bytes) const
{
    // Writes the bytes unchanged; the file is closed when f goes out of scope, before the code
    // under test opens it.
    QFile f(ovr());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray HighlighterLookupTest::readOvr() const
{
    QFile f(ovr());
    // A marker rather than an empty array, so a test that expects bytes cannot pass when no file
    // was written.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void HighlighterLookupTest::nameComparison_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected");
    // Hyphens are skipped and case is ignored, so 'cach' meets 'cacl' and 'h' sorts first.
    QTest::newRow("hyphen passed over: Cach < CACl") << "Cache Object Script" << "CA-Clipper" << -1;
    // With the hyphen skipped, 'MS ' meets 'MSD': a blank sorts before any letter.
    QTest::newRow("blank before letter") << "MS VBScript" << "MS-DOS Batch" << -1;
    // '#' has a lower code than '/', so C# comes before C/C++.
    QTest::newRow("punctuation by code") << "C#" << "C/C++" << -1;
    QTest::newRow("punctuation before letters") << "C/C++" << "Cache Object Script" << -1;
    // Case is ignored, so 'x' equals 'X', and then the digit '8' is compared with 'M'.
    QTest::newRow("digit before letter") << "x86 Assembly" << "XML" << -1;
    QTest::newRow("blank before digit") << "a b" << "a1" << -1;
    QTest::newRow("prefix first") << "Java" << "JavaScript" << -1;
    QTest::newRow("case ignored") << ".INC" << ".inc" << 0;
    // The two are equal once the hyphen is skipped; only then does the hyphen count, and the plain
    // spelling goes first.
    QTest::newRow("hyphen decides a tie") << "coop" << "co-op" << -1;
    QTest::newRow("apostrophe passed over") << "it's" << "itu" << -1;
    QTest::newRow("empty first") << "" << "=" << -1;
}

void HighlighterLookupTest::nameComparison()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    // Both directions are checked, with signs reduced to -1, 0 or 1, so the comparison must be
    // antisymmetric and not just right one way round.
    const int forward = CompareHighlighterNames(a, b);
    const int backward = CompareHighlighterNames(b, a);
    QCOMPARE((forward > 0) - (forward < 0), expected);
    QCOMPARE((backward > 0) - (backward < 0), -expected);
}

void HighlighterLookupTest::collectedOrder()
{
    QStringList expected;
    for (const char *name : sortedHighlighterNames)
        expected << QString::fromUtf8(name);
    QCOMPARE(m_list.names(), expected);
    for (const HighlighterRow &row : highlighterTable)
        QCOMPARE(m_list.indexOf(QString::fromUtf8(row.name)) + 1, row.place);
    // indexOf ignores case: place 5 is index 4.
    QCOMPARE(m_list.indexOf(u"cache object script"), 4);
    // Only whole names match, so 'Object Pascal' does not answer to 'Pascal'.
    QCOMPARE(m_list.indexOf(u"Pascal"), -1);
}

void HighlighterLookupTest::collectPrefersHigherComponent()
{
    QObject owner;
    auto *first = new TFakeHighlighter(QStringLiteral("Same"), {}, &owner);
    auto *second = new TFakeHighlighter(QStringLiteral("SAME"), {}, &owner);
    new TFakeHighlighter(QStringLiteral("Other"), {}, &owner);
    THighlighterList list;
    // A hand-added entry, under a name that no component has, pointing at first.
    list.add(QStringLiteral("Kept"), first);
    // true keeps existing entries; first and second clash when case is ignored, and the later
    // child, second, wins under its own spelling 'SAME'.
    CollectHighlighters(&owner, &list, true);
    QCOMPARE(list.names(), (QStringList{"Kept", "Other", "SAME"}));
    QCOMPARE(list.highlighter(2), second);
    // false drops the hand-added 'Kept' before collecting.
    CollectHighlighters(&owner, &list, false);
    QCOMPARE(list.names(), (QStringList{"Other", "SAME"}));
}

void HighlighterLookupTest::nilList()
{
    // A null list is ignored without a crash, and a null owner adds nothing.
    CollectHighlighters(m_owner.get(), nullptr, false);
    THighlighterList list;
    CollectHighlighters(nullptr, &list, false);
    QCOMPARE(list.count(), 0);
    QCOMPARE(BuildHighlighterFilter(nullptr), QString());
    // The file names a real highlighter, yet a null list still yields no result.
    writeOvr(".pas=Object Pascal\r\n");
    QCOMPARE(FindHighlighterForExtension(nullptr, QStringLiteral(".pas"), ovr()), nullptr);
}

void HighlighterLookupTest::openDialogFilter()
{
    const QString filter = BuildHighlighterFilter(&m_list);
    QVERIFY(filter.startsWith(u"AWK Scripts (*.awk)|*.awk|Borland Form Files (*.dfm;*.xfm)|*.dfm;*.xfm|C# Files"));
    QVERIFY(filter.endsWith(u"XML Files (*.xml;*.xsd;*.xsl;*.xslt;*.dtd)|*.xml;*.xsd;*.xsl;*.xslt;*.dtd|"));
    // 35 rows have a description, and each entry ends its description and its masks with a bar: 35
    // × 2 = 70.
    QCOMPARE(filter.count(u'|'), 70);
    // General, the only row without a description, must not leave an empty entry behind.
    QVERIFY(!filter.contains(u"||"));
    // The next entry after GW-TEL's predecessor Fortran is GW-TEL: General contributes nothing.
    QVERIFY(filter.contains(u"*.for|GW-TEL Scripts"));
}

void HighlighterLookupTest::extension_data()
{
    // The extension keeps its dot and its case and is taken from the last dot of the final path
    // component; a name with no dot gives an empty string.
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("ext");
    QTest::newRow("upper case kept") << "readme.INC" << ".INC";
    QTest::newRow("last dot counts") << "a.tar.gz" << ".gz";
    QTest::newRow("no dot") << "Makefile" << "";
    QTest::newRow("trailing dot") << "name." << ".";
    // A leading dot is not skipped, so the whole name counts as the extension.
    QTest::newRow("only leading dot") << ".bashrc" << ".bashrc";
    QTest::newRow("dot in folder, slash") << "/home/my.dir/Makefile" << "";
#ifdef Q_OS_WIN
    // On Windows a backslash separates folders, and a drive colon ends the path part before it.
    QTest::newRow("dot in folder, backslash") << "C:\\my.dir\\Makefile" << "";
    QTest::newRow("dot before drive colon") << "a.b:c" << "";
    QTest::newRow("full path") << "C:\\src\\unit1.pas" << ".pas";
#else
    // No drives and no other separator: a colon and a backslash are part of the name.
    QTest::newRow("dot before a colon") << "/d/a.b:c" << ".b:c";
    QTest::newRow("dot before a backslash") << "/d/my.dir\\Makefile" << ".dir\\Makefile";
    QTest::newRow("full path") << "/src/unit1.pas" << ".pas";
#endif
}

void HighlighterLookupTest::extension()
{
    QFETCH(QString, fileName);
    QFETCH(QString, ext);
    QCOMPARE(ExtractHighlighterExtension(fileName), ext);
}

void HighlighterLookupTest::lookup_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("overrides"); // "-" for no file
    QTest::addColumn<QString>("expected");     // friendly name, empty for none
    // Without overrides, .inc matches the masks of Cache Object Script, CA-Clipper, Object Pascal
    // and PHP; the first in sorted order (place 5) wins.
    QTest::newRow(".INC without file") << "readme.INC" << QByteArray("-") << "Cache Object Script";
    QTest::newRow(".inc=PHP") << "readme.INC" << QByteArray(".inc=PHP\r\n") << "PHP";
    QTest::newRow(".INC=PHP: keys ignore case") << "readme.INC" << QByteArray(".INC=PHP\r\n") << "PHP";
    // Names must match exactly: 'php' is not 'PHP', so the masks decide.
    QTest::newRow(".inc=php: values exact") << "readme.INC" << QByteArray(".inc=php\r\n") << "Cache Object Script";
    // Blanks are not trimmed, so the key '.inc ' matches nothing.
    QTest::newRow("blanks around =") << "readme.INC" << QByteArray(".inc = PHP\r\n") << "Cache Object Script";
    QTest::newRow("first matching line counts") << "a.inc" << QByteArray(".inc=Perl\n.inc=PHP\n") << "Perl";
    // 'Pascal' names no highlighter, so the masks choose Object Pascal.
    QTest::newRow("unknown name: masks decide") << "a.pas" << QByteArray(".pas=Pascal\r\n") << "Object Pascal";
    QTest::newRow("lines without = ignored") << "a.inc" << QByteArray(".inc\r\n\r\nPHP\r\n.incPHP\r\n") << "Cache Object Script";
    // Only the first '=' splits the line; the name '=PHP' matches no highlighter, and .x has no
    // mask.
    QTest::newRow("value may hold =") << "a.x" << QByteArray(".x==PHP\r\n") << "";
    // A lone CR also ends a line.
    QTest::newRow("CR line ends") << "a.x" << QByteArray("junk\r.x=SQL\r") << "SQL";
    // General has no masks, so an override is its only way in.
    QTest::newRow("General via override") << "a.foo" << QByteArray(".foo=General\r\n") << "General";
    QTest::newRow("notes.log") << "notes.log" << QByteArray("-") << "";
    QTest::newRow("Makefile") << "Makefile" << QByteArray("-") << "";
    // An empty extension matches a line whose key is empty.
    QTest::newRow("Makefile with = line") << "Makefile" << QByteArray("=Tcl/Tk\r\n") << "Tcl/Tk";
    // Masks match whole: .p is not taken from *.pas or *.php.
    QTest::newRow(".p begins a mask only") << "x.p" << QByteArray("-") << "";
    QTest::newRow(".htm") << "x.htm" << QByteArray("-") << "HTML";
    QTest::newRow(".html") << "x.HTML" << QByteArray("-") << "HTML";
    QTest::newRow(".xsl") << "x.xsl" << QByteArray("-") << "XML";
    QTest::newRow(".xslt") << "x.xslt" << QByteArray("-") << "XML";
    // In the same way, .c does not match *.cs.
    QTest::newRow(".c is C/C++ not C#") << "x.c" << QByteArray("-") << "C/C++";
    QTest::newRow(".cs") << "x.cs" << QByteArray("-") << "C#";
    QTest::newRow("trailing dot") << "x." << QByteArray("-") << "";
    QTest::newRow("trailing dot with override") << "x." << QByteArray(".=Perl\r\n") << "Perl";
    // No dot means an empty extension, which no mask matches.
    QTest::newRow("star alone is no mask") << "x*" << QByteArray("-") << "";
    // The reader honours a UTF-8 mark and both UTF-16 byte orders; each UTF-16 row is 18 bytes, a
    // 2-byte mark plus the 8 characters of '.inc=PHP' at 2 bytes each.
    QTest::newRow("UTF-8 BOM file") << "a.inc" << QByteArray("\xEF\xBB\xBF.inc=PHP\r\n") << "PHP";
    QTest::newRow("UTF-16 LE file") << "a.inc" << QByteArray("\xFF\xFE.\0i\0n\0c\0=\0P\0H\0P\0", 18) << "PHP";
    QTest::newRow("UTF-16 BE file") << "a.inc" << QByteArray("\xFE\xFF\0.\0i\0n\0c\0=\0P\0H\0P", 18) << "PHP";
}

void HighlighterLookupTest::lookup()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, overrides);
    QFETCH(QString, expected);
    // '-' leaves the fresh folder without an override file.
    if (overrides != "-")
        writeOvr(overrides);
    TSynCustomHighlighter *h =
        FindHighlighterForExtension(&m_list, ExtractHighlighterExtension(fileName), ovr());
    // A null result is compared as an empty name.
    QCOMPARE(h ? h->GetFriendlyLanguageName() : QString(), expected);
}

void HighlighterLookupTest::everyMaskLeadsHome_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("name");
    for (const HighlighterRow &row : highlighterTable) {
        for (const QString &mask : QString::fromUtf8(row.masks).split(u';', Qt::SkipEmptyParts)) {
            // Dropping the '*' leaves '.ext'.
            const QString ext = mask.mid(1);
            // .inc belongs to four highlighters, so it cannot lead back to each of them.
            if (ext == u".inc")
                continue;
            // Upper-cased to check that mask matching ignores case; each row is named after its
            // extension.
            QTest::newRow(qPrintable(ext)) << ext.toUpper() << QString::fromUtf8(row.name);
        }
    }
}

void HighlighterLookupTest::everyMaskLeadsHome()
{
    QFETCH(QString, ext);
    QFETCH(QString, name);
    // Passes the extension straight to lookup, without extraction.
    TSynCustomHighlighter *h = FindHighlighterForExtension(&m_list, ext, ovr());
    QVERIFY(h);
    QCOMPARE(h->GetFriendlyLanguageName(), name);
}

void HighlighterLookupTest::store_data()
{
    QTest::addColumn<QByteArray>("before"); // "-" for no file
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("after");
    // Keys are written in lower case, so '.INC' is stored as '.inc'; a new file gets single-byte
    // text and CR LF after every line.
    QTest::newRow("new file: ANSI, CR LF after every line")
        << QByteArray("-") << ".INC" << "PHP" << QByteArray(".inc=PHP\r\n");
    // The line whose key matches, ignoring case, is replaced where it stands.
    QTest::newRow("same extension keeps its place")
        << QByteArray(".inc=PHP\r\n.pas=Perl\r\n") << ".Inc" << "SQL" << QByteArray(".inc=SQL\r\n.pas=Perl\r\n");
    // A last line without a line end gets one before the new line is appended.
    QTest::newRow("new extension appended")
        << QByteArray(".inc=PHP") << ".sh" << "Ruby" << QByteArray(".inc=PHP\r\n.sh=Ruby\r\n");
    QTest::newRow("no extension")
        << QByteArray("-") << "" << "Tcl/Tk" << QByteArray("=Tcl/Tk\r\n");
    QTest::newRow("other lines survive, LF becomes CR LF")
        << QByteArray("# mine\n\n.x=Perl\n") << ".y" << "SQL" << QByteArray("# mine\r\n\r\n.x=Perl\r\n.y=SQL\r\n");
    // Single bytes that are not UTF-8 are written back unchanged.
    QTest::newRow("ANSI bytes survive")
        << QByteArray(".\xE9=Perl\r\n") << ".x" << "SQL" << QByteArray(".\xE9=Perl\r\n.x=SQL\r\n");
    // An empty name deletes the matching line and adds nothing.
    QTest::newRow("empty name removes the line")
        << QByteArray(".a=Perl\r\n.b=SQL\r\n") << ".A" << "" << QByteArray(".b=SQL\r\n");
    // An extension that the single-byte code page cannot hold switches the file to UTF-8 with a
    // mark.
    QTest::newRow("new file, extension outside the code page: UTF-8 with mark")
        << QByteArray("-") << QString::fromUtf8(".\xD0\x96") << "PHP" << QByteArray("\xEF\xBB\xBF.\xD0\x96=PHP\r\n");
    // Once the file switches, its existing lines are re-encoded as UTF-8 too.
    QTest::newRow("ANSI file, extension outside the code page: all of it UTF-8 with mark")
        << QByteArray(".\xE9=Perl\r\n") << QString::fromUtf8(".\xE6\x97\xA5") << "SQL"
        << QByteArray("\xEF\xBB\xBF.\xC3\xA9=Perl\r\n.\xE6\x97\xA5=SQL\r\n");
}

void HighlighterLookupTest::store()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, ext);
    QFETCH(QString, name);
    QFETCH(QByteArray, after);
    if (before != "-")
        writeOvr(before);
    StoreHighlighterOverride(ext, name, ovr());
    QCOMPARE(readOvr(), after);
    // Round trip: the stored line must then win the lookup; skipped for an empty name, which
    // leaves no line behind.
    if (!name.isEmpty())
        QCOMPARE(FindHighlighterForExtension(&m_list, ext, ovr())->GetFriendlyLanguageName(), name);
}

void HighlighterLookupTest::storeKeepsByteOrderMark_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // An existing mark keeps its encoding, and the appended line follows in the same form.
    QTest::newRow("UTF-8") << QByteArray("\xEF\xBB\xBF.\xC3\xA9=PHP") << QByteArray("\xEF\xBB\xBF.\xC3\xA9=PHP\r\n.inc=SQL\r\n");
    // 32 bytes: a 2-byte mark plus 15 characters ('.=P', CR LF, '.inc=SQL', CR LF) at 2 bytes
    // each; the 8-byte input is the mark plus 3 characters.
    QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE.\0=\0P\0", 8)
                               << QByteArray("\xFF\xFE.\0=\0P\0\r\0\n\0.\0i\0n\0c\0=\0S\0Q\0L\0\r\0\n\0", 32);
    QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF\0.\0=\0P", 8)
                               << QByteArray("\xFE\xFF\0.\0=\0P\0\r\0\n\0.\0i\0n\0c\0=\0S\0Q\0L\0\r\0\n", 32);
}

void HighlighterLookupTest::storeKeepsByteOrderMark()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    writeOvr(before);
    StoreHighlighterOverride(QStringLiteral(".inc"), QStringLiteral("SQL"), ovr());
    QCOMPARE(readOvr(), after);
    QCOMPARE(FindHighlighterForExtension(&m_list, QStringLiteral(".INC"), ovr())->GetFriendlyLanguageName(),
             QStringLiteral("SQL"));
}

void HighlighterLookupTest::unreadableFileReachesCaller()
{
    // A folder in the file's place exists but cannot be read as a file.
    QVERIFY(QDir().mkpath(ovr()));
    // Pass 0 checks lookup and pass 1 checks store; both must hand the open failure to the caller
    // as EFileError.
    for (int pass = 0; pass < 2; ++pass) {
        try {
            if (pass == 0)
                FindHighlighterForExtension(&m_list, QStringLiteral(".pas"), ovr());
            else
                StoreHighlighterOverride(QStringLiteral(".pas"), QStringLiteral("PHP"), ovr());
            // Reached only if no exception was thrown.
            QFAIL("no error raised");
        } catch (const EFileError &e) {
            // Only the start is fixed: the path in quotes, then whatever reason follows.
            QVERIFY2(e.message().startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(ovr())),
                     qPrintable(e.message()));
        }
    }
}

void HighlighterLookupTest::unwritableFileReachesCaller()
{
    // The parent folder 'missing' is never created, so the file cannot be created.
    const QString path = m_dir->filePath(QStringLiteral("missing/syntax.ovr"));
    try {
        StoreHighlighterOverride(QStringLiteral(".pas"), QStringLiteral("PHP"), path);
        QFAIL("no error raised");
    } catch (const EFileError &e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(path)),
                 qPrintable(e.message()));
    }
}

void HighlighterLookupTest::overrideFileBesideUserFolder()
{
    const QString folder = GetUserDataFolder();
    QVERIFY(folder.endsWith(u"Tarnel!"));
    // The name is the folder string with 'syntax.ovr' appended and no separator, so the file lies
    // beside the folder, named with the folder's name as a prefix, not inside it.
    QCOMPARE(HighlighterOverrideFileName(), folder + QStringLiteral("syntax.ovr"));
}

// Runs without a GUI application, since these tests use no widgets.
QTEST_GUILESS_MAIN(HighlighterLookupTest)
#include "highlighterlookup_test.moc"
