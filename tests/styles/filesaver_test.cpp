/*
 * Tests FileSaver, which saves either by writing a new file and renaming it over the old, or by
 * writing in place when the file has other hard links. A Seam installed through setSeam records
 * each call a save makes during a dry run. Later runs fail, or end the process, at one chosen call
 * or byte. Each data function turns the dry run into one row per call plus a few byte offsets. The
 * rows check that any failure leaves the old contents and the folder listing as they were. On
 * Linux, further tests cover links planted by other users, pipes, kept owner, mode and attributes,
 * kills and a really full file system.
 */
#include "styles/filesaver.h"
#include "tests/common/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <cerrno>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#endif

namespace {

// Opens with truncation so an existing file is fully replaced. A failing QVERIFY returns only from
// this helper, but still marks the test failed.
void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QStringList listing(const QString &folder)
{
    // Hidden and system entries are included, so a leftover temporary or backup file is caught
    // even when its name starts with a dot. Sorting by name makes listings comparable.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Gives the file at from a second name at to. The Windows call takes the new name first, while
// link() takes the existing one first.
void hardLink(const QString &from, const QString &to)
{
#ifdef Q_OS_WIN
    QVERIFY(CreateHardLinkW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(to).utf16()),
                            reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(from).utf16()), nullptr));
#else
    QCOMPARE(::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()), 0);
#endif
}

// The message the seam's injected failure must surface as, computed once from FileLayer's
// disk-full error code.
const QString kDiskFull = qt_error_string(FileLayer::diskFullError());

// How the file to save is found: replaced by rename, new, or written in place.
enum class Layout { Existing, New, HardLink };

// Saves the same new text over an old one, in pieces as the document writer does.
bool saveInPieces(const QString &path, const QByteArray &bytes, QString *reason)
{
    // Opens, writes in 700000-byte slices and commits only if every write succeeded. The roughly
    // 3,000,000-byte new text therefore takes five writes, the last one near 200,000 bytes.
    FileSaver file(path);
    bool ok = file.open();
    for (qsizetype at = 0; ok && at < bytes.size(); at += 700000)
        ok = file.write(QByteArrayView(bytes).sliced(at, qMin<qsizetype>(700000, bytes.size() - at)));
    // Short-circuiting skips commit after any failure. The error string is read only on failure
    // and only when the caller asked for it.
    ok = ok && file.commit();
    if (!ok && reason)
        *reason = file.errorString();
    return ok;
}

QByteArray oldText()
{
    // 300 copies of a 10-byte line give 3000 bytes.
    return QByteArray("old text\r\n").repeated(300);
}

QByteArray newText()
{
    QByteArray text;
    // Numbered lines are appended until at least 3,000,000 bytes, so the text is the same on every
    // call and a torn write cannot match either the old or new contents.
    for (int i = 0; text.size() < 3'000'000; ++i)
        text += "new line " + QByteArray::number(i) + "\r\n";
    return text;
}

} // namespace

class FileSaverTest : public QObject
{
    Q_OBJECT

    QList<FileSaver::Call> dryRun(Layout layout)
    {
        // Runs one full save with an armed-but-idle seam to learn the list of calls a save makes
        // for this layout. A failed save returns an empty list, which the data functions reject.
        QTemporaryDir dir;
        const QString path = prepare(dir, layout);
        FileSaver::Seam seam;
        FileSaver::setSeam(&seam);
        const bool saved = saveInPieces(path, newText(), nullptr);
        // The seam is a local, so it is uninstalled before it goes out of scope.
        FileSaver::setSeam(nullptr);
        return saved ? seam.calls : QList<FileSaver::Call>();
    }

