/*
 * Checks that files the programs keep for themselves are read only when they are regular and
 * within a size bound. StoredFile::read reports a status, the bytes and an error text, and
 * readOrThrow turns a failure into an EFileError. Each reader is then given a named pipe or a 100
 * MB sparse file where its file should be, and must end at once as it does with a damaged file.
 * The last test starts a whole form with pipes in the user's data folder. Pipes exist only on
 * Unix, so those rows and that test are built only there.
 */
#include "editor/gallery/lastusedstyle.h"
#include "editor/tmform.h"
#include "engines/richtext/trichtextfile.h"
#include "engines/stored/lastsession.h"
#include "engines/stored/tinifile.h"
#include "platform/ui/dialogseam.h"
#include "platform/ui/formstorage.h"
#include "styles/datafolders.h"
#include "styles/efileerror.h"
#include "styles/highlight/thighlighteroverridefile.h"
#include "styles/storedfile.h"
#include "styles/tunistyle.h"
#include "styles/xmlproperties.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <functional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// The files the programs keep for themselves are read only when they are regular files of a size
// that fits their kind: a pipe in place of one must not block, a huge one must not be swallowed.
class StoredFilesTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Makes a named pipe for the current user alone, first removing any file there because mkfifo
    // does not replace one. An empty result means no pipe, and every caller checks for it.
    QString pipe(const QString &path)
    {
#ifdef Q_OS_UNIX
        QFile::remove(path);
        if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
            return QString();
        return path;
#else
        Q_UNUSED(path);
        return QString();
#endif
    }
    // A file far above every bound, made sparse so it costs no disk.
    QString huge(const QString &path, const QByteArray &start)
    {
        QFile f(path);
        // Writes the opening bytes, then grows the file to 104857600 bytes; failure at any step
        // gives an empty path.
        if (!f.open(QIODevice::WriteOnly) || f.write(start) != start.size() || !f.resize(100 * 1024 * 1024))
            return QString();
        return path;
    }

