/*
 * Tests how the editor reads and saves document files. The tests cover UTF-8 detection on a file's
 * head, piecewise reading through DocumentReader, encoding and replacing files through
 * DocumentWriter, and the open-or-refuse rule of DocumentCapacity. Each data-driven slot has a
 * matching _data slot whose rows QTest fetches by column name. Test files live in the shared
 * m_dir: they are written with put and read back whole with fileBytes. Permission-bound saves run
 * in a helper process through BoundWriter. A FileSaver seam injects a write failure and must be
 * cleared right after the save it targets.
 */
#include "engines/documents/documentcapacity.h"
#include "engines/documents/documentreader.h"
#include "engines/documents/documentwriter.h"
#include "styles/ansicodepage.h"
#include "styles/encodingdetection.h"
#include "styles/filelayer.h"
#include "styles/filesaver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

// Registers the enum with Qt's meta-type system so QTest columns and QFETCH can carry it.
Q_DECLARE_METATYPE(TTextEncoding::Kind)

namespace {

// Saves files as the editor does, in a helper process of a user whom file permissions bind: the
// user running the test, or the user nobody where that is root.
class BoundWriter
{
public:
    // folder: where the files to save lie; it is handed to the writing user.
    explicit BoundWriter(const QString &folder)
    {
        // WRITER_HELPER gives the helper's path. It is started directly unless the root branch
        // below replaces it with a setpriv command line.
        m_program = QStringLiteral(WRITER_HELPER);
#ifdef Q_OS_UNIX
        // Root ignores file permissions, so the helper is started as nobody, with uid, gid and
        // supplementary groups all dropped by setpriv.
        if (geteuid() == 0) {
            const passwd *nobody = getpwnam("nobody");
            const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
            // Without either one, the writer is unavailable. The failing test then skips, or fails
            // under TARNEL_CI.
            if (!nobody || setpriv.isEmpty()) {
                m_unavailable = QStringLiteral("running as root, without setpriv or a user nobody to save as");
                return;
            }
            m_uid = nobody->pw_uid;
            m_gid = nobody->pw_gid;
            // The saving user must own the folder to create or replace files in it.
            own(folder);
            // A copy beside the files, which nobody can reach wherever the build tree lies.
            const QString copy = folder + QStringLiteral("/writer");
            QFile::copy(m_program, copy);
            // The copy belongs to root, so read and execute for others are what let nobody start
            // it.
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
            // run() takes the first element as the program and the rest, followed by the helper's
            // own arguments, as its arguments.
            m_prefix = {setpriv, QStringLiteral("--reuid=%1").arg(m_uid), QStringLiteral("--regid=%1").arg(m_gid),
                        QStringLiteral("--clear-groups"), QStringLiteral("--"), copy};
            // An empty m_program tells run() to start the command held in m_prefix.
            m_program.clear();
        }
#endif
        // The helper answers "ready" to --ready. Any other output, such as a start failure from
        // setpriv, makes the writer unavailable with that text as the reason.
        const QString ready = run({QStringLiteral("--ready")});
        if (ready != QLatin1String("ready")) {
            m_unavailable = QStringLiteral("cannot start the save helper as the saving user: ") + ready;
            return;
        }
        // Checks that permissions really bind the saving user: a read-only file it owns must
        // refuse its write. If the helper reports "written", the permission tests would prove
        // nothing.
        const QString probe = folder + QStringLiteral("/probe");
        QFile(probe).open(QIODevice::WriteOnly);
        own(probe);
        QFile::setPermissions(probe, QFile::ReadOwner);
        if (run({probe, QStringLiteral("x")}) == QLatin1String("written"))
            m_unavailable = QStringLiteral("the saving user has rights that ignore file permissions");
        QFile::setPermissions(probe, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(probe);
    }

    // Why the saves cannot be bound by permissions here; empty when they can.
    QString unavailable() const { return m_unavailable; }

    // Makes the saving user the owner of path.
    void own(const QString &path) const
    {
#ifdef Q_OS_UNIX
        // A uid of -1 means no user switch took place and the test user already owns what it
        // creates. A failed chown only warns, and later checks show its effect.
        if (m_uid != uid_t(-1) && ::chown(QFile::encodeName(path).constData(), m_uid, m_gid) != 0)
            qWarning("cannot hand %s to the saving user", qPrintable(path));
#else
        Q_UNUSED(path)
#endif
    }

    // True when saved; otherwise the error the editor shows.
    bool write(const QString &path, const QString &text, QString *error) const
    {
        // The helper takes the path and text as arguments and prints "written" or "failed:" plus
        // the editor's message. The seven characters of that prefix are cut off.
        const QString out = run({path, text});
        *error = out.startsWith(QLatin1String("failed:")) ? out.mid(7) : out;
        return out == QLatin1String("written");
    }

private:
    // Starts the helper directly or through the prefix and waits up to 120 seconds. It returns
    // stdout and stderr joined as UTF-8. A timeout message never equals "ready" or "written", so
    // callers read it as failure.
    QString run(const QStringList &args) const
    {
        QProcess p;
        if (m_program.isEmpty())
            p.start(m_prefix.first(), m_prefix.mid(1) + args);
        else
            p.start(m_program, args);
        if (!p.waitForFinished(120000))
            return QStringLiteral("the save helper did not finish: ") + p.errorString();
        return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    }

    // Helper path when started directly; empty when m_prefix holds the whole command.
    QString m_program;
    QStringList m_prefix;
    // Empty while saves can be permission-bound; otherwise the reason to skip or fail.
    QString m_unavailable;
#ifdef Q_OS_UNIX
    // Stays -1 unless the saving user is nobody; own() changes nothing while it is -1.
    uid_t m_uid = uid_t(-1);
    gid_t m_gid = gid_t(-1);
#endif
};

} // namespace

// Qt Test object whose private slots run in order, each using the shared temporary folder.
class DocumentFileTest : public QObject
{
    Q_OBJECT

private:
    // All slots share this folder, and put's default name doc.txt is overwritten by each row that
    // uses it. The folder and its files are deleted when the test object goes away.
    QTemporaryDir m_dir;
    // Truncates first, so a shorter row never keeps bytes from a longer earlier one.
    QString put(const QByteArray &bytes, const QString &name = QStringLiteral("doc.txt"))
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    }
    static QString fromUtf8(const QByteArray &bytes)
    {
        // ConvertInitialBom keeps a leading U+FEFF in the text instead of dropping it. That lets
        // the "bom twice" rows expect the second mark as a character.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return decoder.decode(bytes);
    }
    // Decodes with the same code page the reader uses, giving the expected text for ANSI rows
    // whose mapping is not written out.
    static QString ansi(const QByteArray &bytes)
    {
        QString s;
        TAnsiCodePage::decode(bytes, s);
        return s;
    }
    static QByteArray fileBytes(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private slots:
    // Rows feed IsUtf8Text a file's head and expect a class code. The rows expect ASCII-only or
    // empty input to be no UTF-8, and a leading BOM to decide alone. Otherwise a complete valid
    // multi-byte sequence is needed, rejected when it is overlong, a surrogate, above U+10FFFF, or
    // has stray continuation bytes.
    void utf8Test_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("expected"); // 0 not, 1 with mark, 2 without

        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("ascii only") << QByteArray("plain text\r\n") << 0;
        // The BOM wins even over the invalid FF after it.
        QTest::newRow("bom") << QByteArray("\xEF\xBB\xBF") << 1;
        QTest::newRow("bom then invalid") << QByteArray("\xEF\xBB\xBF\xFF") << 1;
        QTest::newRow("C3 A9") << QByteArray("ab\xC3\xA9") << 2;
        QTest::newRow("C3 A9 A9") << QByteArray("\xC3\xA9\xA9") << 0;
        // A lone E9 at the very end after a valid sequence still passes, while a cut E2 80 alone
        // does not.
        QTest::newRow("C3 A9 then lone E9") << QByteArray("\xC3\xA9 x \xE9") << 2;
        QTest::newRow("C0 overlong lead") << QByteArray("\xC0\x80") << 0;
        QTest::newRow("C1") << QByteArray("\xC1\xBF") << 0;
        QTest::newRow("80 lead") << QByteArray("\x80") << 0;
        QTest::newRow("E0 A0 80") << QByteArray("\xE0\xA0\x80") << 2;
        QTest::newRow("E0 9F 80") << QByteArray("\xE0\x9F\x80") << 0;
        QTest::newRow("E2 80 A8") << QByteArray("\xE2\x80\xA8") << 2;
        QTest::newRow("E2 80 cut") << QByteArray("\xE2\x80") << 0;
        QTest::newRow("ED 9F BF") << QByteArray("\xED\x9F\xBF") << 2;
        QTest::newRow("ED A0 80 surrogate") << QByteArray("\xED\xA0\x80") << 0;
        QTest::newRow("F0 90 80 80") << QByteArray("\xF0\x90\x80\x80") << 2;
        QTest::newRow("F0 8F 80 80") << QByteArray("\xF0\x8F\x80\x80") << 0;
        QTest::newRow("F1 80 80 80") << QByteArray("\xF1\x80\x80\x80") << 2;
        // The fifth byte is a continuation byte with no lead, so the whole head fails.
        QTest::newRow("F1 80 80 80 80") << QByteArray("\xF1\x80\x80\x80\x80") << 0;
        QTest::newRow("F4 8F BF BF") << QByteArray("\xF4\x8F\xBF\xBF") << 2;
        QTest::newRow("F4 90 80 80") << QByteArray("\xF4\x90\x80\x80") << 0;
        QTest::newRow("F5") << QByteArray("\xF5\x80\x80\x80") << 0;
        // A UTF-16 LE mark is not UTF-8.
        QTest::newRow("FF FE") << QByteArray("\xFF\xFE" "a\0", 4) << 0;
        // 16383 'a' bytes put C3 at offset 16383, so the window ends inside the sequence. The next
        // row puts it just past the window. Both expect 0, so only the first 16384 bytes are
        // judged.
        QTest::newRow("sequence cut by the 16 KiB end")
            << QByteArray(16384 - 1, 'a') + QByteArray("\xC3\xA9") << 0;
        QTest::newRow("first non-ASCII after 16 KiB")
            << QByteArray(16384, 'a') + QByteArray("\xC3\xA9") << 0;
    }
    void utf8Test()
    {
        QFETCH(QByteArray, head);
        QFETCH(int, expected);
        bool withBom = false;
        const bool utf8 = IsUtf8Text(head, &withBom);
        // Folds the bool result and the mark flag into the 0/1/2 code of the data column.
        QCOMPARE(utf8 ? (withBom ? 1 : 2) : 0, expected);
    }