    static QString prepare(const QTemporaryDir &dir, Layout layout)
    {
        // Existing writes the old text, New leaves no file, and HardLink also adds a second name.
        // Both names then share the contents, which forces an in-place save.
        const QString path = dir.filePath(QStringLiteral("doc.txt"));
        if (layout != Layout::New)
            put(path, oldText());
        if (layout == Layout::HardLink)
            hardLink(path, dir.filePath(QStringLiteral("other name.txt")));
        return path;
    }

private slots:
    void failureLeavesTheOldFile_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("failCall");
        QTest::addColumn<qint64>("failByte");
        const QList<std::pair<Layout, const char *>> layouts = {
            {Layout::Existing, "replaced"}, {Layout::New, "new"}, {Layout::HardLink, "hard link, in place"}};
        // Each layout gets one row per recorded call, with failByte -1. Rows at byte offsets 0, 1,
        // 1 MiB, half and the last byte have failCall -1.
        for (const auto &[layout, name] : layouts) {
            const QList<FileSaver::Call> calls = dryRun(layout);
            // A QVERIFY in a data function stops building rows, so a broken dry run cannot pass as
            // zero rows.
            QVERIFY(!calls.isEmpty());
            for (int i = 0; i < calls.size(); ++i) {
                QTest::addRow("%s: call %d (%s)", name, i, qPrintable(FileSaver::callName(calls[i])))
                    << int(layout) << i << qint64(-1);
            }
            const qint64 size = newText().size();
            for (qint64 byte : {qint64(0), qint64(1), qint64(1 << 20), size / 2, size - 1})
                QTest::addRow("%s: byte %lld", name, byte) << int(layout) << -1 << byte;
        }
    }
    // Every injected failure must report the disk-full message and leave the file, the other hard
    // link and the folder listing exactly as before, with no leftover files.
    void failureLeavesTheOldFile()
    {
        QFETCH(int, layout);
        QFETCH(int, failCall);
        QFETCH(qint64, failByte);
        QTemporaryDir dir;
        const QString path = prepare(dir, Layout(layout));
        const QByteArray before = TestFiles::read(path);
        const QStringList names = listing(dir.path());

        FileSaver::Seam seam;
        seam.failCall = failCall;
        seam.failByte = failByte;
        FileSaver::setSeam(&seam);
        QString reason;
        const bool saved = saveInPieces(path, newText(), &reason);
        FileSaver::setSeam(nullptr);

        QVERIFY(!saved);
        QCOMPARE(reason, kDiskFull);
        QCOMPARE(TestFiles::read(path), before);
        QCOMPARE(listing(dir.path()), names);
        if (Layout(layout) == Layout::HardLink)
            QCOMPARE(TestFiles::read(dir.filePath(QStringLiteral("other name.txt"))), before);
    }

    void savesWholeFile_data()
    {
        QTest::addColumn<int>("layout");
        QTest::newRow("replaced") << int(Layout::Existing);
        QTest::newRow("new") << int(Layout::New);
        QTest::newRow("hard link, in place") << int(Layout::HardLink);
    }
    void savesWholeFile()
    {
        QFETCH(int, layout);
        QTemporaryDir dir;
        const QString path = prepare(dir, Layout(layout));
        // doc.txt is added because the New layout has no file yet. removeDuplicates and sort then
        // make the expected list match listing's name order for every layout.
        const QStringList names = QStringList(listing(dir.path())) << QStringLiteral("doc.txt");
        QString reason;
        QVERIFY2(saveInPieces(path, newText(), &reason), qPrintable(reason));
        QCOMPARE(TestFiles::read(path), newText());
        // A second, 5-byte save after the 3 MB one shows the old tail does not survive, whether
        // the file was replaced or written in place.
        QVERIFY2(FileSaver::save(path, "short", &reason), qPrintable(reason));
        QCOMPARE(TestFiles::read(path), QByteArray("short"));
        QStringList expected = names;
        expected.removeDuplicates();
        expected.sort();
        QCOMPARE(listing(dir.path()), expected);
        if (Layout(layout) == Layout::HardLink)
            QCOMPARE(TestFiles::read(dir.filePath(QStringLiteral("other name.txt"))), QByteArray("short"));
    }

    void refusesWhatItMayNotReplace()
    {
        QTemporaryDir dir;
        QString reason;
        // Saving over a directory must fail with some message. A missing parent folder must fail
        // with the ENOENT text, not be created.
        QVERIFY(!FileSaver::save(dir.path(), "x", &reason));
        QVERIFY(!reason.isEmpty());
        QVERIFY(!FileSaver::save(dir.filePath(QStringLiteral("no/such/folder/f.txt")), "x", &reason));
        QCOMPARE(reason, QStringLiteral("No such file or directory"));
    }

    // The kernel's rule for links in sticky folders, for every folder that others may write.
    void mayFollowLink_data()
    {
        QTest::addColumn<uint>("folderMode");
        QTest::addColumn<uint>("linkOwner");
        QTest::addColumn<bool>("followed");
        // The folder belongs to user 10, the follower is user 20.
        QTest::newRow("private folder, anybody's link") << 0755u << 30u << true;
        QTest::newRow("world-writable folder, a stranger's link") << 0777u << 30u << false;
        QTest::newRow("sticky world-writable folder, a stranger's link") << 01777u << 30u << false;
        QTest::newRow("group-writable folder, a stranger's link") << 0775u << 30u << false;
        QTest::newRow("world-writable folder, the follower's own link") << 0777u << 20u << true;
        QTest::newRow("world-writable folder, the folder owner's link") << 0777u << 10u << true;
    }
    void mayFollowLink()
    {
        QFETCH(uint, folderMode);
        QFETCH(uint, linkOwner);
        QFETCH(bool, followed);
        // The arguments are the folder mode, the folder owner (10), the link owner and the
        // follower (20). Write access for the group counts like write access for others, and the
        // sticky bit alone changes nothing.
        QCOMPARE(FileLayer::mayFollowLink(folderMode, 10, linkOwner, 20), followed);
    }

