/*
 * Tests TRecentDocumentsController with no window. It checks how a path is split into folder,
 * caption and description, and how two paths are compared the way the file system does. It checks
 * how adding files builds the two lists: newest first, ten at most, with each file's folder
 * feeding the folders list. It also checks the current folder, and reading and writing the INI
 * file, including damaged content, encodings and a write that fails. Each test builds its own
 * controller and temporary folder; the hints and pins helpers turn a list into its Hint texts or
 * Pinned flags for one-line comparisons.
 */
#include "editor/recent/trecentdocumentscontroller.h"
#include "engines/stored/tinifile.h"
#include "styles/etarnelerror.h"

#include <QFile>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using List = TRecentDocumentsController::List;

namespace {

// Collects each entry's Hint in list order.
QStringList hints(const TRecentDocumentsController &c, List list)
{
    QStringList r;
    for (const TRecentEntry &e : c.entries(list))
        r << e.Hint;
    return r;
}

// Collects each entry's Pinned flag in list order.
QList<bool> pins(const TRecentDocumentsController &c, List list)
{
    QList<bool> r;
    for (const TRecentEntry &e : c.entries(list))
        r << e.Pinned;
    return r;
}

QByteArray readAll(const QString &file)
{
    QFile f(file);
    // "<missing>" makes a missing file differ from any expected content and shows up plainly in a
    // failed QCOMPARE.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// QVERIFY in a void helper returns only from the helper; the calling test goes on.
void writeAll(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray utf16(const QString &text, QStringConverter::Encoding encoding)
{
    // WriteBom puts the byte order mark of the chosen encoding in front of the text.
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

} // namespace

#ifdef Q_OS_WIN
// Whether the expected outcome treats names differing in A-Z case as one path, as the Windows file
// system does.
constexpr bool kNamesIgnoreCase = true;
#else
constexpr bool kNamesIgnoreCase = false;
#endif

class RecentModelTest : public QObject
{
    Q_OBJECT
private slots:
    // No test here writes to a standard location, but test mode keeps any such write away from the
    // user's folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void pathParts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("caption");
        // The description drops a leading slash and joins the folders and the name with " » ". For
        // example, "/home/u/a.txt" gives "home » u » a.txt".
        QTest::addColumn<QString>("description");
#ifdef Q_OS_WIN
        // A drive is shown as "C:" with no backslash, and its root folder keeps the backslash.
        QTest::newRow("file") << "C:\\dir\\a.txt" << "C:\\dir" << "a.txt" << "C: \u00BB dir \u00BB a.txt";
        QTest::newRow("root file") << "C:\\a.txt" << "C:\\" << "a.txt" << "C: \u00BB a.txt";
        QTest::newRow("root folder") << "C:\\" << "C:\\" << "" << "C: \u00BB ";
        // A drive-relative name is left whole as its description.
        QTest::newRow("drive relative") << "C:a.txt" << "C:" << "a.txt" << "C:a.txt";
        // A share keeps its two leading backslashes in the folder but not in the description.
        QTest::newRow("share") << "\\\\srv\\sh\\a" << "\\\\srv\\sh" << "a" << "srv \u00BB sh \u00BB a";
#else
        // No drives: a colon or a backslash is part of a name.
        QTest::newRow("colon in a name") << "/logs/log 12:30:05.txt" << "/logs" << "log 12:30:05.txt"
                                         << "logs \u00BB log 12:30:05.txt";
        // Without drives, the colon stays in the folder's name.
        QTest::newRow("colon in a folder") << "/a:b/c.txt" << "/a:b" << "c.txt" << "a:b \u00BB c.txt";
        QTest::newRow("backslash in a name") << "/d/a\\b.txt" << "/d" << "a\\b.txt" << "d \u00BB a\\b.txt";
#endif
        QTest::newRow("unix") << "/home/u/a.txt" << "/home/u" << "a.txt" << "home \u00BB u \u00BB a.txt";
        // A file at the root has "/" as its folder and only its name as its description.
        QTest::newRow("unix root") << "/a.txt" << "/" << "a.txt" << "a.txt";
        // The root itself has no caption and keeps "/" as its description.
        QTest::newRow("unix root folder") << "/" << "/" << "" << "/";
        // A name with no slash has an empty folder.
        QTest::newRow("bare name") << "a.txt" << "" << "a.txt" << "a.txt";
        QTest::newRow("empty") << "" << "" << "" << "";
    }
    void pathParts()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QString, caption);
        QFETCH(QString, description);
        QCOMPARE(TRecentDocumentsController::FolderPart(path), folder);
        QCOMPARE(TRecentDocumentsController::CaptionOf(path), caption);
        QCOMPARE(TRecentDocumentsController::DescriptionOf(path), description);
    }

