/*
 * Checks the digest routines against known digests, checks that text is hashed as one byte per
 * UTF-16 unit so that a file and a Latin-1 string of the same bytes agree, and checks which files
 * make hashing raise EFileError instead of giving a digest. Every test writes its inputs through
 * writeFile into one temporary folder owned by the test object. The loops over kinds step through
 * the enum from hkMD5 to hkCRC32, so they rely on every kind lying between those two values.
 */
#include "styles/efileerror.h"
#include "styles/hashes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// Lets QTest::addColumn and QFETCH carry THashKind values as a data column.
Q_DECLARE_METATYPE(THashKind)

class HashesTest : public QObject
{
    Q_OBJECT
private:
    // Removed with its contents when the test object is destroyed; all tests of one run share it,
    // so a name written twice is overwritten, as "known" is in every knownValues row.
    QTemporaryDir m_dir;

    // Returns the full path; writing fewer bytes than given aborts the whole run with qFatal
    // instead of failing one check, since every caller depends on the file holding exactly these
    // bytes.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write test file");
        return path;
    }

private slots:
    // Each row has the input bytes and the lower-case hex digest expected for that kind; the empty
    // rows show that an empty input still gives a full-length digest, such as eight zeros for
    // CRC32.
    void knownValues_data()
    {
        QTest::addColumn<THashKind>("kind");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("hex");
        QTest::newRow("crc32 abc") << hkCRC32 << QByteArray("abc") << "d09865ca";
        QTest::newRow("crc32 123456789") << hkCRC32 << QByteArray("123456789") << "882dfd2d";
        QTest::newRow("crc32 empty") << hkCRC32 << QByteArray() << "00000000";
        QTest::newRow("md5 empty") << hkMD5 << QByteArray() << "d41d8cd98f00b204e9800998ecf8427e";
        QTest::newRow("md5 abc") << hkMD5 << QByteArray("abc") << "900150983cd24fb0d6963f7d28e17f72";
        QTest::newRow("sha1 abc") << hkSHA1 << QByteArray("abc") << "a9993e364706816aba3e25717850c26c9cd0d89d";
        QTest::newRow("sha1 empty") << hkSHA1 << QByteArray() << "da39a3ee5e6b4b0d3255bfef95601890afd80709";
        QTest::newRow("sha256 abc") << hkSHA256 << QByteArray("abc")
                                    << "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
        QTest::newRow("sha256 empty") << hkSHA256 << QByteArray()
                                      << "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
        QTest::newRow("sha512 abc") << hkSHA512 << QByteArray("abc")
                                    << "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
                                       "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f";
        QTest::newRow("sha512 empty") << hkSHA512 << QByteArray()
                                      << "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
                                         "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e";
        QTest::newRow("ripemd160 abc") << hkRIPEMD160 << QByteArray("abc") << "8eb208f7e05d987a9b044a8e98c6b087f15a0bfc";
        QTest::newRow("ripemd160 empty") << hkRIPEMD160 << QByteArray() << "9c1185a5c5e9fc54612808977ee8f548b2258d31";
        QTest::newRow("ripemd160 message digest") << hkRIPEMD160 << QByteArray("message digest")
                                                  << "5d0689ef49d2fae572b881b123a85ffa21595f36";
    }

    // The same digest from the text routine and from a file holding the same bytes.
    void knownValues()
    {
        QFETCH(THashKind, kind);
        QFETCH(QByteArray, input);
        QFETCH(QString, hex);
        // fromLatin1 maps each byte to the character of the same value, so under the low-byte rule
        // the string hashes to exactly the input bytes.
        QCOMPARE(GetStringHash(QString::fromLatin1(input), kind), hex);
        // writeFile opens with WriteOnly, which truncates, so each row hashes only its own bytes
        // even though the name is shared.
        QCOMPARE(GetFileHash(writeFile(QStringLiteral("known"), input), kind), hex);
    }

    // Each row pairs a text with another that has the same low byte in every UTF-16 unit: U+20AC
    // gives 0xAC like U+00AC, and U+1F600 is the pair D83D DE00, whose low bytes 0x3D and 0x00
    // make up the second text.
    void lowByteRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("same");
        QTest::newRow("e acute is byte E9") << QStringLiteral("\u00e9") << QString(QChar(0xE9));
        QTest::newRow("euro is not sign") << QStringLiteral("\u20ac") << QStringLiteral("\u00ac");
        QTest::newRow("surrogate pair is two bytes") << QString::fromUcs4(U"\U0001F600")
                                                     << QString(QChar(0x3D)) + QChar(0x00);
    }

    void lowByteRule()
    {
        QFETCH(QString, text);
        QFETCH(QString, same);
        // Both texts must hash the same under every kind, so no kind uses the high byte of a unit.
        for (int k = hkMD5; k <= hkCRC32; ++k)
            QCOMPARE(GetStringHash(text, THashKind(k)), GetStringHash(same, THashKind(k)));
    }

    // A file of 100000 patterned bytes must hash like the same bytes as Latin-1 text under every
    // kind; since the file is read in pieces, this covers the joins between them.
    void fileMatchesTextOfItsBytes()
    {
        QByteArray bytes;
        for (int i = 0; i < 100000; ++i)
            bytes += char((i * 7 + i / 256) & 0xFF); // crosses several 32 KiB pieces
        const QString path = writeFile(QStringLiteral("bytes.bin"), bytes);
        const QString text = QString::fromLatin1(bytes);
        for (int k = hkMD5; k <= hkCRC32; ++k) {
            const QString h = GetFileHash(path, THashKind(k));
            QCOMPARE(h, GetStringHash(text, THashKind(k)));
            // Digests come out in lower-case hex.
            QCOMPARE(h, h.toLower());
        }
        // The hex length is twice the digest size: 64 bytes for SHA-512, 16 for MD5, 20 for
        // RIPEMD-160.
        QCOMPARE(GetStringHash(text, hkSHA512).size(), 128);
        QCOMPARE(GetStringHash(text, hkMD5).size(), 32);
        QCOMPARE(GetStringHash(text, hkRIPEMD160).size(), 40);
    }

    // Both a missing path and a folder must fail at the open step.
    void openErrors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing file") << QStringLiteral("missing.txt");
        QTest::newRow("folder") << QStringLiteral("folder");
    }

    void openErrors()
    {
        QFETCH(QString, name);
        // Runs for every row; in the second row the folder already exists and the failed mkdir is
        // ignored.
        QDir(m_dir.path()).mkdir(QStringLiteral("folder"));
        const QString path = m_dir.filePath(name);
        try {
            GetFileHash(path, hkMD5);
            QFAIL("no error raised");
        } catch (const EFileError &e) {
            // The message names the path with native separators, then has at least one more
            // character, checked below, for the reason.
            const QString prefix = QStringLiteral("Cannot open file \"%1\". ").arg(QDir::toNativeSeparators(path));
            QVERIFY2(e.message().startsWith(prefix), qPrintable(e.message()));
            QVERIFY(e.message().size() > prefix.size());
        }
    }