    // Read a file, save it unchanged: the bytes come back, with every break as CR LF.
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TTextEncoding::Kind>("encoding");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("saved");

        // An empty file opens as ANSI and saves as nothing.
        QTest::newRow("empty file") << QByteArray() << TTextEncoding::Ansi << QString() << QByteArray();
        QTest::newRow("ascii LF") << QByteArray("a\nb\n") << TTextEncoding::Ansi << QString("a\nb\n")
                                  << QByteArray("a\r\nb\r\n");
        QTest::newRow("ascii CRLF no final break") << QByteArray("a\r\nb") << TTextEncoding::Ansi
                                                   << QString("a\nb") << QByteArray("a\r\nb");
        // A lone CR is a break, so "a\rb\r\r" yields three breaks.
        QTest::newRow("CR breaks") << QByteArray("a\rb\r\r") << TTextEncoding::Ansi << QString("a\nb\n\n")
                                   << QByteArray("a\r\nb\r\n\r\n");
        // Only CR then LF pairs; LF then CR is two breaks, giving an empty line.
        QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << TTextEncoding::Ansi
                                             << QString("a\n\nb") << QByteArray("a\r\n\r\nb");
        QTest::newRow("utf8 no bom") << QByteArray("caf\xC3\xA9\r\n") << TTextEncoding::Utf8NoBom
                                     << QString::fromUtf8("caf\xC3\xA9\n") << QByteArray("caf\xC3\xA9\r\n");
        QTest::newRow("utf8 bom") << QByteArray("\xEF\xBB\xBFx") << TTextEncoding::Utf8Bom << QString("x")
                                  << QByteArray("\xEF\xBB\xBFx");
        // Only the first mark sets the encoding; the second is text U+FEFF and is written back.
        QTest::newRow("utf8 bom twice keeps the second")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << TTextEncoding::Utf8Bom
            << QString(QChar(0xFEFF)) + "x" << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx");
        QTest::newRow("U+2028 alone and before CRLF")
            << QByteArray("a\xE2\x80\xA8" "b\xE2\x80\xA8\r\nc\xE2\x80\xA8\n") << TTextEncoding::Utf8NoBom
            << QString("a\nb\nc\n") << QByteArray("a\r\nb\r\nc\r\n");
        QTest::newRow("U+2028 before CR, twice in a row, before CR CR")
            << QByteArray("a\xE2\x80\xA8\rb\xE2\x80\xA8\xE2\x80\xA8" "c\xE2\x80\xA8\r\rd") << TTextEncoding::Utf8NoBom
            << QString("a\nb\n\nc\n\nd") << QByteArray("a\r\nb\r\n\r\nc\r\n\r\nd");
        // A trailing U+2028 in UTF-16 BE becomes a final break, saved as 00 0D 00 0A, so 12 bytes
        // come back as 14.
        QTest::newRow("utf16be U+2028 before LF and at the end")
            << QByteArray("\xFE\xFF\0a\x20\x28\0\n\0b\x20\x28", 12) << TTextEncoding::Utf16BE << QString("a\nb\n")
            << QByteArray("\xFE\xFF\0a\0\r\0\n\0b\0\r\0\n", 14);
        QTest::newRow("utf16le") << QByteArray("\xFF\xFE" "a\0\r\0\n\0\xE9\0", 10) << TTextEncoding::Utf16LE
                                 << QString::fromUtf8("a\n\xC3\xA9") << QByteArray("\xFF\xFE" "a\0\r\0\n\0\xE9\0", 10);
        QTest::newRow("utf16le LF") << QByteArray("\xFF\xFE" "a\0\n\0", 6) << TTextEncoding::Utf16LE
                                    << QString("a\n") << QByteArray("\xFF\xFE" "a\0\r\0\n\0", 8);
        QTest::newRow("utf16le bom twice") << QByteArray("\xFF\xFE\xFF\xFE" "a\0", 6) << TTextEncoding::Utf16LE
                                           << QString(QChar(0xFEFF)) + "a" << QByteArray("\xFF\xFE\xFF\xFE" "a\0", 6);
        // The surrogate pair D83D DE00 reads as U+1F600 and saves as the same four bytes.
        QTest::newRow("utf16be pair") << QByteArray("\xFE\xFF\xD8\x3D\xDE\x00", 6) << TTextEncoding::Utf16BE
                                      << QString::fromUtf8("\xF0\x9F\x98\x80") << QByteArray("\xFE\xFF\xD8\x3D\xDE\x00", 6);
#ifndef Q_OS_WIN
        // Bytes 1 to 255 except CR and LF, which a save would rewrite as CR LF. Every other byte
        // must come back unchanged.
        QByteArray all;
        for (int b = 1; b < 256; ++b) {
            if (b != '\r' && b != '\n')
                all.append(char(b));
        }
        QTest::newRow("ansi every byte") << all << TTextEncoding::Ansi << ansi(all) << all;
        // The rows expect bytes the code page leaves undefined to read as the control character of
        // the same number, while 80 reads as the euro sign, and all save back as read.
        QTest::newRow("ansi undefined bytes") << QByteArray("\x81\x8D\x8F\x90\x9D\x80")
                                              << TTextEncoding::Ansi
                                              << QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D\u20AC")
                                              << QByteArray("\x81\x8D\x8F\x90\x9D\x80");
        // ASCII runs of 16, 10 and 17 bytes between bytes above 7F.
        const QByteArray runs("0123456789abcdef\x80" "0123456789\xFF" "x\xA0\x9F" "0123456789abcdefg\xE9");
        QTest::newRow("ansi long ASCII runs between other bytes") << runs << TTextEncoding::Ansi << ansi(runs) << runs;
        QTest::newRow("ansi pure text")
            << QByteArray("\xC0\xE9t\xE9 \x93quoted\x94 \x80 5") << TTextEncoding::Ansi
            << QString::fromUtf16(u"\u00C0\u00E9t\u00E9 \u201Cquoted\u201D \u20AC 5") << QByteArray("\xC0\xE9t\xE9 \x93quoted\x94 \x80 5");
        QTest::newRow("ansi breaks around bytes beyond ASCII")
            << QByteArray("a\r\n\xE9\r\nb\r\r\n\xE9\r") << TTextEncoding::Ansi
            << QString::fromUtf16(u"a\n\u00E9\nb\n\n\u00E9\n") << QByteArray("a\r\n\xE9\r\nb\r\n\r\n\xE9\r\n");
#endif
        // NUL survives both ways; QString(QByteArray) decodes as UTF-8 with the full length of 3.
        QTest::newRow("NUL bytes") << QByteArray("a\0b", 3) << TTextEncoding::Ansi << QString(QByteArray("a\0b", 3))
                                   << QByteArray("a\0b", 3);
    }
    void roundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(TTextEncoding::Kind, encoding);
        QFETCH(QString, text);
        QFETCH(QByteArray, saved);

        // Each read hands UTF-8 pieces to the callback, which must return true to go on. The
        // offset argument is unused here.
        const QString path = put(bytes);
        DocumentReader::Result r;
        // A tiny piece size crosses every break and sequence over piece boundaries.
        for (qsizetype piece : {qsizetype(1), qsizetype(3), qsizetype(4 << 20)}) {
            QByteArray got;
            r = DocumentReader::read(
                path,
                [&got](QByteArrayView v, qint64) {
                    got.append(v);
                    return true;
                },
                piece);
            QVERIFY(r.opened);
            QVERIFY(r.faithful);
            QCOMPARE(r.encoding.kind(), encoding);
            QCOMPARE(fromUtf8(got), text);
        }
        // r keeps the result of the last read. The text goes back as UTF-8 in the detected
        // encoding, and the saved bytes must match exactly.
        QString error;
        QVERIFY2(DocumentWriter::write(path, encoding, text.toUtf8(), &error), qPrintable(error));
        QCOMPARE(fileBytes(path), saved);
    }

    // Rejected files give empty text. Lossy but accepted ones give what decodes: a trailing odd
    // UTF-16 byte is dropped and an unpaired surrogate becomes "?".
    void rejectedAndLossy_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("rejected");
        QTest::addColumn<bool>("faithful");
        QTest::addColumn<QString>("text");

        QTest::newRow("valid start, lone E9 later") << QByteArray("\xC3\xA9 ok \xE9 bad") << true << false << QString();
        // The FF lies about 40000 bytes in, past the 16 KiB head, so a full read still rejects
        // what the head check accepted.
        QTest::newRow("invalid after 16 KiB")
            << QByteArray("\xC3\xA9") + QByteArray(40000, 'x') + QByteArray("\xFF") << true << false << QString();
        QTest::newRow("odd-length utf16") << QByteArray("\xFF\xFE" "a\0b", 5) << false << false << QString("a");
        QTest::newRow("unpaired surrogate") << QByteArray("\xFF\xFE" "\x00\xD8" "a\0", 6) << false << false
                                            << QString("?a");
    }
    void rejectedAndLossy()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, rejected);
        QFETCH(bool, faithful);
        QFETCH(QString, text);
        DocumentReader::Result r;
        // readText returns the whole text and fills r.
        const QString got = DocumentReader::readText(put(bytes), &r);
        QVERIFY(r.opened);
        QCOMPARE(r.rejected, rejected);
        QCOMPARE(r.faithful, faithful);
        QCOMPARE(got, text);
    }

    // A file is refused before it is read when its text would pass what the editor control can
    // address, or when the control's copy of it would leave less than the reserve of the memory free.
    void capacityRule_data()
    {
        QTest::addColumn<qint64>("maxText");
        QTest::addColumn<qint64>("freeMemory");
        QTest::addColumn<qint64>("fileBytes");
        QTest::addColumn<QString>("refused"); // a part of the reason, or empty when it opens
        // fits is the memory the control needs for a 300 MiB text plus the reserve. Exactly that
        // much free opens, and one byte less refuses.
        const qint64 mb = qint64(1) << 20;
        const qint64 n = 300 * mb;
        const qint64 fits = DocumentCapacity::memoryFor(n) + DocumentCapacity::kReserve;
        QTest::newRow("small file, much memory") << 2048 * mb << 8192 * mb << mb << QString();
        // A free memory of -1 means unknown, which skips the memory check. At a limit of 1000,
        // 1000 bytes open and 1001 are refused.
        QTest::newRow("one byte beyond the control") << 1000ll << -1ll << 1001ll << "can hold at most";
        QTest::newRow("the control's limit itself") << 1000ll << -1ll << 1000ll << QString();
        QTest::newRow("memory unknown") << n * 10 << -1ll << n << QString();
        QTest::newRow("memory just enough") << n * 10 << fits << n << QString();
        QTest::newRow("memory one byte short") << n * 10 << fits - 1 << n << "needs about";
        QTest::newRow("no memory free") << n * 10 << 0ll << n << "needs about";
    }
    void capacityRule()
    {
        QFETCH(qint64, maxText);
        QFETCH(qint64, freeMemory);
        QFETCH(qint64, fileBytes);
        QFETCH(QString, refused);
        // The capacity is built from the control's limit and the free memory. An empty refusal
        // means the file opens.
        const QString reason = DocumentCapacity{maxText, freeMemory}.refusal(fileBytes);
        if (refused.isEmpty())
            QVERIFY2(reason.isEmpty(), qPrintable(reason));
        else
            QVERIFY2(reason.contains(refused), qPrintable(reason));
    }

    // What the control keeps of a text stays within two and a half times the text.
    void memoryForStaysWithinBound()
    {
        // For n = 1 MiB the bound is 2 MiB to 2.5 MiB; 4 GiB times 5 still fits in qint64.
        for (qint64 n : {qint64(1) << 20, qint64(1) << 30, qint64(4) << 30}) {
            QVERIFY(DocumentCapacity::memoryFor(n) >= 2 * n);
            QVERIFY(DocumentCapacity::memoryFor(n) <= n * 5 / 2);
        }
    }

    void unreadable()
    {
        DocumentReader::Result r;
        // A missing file gives empty text, is neither existing nor opened, and reports UTF-8
        // without mark.
        QCOMPARE(DocumentReader::readText(m_dir.filePath("missing.txt"), &r), QString());
        QVERIFY(!r.exists);
        QVERIFY(!r.opened);
        QCOMPARE(r.encoding.kind(), TTextEncoding::Utf8NoBom);
        // A folder exists but does not open as a document.
        DocumentReader::readText(m_dir.path(), &r);
        QVERIFY(!r.opened);
#ifdef Q_OS_UNIX
        // A pipe without writer would block a plain open.
        const QString fifo = m_dir.filePath("pipe");
        // A FIFO exists, and the reader must decline it rather than wait for a writer.
        QVERIFY(QProcess::execute("mkfifo", {fifo}) == 0);
        DocumentReader::readText(fifo, &r);
        QVERIFY(r.exists);
        QVERIFY(!r.opened);
#endif
    }

    // What the code page lacks becomes "?", and a save that must keep every character writes nothing.
    void ansiReplacesWhatItLacks_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("ansi");
        QTest::addColumn<bool>("encodable");
        // Each character outside the code page becomes one "?", whether it takes two or four UTF-8
        // bytes.
        QTest::newRow("a[\u0416][\U0001F600]b") << QString::fromUtf16(u"a\u0416\U0001F600b").toUtf8() << QByteArray("a??b")
                                             << false;
        QTest::newRow("a[\u20AC]b fits") << QByteArray("a\xE2\x82\xAC" "b") << QByteArray("a\x80" "b") << true;
        QTest::newRow("a[E2 82] cut at the end") << QByteArray("a\xE2\x82") << QByteArray("a??") << false;
        const QByteArray filler((1 << 20) - 1, 'x');
        // With 1 MiB minus one 'x', the lone E2 sits at the last place of the first 1 MiB piece.
        // It gives one "?" and the ł after it another.
        QTest::newRow("[E2] cut at a piece end, then [\u0142]") << filler + "\xE2\xC5\x82z" << filler + "??z" << false;
        // A leading BOM in the UTF-8 text is a character here, not a mark, and has no ANSI byte.
        QTest::newRow("[U+FEFF] at the start is a character") << QByteArray("\xEF\xBB\xBF" "a") << QByteArray("?a") << false;
        QTest::newRow("[U+0081] and [\u00FF] fit") << QByteArray("\xC2\x81\xC3\xBF") << QByteArray("\x81\xFF") << true;
        QTest::newRow("long ASCII runs around [\u00E9]") << QByteArray("abcdefghijklmnopq\xC3\xA9rstuvwxyz0123456789")
                                                       << QByteArray("abcdefghijklmnopq\xE9rstuvwxyz0123456789") << true;
        // The writer must not keep U+10041's low byte as A.
        QTest::newRow("[U+10041] is no A") << QByteArray("a\xF0\x90\x81\x81z") << QByteArray("a?z") << false;
        QTest::newRow("[ED A0 80] encoded surrogate") << QByteArray("a\xED\xA0\x80z") << QByteArray("a???z") << false;
        // 5 MiB of ASCII, so the character lies several pieces in.
        const QByteArray many(5 << 20, 'x');
        QTest::newRow("[\u0416] after several pieces") << many + "\xD0\x96" << many + "?" << false;
        QTest::newRow("several pieces, [\u00E9] in the last") << many + "\xC3\xA9" << many + "\xE9" << true;
        // Š and ™ map to 8A and 99, ending exactly at the eighth input byte.
        QTest::newRow("[\u0160][\u2122] at the end of eight bytes") << QByteArray("abcd\xC5\xA0\xE2\x84\xA2")
                                                                 << QByteArray("abcd\x8A\x99") << true;
    }

    // Every CR, LF and CR LF is written as one CR LF, also where the writer's pieces cut the text.
    void lineBreaksBecomeCrLf_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("written");
        // 1 MiB minus one 'x' puts the first break byte at offset 1 MiB - 1, so a pair such as CR
        // LF is cut across pieces.
        const QByteArray filler((1 << 20) - 1, 'x');
        QTest::newRow("each kind in one piece") << QByteArray("a\r\nb\rc\nd\n\re\r") << QByteArray("a\r\nb\r\nc\r\nd\r\n\r\ne\r\n");
        QTest::newRow("breaks only") << QByteArray("\n\r\r\n\n") << QByteArray("\r\n\r\n\r\n\r\n");
        QTest::newRow("CR LF cut by the piece end") << filler + "\r\nz" << filler + "\r\nz";
        QTest::newRow("CR at the piece end, CR next") << filler + "\r\rz" << filler + "\r\n\r\nz";
        QTest::newRow("LF at the piece end, LF next") << filler + "\n\nz" << filler + "\r\n\r\nz";
        QTest::newRow("CR at the piece end, text next") << filler + "\rz\n" << filler + "\r\nz\r\n";
    }
    void lineBreaksBecomeCrLf()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, written);
        // UTF-8 and ANSI must turn breaks the same way.
        QCOMPARE(DocumentWriter::encode(TTextEncoding::Utf8NoBom, text), written);
        QCOMPARE(DocumentWriter::encode(TTextEncoding::Ansi, text), written);
    }
    void ansiReplacesWhatItLacks()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(QByteArray, ansi);
        QFETCH(bool, encodable);
        QCOMPARE(DocumentWriter::encode(TTextEncoding::Ansi, utf8), ansi);

        const QString path = put("old", "ansi.txt");
        // Hidden files count too, so a leftover temporary file beside the target would change the
        // list.
        const auto files = [this] { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); };
        const QStringList before = files();
        // Starts true, so a writer that never clears the flag fails the encodable rows.
        bool unencodable = true;
        QString error;
        // Hands the writer the bytes from..to of the text, as it asks for them piece by piece.
        const auto range = [&](qsizetype from, qsizetype to) { return utf8.mid(from, to - from); };
        // An unencodable text must not be written at all, and is no error. The old bytes stay, and
        // no new file may appear.
        QCOMPARE(DocumentWriter::writeEncodable(path, TTextEncoding::Ansi, utf8.size(), range, unencodable, &error),
                 encodable);
        QCOMPARE(unencodable, !encodable);
        QVERIFY(error.isEmpty());
        QCOMPARE(fileBytes(path), encodable ? ansi : QByteArray("old"));
        QCOMPARE(files(), before);
    }

    void saveKeepsPermissionsAndReplacesWhole()
    {
        const QString path = put(QByteArray(1000, 'z'), "perm.txt");
        // Owner read, write and execute only, to see the execute bit survive the save.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(DocumentWriter::write(path, TTextEncoding::Utf8NoBom, "short"));
        // 1000 bytes replaced by five means the old file is replaced whole and none of its tail is
        // kept.
        QCOMPARE(fileBytes(path), QByteArray("short"));
        QVERIFY(QFile::permissions(path) & QFile::ExeOwner);
    }

    // A folder in the file's place is refused in the system's words, and stays a folder.
    void saveOntoAFolderFails()
    {
        const QString path = m_dir.filePath(QStringLiteral("a folder.txt"));
        QVERIFY(QDir().mkpath(path));
        QString error;
        QVERIFY(!DocumentWriter::write(path, TTextEncoding::Utf8NoBom, "new", &error));
        // The expected text is Qt's "Cannot create file" wording, followed by the system message
        // for FileLayer::folderError().
        QCOMPARE(error, QStringLiteral("Cannot create file \"%1\". %2")
                            .arg(path, qt_error_string(FileLayer::folderError())));
        QVERIFY(QFileInfo(path).isDir());
    }

    void saveFailuresNameTheFileAndKeepIt()
    {
        // A folder of its own, so BoundWriter can hand it to nobody without touching m_dir.
        QTemporaryDir dir;
        const BoundWriter writer(dir.path());
        if (!writer.unavailable().isEmpty()) {
            // Where the suite is the project's own check, a save refused by permissions is always tried.
            if (qEnvironmentVariableIsSet("TARNEL_CI"))
                QFAIL(qPrintable(writer.unavailable()));
            QSKIP(qPrintable(writer.unavailable()));
        }
        const QString path = dir.filePath(QStringLiteral("ro.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep");
        f.close();
        // The file goes to the saving user, then becomes read-only for its owner. The failed save
        // must name the path and leave "keep".
        writer.own(path);
        QFile::setPermissions(path, QFile::ReadOwner);
        QString error;
        QVERIFY(!writer.write(path, QStringLiteral("new"), &error));
        QVERIFY2(error.contains(path), qPrintable(error));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(fileBytes(path), QByteArray("keep"));

        // A read-only folder: creating x.txt must fail, name the path, and leave no file.
        const QString roDir = dir.filePath(QStringLiteral("ro"));
        QVERIFY(QDir().mkdir(roDir));
        writer.own(roDir);
        QFile::setPermissions(roDir, QFile::ReadOwner | QFile::ExeOwner);
        const QString inRo = roDir + QStringLiteral("/x.txt");
        QVERIFY(!writer.write(inRo, QStringLiteral("new"), &error));
        QVERIFY2(error.contains(inRo), qPrintable(error));
        QVERIFY(!QFile::exists(inRo));
        // Write on the folder is restored because deleting its entries, as QTemporaryDir does,
        // needs it.
        QFile::setPermissions(roDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void largeMixedTextSurvivesPieces()
    {
        // Several pieces of the writer and the reader, with breaks and multi-byte characters at every offset.
        QString text;
        // Each line mixes 1-, 2-, 3- and 4-byte UTF-8 characters, and a surrogate pair in UTF-16,
        // with a number so lengths shift. That is about 5 MB of UTF-8, which spans many pieces.
        for (int i = 0; i < 300000; ++i)
            text += QString::fromUtf16(u"l\u00E9\u20AC\U0001F600") + QString::number(i) + QChar('\n');
        const QString path = m_dir.filePath("large.txt");
        for (TTextEncoding::Kind enc : {TTextEncoding::Utf8NoBom, TTextEncoding::Utf8Bom, TTextEncoding::Utf16LE,
                                        TTextEncoding::Utf16BE}) {
            QVERIFY(DocumentWriter::write(path, enc, text.toUtf8()));
            DocumentReader::Result r;
            // The writer saves CR LF and the reader returns LF, so the text must come back equal,
            // and each encoding must be detected as it was written.
            QCOMPARE(DocumentReader::readText(path, &r), text);
            QCOMPARE(r.encoding.kind(), enc);
        }
    }

    // A save of many pieces that fails halfway, reading the text or writing the file, keeps the old
    // file and leaves nothing beside it.
    void failureHalfwayKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("writeFails");
        QTest::newRow("text unreadable") << false;
        QTest::newRow("disk full") << true;
    }
    void failureHalfwayKeepsTheOldFile()
    {
        QFETCH(bool, writeFails);
        const QString path = put("old", "halfway.txt");
        const auto files = [this] { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); };
        const QStringList before = files();
        const QByteArray text(8 << 20, 'y');
        // Without a write failure, every piece past 4 MiB comes back empty, standing for text that
        // cannot be read halfway.
        const auto range = [&](qsizetype from, qsizetype to) {
            return !writeFails && from > (4 << 20) ? QByteArray() : text.mid(from, to - from);
        };
        FileSaver::Seam seam;
        // With writeFails, FileSaver fails at byte 3 MiB with the disk-full error; -1 sets no
        // failure.
        seam.failByte = writeFails ? 3 << 20 : -1;
        FileSaver::setSeam(&seam);
        QString error;
        // An 8 MiB text makes the save span several pieces before it fails.
        const bool written = DocumentWriter::write(path, TTextEncoding::Utf8NoBom, text.size(), range, &error);
        // The seam is global, so it is cleared before any check can return early and leave it for
        // later tests.
        FileSaver::setSeam(nullptr);
        QVERIFY(!written);
        QVERIFY(error.contains(path));
        if (writeFails)
            QVERIFY2(error.endsWith(qt_error_string(FileLayer::diskFullError())), qPrintable(error));
        QCOMPARE(fileBytes(path), QByteArray("old"));
        QCOMPARE(files(), before);
    }
};

// Runs every private slot without a GUI application; the .moc include supplies Q_OBJECT's code for
// a class declared in a .cpp file.
QTEST_GUILESS_MAIN(DocumentFileTest)
#include "documentfile_test.moc"