    void samePath_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        // As the file system compares names: A-Z case ignored on Windows only.
        QTest::newRow("ascii case") << "/Dir/A.TXT" << "/dir/a.txt" << kNamesIgnoreCase;
        QTest::newRow("non-ascii case kept apart") << "/\u00C4.txt" << "/\u00E4.txt" << false;
        QTest::newRow("both empty") << "" << "" << true;
        // One path starting with the other is not the same path.
        QTest::newRow("prefix") << "/a" << "/ab" << false;
    }
    void samePath()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(TRecentDocumentsController::SamePath(a, b), same);
    }

    // Files added one after another, and the lists they leave.
    void adding_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QStringList>("folders");
        // Eleven files alternate between /d0 and /d1. Only the last ten, f10 down to f1, stay,
        // newest first. The folders fold to {/d0, /d1}, with /d0 first because f10 is in d0.
        QStringList eleven;
        QStringList lastTen;
        for (int i = 0; i < 11; ++i)
            eleven << QStringLiteral("/d%1/f%2.txt").arg(i % 2).arg(i);
        for (int i = 10; i >= 1; --i)
            lastTen << QStringLiteral("/d%1/f%2.txt").arg(i % 2).arg(i);
        QTest::newRow("eleven files") << eleven << lastTen << QStringList{"/d0", "/d1"};
#ifdef Q_OS_WIN
        // On Windows, "/X/ONE.TXT" matches "/x/One.txt": the entry moves to the top and keeps its
        // first text, and its folder "/X" folds into "/x".
        QTest::newRow("again other case moves, keeps text")
            << QStringList{"/x/One.txt", "/y/b.txt", "/X/ONE.TXT"} << QStringList{"/x/One.txt", "/y/b.txt"}
            << QStringList{"/x", "/y"};
        // A file at a drive's root has the drive's root as its folder.
        QTest::newRow("root file") << QStringList{"C:\\a.txt"} << QStringList{"C:\\a.txt"} << QStringList{"C:\\"};
#else
        // Elsewhere, the other case makes a third document and a third folder.
        QTest::newRow("other case is another file")
            << QStringList{"/x/One.txt", "/y/b.txt", "/X/ONE.TXT"} << QStringList{"/X/ONE.TXT", "/y/b.txt", "/x/One.txt"}
            << QStringList{"/X", "/y", "/x"};