#ifndef Q_OS_WIN
    // Without share modes, a program holding a lock on the file keeps it from being hashed.
    void lockedFileFails()
    {
        const QString path = writeFile(QStringLiteral("locked"), "data");
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        // A shared lock held through a separate descriptor is enough to make GetFileHash raise, so
        // its own open needs a lock that a shared lock blocks, and it must not wait for it or the
        // test would hang.
        QCOMPARE(flock(fd, LOCK_SH), 0);
        QVERIFY_THROWS_EXCEPTION(EFileError, GetFileHash(path, hkSHA1));
        ::close(fd);
        // Once the descriptor is closed and the lock is gone, the same file hashes like the text
        // "data".
        QCOMPARE(GetFileHash(path, hkCRC32), GetStringHash(QStringLiteral("data"), hkCRC32));
    }

    // What does not end, or cannot be read without waiting, is refused at once, not hashed as
    // nothing.
    void endlessSourcesRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("named pipe without a writer") << m_dir.filePath(QStringLiteral("pipe"));
        QTest::newRow("device that never ends") << QStringLiteral("/dev/zero");
    }
    void endlessSourcesRefused()
    {
        QFETCH(QString, path);
        // The pipe is created only if this folder does not have it yet; mode 0600 and no writing
        // process leave it empty and open-ended.
        if (path.endsWith(QStringLiteral("pipe")) && !QFileInfo::exists(path))
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // A row whose source does not exist on this system is skipped rather than failed.
        if (!QFileInfo::exists(path))
            QSKIP("no such device here");
        try {
            // Must raise at once; waiting for a writer, or reading /dev/zero to its end, would
            // hang the test.
            GetFileHash(path, hkMD5);
            QFAIL("hashed");
        } catch (const EFileError &e) {
            // Only the common prefix is checked; the reason after it depends on the source.
            QVERIFY2(e.message().startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(path)), qPrintable(e.message()));
        }
    }

    // The kernel's own files report no size (/proc) or one that is not their contents (/sys): they
    // are hashed as what they give when read to their end.
    void kernelFilesHashedToTheirEnd_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("proc file of size 0") << QStringLiteral("/proc/version");
        QTest::newRow("sysfs file shorter than its size") << QStringLiteral("/sys/devices/system/cpu/online");
    }
    void kernelFilesHashedToTheirEnd()
    {
        QFETCH(QString, path);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            QSKIP("no such file here");
        // Read to the end through QFile, which does not stop at the size the file reports.
        const QByteArray bytes = f.readAll();
        // An empty read would make the comparison meaningless, so the file must give some content.
        QVERIFY(!bytes.isEmpty());
        // GetFileHash must give the digest of exactly these bytes, not of a length taken from the
        // reported size.
        for (int k = hkMD5; k <= hkCRC32; ++k)
            QCOMPARE(GetFileHash(path, THashKind(k)), GetBytesHash(bytes, THashKind(k)));
    }
#endif
};

QTEST_GUILESS_MAIN(HashesTest)
#include "hashes_test.moc"
