/*
 * Tests file search at three levels. The first level is the pure helpers NameMaskMatch and
 * TContentSearch. The second is TFileSearchEngine, run on the calling thread with a shared abort
 * flag and two callbacks, one for each folder entered and one for each match. The third is
 * TFindFile, which runs the same search on a thread and reports through queued signals.
 * initTestCase builds a fixed tree under m_root that most rows search. Other tests write their own
 * folders beside that tree so it stays unchanged, and tests needing links, pipes or raw byte names
 * skip where the platform lacks them.
 */
#include "engines/findfiles/folderlisting.h"
#include "engines/findfiles/tcontentsearch.h"
#include "engines/findfiles/tfilesearchengine.h"
#include "engines/findfiles/tfindfile.h"
#include "engines/findfiles/wildcardmatch.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStringConverter>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using Status = TFileAttributeStatus;

class EngineTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void wildcards_data();
    void wildcards();
    void search_data();
    void search();
    void locations_data();
    void locations();
    void timeLimits_data();
    void timeLimits();
    void content_data();
    void content();
    void asciiPart_data();
    void asciiPart();
    void caseForms_data();
    void caseForms();
    void reportedDetails_data();
    void reportedDetails();
    void abortStopsAtNextFolder();
    void linkedFolderLoopEnds();
    void folderReachedAgainSearchedOnce_data();
    void folderReachedAgainSearchedOnce();
    void pseudoFileSystemsEnteredOnlyFromThemselves();
    void namesNotValidUtf8();
    void namedPipeNeverHolds();
    void folderOrderIgnoresCase();
    void entryKindWithoutType_data();
    void entryKindWithoutType();
    void stalledReadHoldsNeitherStopNorClose();
    void threadedReportsInOrder();
    void threadedAbort();
    void destroyedWhileSearching();

private:
    // Takes the criteria by value, so filling in the default location does not change the caller's
    // copy.
    QStringList run(TFindCriteria c, QStringList *folders = nullptr);
    void write(const QString &rel, const QByteArray &bytes);
    QTemporaryDir m_dir;
    QString m_root;
};

// Creates any missing parent folders and overwrites an existing file of the same name.
void EngineTest::write(const QString &rel, const QByteArray &bytes)
{
    const QString path = m_dir.path() + QLatin1Char('/') + rel;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void EngineTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // m_root ends in '/', so mid(m_root.size()) leaves paths relative to the tree, and the tree's
    // root itself comes out as "".
    m_root = m_dir.path() + QStringLiteral("/tree/");
    write("tree/a.txt", "Hello World");
    write("tree/b.TXT", "hello_world");
    write("tree/c.md", QByteArray(1024, 'x'));
    write("tree/noext", "alpha");
    write("tree/.hidden.txt", "Hello");
    write("tree/ro.txt", "read only");
    // ro.txt loses its write bits; it is the only match for the R=s row and is still found by the
    // other rows.
    QFile::setPermissions(m_root + "ro.txt", QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    write("tree/sub/d.txt", "World peace");
    write("tree/sub/deep/e.log", QByteArray(2048, 'y'));
    write("tree/sub/deep/f.txt", "deep");
    // Names starting with a dot are the hidden ones in these rows: .hidden.txt is a hidden file,
    // and .hid is a hidden folder that is skipped unless hidden is grayed.
    write("tree/.hid/g.txt", "in a hidden folder");
    // Dates for the time limits: modified times fixed to whole seconds.
    const QDateTime t1(QDate(2020, 1, 10), QTime(8, 30));
    const QDateTime t2(QDate(2021, 6, 15), QTime(18, 0));
    // Only these four files get fixed times, and timeLimits searches just these names, so files
    // written at run time never meet a limit.
    for (const char *name : {"a.txt", "b.TXT", "noext", "sub/d.txt"}) {
        QFile f(m_root + name);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Only a.txt starts with 'a', so it alone gets t1 and the other three get t2.
        QVERIFY(f.setFileTime(QString::fromLatin1(name).startsWith('a') ? t1 : t2, QFileDevice::FileModificationTime));
    }
}

QStringList EngineTest::run(TFindCriteria c, QStringList *folders)
{
    if (c.files.Location.isEmpty())
        c.files.Location = m_root;
    // Nothing sets the flag here, so each search runs to its end.
    std::atomic_bool abort = false;
    QStringList found;
    TFileSearchEngine engine(c, abort,
                             {[&](const QString &f) {
                                  if (folders)
                                      *folders << QDir::fromNativeSeparators(f).mid(m_root.size());
                              },
                              [&](const TFileDetails &d) {
                                  // d.Location is the folder with a trailing separator, so the
                                  // relative folder plus Name gives "sub/d.txt"; folders get a
                                  // trailing '/', as in "sub/".
                                  found << QDir::fromNativeSeparators(d.Location).mid(m_root.size()) + d.Name
                                               + (d.Attributes & faDirectory ? QStringLiteral("/") : QString());
                              }});
    engine.run();
    // Sorted so that these rows do not depend on report order, which folderOrderIgnoresCase and
    // threadedReportsInOrder check on their own.
    found.sort();
    return found;
}

void EngineTest::wildcards_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("match");
    // A mask of *.* also takes a name with no dot at all.
    QTest::newRow("star dot star, no extension") << "*.*" << "README" << true;
    QTest::newRow("case ignored") << "*.txt" << "A.TXT" << true;
    QTest::newRow("question mark one char") << "?.txt" << "ab.txt" << false;
    QTest::newRow("star matches empty") << "a*b" << "ab" << true;
    QTest::newRow("backtracking") << "*ab*ab" << "xabyabab" << true;
    QTest::newRow("brackets are plain") << "[a].txt" << "a.txt" << false;
    QTest::newRow("trailing dot: no extension") << "*." << "README" << true;
    QTest::newRow("trailing dot: with extension") << "*." << "a.txt" << false;
    QTest::newRow("other extension") << "*.txt" << "a.txt.bak" << false;
    // As these rows show, a question mark before a dot or at the end of the mask takes zero or one
    // character.
    QTest::newRow("file?.txt: question mark before a dot takes nothing") << "file?.txt" << "file.txt" << true;
    QTest::newRow("file?.txt: or one character") << "file?.txt" << "file1.txt" << true;
    QTest::newRow("file?.txt: not two") << "file?.txt" << "file12.txt" << false;
    QTest::newRow("a??: question marks at the end take nothing") << "a??" << "a" << true;
    QTest::newRow("a??: or up to two") << "a??" << "abc" << true;
    QTest::newRow("a??: not three") << "a??" << "abcd" << false;
    // A question mark never matches a dot.
    QTest::newRow("a?b: no dot for a question mark") << "a?b" << "a.b" << false;
    QTest::newRow("*.?: no extension") << "*.?" << "README" << true;
    QTest::newRow("*.?: one-letter extension") << "*.?" << "x.c" << true;
    QTest::newRow("*.?: longer extension") << "*.?" << "x.cpp" << false;
    QTest::newRow("*.c: several dots") << "*.c" << "x.y.c" << true;
}