#endif
        // Both empty names fold into one entry, which is newest and so first. The folders of
        // "a.txt" and "" are both empty and fold into one "" entry.
        QTest::newRow("bare and empty names")
            << QStringList{"a.txt", "", ""} << QStringList{"", "a.txt"} << QStringList{""};
    }
    void adding()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, documents);
        QFETCH(QStringList, folders);
        TRecentDocumentsController c;
        for (const QString &f : files)
            c.Add(f);
        QCOMPARE(hints(c, TRecentDocumentsController::RecentDocuments), documents);
        QCOMPARE(hints(c, TRecentDocumentsController::RecentPaths), folders);
        // Adding files alone never sets a current folder.
        QVERIFY(!c.hasCurrentFolder());
        // Documents carry image 0 and folders image 1.
        for (const TRecentEntry &e : c.entries(TRecentDocumentsController::RecentDocuments))
            QCOMPARE(e.ImageIndex, 0);
        for (const TRecentEntry &e : c.entries(TRecentDocumentsController::RecentPaths))
            QCOMPARE(e.ImageIndex, 1);
    }

    void pinnedEntryFallsOffLikeAnyOther()
    {
        TRecentDocumentsController c;
        // Re-adding a pinned file keeps its pin.
        c.Add(QStringLiteral("/p/pinned.txt"));
        c.setPinned(TRecentDocumentsController::RecentDocuments, 0, true);
        c.Add(QStringLiteral("/p/pinned.txt"));
        QCOMPARE(pins(c, TRecentDocumentsController::RecentDocuments), QList<bool>{true});
        // Ten newer files push the pinned one out of the ten kept; a pin does not hold an entry in
        // the list.
        for (int i = 0; i < 10; ++i)
            c.Add(QStringLiteral("/o/%1").arg(i));
        QVERIFY(!hints(c, TRecentDocumentsController::RecentDocuments).contains(QStringLiteral("/p/pinned.txt")));
    }

    void currentFolder_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("current");
        QTest::newRow("folder") << "/home/u/a.txt" << QStringList{"/home/u"};
        QTest::newRow("no folder part") << "a.txt" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void currentFolder()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, current);
        TRecentDocumentsController c;
        // /old is set first, so the rows show that a file with no folder part clears the current
        // folder rather than keeping the old one.
        c.SetCurrentFileName(QStringLiteral("/old/x.txt"));
        c.SetCurrentFileName(file);
        QCOMPARE(hints(c, TRecentDocumentsController::CurrentFolder), current);
        QCOMPARE(c.hasCurrentFolder(), !current.isEmpty());
    }

    void iniLayout()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("RecentDocuments.ini"));
        // A stale RecentPaths section with Count=7, after an unrelated section.
        writeAll(file, "[Other]\r\nk=v\r\n[RecentPaths]\r\nCount=7\r\n");
        TRecentDocumentsController c;
        c.Add(QStringLiteral("/a/one.txt"));
        c.Add(QStringLiteral("/b/two.txt"));
        c.setPinned(TRecentDocumentsController::RecentDocuments, 1, true);
        // The unrelated section stays as it was. Both lists are written whole, each entry as N=
        // with its text and NPinned=0 or 1, with CRLF line ends and the stale section replaced.
        c.SaveToIniFile(file);
        QCOMPARE(readAll(file), QByteArray("[Other]\r\nk=v\r\n"
                                           "[RecentDocuments]\r\nCount=2\r\n0=/b/two.txt\r\n0Pinned=0\r\n"
                                           "1=/a/one.txt\r\n1Pinned=1\r\n"
                                           "[RecentPaths]\r\nCount=2\r\n0=/b\r\n0Pinned=0\r\n1=/a\r\n1Pinned=0\r\n"));
    }

    void roundTripKeepsOrderAndPins()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("RecentDocuments.ini"));
        {
            TRecentDocumentsController c;
            c.setIniFileName(file);
            for (int i = 0; i < 4; ++i)
                c.Add(QStringLiteral("/f%1/doc%1.txt").arg(i));
            c.setPinned(TRecentDocumentsController::RecentDocuments, 2, true);
            c.setPinned(TRecentDocumentsController::RecentPaths, 0, true);
        }
        const QByteArray first = readAll(file);
        // Two rounds of loading and saving show that the bytes stay the same, so nothing drifts
        // from run to run.
        for (int run = 0; run < 2; ++run) {
            TRecentDocumentsController c;
            c.LoadFromIniFile(file);
            QCOMPARE(hints(c, TRecentDocumentsController::RecentDocuments),
                     (QStringList{"/f3/doc3.txt", "/f2/doc2.txt", "/f1/doc1.txt", "/f0/doc0.txt"}));
            QCOMPARE(pins(c, TRecentDocumentsController::RecentDocuments), (QList<bool>{false, false, true, false}));
            QCOMPARE(pins(c, TRecentDocumentsController::RecentPaths), (QList<bool>{true, false, false, false}));
            QVERIFY(!c.hasCurrentFolder());
            c.SaveToIniFile(file);
            QCOMPARE(readAll(file), first);
        }
    }

    // INI texts that a user or another program may have left, and the documents list they give.
    void loading_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QList<bool>>("pinned");
        // Count=4 with only key 1: the missing keys 0, 2 and 3 all give empty paths, which fold
        // into one empty entry at key 0's place, ahead of /b.
        QTest::newRow("missing keys fold into one empty entry")
            << QByteArray("[RecentDocuments]\nCount=4\n1=/b\n") << QStringList{"", "/b"} << QList<bool>{false, false};
