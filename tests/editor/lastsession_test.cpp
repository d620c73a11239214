/*
 * Tests LastSession's file of open documents. Writing stores one path per line, each ending in
 * CRLF, as Latin-1 bytes when every path fits and with a UTF-8 BOM when one does not. Reading
 * returns only paths that exist as files, last line first. touch creates empty files in a
 * temporary folder, put and bytes write and read the session file directly, and initTestCase fixes
 * the session path once for all tests. Reading is checked against hand-made contents: mixed line
 * breaks, missing entries, garbage, a very long line, UTF-16 with a BOM, and an empty file.
 */
#include "engines/stored/lastsession.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class LastSessionTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_session;
    // Creates an empty file so that reading counts its path as existing, and returns the full
    // path.
    QString touch(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        return path;
    }
    // Replaces the session file with raw bytes, bypassing LastSession::write.
    void put(const QByteArray &bytes)
    {
        QFile f(m_session);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
    QByteArray bytes() const
    {
        QFile f(m_session);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private slots:
    void initTestCase() { m_session = LastSession::fileName(m_dir.path()); }

    void writesAnsiWithCrLfAfterEveryLine()
    {
        const QString a = touch("a.txt");
        // é has a Latin-1 byte, so the file is written without a BOM.
        const QString b = touch(QString::fromUtf16(u"caf\u00E9.txt"));
        QVERIFY(LastSession::write(m_session, {a, b}));
        QCOMPARE(bytes(), a.toLatin1() + "\r\n" + b.toLatin1() + "\r\n");
        // An empty list truncates the file to zero bytes instead of keeping the old lines.
        QVERIFY(LastSession::write(m_session, {}));
        QCOMPARE(bytes(), QByteArray());
    }

    void pathOutsideTheCodePageStillReopens()
    {
        // Ж has no Latin-1 byte, so the writer switches to UTF-8 with a BOM, and reading must
        // still give back the same path.
        const QString c = touch(QString::fromUtf16(u"\u0416.txt"));
        QVERIFY(LastSession::write(m_session, {c}));
        QVERIFY(bytes().startsWith("\xEF\xBB\xBF"));
        QCOMPARE(LastSession::filesToReopen(m_session), QStringList{c});
    }

    void reopenOrder_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("expected"); // names inside the folder

        QTest::newRow("last line first") << QByteArray("@a.txt\r\n@b.txt\r\n@c.txt\r\n")
                                         << QStringList{"c.txt", "b.txt", "a.txt"};
        QTest::newRow("CR and LF breaks, no final break") << QByteArray("@a.txt\r@b.txt\n@c.txt")
                                                          << QStringList{"c.txt", "b.txt", "a.txt"};
        // gone.txt does not exist, sub is a folder and the bare prefix is the temporary folder
        // itself, so all three are dropped.
        QTest::newRow("missing file and folder skipped") << QByteArray("@a.txt\r\n@gone.txt\r\n@sub\r\n@\r\n")
                                                         << QStringList{"a.txt"};
        // The length 20 keeps the embedded NUL; the garbage line and the blank lines give nothing.
        QTest::newRow("garbage") << QByteArray("\x01\x02\xFF\0zz\r\n\r\n\r\n@b.txt\r\n", 20)
                                 << QStringList{"b.txt"};
        QTest::newRow("very long line") << QByteArray(300000, 'x') + "\r\n@a.txt\r\n" << QStringList{"a.txt"};
        // The length 16 keeps the zero bytes of the eight UTF-16LE characters.
        QTest::newRow("utf16 bom") << QByteArray("\xFF\xFE") + QByteArray("@\0a\0.\0t\0x\0t\0\r\0\n\0", 16)
                                   << QStringList{"a.txt"};
        QTest::newRow("empty") << QByteArray() << QStringList{};
    }
    void reopenOrder()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, expected);
        touch("a.txt");
        touch("b.txt");
        touch("c.txt");
        QDir(m_dir.path()).mkpath("sub");
        const QString prefix = m_dir.path() + '/';
        // UTF-16 rows spell the folder themselves.
        if (content.startsWith("\xFF\xFE")) {
            QByteArray folder;
            for (QChar ch : prefix)
                folder.append(char(ch.unicode())).append('\0');
            // Replaces the two-byte UTF-16 '@' with the folder written as each character's low
            // byte followed by a zero byte.
            content.replace(QByteArray("@\0", 2), folder);
        } else {
            // In the other rows, '@' becomes the folder in the local 8-bit encoding.
            content.replace('@', prefix.toLocal8Bit());
        }
        put(content);
        QStringList want;
        for (const QString &n : expected)
            want << prefix + n;
        QCOMPARE(LastSession::filesToReopen(m_session), want);
    }

    // One path a line: a name with a line break in it is left out, rather than reopen at the next
    // start the file named by its first part.
    void nameWithALineBreakIsLeftOut()
    {
        const QString a = touch("a.txt");
        touch("evil");
        const QString prefix = m_dir.path() + '/';
        // Both names with a break in the middle are dropped on writing, so only a is stored.
        QVERIFY(LastSession::write(m_session, {prefix + "evil\nname.txt", a, prefix + "evil\rname.txt"}));
        QCOMPARE(LastSession::filesToReopen(m_session), QStringList{a});
        QCOMPARE(bytes(), a.toLatin1() + "\r\n");
    }

    void missingFileGivesNothing()
    {
        // A missing session file reads as an empty list rather than as an error.
        QCOMPARE(LastSession::read(m_dir.filePath("none.open")), QStringList());
    }

    void unwritableFolderFails()
    {
        QString error;
        // The parent folders do not exist, so write returns false and the message names the file.
        QVERIFY(!LastSession::write(m_dir.filePath("no/such/folder/LastSession.open"), {"x"}, &error));
        QVERIFY(error.contains("LastSession.open"));
    }
};

QTEST_GUILESS_MAIN(LastSessionTest)
#include "lastsession_test.moc"