void EngineTest::wildcards()
{
    QFETCH(QString, mask);
    QFETCH(QString, name);
    QFETCH(bool, match);
    QCOMPARE(NameMaskMatch(mask, name), match);
}

void EngineTest::search_data()
{
    QTest::addColumn<QString>("masks");
    QTest::addColumn<bool>("subfolders");
    QTest::addColumn<QString>("attributes"); // "Letter=s|u|i" pairs: D directory, H hidden, R read-only
    QTest::addColumn<qint64>("minSize");
    QTest::addColumn<qint64>("maxSize");
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<QStringList>("expected");

    const QStringList none;
    QTest::newRow("txt, subfolders, no hidden") << "*.txt" << true << "" << 0LL << 0LL << none
        << QStringList{"a.txt", "b.TXT", "ro.txt", "sub/d.txt", "sub/deep/f.txt"};
    QTest::newRow("txt, this folder only") << "*.txt" << false << "" << 0LL << 0LL << none
        << QStringList{"a.txt", "b.TXT", "ro.txt"};
    // Masks are split at ';' and trimmed, and matching ignores case, so *.md and *.MD give c.md
    // once and " noext " matches noext.
    QTest::newRow("two masks, repeated mask once") << "*.md; noext ;*.MD;" << true << "" << 0LL << 0LL << none
        << QStringList{"c.md", "noext"};
    // A list of only blanks and separators counts as no mask, and every file matches.
    QTest::newRow("no mask means all") << " ; " << false << "" << 0LL << 0LL << none
        << QStringList{"a.txt", "b.TXT", "c.md", "noext", "ro.txt"};
    QTest::newRow("hidden checked: only hidden") << "*.txt" << true << "H=s" << 0LL << 0LL << none
        << QStringList{".hidden.txt"};
    // Grayed (fsIgnore) drops the default that excludes hidden entries, so .hid is entered and
    // .hidden.txt is found.
    QTest::newRow("hidden grayed enters hidden folders") << "*.txt" << true << "H=i" << 0LL << 0LL << none
        << QStringList{".hid/g.txt", ".hidden.txt", "a.txt", "b.TXT", "ro.txt", "sub/d.txt", "sub/deep/f.txt"};
    QTest::newRow("read-only checked") << "*" << true << "R=s" << 0LL << 0LL << none << QStringList{"ro.txt"};
    // With subfolders off, the folder sub is reported as a match because it fits "*", but it is
    // not searched.
    QTest::newRow("directory grayed adds folders") << "*" << false << "D=i" << 0LL << 0LL << none
        << QStringList{"a.txt", "b.TXT", "c.md", "noext", "ro.txt", "sub/"};
    // "s*" with D=s matches sub, but not sub/deep, whose name does not start with s.
    QTest::newRow("directory checked: folders only") << "s*" << true << "D=s" << 0LL << 0LL << none
        << QStringList{"sub/"};
    // c.md is exactly 1024 bytes and e.log is 2048, so both pass a minimum of 1024; folders drop
    // out even though D is grayed.
    QTest::newRow("at least 1 KB drops folders") << "*" << true << "D=i" << 1024LL << 0LL << none
        << QStringList{"c.md", "sub/deep/e.log"};
    // Min and Max both 1024 keep c.md and drop e.log at 2048, so both bounds include the value
    // itself.
    QTest::newRow("at most 1 KB, both bounds inclusive") << "*.md;*.log" << true << "" << 1024LL << 1024LL << none
        << QStringList{"c.md"};
    // A plain filter excludes, and it is matched against the whole path, so everything below sub
    // goes.
    QTest::newRow("exclusion filter") << "*.txt" << true << "" << 0LL << 0LL << QStringList{"*/sub/*"}
        << QStringList{"a.txt", "b.TXT", "ro.txt"};
    // '>' marks an inclusion and '<' an exclusion, and the inclusion is tested first. So
    // sub/deep/f.txt stays while sub/d.txt goes, and the empty entry is ignored.
    QTest::newRow("inclusion before exclusion") << "*.txt" << true << "" << 0LL << 0LL
        << QStringList{">*/deep/*", "", "<*/sub/*"} << QStringList{"a.txt", "b.TXT", "ro.txt", "sub/deep/f.txt"};
    // noext is tested as "noext.", which fits the exclusion "*t.", so noext alone is dropped.
    QTest::newRow("name without extension gets a dot") << "*" << false << "" << 0LL << 0LL << QStringList{"*t."}
        << QStringList{"a.txt", "b.TXT", "c.md", "ro.txt"};
}

void EngineTest::search()
{
    QFETCH(QString, masks);
    QFETCH(bool, subfolders);
    QFETCH(QString, attributes);
    QFETCH(qint64, minSize);
    QFETCH(qint64, maxSize);
    QFETCH(QStringList, filters);
    QFETCH(QStringList, expected);

    TFindCriteria c;
    c.files.FileName = masks;
    c.files.Subfolders = subfolders;
    c.files.Filters = filters;
    c.size.Min = minSize;
    c.size.Max = maxSize;
    // Each pair looks like "H=s": pair[0] picks the attribute bit and pair[2] the state, and any
    // letter other than s or u means ignore.
    for (const QString &pair : attributes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const quint32 bit = pair[0] == 'D' ? faDirectory : pair[0] == 'H' ? faHidden : faReadOnly;
        const Status s = pair[2] == 's' ? Status::fsSet : pair[2] == 'u' ? Status::fsUnset : Status::fsIgnore;
        c.setAttribute(bit, s);
    }
    expected.sort();
    QCOMPARE(run(c), expected);
}

