#include "editor/recent/tinifile.h"
#include "editor/recent/trecentdocumentscontroller.h"
#include "styles/etarnelerror.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using List = TRecentDocumentsController::List;

namespace {

QStringList hints(const TRecentDocumentsController &c, List list)
{
    QStringList r;
    for (const TRecentEntry &e : c.entries(list))
        r << e.Hint;
    return r;
}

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
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeAll(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class RecentModelTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void pathParts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("description");
        QTest::newRow("file") << "C:\\dir\\a.txt" << "C:\\dir" << "a.txt" << "C: \u00BB dir \u00BB a.txt";
        QTest::newRow("root file") << "C:\\a.txt" << "C:\\" << "a.txt" << "C: \u00BB a.txt";
        QTest::newRow("root folder") << "C:\\" << "C:\\" << "" << "C: \u00BB ";
        QTest::newRow("drive relative") << "C:a.txt" << "C:" << "a.txt" << "C:a.txt";
        QTest::newRow("unix") << "/home/u/a.txt" << "/home/u" << "a.txt" << " \u00BB home \u00BB u \u00BB a.txt";
        QTest::newRow("unix root") << "/a.txt" << "/" << "a.txt" << " \u00BB a.txt";
        QTest::newRow("share") << "\\\\srv\\sh\\a" << "\\\\srv\\sh" << "a" << " \u00BB  \u00BB srv \u00BB sh \u00BB a";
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
        QTest::newRow("ascii case") << "/Dir/A.TXT" << "/dir/a.txt" << true;
        QTest::newRow("non-ascii case kept apart") << "/\u00C4.txt" << "/\u00E4.txt" << false;
        QTest::newRow("both empty") << "" << "" << true;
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
        QStringList eleven;
        QStringList lastTen;
        for (int i = 0; i < 11; ++i)
            eleven << QStringLiteral("/d%1/f%2.txt").arg(i % 2).arg(i);
        for (int i = 10; i >= 1; --i)
            lastTen << QStringLiteral("/d%1/f%2.txt").arg(i % 2).arg(i);
        QTest::newRow("eleven files") << eleven << lastTen << QStringList{"/d0", "/d1"};
        QTest::newRow("again other case moves, keeps text")
            << QStringList{"/x/One.txt", "/y/b.txt", "/X/ONE.TXT"} << QStringList{"/x/One.txt", "/y/b.txt"}
            << QStringList{"/x", "/y"};
        QTest::newRow("root file") << QStringList{"C:\\a.txt"} << QStringList{"C:\\a.txt"} << QStringList{"C:\\"};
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
        QVERIFY(!c.hasCurrentFolder());
        for (const TRecentEntry &e : c.entries(TRecentDocumentsController::RecentDocuments))
            QCOMPARE(e.ImageIndex, 0);
        for (const TRecentEntry &e : c.entries(TRecentDocumentsController::RecentPaths))
            QCOMPARE(e.ImageIndex, 1);
    }

    void pinnedEntryFallsOffLikeAnyOther()
    {
        TRecentDocumentsController c;
        c.Add(QStringLiteral("/p/pinned.txt"));
        c.setPinned(TRecentDocumentsController::RecentDocuments, 0, true);
        c.Add(QStringLiteral("/p/pinned.txt"));
        QCOMPARE(pins(c, TRecentDocumentsController::RecentDocuments), QList<bool>{true});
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
        c.SetCurrentFileName(QStringLiteral("/old/x.txt"));
        c.SetCurrentFileName(file);
        QCOMPARE(hints(c, TRecentDocumentsController::CurrentFolder), current);
        QCOMPARE(c.hasCurrentFolder(), !current.isEmpty());
    }

    void iniLayout()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("RecentDocuments.ini"));
        writeAll(file, "[Other]\r\nk=v\r\n[RecentPaths]\r\nCount=7\r\n");
        TRecentDocumentsController c;
        c.Add(QStringLiteral("/a/one.txt"));
        c.Add(QStringLiteral("/b/two.txt"));
        c.setPinned(TRecentDocumentsController::RecentDocuments, 1, true);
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
        QTest::newRow("missing keys fold into one empty entry")
            << QByteArray("[RecentDocuments]\nCount=4\n1=/b\n") << QStringList{"", "/b"} << QList<bool>{false, false};
        QTest::newRow("duplicates stand at the lowest key with its pin")
            << QByteArray("[recentdocuments]\ncount=3\n0=/A\n0pinned=7\n1=/b\n2=/a\n2Pinned=0\n")
            << QStringList{"/a", "/b"} << QList<bool>{true, false};
        QTest::newRow("count not a number") << QByteArray("[RecentDocuments]\nCount=x\n0=/a\n") << QStringList{}
                                            << QList<bool>{};
        QTest::newRow("negative count") << QByteArray("[RecentDocuments]\nCount=-5\n0=/a\n") << QStringList{}
                                        << QList<bool>{};
        QTest::newRow("huge count")
            << QByteArray("[RecentDocuments]\nCount=2000000000\n0=/a\n0Pinned=yes\n") << QStringList{"/a", ""}
            << QList<bool>{false, false};
        QStringList ten;
        QByteArray many("[RecentDocuments]\nCount=12\n");
        for (int i = 0; i < 12; ++i) {
            many += QByteArray::number(i) + "=/p" + QByteArray::number(i) + "\n";
            if (i < 10)
                ten << QStringLiteral("/p%1").arg(i);
        }
        QTest::newRow("more than ten") << many << ten << QList<bool>(10, false);
        QTest::newRow("binary garbage") << QByteArray("\x00\xff[\x01=\n=\n[]\n[RecentDocuments\nCount= 1 \n0 = \"/q\" \n", 48)
                                        << QStringList{"/q"} << QList<bool>{false};
        const QByteArray longPath(3000, 'x');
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
        c.Add(QStringLiteral("/before/load.txt"));
        c.LoadFromIniFile(file);
        QCOMPARE(hints(c, TRecentDocumentsController::RecentDocuments), documents);
        QCOMPARE(pins(c, TRecentDocumentsController::RecentDocuments), pinned);
        QVERIFY(c.entries(TRecentDocumentsController::RecentPaths).isEmpty());
    }

    void missingFileGivesEmptyLists()
    {
        QTemporaryDir dir;
        TRecentDocumentsController c;
        c.Add(QStringLiteral("/x/y"));
        c.LoadFromIniFile(dir.filePath(QStringLiteral("none.ini")));
        QVERIFY(c.entries(TRecentDocumentsController::RecentDocuments).isEmpty());
        QVERIFY(c.entries(TRecentDocumentsController::RecentPaths).isEmpty());
    }

    void unwritableFileRaises()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("no/such/folder/r.ini"));
        TRecentDocumentsController c;
        c.Add(QStringLiteral("/x/y"));
        try {
            c.SaveToIniFile(file);
            QFAIL("no error raised");
        } catch (const ETarnelError &e) {
            QCOMPARE(e.message(), QStringLiteral("Unable to write to %1. No such file or directory").arg(file));
        }
        QVERIFY(!QFile::exists(file));
    }
};

QTEST_GUILESS_MAIN(RecentModelTest)
#include "recentmodel_test.moc"