#ifdef Q_OS_LINUX
    // Another user plants a link in a folder both may write, to a file only the saver may write:
    // the save must not write through it (with the kernel's own rule off, as here it may be).
    void linkOfAnotherUserIsNotFollowed_data()
    {
        QTest::addColumn<uint>("folderMode");
        QTest::addColumn<bool>("stranger"); // the link is made by user nobody, else by the saver
        QTest::addColumn<bool>("onTheWay"); // the link leads to a folder on the way to the file
        QTest::newRow("a stranger's link in a world-writable folder") << 0777u << true << false;
        QTest::newRow("a stranger's link in a sticky folder") << 01777u << true << false;
        QTest::newRow("a stranger's link to a folder on the way") << 01777u << true << true;
        QTest::newRow("the saver's own link is followed") << 01777u << false << false;
    }
    void linkOfAnotherUserIsNotFollowed()
    {
        QFETCH(uint, folderMode);
        QFETCH(bool, stranger);
        QFETCH(bool, onTheWay);
        if (::geteuid() != 0)
            QSKIP("needs root to act as a second user");
        // The top folder is opened to 0755 so the second user can reach shared. The secret stays
        // root's, with mode 0640, so only the saver, running as root, may write it.
        QTemporaryDir dir;
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("shared")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("private")));
        const QString shared = dir.filePath(QStringLiteral("shared"));
        const QString secret = dir.filePath(QStringLiteral("private/shadow"));
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), folderMode), 0);
        put(secret, "root:secret\n");
        QCOMPARE(::chmod(QFile::encodeName(secret).constData(), 0640), 0);
        // For onTheWay rows the link stands for a folder, and the saved path goes through it to
        // the secret. Otherwise the link is the saved file itself.
        const QString linkPath = shared + (onTheWay ? QStringLiteral("/styles") : QStringLiteral("/Dark.ustyle"));
        const QString linkTarget = onTheWay ? dir.filePath(QStringLiteral("private")) : secret;
        const QString saved = onTheWay ? linkPath + QStringLiteral("/shadow") : linkPath;

        // Only the child becomes the other user to make the link. Exit code 2 means it could not
        // switch user, and 1 means the link failed. std::_Exit skips the exit handlers and static
        // destructors that belong to the test process.
        const pid_t child = ::fork();
        if (child == 0) {
            if (stranger && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                std::_Exit(2);
            std::_Exit(QFile::link(linkTarget, linkPath) ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QCOMPARE(WEXITSTATUS(status), 0);

        QString reason;
        const bool written = FileSaver::save(saved, "a style", &reason);
        // Whatever the outcome, the link itself must not be replaced by a regular file.
        QVERIFY(QFileInfo(linkPath).isSymLink());
        if (!stranger) {
            QVERIFY2(written, qPrintable(reason));
            QCOMPARE(TestFiles::read(secret), QByteArray("a style"));
            return;
        }
        // A stranger's link must be refused with the foreign-link message, leaving the secret
        // untouched and no temporary file in either folder.
        QVERIFY(!written);
        QCOMPARE(reason, FileLayer::errorString(FileLayer::kForeignLinkError));
        QCOMPARE(TestFiles::read(secret), QByteArray("root:secret\n"));
        QCOMPARE(listing(shared), QStringList{QFileInfo(linkPath).fileName()});
        QCOMPARE(listing(dir.filePath(QStringLiteral("private"))), QStringList{QStringLiteral("shadow")});
    }

    // A pipe in place of the file fails the save at once, rather than wait for a reader.
    void pipeIsNotWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Default.ustyle"));
        // Opening a FIFO for writing would block until a reader appears. The save must instead
        // fail with the not-regular-file message.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
        QString reason;
        QVERIFY(!FileSaver::save(path, "x", &reason));
        QCOMPARE(reason, FileLayer::errorString(FileLayer::kNotRegularError));
    }

    void followsASymbolicLink()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("target.txt"));
        const QString link = dir.filePath(QStringLiteral("link.txt"));
        put(target, "old");
        QVERIFY(QFile::link(target, link));
        QVERIFY(FileSaver::save(link, "new"));
        // The link stays a link, and only the file it points to gets the new contents.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(TestFiles::read(target), QByteArray("new"));
    }

    void keepsOwnerModeAndAttributes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("doc.txt"));
        put(path, "old");
        const QByteArray native = QFile::encodeName(path);
        const bool root = ::geteuid() == 0;
        // Only root can hand the file to another owner, so owner and group differ from the saver's
        // only in a root run.
        if (root)
            QCOMPARE(::chown(native.constData(), 1234, 5678), 0);
        QCOMPARE(::chmod(native.constData(), 0640), 0);
        // Extended attributes and access lists are set only where the file system accepts them,
        // and are checked only if setting worked.
        const bool xattrs = ::setxattr(native.constData(), "user.origin", "here", 4, 0) == 0;
        // An access list giving user 1234 read access: owner rw, named user r, group r, mask r, other none.
        const quint32 acl[] = {2, 1 | 6u << 16, 0xFFFFFFFF, 2 | 4u << 16, 1234, 4 | 4u << 16, 0xFFFFFFFF,
                               0x10 | 4u << 16, 0xFFFFFFFF, 0x20, 0xFFFFFFFF};
        const bool acls = ::setxattr(native.constData(), "system.posix_acl_access", acl, sizeof acl, 0) == 0;
        struct stat before;
        QCOMPARE(::stat(native.constData(), &before), 0);

        QVERIFY(FileSaver::save(path, "new"));
        struct stat after;
        QCOMPARE(::stat(native.constData(), &after), 0);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
        // st_mode is compared whole, so both the file type and the permission bits must match.
        QCOMPARE(after.st_mode, before.st_mode);
        if (xattrs) {
            // The 16-byte zeroed buffer receives 4 bytes, and the remaining zeros end the string
            // for QByteArray.
            char value[16] = {};
            QCOMPARE(::getxattr(native.constData(), "user.origin", value, sizeof value), ssize_t(4));
            QCOMPARE(QByteArray(value), QByteArray("here"));
        }
        if (acls) {
            quint32 back[16] = {};
            // The access list read back must have the same size and bytes as the one written.
            QCOMPARE(::getxattr(native.constData(), "system.posix_acl_access", back, sizeof back), ssize_t(sizeof acl));
            QVERIFY(memcmp(back, acl, sizeof acl) == 0);
        }
        QCOMPARE(TestFiles::read(path), QByteArray("new"));
        if (!root)
            QSKIP("owner and group of another user need root; mode and attributes were checked");
    }

    // A user who may write a file but not make one beside it, or whose new file could not take
    // the old one's owner, saves in place.
    void writableFileOfAnotherUserKeepsItsInode()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to act as another user");
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        // Both target files belong to root with mode 0666. In locked, the other user cannot create
        // a file beside doc.txt. In open it can, but a new file there would belong to it, not to
        // root.
        QCOMPARE(::chmod(folder.constData(), 0755), 0);
        const QString locked = dir.filePath(QStringLiteral("locked/doc.txt"));
        const QString open = dir.filePath(QStringLiteral("open/doc.txt"));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("locked")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("open")));
        QCOMPARE(::chmod(QFile::encodeName(dir.filePath(QStringLiteral("locked"))).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(dir.filePath(QStringLiteral("open"))).constData(), 0777), 0);
        for (const QString &path : {locked, open}) {
            put(path, "old");
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0666), 0);
        }
        struct stat before;
        QCOMPARE(::stat(QFile::encodeName(open).constData(), &before), 0);

        // The copy of the old contents of a file in a folder the user cannot write goes to the
        // user's data folder.
        const QString data = dir.filePath(QStringLiteral("data"));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("data")));
        // The data folder belongs to the child's user, so the backup copy for the locked file can
        // be made there.
        QCOMPARE(::chown(QFile::encodeName(data).constData(), 65534, 65534), 0);

        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                std::_Exit(2);
            // The override is set only in the child, pointing its data folder at the folder
            // prepared above.
            qputenv("TARNEL_USER_DATA_DIR", QFile::encodeName(data));
            std::_Exit(FileSaver::save(locked, "new one") && FileSaver::save(open, "new two") ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(TestFiles::read(locked), QByteArray("new one"));
        QCOMPARE(TestFiles::read(open), QByteArray("new two"));
        struct stat after;
        QCOMPARE(::stat(QFile::encodeName(open).constData(), &after), 0);
        // The same inode and root owner show that the file in open was written in place rather
        // than replaced. The empty Backups folder shows no backup copy was left after success.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_uid, uid_t(0));
        QCOMPARE(listing(dir.filePath(QStringLiteral("open"))), QStringList{QStringLiteral("doc.txt")});
        QCOMPARE(listing(dir.filePath(QStringLiteral("locked"))), QStringList{QStringLiteral("doc.txt")});
        QCOMPARE(listing(data + QStringLiteral("/kavrel/Tarnel!/Backups")), QStringList());
    }

    // A kill at any point of a save leaves the whole old file or the whole new one; a file written in
    // place, which can be caught half-way, has a whole copy of its old contents beside it then.
    void killAtAnyPointLeavesOldOrNew_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("killCall");
        QTest::addColumn<qint64>("killByte");
        // New is left out because with no old file there is nothing to lose.
        for (const auto &[layout, name] : {std::pair{Layout::Existing, "replaced"}, std::pair{Layout::HardLink, "in place"}}) {
            const QList<FileSaver::Call> calls = dryRun(layout);
            for (int i = 0; i < calls.size(); ++i) {
                QTest::addRow("%s: call %d (%s)", name, i, qPrintable(FileSaver::callName(calls[i])))
                    << int(layout) << i << qint64(-1);
            }
            for (qint64 byte : {qint64(1), newText().size() / 2, newText().size() - 1})
                QTest::addRow("%s: byte %lld", name, byte) << int(layout) << -1 << byte;
        }
    }
    void killAtAnyPointLeavesOldOrNew()
    {
        QFETCH(int, layout);
        QFETCH(int, killCall);
        QFETCH(qint64, killByte);
        QTemporaryDir dir;
        const QString path = prepare(dir, Layout(layout));
        const pid_t child = ::fork();
        if (child == 0) {
            // With exit set, the chosen point ends the child rather than failing the call.
            // Reaching _Exit(0) means it never fired, and status 0 then fails the check below.
            FileSaver::Seam seam;
            seam.failCall = killCall;
            seam.failByte = killByte;
            seam.exit = true;
            FileSaver::setSeam(&seam);
            saveInPieces(path, newText(), nullptr);
            std::_Exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QCOMPARE(WEXITSTATUS(status), 137);
        const QByteArray after = TestFiles::read(path);
        // Either whole version is acceptable. Anything else must be an in-place save cut part-way.
        if (after == oldText() || after == newText())
            return;
        // Exactly one backup must remain, holding the whole old text, in the file's own folder.
        const QStringList copies = FileSaver::leftBackups(path);
        QCOMPARE(copies.size(), 1);
        QCOMPARE(TestFiles::read(copies.first()), oldText());
        QCOMPARE(QFileInfo(copies.first()).absolutePath(), dir.path());
    }

    // A real file system that fills up: a small tmpfs.
    void fullFileSystem_data()
    {
        QTest::addColumn<int>("layout");
        QTest::newRow("replaced") << int(Layout::Existing);
        QTest::newRow("hard link, in place") << int(Layout::HardLink);
    }
    void fullFileSystem()
    {
        QFETCH(int, layout);
        if (::geteuid() != 0)
            QSKIP("mounting a small tmpfs needs root; the full disk is covered by the seam above");
        QTemporaryDir dir;
        const QByteArray mountPoint = QFile::encodeName(dir.path());
        // The tmpfs is mounted over the temporary folder, so every file the save makes lands on
        // the small file system.
        if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=256k") != 0)
            QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs here: ") + qt_error_string(errno)));
        // The guard is declared after dir, so it is destroyed first: it detaches the mount before
        // QTemporaryDir removes the folder.
        const auto unmount = qScopeGuard([&] { ::umount2(mountPoint.constData(), MNT_DETACH); });
        const QString path = prepare(dir, Layout(layout));
        // Fill what is left, so that the text can grow by some pages at most.
        put(dir.filePath(QStringLiteral("filler")), QByteArray(256 * 1024 - 3 * oldText().size() - 8192, 'f'));
        const QStringList names = listing(dir.path());

        QString reason;
        // The filler is 262144 - 9000 - 8192 = 244952 bytes. The 68536-byte text (3000 old bytes
        // plus 65536) cannot fit, and the save must fail with the ENOSPC message.
        QVERIFY(!FileSaver::save(path, oldText() + QByteArray(64 * 1024, 'n'), &reason));
        QCOMPARE(reason, QStringLiteral("No space left on device"));
        QCOMPARE(TestFiles::read(path), oldText());
        QCOMPARE(listing(dir.path()), names);
        // A tiny save succeeding afterwards shows the failed attempt freed what it used.
        QVERIFY2(FileSaver::save(path, "fits", &reason), qPrintable(reason));
        QCOMPARE(TestFiles::read(path), QByteArray("fits"));
    }
#endif
};

QTEST_GUILESS_MAIN(FileSaverTest)
#include "filesaver_test.moc"