void EngineTest::locations_data()
{
    QTest::addColumn<QString>("location"); // "@" stands for the tree's root without separator
    QTest::addColumn<bool>("subfolders");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("files");
    // The hidden folder .hid is neither entered nor reported, so its g.txt is not found.
    QTest::newRow("subfolders, hidden folder skipped") << "@" << true << QStringList{"", "sub/", "sub/deep/"}
        << QStringList{"a.txt", "b.TXT", "ro.txt", "sub/d.txt", "sub/deep/f.txt"};
    // A '<' prefix keeps the search to that folder even though Subfolders is true.
    QTest::newRow("< only this folder") << "<@" << true << QStringList{""} << QStringList{"a.txt", "b.TXT", "ro.txt"};
    // A '>' prefix searches subfolders even though Subfolders is false.
    QTest::newRow("> with subfolders") << ">@" << false << QStringList{"", "sub/", "sub/deep/"}
        << QStringList{"a.txt", "b.TXT", "ro.txt", "sub/d.txt", "sub/deep/f.txt"};
    // The root is depth 1, so "2>" enters sub but not sub/deep.
    QTest::newRow("2> down to depth 2") << "2>@" << true << QStringList{"", "sub/"}
        << QStringList{"a.txt", "b.TXT", "ro.txt", "sub/d.txt"};
    // "2-3>" still enters and reports the root, but takes files only from depths 2 and 3.
    QTest::newRow("2-3> files from depth 2") << "2-3>@" << true << QStringList{"", "sub/", "sub/deep/"}
        << QStringList{"sub/d.txt", "sub/deep/f.txt"};
    // Locations are split at ';', and a trailing separator does not make "@/sub/" a different
    // folder, so it is searched once.
    QTest::newRow("same folder twice searched once") << "@/sub;@/sub/" << false << QStringList{"sub/"}
        << QStringList{"sub/d.txt"};
    // A folder that does not exist is still reported as entered; it just yields no files.
    QTest::newRow("missing folder counts, finds nothing") << "@/missing" << true << QStringList{"missing/"}
        << QStringList{};
    QTest::newRow("blank location searches nothing") << " ; " << true << QStringList{} << QStringList{};
    // Locations that overlap are searched each on their own, so sub is reported twice and
    // sub/d.txt is found twice.
    QTest::newRow("overlapping locations each searched") << "2>@;@/sub" << true
        << QStringList{"", "sub/", "sub/", "sub/deep/"}
        << QStringList{"a.txt", "b.TXT", "ro.txt", "sub/d.txt", "sub/d.txt", "sub/deep/f.txt"};
}

void EngineTest::locations()
{
    QFETCH(QString, location);
    QFETCH(bool, subfolders);
    QFETCH(QStringList, folders);
    QFETCH(QStringList, files);
    TFindCriteria c;
    c.files.FileName = QStringLiteral("*.txt");
    // '@' becomes m_root without its trailing '/', so "@/sub" forms a normal path.
    c.files.Location = location.replace(QLatin1Char('@'), m_root.chopped(1));
    c.files.Subfolders = subfolders;
    QStringList seen;
    QCOMPARE(run(c, &seen), files);
    QCOMPARE(seen, folders);
}

void EngineTest::timeLimits_data()
{
    QTest::addColumn<QString>("which"); // "before" or "after"
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QStringList>("expected");
    // a.txt modified 2020-01-10 08:30, b.TXT, noext and sub/d.txt 2021-06-15 18:00.
    QTest::newRow("before date is inclusive") << "before" << QDate(2020, 1, 10) << QTime() << QStringList{"a.txt"};
    // a.txt is excluded, while the three files at exactly 18:00 are included, so "after" includes
    // its own time.
    QTest::newRow("after date and time") << "after" << QDate(2021, 6, 15) << QTime(18, 0)
        << QStringList{"b.TXT", "noext", "sub/d.txt"};
    // One second before 18:00 leaves out the three files at 18:00, so only a.txt is before the
    // limit.
    QTest::newRow("before date and time, a second short") << "before" << QDate(2021, 6, 15) << QTime(17, 59, 59)
        << QStringList{"a.txt"};
    // With no date, only the time of day is compared: 08:30 is before 09:00, and 18:00 is not.
    QTest::newRow("time of day only, any date") << "before" << QDate() << QTime(9, 0) << QStringList{"a.txt"};
    QTest::newRow("midnight counts as date alone") << "after" << QDate(2021, 6, 15) << QTime(0, 0)
        << QStringList{"b.TXT", "noext", "sub/d.txt"};
}

void EngineTest::timeLimits()
{
    QFETCH(QString, which);
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(QStringList, expected);
    TFindCriteria c;
    c.files.FileName = QStringLiteral("a.txt;b.TXT;noext;d.txt");
    // fromBoxes takes a checkbox state plus a value for the date and for the time; an invalid
    // QDate or QTime stands for an unchecked box.
    const TTimeLimit limit = TTimeLimit::fromBoxes(date.isValid(), date, time.isValid(), time);
    (which == "before" ? c.timeStamp.ModifiedBefore : c.timeStamp.ModifiedAfter) = limit;
    QCOMPARE(run(c), expected);
}

