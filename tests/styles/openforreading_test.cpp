#include "styles/filelayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

Q_DECLARE_METATYPE(FileLayer::Kind)

// Opening a file for reading tells what it found and never waits for a pipe's writer.
class OpenForReadingTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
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
        QTest::newRow("folder") << "folder" << true << FileLayer::Kind::Folder << qint64(-1);
#ifndef Q_OS_WIN
        QTest::newRow("named pipe without a writer") << "pipe" << true << FileLayer::Kind::Other << qint64(0);
#endif
        QTest::newRow("missing file") << "none.txt" << false << FileLayer::Kind::Other << qint64(-1);
        QTest::newRow("missing folder on the path") << "none/file.txt" << false << FileLayer::Kind::Other << qint64(-1);
    }
    void kinds()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        QFETCH(FileLayer::Kind, kind);
        QFETCH(qint64, size);
        for (const bool exclusive : {false, true}) {
            FileLayer::Handle handle = FileLayer::kNoHandle;
            FileLayer::Kind got = FileLayer::Kind::Other;
            qint64 gotSize = -1;
            const int error = FileLayer::openForReading(m_dir.filePath(name), exclusive, handle, got, gotSize);
            if (!found) {
                QVERIFY(FileLayer::isNotFound(error));
                QCOMPARE(handle, FileLayer::kNoHandle);
                continue;
            }
            QCOMPARE(error, 0);
            QVERIFY(handle != FileLayer::kNoHandle);
            QCOMPARE(got, kind);
            if (size >= 0)
                QCOMPARE(gotSize, size);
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
        QVERIFY(FileLayer::openForReading(path, true, second, kind, size) != 0);
        QCOMPARE(second, FileLayer::kNoHandle);
        QCOMPARE(FileLayer::close(first), 0);
        QCOMPARE(FileLayer::openForReading(path, true, second, kind, size), 0);
        QCOMPARE(FileLayer::close(second), 0);
    }

    // Once handed to a file, the handle reads from the start.
    void adoptedHandleReads()
    {
        FileLayer::Handle handle = FileLayer::kNoHandle;
        FileLayer::Kind kind = FileLayer::Kind::Other;
        qint64 size = 0;
        QCOMPARE(FileLayer::openForReading(m_dir.filePath(QStringLiteral("file.txt")), false, handle, kind, size), 0);
        QFile file;
        QVERIFY(FileLayer::adopt(handle, file));
        QCOMPARE(handle, FileLayer::kNoHandle);
        QCOMPARE(file.readAll(), QByteArray("12345"));
    }
};

QTEST_GUILESS_MAIN(OpenForReadingTest)
#include "openforreading_test.moc"