private slots:
    void initTestCase()
    {
        DialogSeam::setMessageHandler([](const DialogSeam::Message &) { return QMessageBox::Ok; });
        TFormStorage::setSettingsFile(m_dir.filePath(QStringLiteral("settings.ini")));
    }

    // The status is kept as an int so the enum fits a data column; with limit 100, size 100 is
    // still Ok and 101 is TooLarge.
    void boundsAndKinds_data()
    {
        QTest::addColumn<QString>("kind"); // "file", "folder", "pipe", "missing"
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("status");
        QTest::newRow("within the bound") << "file" << 10 << 100 << int(StoredFile::Status::Ok);
        QTest::newRow("at the bound") << "file" << 100 << 100 << int(StoredFile::Status::Ok);
        QTest::newRow("empty") << "file" << 0 << 100 << int(StoredFile::Status::Ok);
        QTest::newRow("one byte over") << "file" << 101 << 100 << int(StoredFile::Status::TooLarge);
        QTest::newRow("folder") << "folder" << 0 << 100 << int(StoredFile::Status::NotRegular);
        QTest::newRow("missing") << "missing" << 0 << 100 << int(StoredFile::Status::Missing);
#ifdef Q_OS_UNIX
        QTest::newRow("pipe") << "pipe" << 0 << 100 << int(StoredFile::Status::NotRegular);
#endif
    }
    void boundsAndKinds()
    {
        QFETCH(QString, kind);
        QFETCH(int, size);
        QFETCH(int, limit);
        QFETCH(int, status);
        // Each row gets its own path, named after its data tag, so one row's file, folder or pipe
        // never meets another's.
        const QString path = m_dir.filePath(QStringLiteral("stored-") + QString::fromLatin1(QTest::currentDataTag()));
        if (kind == QLatin1String("file")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(size, 'a'));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == QLatin1String("pipe")) {
            QVERIFY(!pipe(path).isEmpty());
        }
        // On Unix the pipe row also shows that read does not block, since no writer ever opens the
        // pipe.
        const StoredFile::Result r = StoredFile::read(path, limit);
        QCOMPARE(int(r.status), status);
        // ok() and an empty error text must always agree.
        QCOMPARE(r.ok(), r.error.isEmpty());
        // A refused file gives no bytes at all, not a prefix of the file.
        QCOMPARE(r.bytes, r.ok() ? QByteArray(size, 'a') : QByteArray());
        // A missing file is not checked here, so whether readOrThrow throws for it is left open.
        if (!r.ok() && kind != QLatin1String("missing"))
            QVERIFY_THROWS_EXCEPTION(EFileError, StoredFile::readOrThrow(path, limit));
    }

    // Each reader with a pipe and with a 100 MB file in place of its file: it ends at once with
    // nothing read, in the way it treats a damaged file.
    void readersRefuse_data()
    {
        // Six readers, each with a pipe on Unix and a 100 MB file everywhere.
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("pipe");
        for (const char *what : {"session", "ini", "xml", "override", "lastused", "template"}) {
#ifdef Q_OS_UNIX
            QTest::addRow("%s, pipe", what) << QString::fromLatin1(what) << true;
#endif
            QTest::addRow("%s, 100 MB", what) << QString::fromLatin1(what) << false;
        }
    }
    void readersRefuse()
    {
        QFETCH(QString, what);
        QFETCH(bool, pipe);
        // The last used style has one fixed path outside the temporary folder; the others get
        // their own file in it.
        const QString path = what == QLatin1String("lastused") ? LastUsedStyle::path()
                                                                : m_dir.filePath(QStringLiteral("target-") + what);
        // The old file is removed first, so that the pipe or sparse file is made fresh for this
        // row.
        QFile::remove(path);
        // Each large file opens as a valid file of its kind would, so a refusal comes from its
        // size and not from its content.
        const QByteArray start = what == QLatin1String("xml") ? QByteArray("<data PropFormat=\"attr\">")
                                 : what == QLatin1String("template") ? QByteArray("{\\rtf1 x")
                                                                      : QByteArray("[Recent]\r\nItem0=/a\r\n");
        QVERIFY(!(pipe ? this->pipe(path) : huge(path, start)).isEmpty());

        // The session and ini readers show refusal as an empty result or a missing section; the
        // others throw EFileError.
        if (what == QLatin1String("session")) {
            QVERIFY(LastSession::read(path).isEmpty());
        } else if (what == QLatin1String("ini")) {
            const TIniFile ini(path);
            QVERIFY(!ini.sectionExists(QStringLiteral("Recent")));
        } else if (what == QLatin1String("xml")) {
            TUniStyle style;
            QVERIFY_THROWS_EXCEPTION(EFileError, LoadFromXMLFile(&style, path));
        } else if (what == QLatin1String("override")) {
            QVERIFY_THROWS_EXCEPTION(EFileError, THighlighterOverrideFile::read(path));
        } else if (what == QLatin1String("lastused")) {
            QVERIFY_THROWS_EXCEPTION(EFileError, LastUsedStyle::read());
        } else {
            QTextDocument doc;
            QVERIFY_THROWS_EXCEPTION(EFileError, TRichTextFile::load(path, doc));
        }
        // Removal matters most for the fixed last used style path, which would otherwise keep a
        // pipe or 100 MB file after the test.
        QFile::remove(path);
    }

#ifdef Q_OS_UNIX
    // A start with pipes in place of the user's stored files shows its window and a blank document
    // (a last used style that cannot be read is reported instead, as any unreadable one is).
    void startWithPipesEverywhere()
    {
        // The user's real data folder is used, so every pipe made here is removed again at the
        // end.
        const QString folder = GetUserDataFolder();
        const QStringList names{QStringLiteral("EditorConf.xml"), QStringLiteral("LastSession.open"),
                                QStringLiteral("RecentDocuments.ini")};
        for (const QString &name : names)
            QVERIFY(!pipe(folder + u'/' + name).isEmpty());
        QVERIFY(!pipe(QDir::cleanPath(folder) + QStringLiteral("syntax.ovr")).isEmpty());
        {
            // The form lives in its own scope, so it is destroyed before its files are removed.
            TMForm form;
            form.setCommandLine({});
            form.show();
            QCOMPARE(form.mdiArea()->subWindowList().size(), 1);
            form.hide();
        }
        for (const QString &name : names)
            QFile::remove(folder + u'/' + name);
        QFile::remove(QDir::cleanPath(folder) + QStringLiteral("syntax.ovr"));
    }
#endif
};

QTEST_MAIN(StoredFilesTest)
#include "storedfiles_test.moc"