void EngineTest::content_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("found");
    const int cs = TFindCriteria::csoCaseSensitive, ww = TFindCriteria::csoWholeWord;
    QTest::newRow("case ignored") << QByteArray("Hello World") << "world" << 0 << true;
    QTest::newRow("case sensitive") << QByteArray("Hello World") << "world" << cs << false;
    QTest::newRow("whole word inside a word") << QByteArray("hello_world") << "world" << ww << false;
    QTest::newRow("whole word at the ends") << QByteArray("world") << "world" << ww << true;
    // The first hit, inside "worlds", fails the word test; the search goes on and accepts the
    // standalone word later on.
    QTest::newRow("whole word after a failed one") << QByteArray("worlds world.") << "world" << ww << true;
    // The single byte beyond ASCII is read as an ANSI letter, and ignoring case it matches the É
    // of the phrase.
    QTest::newRow("ANSI byte") << QByteArray("caf\xe9 au lait") << QString::fromUtf8("CAFÉ") << 0 << true;
    QTest::newRow("ANSI letter far in, case ignored") << QByteArray(100, '.') + "x Caf\xc9 y" << QString::fromUtf8("caf\u00e9") << 0
                                                      << true;
    // Neither candidate holds the phrase as a whole word: in the first, only the end letters agree
    // with it, and the second continues with S.
    QTest::newRow("ends fit, middle not, case ignored") << QByteArray(50, '-') + "c\xe9" "f\xe9 CAF\xe9S" + QByteArray(40, '-')
                                                        << QString::fromUtf8("caf\u00e9") << ww << false;
    // EF BB BF is the UTF-8 byte order mark; the text after it is decoded as UTF-8.
    QTest::newRow("UTF-8 with mark") << QByteArray("\xef\xbb\xbfGr\xc3\xbc\xc3\x9f" "e") << QString::fromUtf8("grüße") << 0 << true;
    const QString u16 = QStringLiteral("x Grüße y");
    // FF FE and FE FF are the UTF-16 LE and BE byte order marks; the loop then writes each UTF-16
    // unit low byte first for LE and high byte first for BE.
    QByteArray le("\xff\xfe"), be("\xfe\xff");
    for (QChar ch : u16) {
        le.append(char(ch.unicode() & 0xff)).append(char(ch.unicode() >> 8));
        be.append(char(ch.unicode() >> 8)).append(char(ch.unicode() & 0xff));
    }
    QTest::newRow("UTF-16 LE whole word") << le << QString::fromUtf8("Grüße") << ww << true;
    QTest::newRow("UTF-16 BE") << be << QString::fromUtf8("grüße") << 0 << true;
    // A phrase across the boundary of the pieces the file is read in.
    QByteArray big((1 << 20) - 3, 'a');
    QTest::newRow("across pieces") << big + " needle " << "needle" << ww << true;
    // The phrase runs directly on from the a's, so it is no whole word even where the two lie in
    // different pieces.
    QTest::newRow("word joined across pieces") << QByteArray((1 << 20) - 3, 'a') + "needle" << "needle" << ww << false;
    // Without a mark, a start that passes the editor's UTF-8 test makes the file UTF-8.
    QTest::newRow("UTF-8 without mark") << QByteArray("x M\xc3\xbcller y") << QString::fromUtf8("Müller") << cs << true;
    QTest::newRow("UTF-8 without mark, case ignored") << QByteArray("x M\xc3\xbcller y") << QString::fromUtf8("MÜLLER") << 0
                                                      << true;
    // In a file read as UTF-8, the two bytes of ü are one letter and are not matched as two ANSI
    // characters.
    QTest::newRow("UTF-8 bytes are no ANSI letters") << QByteArray("M\xc3\xbcller") << QString::fromUtf8("Ã¼") << 0 << false;
    // The é before t is a letter in UTF-8, so that t is not a whole word.
    QTest::newRow("UTF-8 letter before a word") << QByteArray("\xc3\xa9t\xc3\xa9") << "t" << ww << false;
    // The spaces and dashes around the second t are not letters, so that t counts as a whole word.
    QTest::newRow("UTF-8 whole word between letters beyond ASCII")
        << QByteArray("\xc3\xa9 t\xc3\xa9 \xe2\x80\x94t\xe2\x80\x94") << "t" << ww << true;
    // müller is found, but an s follows it, so the whole-word test fails.
    QTest::newRow("UTF-8 phrase beyond ASCII, whole word") << QByteArray("M\xc3\xbcllers") << QString::fromUtf8("müller") << ww
                                                           << false;
    // Next to an ASCII word, a byte beyond ASCII is read as the file's encoding has it.
    QTest::newRow("ANSI letter before an ASCII whole word") << QByteArray("\xe9word") << "word" << ww << false;
    QTest::newRow("UTF-8 sign before an ASCII whole word") << QByteArray("\xe2\x80\xb9word") << "word" << ww << true;
    QTest::newRow("ANSI letter after an ASCII whole word") << QByteArray("words word\xe9") << "WORD" << ww << false;
    QTest::newRow("UTF-8 dash after an ASCII whole word") << QByteArray("words word\xe2\x80\x94") << "word" << (ww | cs)
                                                          << true;
    // Without regard to case the Kelvin sign is a k and the long s an s: no file is ruled out by
    // the bytes of those letters.
    QTest::newRow("UTF-8 letters that fold to ASCII")
        << QString::fromUtf8("x \u212A\u00f6l\u017Fch y").toUtf8() << QString::fromUtf8("K\u00d6LSCH") << 0 << true;
    QTest::newRow("UTF-8 letter in another case") << QString::fromUtf8("x M\u00d6LLER y").toUtf8() << QString::fromUtf8("m\u00f6ller")
                                                  << 0 << true;
    // Ignoring case, the Ohm sign matches a lowercase omega.
    QTest::newRow("UTF-8 Ohm sign for omega") << QString::fromUtf8("x \u2126mega y").toUtf8() << QString::fromUtf8("\u03c9MEGA")
                                              << 0 << true;
    // The phrase's ASCII run LLER (see asciiPart) does not occur in Mölner, so the file cannot
    // match.
    QTest::newRow("UTF-8 without the ASCII part") << QString::fromUtf8("M\u00f6lner").toUtf8() << QString::fromUtf8("M\u00d6LLER")
                                                  << 0 << false;
    // A file that starts in plain ASCII is still read as ANSI once a later byte is no valid UTF-8.
    QTest::newRow("ASCII start, ANSI later") << QByteArray("plain caf\xe9") << QString::fromUtf8("café") << 0 << true;
    // A broken UTF-8 sequence cut by the end of a piece must not take the next character with it.
    QTest::newRow("UTF-8 broken lead before a letter") << QByteArray("caf\xc3\xa9 \xc5\xc3\xbc" "ber") << QString::fromUtf8("über") << 0
                                                       << true;
    QTest::newRow("UTF-8 broken leads around a whole word")
        << QByteArray::fromBase64("w6lmAP/////////////8fwAAzMzMzMzMzMzMzJ7MzMzMzMzMzAJ0AwID0GJzdHJpbmc6w7/Dzs7Azs6vzsDOzq/OzrvCwgJ0AwID"
                                  "w78Cw4PCwrvCvwMAAAAAkMUCw4PCqcPCu+K/zMOpQb8kzMzM0MzMzMzMzMw=")
        << QString::fromLatin1("\x02\xc3") << ww << true;
}

