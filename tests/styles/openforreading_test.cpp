/*
 * Checks FileLayer::openForReading, which opens a path without waiting and reports whether it was
 * found, its kind and its size, together with close, exclusive opens, the pseudo file system
 * checks and handing a handle over to a QFile. initTestCase fills one temporary folder with a
 * five-byte file, a subfolder and, except on Windows, a named pipe that no process writes to, and
 * the later tests depend on these entries.
 */
#include "styles/filelayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#endif

// Lets the expected kind be a test data column.
Q_DECLARE_METATYPE(FileLayer::Kind)

// Opening a file for reading tells what it found and never waits for a pipe's writer.
class OpenForReadingTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    // Runs once before any test, so every later test can rely on these entries existing.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QFile f(m_dir.filePath(QStringLiteral("file.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write("12345"), 5);
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
#ifndef Q_OS_WIN
        QCOMPARE(mkfifo(QFile::encodeName(m_dir.filePath(QStringLiteral("pipe"))).constData(), 0600), 0);
#endif
    }

    void kinds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::addColumn<FileLayer::Kind>("kind");
        QTest::addColumn<qint64>("size");
        QTest::newRow("regular file") << "file.txt" << true << FileLayer::Kind::Regular << qint64(5);
        // A size of -1 in this column means the size is not checked.
        QTest::newRow("folder") << "folder" << true << FileLayer::Kind::Folder << qint64(-1);
#ifndef Q_OS_WIN
        // Opening a pipe for reading normally waits for a writer; this row would hang if
        // openForReading did so.
        QTest::newRow("named pipe without a writer") << "pipe" << true << FileLayer::Kind::Other << qint64(0);
#endif
        QTest::newRow("missing file") << "none.txt" << false << FileLayer::Kind::Other << qint64(-1);
        // A missing folder on the path must count as not found as well.
        QTest::newRow("missing folder on the path") << "none/file.txt" << false << FileLayer::Kind::Other << qint64(-1);
    }
    void kinds()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        QFETCH(FileLayer::Kind, kind);
        QFETCH(qint64, size);
        // Each row runs once shared and once exclusive, and each handle is closed before the next
        // open, so the exclusive open never meets the shared one.
        for (const bool exclusive : {false, true}) {
            FileLayer::Handle handle = FileLayer::kNoHandle;
            FileLayer::Kind got = FileLayer::Kind::Other;
            qint64 gotSize = -1;
            const int error = FileLayer::openForReading(m_dir.filePath(name), exclusive, handle, got, gotSize);
            if (!found) {
                QVERIFY(FileLayer::isNotFound(error));
                // A failed open leaves the handle as kNoHandle, so there is nothing for the caller
                // to close.
                QCOMPARE(handle, FileLayer::kNoHandle);
                continue;
            }
            QCOMPARE(error, 0);
            QVERIFY(handle != FileLayer::kNoHandle);
            QCOMPARE(got, kind);
            if (size >= 0)
                QCOMPARE(gotSize, size);
            // close gives 0 on success.
            QCOMPARE(FileLayer::close(handle), 0);
        }
    }

    // An exclusive open keeps out another exclusive open until it closes.
    void exclusiveKeepsOthersOut()
    {
        const QString path = m_dir.filePath(QStringLiteral("file.txt"));
        FileLayer::Handle first = FileLayer::kNoHandle;
        FileLayer::Handle second = FileLayer::kNoHandle;
        FileLayer::Kind kind = FileLayer::Kind::Other;
        qint64 size = 0;
        QCOMPARE(FileLayer::openForReading(path, true, first, kind, size), 0);
        // A second exclusive open fails while the first is held, and its handle stays unset.
        QVERIFY(FileLayer::openForReading(path, true, second, kind, size) != 0);
        QCOMPARE(second, FileLayer::kNoHandle);
        QCOMPARE(FileLayer::close(first), 0);
        // After the first handle closes, the exclusive open succeeds again.
        QCOMPARE(FileLayer::openForReading(path, true, second, kind, size), 0);
        QCOMPARE(FileLayer::close(second), 0);
    }