#ifdef Q_OS_WIN
        // Section, key and Pinned names are matched without case, and any non-zero Pinned value
        // pins. On Windows, /A and /a are one path: the entry stands at key 0 with key 0's pin and
        // carries the text "/a".
        QTest::newRow("duplicates stand at the lowest key with its pin")
            << QByteArray("[recentdocuments]\ncount=3\n0=/A\n0pinned=7\n1=/b\n2=/a\n2Pinned=0\n")
            << QStringList{"/a", "/b"} << QList<bool>{true, false};
#else
        // Elsewhere, /A at key 3 is another path and stays, unpinned.
        QTest::newRow("duplicates stand at the lowest key with its pin, other case apart")
            << QByteArray("[recentdocuments]\ncount=4\n0=/a\n0pinned=7\n1=/b\n2=/a\n2Pinned=0\n3=/A\n")
            << QStringList{"/a", "/b", "/A"} << QList<bool>{true, false, false};
#endif
        // A Count that is not a number, or is negative, gives an empty list even though key 0
        // exists.
        QTest::newRow("count not a number") << QByteArray("[RecentDocuments]\nCount=x\n0=/a\n") << QStringList{}
                                            << QList<bool>{};
        QTest::newRow("negative count") << QByteArray("[RecentDocuments]\nCount=-5\n0=/a\n") << QStringList{}
                                        << QList<bool>{};
        // Only the keys that exist are read. The missing ones give one empty entry after /a, and
        // "yes" does not pin.
        QTest::newRow("huge count")
            << QByteArray("[RecentDocuments]\nCount=2000000000\n0=/a\n0Pinned=yes\n") << QStringList{"/a", ""}
            << QList<bool>{false, false};
        // Twelve keys; only the first ten are kept.
        QStringList ten;
        QByteArray many("[RecentDocuments]\nCount=12\n");
        for (int i = 0; i < 12; ++i) {
            many += QByteArray::number(i) + "=/p" + QByteArray::number(i) + "\n";
            if (i < 10)
                ten << QStringLiteral("/p%1").arg(i);
        }
        QTest::newRow("more than ten") << many << ten << QList<bool>(10, false);
        // The length is given, so the zero byte at the start stays in the array. The broken lines
        // give no entries, while the quoted, space-padded value still gives /q.
        QTest::newRow("binary garbage") << QByteArray("\x00\xff[\x01=\n=\n[]\n[RecentDocuments\nCount= 1 \n0 = \"/q\" \n", 48)
                                        << QStringList{"/q"} << QList<bool>{false};
        // A file that starts as UTF-8 but is not UTF-8 all through is ANSI: no byte is dropped.
        QTest::newRow("UTF-8 cut at the end is ANSI")
            << QByteArray("[RecentDocuments]\nCount=1\n0=/d/caf\xC3\xA9\xC3") << QStringList{"/d/caf\u00C3\u00A9\u00C3"}
            << QList<bool>{false};
        // A single byte E9 that is not valid UTF-8 makes the whole file ANSI, so C3 A9 is read as
        // two characters, not é.
        QTest::newRow("UTF-8 then a stray byte is ANSI")
            << QByteArray("[RecentDocuments]\nCount=2\n0=/d/caf\xC3\xA9\n1=/x\xE9\n")
            << QStringList{"/d/caf\u00C3\u00A9", "/x\u00E9"} << QList<bool>{false, false};
        const QByteArray longPath(3000, 'x');
        // A path of 3000 characters is cut to its first 2047.
        QTest::newRow("long path cut") << QByteArray("[RecentDocuments]\nCount=1\n0=" + longPath + "\n")
                                       << QStringList{QString(2047, u'x')} << QList<bool>{false};
    }
    void loading()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QStringList, documents);
        QFETCH(QList<bool>, pinned);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("r.ini"));
        writeAll(file, ini);
        TRecentDocumentsController c;
        // An entry added first shows that loading replaces the lists rather than adding to them.
        c.Add(QStringLiteral("/before/load.txt"));
        c.LoadFromIniFile(file);
        QCOMPARE(hints(c, TRecentDocumentsController::RecentDocuments), documents);
        QCOMPARE(pins(c, TRecentDocumentsController::RecentDocuments), pinned);
        // The INI texts have no RecentPaths section, so the folders list is empty; loading does
        // not derive it from the documents.
        QVERIFY(c.entries(TRecentDocumentsController::RecentPaths).isEmpty());
    }

    // The file as the profile functions keep it: a new one in the ANSI code page, an existing one
    // in its own encoding, mark included; a path the code page lacks turns it into UTF-8 with a mark.
    void encodingOfTheFile_data()
    {
        // A null existing array means no file at all; the empty array that QByteArray() gives is
        // null, so the rows with QByteArray() start with no file.
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("written");
        const QString cafe = QStringLiteral("/d/caf\u00E9.txt");
        const QString text = QStringLiteral("[RecentDocuments]\r\nCount=1\r\n0=%1\r\n0Pinned=0\r\n"
                                            "[RecentPaths]\r\nCount=1\r\n0=%2\r\n0Pinned=0\r\n");
        const QByteArray ansi("[RecentDocuments]\r\nCount=1\r\n0=/d/caf\xE9.txt\r\n0Pinned=0\r\n"
                              "[RecentPaths]\r\nCount=1\r\n0=/d\r\n0Pinned=0\r\n");
        // The expected bytes assume a code page where é is the byte E9.
        QTest::newRow("new file in the ANSI code page") << QByteArray() << cafe << ansi;
        // Read as anything but é, the path would come in a second time.
        QTest::newRow("ANSI byte E9 kept") << ansi << cafe << ansi;
        // An existing UTF-16 file is rewritten in the same byte order, with its mark.
        QTest::newRow("UTF-16 LE with mark kept")
            << utf16(QStringLiteral("[RecentDocuments]\r\nCount=0\r\n"), QStringConverter::Utf16LE) << cafe
            << utf16(text.arg(cafe, QStringLiteral("/d")), QStringConverter::Utf16LE);
        QTest::newRow("UTF-16 BE with mark kept")
            << utf16(QStringLiteral("[RecentDocuments]\r\nCount=0\r\n"), QStringConverter::Utf16BE) << cafe
            << utf16(text.arg(cafe, QStringLiteral("/d")), QStringConverter::Utf16BE);
        QTest::newRow("UTF-8 with mark kept")
            << QByteArray("\xEF\xBB\xBF[RecentDocuments]\r\nCount=0\r\n") << cafe
            << "\xEF\xBB\xBF" + text.arg(cafe, QStringLiteral("/d")).toUtf8();
        // A file with no mark whose bytes are all valid UTF-8 is read as UTF-8, and is given a
        // mark when written.
        QTest::newRow("UTF-8 without mark of earlier versions read as UTF-8, given a mark")
            << QByteArray("[RecentDocuments]\r\nCount=1\r\n0=/d/caf\xC3\xA9.txt\r\n") << cafe
            << "\xEF\xBB\xBF" + text.arg(cafe, QStringLiteral("/d")).toUtf8();
        const QString greek = QStringLiteral("/\u03B1/\u03B2.txt");
        // A path the code page cannot hold makes even a new file UTF-8 with a mark, so the path is
        // not lost.
        QTest::newRow("path the code page lacks survives")
            << QByteArray() << greek << "\xEF\xBB\xBF" + text.arg(greek, QStringLiteral("/\u03B1")).toUtf8();
    }
    void encodingOfTheFile()
    {
        QFETCH(QByteArray, existing);
        QFETCH(QString, path);
        QFETCH(QByteArray, written);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("RecentDocuments.ini"));
        // isNull, not isEmpty, so that only the rows made with QByteArray() start with no file.
        if (!existing.isNull())
            writeAll(file, existing);
        {
            TRecentDocumentsController c;
            // Loading a file that does not exist leaves the lists empty.
            c.LoadFromIniFile(file);
            c.Add(path);
            c.SaveToIniFile(file);
        }
        QCOMPARE(readAll(file), written);
        TRecentDocumentsController again;
        again.LoadFromIniFile(file);
        // Read back, the path appears once. The row with existing ANSI content shows that the é
        // read from the file folds with the é just added.
        QCOMPARE(hints(again, TRecentDocumentsController::RecentDocuments), QStringList{path});
    }

    // Files whose Count or key numbers are far beyond the keys they hold: loading follows the keys
    // that exist (the test would run for hours otherwise).
    void loadingFollowsTheKeys_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QList<bool>>("pinned");
        // Loading follows the keys that exist: key 99999999 gives /b, and all the missing lower
        // keys give one empty entry.
        QTest::newRow("60 bytes, key 99999999")
            << QByteArray("[RecentDocuments]\r\nCount=2000000000\r\n99999999=/b\r\n") << QStringList{"", "/b"}
            << QList<bool>{false, false};
        // 0Pinned=1 pins the empty entry standing for the missing keys below 2147483646.
        QTest::newRow("key just below a huge count")
            << QByteArray("[RecentDocuments]\nCount=2147483647\n2147483646=/z\n0Pinned=1\n2147483646Pinned=1\n")
            << QStringList{"", "/z"} << QList<bool>{true, true};
        // A key equal to Count is past the last index and gives no entry.
        QTest::newRow("key at the count is no entry")
            << QByteArray("[RecentDocuments]\nCount=3\n3=/no\n1=/b\n") << QStringList{"", "/b"}
            << QList<bool>{false, false};
        // "00" and "+1" are compared as written, so they are not keys 0 and 1.
        QTest::newRow("numbers with a leading zero or sign are other keys")
            << QByteArray("[RecentDocuments]\nCount=2\n00=/x\n+1=/y\n0=/a\n1=/b\n") << QStringList{"/a", "/b"}
            << QList<bool>{false, false};
        // 20,000 entries with alternating pins. The first ten are kept, unpinned, pinned, and so
        // on.
        QByteArray many("[RecentDocuments]\r\nCount=20000\r\n");
        QStringList ten;
        for (int i = 0; i < 20000; ++i) {
            many += QByteArray::number(i) + "=/folder/file" + QByteArray::number(i) + ".txt\r\n" + QByteArray::number(i)
                + "Pinned=" + QByteArray::number(i % 2) + "\r\n";
            if (i < 10)
                ten << QStringLiteral("/folder/file%1.txt").arg(i);
        }
        QTest::newRow("20,000 entries") << many << ten
                                        << QList<bool>{false, true, false, true, false, true, false, true, false, true};
        // Read from the top down, a path seen again within ten others keeps the text it first had.
        QTest::newRow("duplicate far apart gets the text of its lowest key")
            << QByteArray("[RecentDocuments]\nCount=13\n0=/Q\n1=/1\n2=/2\n3=/3\n4=/4\n5=/5\n6=/6\n7=/7\n8=/8\n9=/9\n"
                          "10=/10\n11=/11\n12=/q\n")
            << QStringList{"/Q", "/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9"} << QList<bool>(10, false);
    }
    // The same body as loading; its QFETCH finds the same column names in this data.
    void loadingFollowsTheKeys() { loading(); }

    void missingFileGivesEmptyLists()
    {
        QTemporaryDir dir;
        TRecentDocumentsController c;
        c.Add(QStringLiteral("/x/y"));
        // A missing file empties both lists, including the entry added before.
        c.LoadFromIniFile(dir.filePath(QStringLiteral("none.ini")));
        QVERIFY(c.entries(TRecentDocumentsController::RecentDocuments).isEmpty());
        QVERIFY(c.entries(TRecentDocumentsController::RecentPaths).isEmpty());
    }

    void unwritableFileRaises()
    {
        QTemporaryDir dir;
        // The folders do not exist, so the file cannot be created.
        const QString file = dir.filePath(QStringLiteral("no/such/folder/r.ini"));
        TRecentDocumentsController c;
        c.Add(QStringLiteral("/x/y"));
        try {
            c.SaveToIniFile(file);
            QFAIL("no error raised");
        } catch (const ETarnelError &e) {
            // The message holds the file's name and the system's text for the failure.
            QCOMPARE(e.message(), QStringLiteral("Unable to write to %1. No such file or directory").arg(file));
        }
        // No file is left behind after the failed write.
        QVERIFY(!QFile::exists(file));
    }
};

// QTEST_GUILESS_MAIN makes only a QCoreApplication; the controller is tested with no widgets.
QTEST_GUILESS_MAIN(RecentModelTest)
#include "recentmodel_test.moc"