void EngineTest::content()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, phrase);
    QFETCH(int, options);
    QFETCH(bool, found);
    write("content/file.dat", bytes);
    TFindCriteria c;
    c.files.FileName = QStringLiteral("file.dat");
    c.files.Location = m_dir.path() + QStringLiteral("/content");
    c.content.Phrase = phrase;
    c.content.Options = options;
    // One file in the folder, so a match gives exactly one report.
    QCOMPARE(run(c).size(), found ? 1 : 0);
    // Negation reports the file exactly when the phrase is absent.
    c.content.Options |= TFindCriteria::csoNegate;
    QCOMPARE(run(c).size(), found ? 0 : 1);
    // However the bytes come in, the answer is the same.
    const TContentSearch search(phrase, options & TFindCriteria::csoCaseSensitive, options & TFindCriteria::csoWholeWord);
    const auto expected = found ? TContentSearch::Result::Found : TContentSearch::Result::NotFound;
    // Feeding pieces of 1, 2, 3, 5 and 4096 bytes cuts phrases, UTF-8 sequences and UTF-16 units
    // at every kind of boundary.
    for (qsizetype piece : {1, 2, 3, 5, 4096}) {
        // Piece sizes that would need 20000 or more pieces are skipped: a row of about 1 MiB runs
        // only with 4096, about 256 pieces.
        if (bytes.size() / piece < 20000)
            QCOMPARE(search.searchBytes(bytes, piece), expected);
    }
}

void EngineTest::asciiPart_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("part");
    // The ASCII part is the longest run of ASCII characters; Ö splits MÖLLER, leaving M and LLER,
    // and LLER is longer.
    QTest::newRow("letters beyond ASCII split it") << QString::fromUtf8("M\u00d6LLER") << "LLER";
    QTest::newRow("the longest run") << QString::fromUtf8("ab\u00fcxyz\u00fcq") << "xyz";
    // k and s are left out because other letters fold to them. So "tsch kl" breaks into t, "ch "
    // and l, and "ch " is the longest.
    QTest::newRow("k and s left out") << QString::fromUtf8("\u00c4tsch kl\u00f6") << "ch ";
    // Runs of one character do not count, so the result is empty.
    QTest::newRow("one character is too short") << QString::fromUtf8("\u00e4b\u00e4") << "";
    QTest::newRow("all beyond ASCII") << QString::fromUtf8("\u00e4\u00f6\u00fc") << "";
}

void EngineTest::asciiPart()
{
    QFETCH(QString, phrase);
    QFETCH(QString, part);
    QCOMPARE(TContentSearch::asciiPart(phrase), part);
}

void EngineTest::caseForms_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QStringList>("forms");
    // Only the first character beyond ASCII is used, and it is given in upper and lower case: Ö
    // and ö.
    QTest::newRow("the first letter beyond ASCII") << QString::fromUtf8("M\u00d6LL\u00c9R")
                                                   << QStringList{QString::fromUtf8("\u00d6"), QString::fromUtf8("\u00f6")};
    // The Ohm sign is listed with Ω and ω, because ignoring case it matches them.
    QTest::newRow("with a sign of the same letter") << QString::fromUtf8("x\u03c9")
                                                    << QStringList{QString::fromUtf8("\u03a9"), QString::fromUtf8("\u03c9"),
                                                                   QString::fromUtf8("\u2126")};
    // A character without case gives just itself.
    QTest::newRow("no case") << QString::fromUtf8("a\u20acb") << QStringList{QString::fromUtf8("\u20ac")};
    QTest::newRow("all ASCII") << QStringLiteral("abc") << QStringList();
}

void EngineTest::caseForms()
{
    QFETCH(QString, phrase);
    QFETCH(QStringList, forms);
    QCOMPARE(TContentSearch::caseForms(phrase), forms);
}

void EngineTest::reportedDetails_data()
{
    QTest::addColumn<qint64>("minSize");
    QTest::addColumn<QString>("phrase");
    QTest::newRow("by name") << qint64(0) << QString();
    QTest::newRow("with a size limit") << qint64(1) << QString();
    QTest::newRow("by content") << qint64(0) << QStringLiteral("e");
}

// However a match was found, its report tells of the file what QFileInfo tells.
void EngineTest::reportedDetails()
{
    QFETCH(qint64, minSize);
    QFETCH(QString, phrase);
    // Each row gets its own folder, named after its data tag, so earlier rows leave nothing in the
    // way.
    const QString folder = QStringLiteral("details %1/").arg(QLatin1String(QTest::currentDataTag()));
    write(folder + "file.txt", "some text");
    write(folder + "ro.txt", "read only text");
    const QString base = m_dir.path() + QLatin1Char('/') + folder;
    QFile::setPermissions(base + "ro.txt", QFileDevice::ReadOwner);
#ifndef Q_OS_WIN
    // A link to a file and a link to a missing target test what is reported for links; they are
    // not made on Windows.
    QFile::link(base + "file.txt", base + "link.txt");
    QFile::link(base + "gone", base + "broken.txt");
#endif
    TFindCriteria c;
    c.files.FileName = QStringLiteral("*.txt");
    c.files.Location = base;
    c.size.Min = minSize;
    c.content.Phrase = phrase;
    std::atomic_bool abort = false;
    QList<TFileDetails> reports;
    TFileSearchEngine(c, abort, {nullptr, [&](const TFileDetails &d) { reports << d; }}).run();
    // At least file.txt and ro.txt are reported in every row; whatever else is reported must agree
    // with QFileInfo too.
    QVERIFY(reports.size() >= 2);
    for (const TFileDetails &d : std::as_const(reports)) {
        const QFileInfo info(base + d.Name);
        QCOMPARE(d.Size, info.size());
        QCOMPARE(d.ModifiedTime, info.lastModified());
        QCOMPARE(d.AccessedTime, info.lastRead());
        // Where the file system gives no birth time, the created time is the metadata change time.
        QCOMPARE(d.CreatedTime, info.birthTime().isValid() ? info.birthTime() : info.metadataChangeTime());
        QCOMPARE(bool(d.Attributes & faReadOnly), !info.permission(QFileDevice::WriteOwner));
        // BrokenLink is set only for a symbolic link whose target is missing.
        QCOMPARE(d.BrokenLink, info.isSymLink() && !info.exists());
    }
}

void EngineTest::abortStopsAtNextFolder()
{
    TFindCriteria c;
    c.files.FileName = QStringLiteral("*.txt");
    c.files.Location = m_root;
    std::atomic_bool abort = false;
    QStringList reports;
    TFileSearchEngine engine(c, abort,
                             {[&](const QString &f) {
                                  reports << QStringLiteral("folder ") + QDir::fromNativeSeparators(f).mid(m_root.size());
                                  // The flag is set when the engine enters sub. That folder is
                                  // still reported, but none of its files are, so the flag is
                                  // checked after the folder report and before the folder's files.
                                  if (f.endsWith(QStringLiteral("sub") + QDir::separator()))
                                      abort = true;
                              },
                              [&](const TFileDetails &d) { reports << d.Name; }});
    engine.run();
    QCOMPARE(reports, (QStringList{"folder ", "a.txt", "b.TXT", "ro.txt", "folder sub/"}));
}