#ifndef Q_OS_WIN
    // A read never waits for data: a regular file's handle stays non-blocking too, since a few of
    // the kernel's regular files (/proc/kmsg) would wait.
    void readsNeverWait()
    {
        FileLayer::Handle handle = FileLayer::kNoHandle;
        FileLayer::Kind kind = FileLayer::Kind::Other;
        qint64 size = 0;
        QCOMPARE(FileLayer::openForReading(m_dir.filePath(QStringLiteral("file.txt")), false, handle, kind, size), 0);
        QCOMPARE(kind, FileLayer::Kind::Regular);
        // Passing the handle to fcntl shows it is a plain descriptor here; the flags are read and
        // the handle closed before any check, since a failing check returns from the test early.
        const int flags = fcntl(handle, F_GETFL);
        FileLayer::close(handle);
        QVERIFY(flags != -1);
        QVERIFY(flags & O_NONBLOCK);
    }
#endif

    // The kernel's made-up file systems are told by their type, whatever their path.
    void pseudoFileSystemTypes_data()
    {
        QTest::addColumn<quint64>("type");
        QTest::addColumn<bool>("pseudo");
#ifdef Q_OS_LINUX
        // These rows exist only on Linux; every row after the block expects false on any platform.
        QTest::newRow("proc") << quint64(0x9fa0) << true;
        QTest::newRow("sysfs") << quint64(0x62656572) << true;
        QTest::newRow("cgroup2") << quint64(0x63677270) << true;
        QTest::newRow("debugfs") << quint64(0x64626720) << true;
        QTest::newRow("bpf") << quint64(0xcafe4a11) << true;
#endif
        QTest::newRow("ext4") << quint64(0xef53) << false;
        QTest::newRow("tmpfs, which holds real files") << quint64(0x01021994) << false;
        QTest::newRow("btrfs") << quint64(0x9123683e) << false;
        QTest::newRow("nfs") << quint64(0x6969) << false;
    }
    void pseudoFileSystemTypes()
    {
        QFETCH(quint64, type);
        QFETCH(bool, pseudo);
        QCOMPARE(FileLayer::isPseudoFileSystemType(type), pseudo);
    }

#ifdef Q_OS_LINUX
    // An open file tells the file system it lies on.
    void pseudoFileSystemOfAnOpenFile()
    {
        // Gives -1 when the open fails, so a failed open cannot pass for either answer.
        const auto onPseudo = [](const QString &path) {
            FileLayer::Handle handle = FileLayer::kNoHandle;
            FileLayer::Kind kind = FileLayer::Kind::Other;
            qint64 size = 0;
            if (FileLayer::openForReading(path, false, handle, kind, size) != 0)
                return -1;
            const bool pseudo = FileLayer::onPseudoFileSystem(handle);
            FileLayer::close(handle);
            return pseudo ? 1 : 0;
        };
        QCOMPARE(onPseudo(m_dir.filePath(QStringLiteral("file.txt"))), 0);
        // Skipped where /proc is not mounted.
        if (QFileInfo::exists(QStringLiteral("/proc/self/status")))
            QCOMPARE(onPseudo(QStringLiteral("/proc/self/status")), 1);
    }
#endif

    // Once handed to a file, the handle reads from the start.
    void adoptedHandleReads()
    {
        FileLayer::Handle handle = FileLayer::kNoHandle;
        FileLayer::Kind kind = FileLayer::Kind::Other;
        qint64 size = 0;
        QCOMPARE(FileLayer::openForReading(m_dir.filePath(QStringLiteral("file.txt")), false, handle, kind, size), 0);
        QFile file;
        // adopt moves the handle into the QFile and resets the caller's variable, so the test
        // never closes it itself.
        QVERIFY(FileLayer::adopt(handle, file));
        QCOMPARE(handle, FileLayer::kNoHandle);
        // Reading starts at offset 0 and gives all five bytes.
        QCOMPARE(file.readAll(), QByteArray("12345"));
    }
};

QTEST_GUILESS_MAIN(OpenForReadingTest)
#include "openforreading_test.moc"