void EngineTest::linkedFolderLoopEnds()
{
#ifdef Q_OS_WIN
    QSKIP("symbolic links need rights on Windows");
#endif
    write("loop/x.txt", "x");
    const QString loop = m_dir.path() + QStringLiteral("/loop");
    // back points at loop itself; the walk must enter loop once and find x.txt once.
    QVERIFY(QFile::link(loop, loop + "/back"));
    TFindCriteria c;
    c.files.FileName = QStringLiteral("*.txt");
    c.files.Location = loop;
    std::atomic_bool abort = false;
    int folders = 0, files = 0;
    TFileSearchEngine(c, abort, {[&](const QString &) { ++folders; }, [&](const TFileDetails &) { ++files; }}).run();
    QCOMPARE(folders, 1);
    QCOMPARE(files, 1);
}

void EngineTest::folderReachedAgainSearchedOnce_data()
{
    QTest::addColumn<QString>("tree");     // files, and links "name->target", below a folder of the row
    QTest::addColumn<QString>("location"); // below that folder
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("files");
    // Linked folders are followed after the others: a folder is found under its own path.
    QTest::newRow("link met before its target") << "a/x.dat|real/r.txt|a/0link->../real" << ""
                                               << QStringList{"", "a/", "real/"} << QStringList{"real/r.txt"};
    // x and y both lead to out; x comes first and is searched, and y is then skipped as already
    // seen.
    QTest::newRow("two links to one folder") << "out/o.txt|in/x->../out|in/y->../out" << "in"
                                             << QStringList{"", "x/"} << QStringList{"x/o.txt"};
    // up leads back to top, which is the location itself, so it is not searched again.
    QTest::newRow("link to a folder above") << "top/t.txt|top/mid/m.txt|top/mid/up->.." << "top"
                                            << QStringList{"", "mid/"} << QStringList{"mid/m.txt", "t.txt"};
}

// Within one walk a folder is searched once, however many links lead to it: every file once.
void EngineTest::folderReachedAgainSearchedOnce()
{
#ifdef Q_OS_WIN
    QSKIP("symbolic links need rights on Windows");
#endif
    QFETCH(QString, tree);
    QFETCH(QString, location);
    QFETCH(QStringList, folders);
    QFETCH(QStringList, files);
    const QString row = QStringLiteral("once %1/").arg(QLatin1String(QTest::currentDataTag()));
    // Entries are separated by '|'; an entry without "->" is a file holding "x", and one with "->"
    // is a link to a relative target.
    for (const QString &entry : tree.split(u'|')) {
        const qsizetype arrow = entry.indexOf(QStringLiteral("->"));
        if (arrow < 0) {
            write(row + entry, "x");
            continue;
        }
        const QString link = m_dir.path() + u'/' + row + entry.left(arrow);
        QDir().mkpath(QFileInfo(link).path());
        // The target stays relative and resolves from the link's own folder.
        QVERIFY(QFile::link(entry.mid(arrow + 2), link));
    }
    const QString base = m_dir.path() + u'/' + row + (location.isEmpty() ? QString() : location + u'/');
    TFindCriteria c;
    c.files.FileName = QStringLiteral("*.txt");
    c.files.Location = base;
    std::atomic_bool abort = false;
    QStringList seenFolders, seenFiles;
    TFileSearchEngine(c, abort,
                      {[&](const QString &f) {
                           seenFolders << QDir::fromNativeSeparators(f).mid(base.size());
                           // Aborts after 100 folders, so a walk caught in a loop still ends and
                           // the comparison fails.
                           abort = abort || seenFolders.size() > 100;
                       },
                       [&](const TFileDetails &d) {
                           seenFiles << QDir::fromNativeSeparators(d.Location).mid(base.size()) + d.Name;
                       }})
        .run();
    seenFiles.sort();
    QCOMPARE(seenFolders, folders);
    QCOMPARE(seenFiles, files);
}

// The kernel's made-up file systems, without end through their links back to the whole disk, are
// not entered from a location elsewhere; a location on one is searched, without following those
// links off it, and its files, which report no size, are read to their end.
void EngineTest::pseudoFileSystemsEnteredOnlyFromThemselves()
{
#ifndef Q_OS_LINUX
    QSKIP("no /proc and /sys here");
#else
    if (!QFileInfo(QStringLiteral("/proc/self/status")).isFile() || !QFileInfo(QStringLiteral("/sys")).isDir())
        QSKIP("no /proc or /sys mounted here");
    write("pseudo/a.txt", "x");
    const QString base = m_dir.path() + QStringLiteral("/pseudo/");
    // Links from an ordinary folder into /proc and /sys must not be followed.
    QVERIFY(QFile::link(QStringLiteral("/proc"), base + "proc"));
    QVERIFY(QFile::link(QStringLiteral("/sys"), base + "sys"));
    TFindCriteria c;
    c.files.FileName = QStringLiteral("*");
    c.files.Location = base;
    std::atomic_bool abort = false;
    QStringList folders, files;
    TFileSearchEngine(c, abort,
                      {[&](const QString &f) {
                           folders << QDir::fromNativeSeparators(f).mid(base.size());
                           abort = abort || folders.size() > 100;
                       },
                       [&](const TFileDetails &d) { files << d.Name; }})
        .run();
    // Only the location itself is entered; the two links lead nowhere.
    QCOMPARE(folders, QStringList{""});
    QCOMPARE(files, QStringList{"a.txt"});

    c.files.FileName = QStringLiteral("status");
    // Here the location itself lies on /proc, so it is searched.
    c.files.Location = QStringLiteral("/proc/self/");
    c.content.Phrase = QStringLiteral("Name:");
    files.clear();
    QStringList offIt;
    abort = false;
    TFileSearchEngine(c, abort,
                      {[&](const QString &f) {
                           // A thread that ends meanwhile leaves its links unreadable, reported as such
                           // folders are; what lies below them is off the file system.
                           static const QRegularExpression below(QStringLiteral("/(root|cwd)/."));
                           const QString folder = QDir::fromNativeSeparators(f);
                           if (below.match(folder).hasMatch())
                               offIt << folder;
                           // Stops the search as soon as a folder below one of those links is
                           // entered.
                           abort = abort || !offIt.isEmpty();
                       },
                       [&](const TFileDetails &d) { files << QDir::fromNativeSeparators(d.Location) + d.Name; }})
        .run();
    QCOMPARE(offIt, QStringList());
    // status is found by its content although it reports no size.
    QVERIFY(files.contains(QStringLiteral("/proc/self/status")));
#endif
}

// A name that is not valid UTF-8, of a file or of a folder on its path, is shown with replacement
// characters; its size, times and contents are found by its own bytes.
void EngineTest::namesNotValidUtf8()
{
#ifdef Q_OS_WIN
    QSKIP("names are UTF-16 on Windows");
#else
    const QByteArray base = QFile::encodeName(m_dir.path()) + "/lossy/";
    QVERIFY(QDir().mkpath(m_dir.path() + QStringLiteral("/lossy")));
    // Raw open and write, because these names hold bytes that are no valid UTF-8 and cannot pass
    // through a QString.
    auto create = [](const QByteArray &path, const QByteArray &bytes) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
        ::close(fd);
        return ok;
    };
    // Some file systems refuse such names; the test then skips instead of failing.
    if (::mkdir((base + "d\xfcr").constData(), 0755) != 0 || !create(base + "caf\xe9.txt", "the phrase")
        || !create(base + "d\xfcr/in.txt", "a phrase too"))
        QSKIP("the file system here takes only valid UTF-8 names");
    TFindCriteria c;
    c.files.FileName = QStringLiteral("*.txt");
    c.files.Location = QFile::decodeName(base);
    // One pass with no phrase and one with a phrase, so that both the name-only path and the
    // content path reach the file by its own bytes.
    for (const QString &phrase : {QString(), QStringLiteral("phrase")}) {
        c.content.Phrase = phrase;
        std::atomic_bool abort = false;
        QList<TFileDetails> found;
        TFileSearchEngine(c, abort, {nullptr, [&](const TFileDetails &d) { found << d; }}).run();
        QCOMPARE(found.size(), 2);
        // The byte that is no valid UTF-8 is shown as U+FFFD.
        QCOMPARE(found.at(0).Name, QStringLiteral("caf\uFFFD.txt"));
        // 10 is the length of "the phrase" and 12 of "a phrase too", so the sizes come from the
        // right files.
        QCOMPARE(found.at(0).Size, 10);
        QCOMPARE(found.at(1).Name, QStringLiteral("in.txt"));
        QCOMPARE(found.at(1).Size, 12);
        for (const TFileDetails &d : std::as_const(found)) {
            // in.txt has a valid name of its own, yet it is flagged, because the name of its
            // folder is not valid.
            QVERIFY(d.NameNotValid);
            QVERIFY(d.ModifiedTime.isValid());
            QVERIFY(!(d.Attributes & faReadOnly));
        }
    }
#endif
}

void EngineTest::namedPipeNeverHolds()
{
#ifdef Q_OS_WIN
    QSKIP("no named pipes in folders on Windows");
#else
    write("pipe/a.txt", "phrase here");
    write("pipe/c.txt", "nothing");
    const QString folder = m_dir.path() + QStringLiteral("/pipe/");
    // b.txt is a named pipe with no writer, placed between the two ordinary files.
    QCOMPARE(mkfifo(QFile::encodeName(folder + "b.txt").constData(), 0600), 0);
    TFindCriteria c;
    c.files.FileName = QStringLiteral("*.txt");
    c.files.Location = folder;
    c.content.Phrase = QStringLiteral("phrase");
    auto names = [&c] {
        std::atomic_bool abort = false;
        QStringList found;
        TFileSearchEngine(c, abort, {nullptr, [&](const TFileDetails &d) { found << d.Name; }}).run();
        return found;
    };
    // A pipe cannot be read without a writer: it never matches, also not as a file without the phrase.
    QCOMPARE(names(), QStringList{"a.txt"});
    c.content.Options = TFindCriteria::csoNegate;
    // Negated, c.txt, which lacks the phrase, is reported, and the pipe is still not.
    QCOMPARE(names(), QStringList{"c.txt"});
#endif
}

// Files come in the order of their names without regard to case, a name before the same one in
// other case when they differ only so; characters beyond ASCII by their folded code.
void EngineTest::folderOrderIgnoresCase()
{
    const QStringList names = {"b.txt", QString::fromUtf8("\u00e4.txt"), "a.txt", "Z.txt", QString::fromUtf8("\u00e9.txt"),
                               "_u.txt", "A.txt", QString::fromUtf8("\u00c4.txt"), "[x].txt"};
    for (const QString &n : names)
        write(QStringLiteral("order/") + n, "x");
    TFindCriteria c;
    c.files.FileName = QStringLiteral("*");
    c.files.Location = m_dir.path() + QStringLiteral("/order");
    std::atomic_bool abort = false;
    QStringList found;
    TFileSearchEngine(c, abort, {nullptr, [&](const TFileDetails &d) { found << d.Name; }}).run();
    // Names are compared with case folded: '[' and '_' come before the letters, A comes before a,
    // and Z after b. Beyond ASCII, ä comes before é by their folded codes.
    QCOMPARE(found, (QStringList{"[x].txt", "_u.txt", "A.txt", "a.txt", "b.txt", "Z.txt", QString::fromUtf8("\u00c4.txt"),
                                 QString::fromUtf8("\u00e4.txt"), QString::fromUtf8("\u00e9.txt")}));
}

void EngineTest::entryKindWithoutType_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isDir");
    QTest::addColumn<bool>("isLink");
    QTest::addColumn<bool>("isOther");
    QTest::newRow("file") << "file" << false << false << false;
    QTest::newRow("folder") << "folder" << true << false << false;
    QTest::newRow("link to a file") << "to-file" << false << true << false;
    // A link to a folder is reported as both a folder and a link.
    QTest::newRow("link to a folder") << "to-folder" << true << true << false;
    QTest::newRow("link to nothing") << "to-nothing" << false << true << false;
    QTest::newRow("named pipe") << "pipe" << false << false << true;
}

// Where the listing tells no kinds, each entry is looked at itself: a link is still a link.
void EngineTest::entryKindWithoutType()
{
#ifdef Q_OS_WIN
    QSKIP("listings on Windows always tell the kind");
#else
    QFETCH(QString, name);
    QFETCH(bool, isDir);
    QFETCH(bool, isLink);
    QFETCH(bool, isOther);
    const QString folder = m_dir.path() + QStringLiteral("/kinds/");
    // The folder is built by the first row and kept for the rows after it.
    if (!QFileInfo::exists(folder)) {
        write("kinds/file", "x");
        QVERIFY(QDir().mkpath(folder + "folder"));
        QVERIFY(QFile::link(folder + "file", folder + "to-file"));
        QVERIFY(QFile::link(folder + "folder", folder + "to-folder"));
        QVERIFY(QFile::link(folder + "gone", folder + "to-nothing"));
        QCOMPARE(mkfifo(QFile::encodeName(folder + "pipe").constData(), 0600), 0);
    }
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    QVERIFY(fd >= 0);
    FolderEntry entry;
    // DT_UNKNOWN stands for a listing that tells no kind, so ReadEntryKind must look at the entry
    // through the folder's descriptor.
    ReadEntryKind(fd, QFile::encodeName(name).constData(), DT_UNKNOWN, entry);
    ::close(fd);
    QCOMPARE(entry.isDir, isDir);
    QCOMPARE(entry.isLink, isLink);
    QCOMPARE(entry.isOther, isOther);
#endif
}

namespace {
// A file that does not answer until the test lets it.
QSemaphore stallEntered, stallReleased;
// The read hook is called with the path of each file the content search reads. For stall.txt it
// signals that the read has started, then blocks until the test releases it.
void stallingRead(const QString &path)
{
    if (!path.endsWith(QStringLiteral("stall.txt")))
        return;
    stallEntered.release();
    stallReleased.acquire();
}
} // namespace

void EngineTest::stalledReadHoldsNeitherStopNorClose()
{
    write("stall/stall.txt", "x");
    write("stall/z.txt", "x");
    // Installs the hook; it is removed again at the end of the test.
    TContentSearch::setReadHook(&stallingRead);
    auto *finder = new TFindFile;
    finder->Criteria.files.Location = m_dir.path() + QStringLiteral("/stall");
    finder->Criteria.content.Phrase = QStringLiteral("x");
    QSignalSpy finished(finder, &TFindFile::searchFinished);
    QSignalSpy matched(finder, &TFindFile::fileMatched);
    finder->Execute();
    // Waits until the read of stall.txt has begun and is blocked.
    QVERIFY(stallEntered.tryAcquire(1, 10000));
    // Stop ends the search while the read is pending; the file before it held the later one back.
    finder->Abort();
    QVERIFY(finished.wait(10000));
    // No match arrives: z.txt also holds x, but its report waits behind stall.txt.
    QCOMPARE(matched.size(), 0);
    QVERIFY(finder->Aborted());
    // Again, and now the component goes while the read still hangs.
    finder->Execute();
    QVERIFY(stallEntered.tryAcquire(1, 10000));
    // Deleting the finder must return even though the worker is still stuck in the hook.
    delete finder;
    // Two releases, one for the read stuck in each of the two runs, so both blocked reads can end.
    stallReleased.release(2);
    TContentSearch::setReadHook(nullptr);
    // Delivers any events still queued after the delete, while the test is still running.
    QCoreApplication::processEvents();
}

void EngineTest::threadedReportsInOrder()
{
    TFindFile finder;
    finder.Criteria.files.FileName = QStringLiteral("*.txt");
    finder.Criteria.files.Location = m_root;
    QStringList events;
    connect(&finder, &TFindFile::searchBegin, this, [&] { events << "begin"; });
    connect(&finder, &TFindFile::folderChanged, this,
            [&](const QString &f) { events << "folder " + QDir::fromNativeSeparators(f).mid(m_root.size()); });
    connect(&finder, &TFindFile::fileMatched, this, [&](const TFileDetails &d) {
        events << QDir::fromNativeSeparators(d.Location).mid(m_root.size()) + d.Name;
    });
    QSignalSpy finished(&finder, &TFindFile::searchFinished);
    finder.Execute();
    // Busy is true as soon as Execute returns.
    QVERIFY(finder.Busy());
    finder.Execute(); // ignored while busy
    // Only searchBegin has arrived at this point. The other reports are queued and are delivered
    // while finished.wait runs the event loop.
    QCOMPARE(events, QStringList{"begin"});
    QVERIFY(finished.wait(10000));
    QVERIFY(!finder.Busy());
    QVERIFY(!finder.Aborted());
    // Each folder is reported before its files, files follow in name order, and subfolders come
    // after the files of their parent.
    QCOMPARE(events, (QStringList{"begin", "folder ", "a.txt", "b.TXT", "ro.txt", "folder sub/", "sub/d.txt",
                                  "folder sub/deep/", "sub/deep/f.txt"}));
    QCOMPARE(finished.size(), 1);
}

void EngineTest::threadedAbort()
{
    // 200 folders make the search last long enough for Abort to land while it runs.
    for (int i = 0; i < 200; ++i)
        write(QStringLiteral("many/%1/x.txt").arg(i), "x");
    TFindFile finder;
    finder.Criteria.files.Location = m_dir.path() + QStringLiteral("/many");
    int folders = 0;
    bool afterFinish = false;
    QSignalSpy finished(&finder, &TFindFile::searchFinished);
    connect(&finder, &TFindFile::folderChanged, this, [&] {
        ++folders;
        afterFinish = afterFinish || !finished.isEmpty();
    });
    finder.Abort(); // nothing runs: no effect
    QVERIFY(!finder.Aborted());
    finder.Execute();
    finder.Abort();
    QVERIFY(finished.wait(10000));
    QVERIFY(finder.Aborted());
    QVERIFY(!finder.Busy());
    // At most 201 folders can be reported: the location plus its 200 subfolders.
    QVERIFY(folders <= 201);
    QCoreApplication::processEvents();
    // No folder report may be delivered after searchFinished, not even one that was already
    // queued.
    QVERIFY(!afterFinish);
    QCOMPARE(finished.size(), 1);
}

void EngineTest::destroyedWhileSearching()
{
    auto *finder = new TFindFile;
    finder->Criteria.files.Location = m_root;
    int reports = 0;
    connect(finder, &TFindFile::fileMatched, this, [&] { ++reports; });
    finder->Execute();
    delete finder; // stops and waits for the thread; queued reports go with it
    const int before = reports;
    QCoreApplication::processEvents();
    // No report arrives after the delete, not even when queued events are processed.
    QCOMPARE(reports, before);
}

QTEST_GUILESS_MAIN(EngineTest)
#include "engine_test.moc"
