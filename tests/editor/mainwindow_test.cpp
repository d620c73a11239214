/*
 * Drives the editor's main window through its start, its close and its document handling, and
 * checks what the user would see or find on disk. Every test builds a fresh window through
 * makeForm, holds it in m_form and lets cleanup destroy it. Message boxes and file dialogs never
 * appear: DialogSeam handlers set in initTestCase count the messages and answer with m_answer, or
 * return no file. The list of the last run's documents lives at m_session, and init clears it and
 * the settings file so each test begins as a first start. Tests that replace a handler put the
 * counting one back before they check.
 */
#include "editor/documentloader.h"
#include "editor/tchildform.h"
#include "editor/tmform.h"
#include "engines/stored/lastsession.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/dialogseam.h"
#include "platform/ui/formstorage.h"
#include "platform/ui/ribbon.h"
#include "styles/datafolders.h"
#include "styles/etarnelerror.h"
#include "styles/filesaver.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QUrl>

#include <memory>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// One test object whose private slots QTest runs in declaration order, with init before and
// cleanup after each, so the members below carry state only within one test.
class MainWindowTest : public QObject
{
    Q_OBJECT

private:
    // Holds the documents a test writes; removed with the test object at the end of the run.
    QTemporaryDir m_dir;
    // Full path of the session list, fixed once in initTestCase from the user data folder.
    QString m_session;
    // What the counting message handler answers; tests that set Cancel put No back, and init
    // resets it as well.
    QMessageBox::StandardButton m_answer = QMessageBox::No;
    // Counts every message shown through the default handler; tests compare it to prove that a
    // start or close stayed silent or spoke exactly once.
    int m_messages = 0;
    // Owner of the window under test; replacing or resetting it destroys the previous window and
    // its documents.
    std::unique_ptr<TMForm> m_form;

    // Writes content over any earlier file of that name in the temporary folder and returns its
    // full path, which tests pass to OpenFile or to the command line.
    QString file(const QString &name, const QByteArray &content = "text")
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
        return path;
    }
    // Sets the command line before the window is shown, because the show handler is what reads it
    // and opens its files.
    TMForm *makeForm(const QStringList &commandLine = {})
    {
        m_form = std::make_unique<TMForm>();
        m_form->setCommandLine(commandLine);
        return m_form.get();
    }
    // A shown main window without the start-up document.
    TMForm *shownForm()
    {
        // Turning the blank option off keeps the start from adding an unnamed document, so
        // created() lists only what the test opens.
        TMForm *form = makeForm();
        form->chkBlank->setChecked(false);
        form->show();
        return form;
    }
    // Base names of the documents in the order they were made ("" for one without a file).
    QStringList created() const
    {
        QStringList names;
        // Creation order rather than activation order, so results do not depend on which document
        // was last focused.
        for (QMdiSubWindow *sub : m_form->mdiArea()->subWindowList(QMdiArea::CreationOrder))
            names << QFileInfo(static_cast<TChildForm *>(sub->widget())->FileName()).fileName();
        return names;
    }
    QString activeName() const
    {
        return m_form->ActiveChild() ? QFileInfo(m_form->ActiveChild()->FileName()).fileName() : QStringLiteral("<none>");
    }
    QByteArray sessionBytes() const
    {
        QFile f(m_session);
        // "<missing>" tells a list never written apart from one written empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString label(const char *name) const
    {
        // Looks the status bar label up by object name; a missing label would be a null
        // dereference, so the names used must exist on the form.
        return m_form->findChild<QLabel *>(QLatin1String(name))->text();
    }

private slots:
    void initTestCase()
    {
        // Points QStandardPaths at its test locations, so the user data folder and the session
        // list of a real user stay untouched.
        QStandardPaths::setTestModeEnabled(true);
        m_session = LastSession::fileName(GetUserDataFolder());
        // Counts each message and answers with m_answer, so a test can steer a question by setting
        // m_answer beforehand.
        DialogSeam::setMessageHandler([this](const DialogSeam::Message &) {
            ++m_messages;
            return m_answer;
        });
        // Every file dialog returns no file, as if cancelled, unless a test installs its own
        // handler.
        DialogSeam::setFileHandler([](const DialogSeam::FileRequest &, bool) { return QStringList(); });
    }
    void init()
    {
        // An empty registry and no per-user files: a first start.
        QFile::remove(m_dir.filePath("settings.ini"));
        // Each test reads and writes its settings in the temporary folder, starting from none.
        TFormStorage::setSettingsFile(m_dir.filePath("settings.ini"));
        // Also what a failed test may have left in the list's place.
        QFile::setPermissions(QFileInfo(m_session).absolutePath(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The list's place may hold a folder or a file from an earlier test, so both removals run.
        QDir(m_session).removeRecursively();
        QFile::remove(m_session);
        // Resets the counters the default handler changes, since a failing test may have left them
        // set.
        m_messages = 0;
        m_answer = QMessageBox::No;
    }
    void cleanup()
    {
        // Destroys the window at the end of each test, so no open document or timer reaches the
        // next one.
        m_form.reset();
    }

    // A large file of the command line is read once the show handler has returned, so that the
    // window can be drawn with the progress of the reading over it; until then its document bears
    // its name and is not saved over it.
    void largeFileOfTheCommandLineIsReadOnceTheWindowShows()
    {
        QByteArray text;
        // Builds CRLF lines until the text reaches 100000 bytes, large enough for the loader to
        // read it after the show.
        for (int i = 0; text.size() < 100000; ++i)
            text += "line " + QByteArray::number(i) + "\r\n";
        const QString path = file("large.txt", text);
        // Lowers the loader's threshold for this test; the scope guard restores the default
        // settings however the test ends.
        DocumentLoader::settings().progressFrom = 1000;
        const auto restore = qScopeGuard([] { DocumentLoader::settings() = DocumentLoader::Settings(); });
        TMForm *form = makeForm({path});
        form->chkBlank->setChecked(false);
        bool progressShown = false;
        QTimer watch;
        // Looks at each turn of the event loop for the visible LoadProgress dialog while the
        // window is visible, recording that the progress was drawn over the shown window.
        connect(&watch, &QTimer::timeout, this, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (qobject_cast<QProgressDialog *>(w) && w->objectName() == QLatin1String("LoadProgress")
                    && w->isVisible() && form->isVisible())
                    progressShown = true;
            }
        });
        // An interval of zero fires on every pass of the event loop, so a short-lived dialog is
        // not missed.
        watch.start(0);
        form->show();
        // Right after show the document already exists under the file's name but is still empty
        // and marked as not read, which is what keeps a save from overwriting the file.
        TChildForm *doc = form->ActiveChild();
        QVERIFY(doc);
        QCOMPARE(doc->FileName(), path);
        QCOMPARE(doc->windowTitle(), QStringLiteral("large.txt"));
        QCOMPARE(doc->Editor->lineCount(), 0);
        QVERIFY(doc->readFailed());
        // QTRY_VERIFY spins the event loop until the deferred read has filled the editor.
        QTRY_VERIFY(doc->Editor->lineCount() > 1);
        QVERIFY(progressShown);
        QVERIFY(!doc->readFailed());
        // The editor holds LF line ends: each line "line N\r\n" loses its CR, so the expected
        // length is the byte size minus the count of '\r'.
        QCOMPARE(doc->Editor->lengthUtf8(), text.size() - text.count('\r'));
        QCOMPARE(m_messages, 0);
    }

    // What is wrong with a file of the command line is said once the window it opens in shows.
    void messageOfACommandLineFileWaitsForTheWindow()
    {
        // Bytes that the loader fails to read, so the document opens with readFailed set.
        const QString path = file("bad.txt", "\xC3\xA9 then \xE9 invalid");
        TMForm *form = makeForm({path});
        form->show();
        QVERIFY(form->ActiveChild() && form->ActiveChild()->readFailed());
        // The message is not shown during show itself; QTRY_COMPARE then lets the event loop run
        // until it appears once.
        QCOMPARE(m_messages, 0);
        QTRY_COMPARE(m_messages, 1);
    }

    void startUp_data()
    {
        // Each row gives the stored list, an optional command-line name, the two start options,
        // the expected documents in creation order and the expected active one.
        QTest::addColumn<QStringList>("session"); // lines of LastSession.open, first = active last time
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<bool>("reopen");
        QTest::addColumn<bool>("blank");
        QTest::addColumn<QStringList>("opened"); // in creation order
        QTest::addColumn<QString>("active");

        QTest::newRow("first start") << QStringList() << QString() << true << true << QStringList{""} << "";
        // The list is opened from its last line to its first, so a, b, c gives c, b, a, then the
        // parameter d is opened and left active.
        QTest::newRow("reopen, then the parameter")
            << QStringList{"a.txt", "b.txt", "c.txt"} << "d.txt" << true << true
            << QStringList{"c.txt", "b.txt", "a.txt", "d.txt"} << "d.txt";
        // Without a parameter the first line, a, is opened last and so is active again, as it was
        // at the last close.
        QTest::newRow("reopen without parameter: the active one again")
            << QStringList{"a.txt", "b.txt"} << QString() << true << true << QStringList{"b.txt", "a.txt"} << "a.txt";
        // A parameter already in the list opens no second document; b is only activated.
        QTest::newRow("parameter also listed") << QStringList{"a.txt", "b.txt"} << "b.txt" << true << true
                                               << QStringList{"b.txt", "a.txt"} << "b.txt";
        // A listed file that no longer exists is left out without a message.
        QTest::newRow("missing session file skipped") << QStringList{"gone.txt", "a.txt"} << QString() << true << true
                                                      << QStringList{"a.txt"} << "a.txt";
        // A missing parameter opens nothing; with blank on the window still gets its unnamed
        // document, and with blank off it stays empty.
        QTest::newRow("missing parameter, blank on") << QStringList() << "gone.txt" << true << true << QStringList{""} << "";
        QTest::newRow("missing parameter, blank off") << QStringList() << "gone.txt" << true << false << QStringList()
                                                      << "<none>";
        // With reopen off the stored list is ignored and only the blank document appears.
        QTest::newRow("reopen off") << QStringList{"a.txt"} << QString() << false << true << QStringList{""} << "";
    }
    void startUp()
    {
        QFETCH(QStringList, session);
        QFETCH(QString, parameter);
        QFETCH(bool, reopen);
        QFETCH(bool, blank);
        QFETCH(QStringList, opened);
        QFETCH(QString, active);

        // All four files exist on disk so that only "gone.txt" rows exercise a missing file.
        for (const char *n : {"a.txt", "b.txt", "c.txt", "d.txt"})
            file(QLatin1String(n));
        QStringList lines;
        for (const QString &s : session)
            lines << m_dir.filePath(s);
        // No list is written for rows without one, so those rows start with no list at all.
        if (!session.isEmpty())
            QVERIFY(LastSession::write(m_session, lines));

        TMForm *form = makeForm(parameter.isEmpty() ? QStringList() : QStringList{m_dir.filePath(parameter)});
        // Both options are on by default for a first start, before the row overrides them.
        QVERIFY(form->chkReopen->isChecked());
        QVERIFY(form->chkBlank->isChecked());
        form->chkReopen->setChecked(reopen);
        form->chkBlank->setChecked(blank);
        form->show();
        QCOMPARE(created(), opened);
        QCOMPARE(activeName(), active);
        QCOMPARE(m_messages, 0);
        // The version label starts with the version built into the binary.
        QVERIFY(form->lbVer->text().startsWith("Version " TARNEL_VERSION " ("));
    }

    // A first parameter whose name the file system cannot be asked for is reported, not passed over.
    void lossyNameIsReported()
    {
        QStringList shown;
        // Collects the message texts instead of counting, to check the wording.
        DialogSeam::setMessageHandler([&shown](const DialogSeam::Message &m) {
            shown << m.text;
            return QMessageBox::Ok;
        });
        const QString name = m_dir.filePath(QStringLiteral("caf\uFFFD.txt"));
        TMForm *form = makeForm({name});
        // Marks the name as one the file system cannot be asked for, so the start must report it
        // instead of trying to open it.
        form->setLossyParameters({name});
        form->show();
        // Restores the default counting handler for the later tests.
        DialogSeam::setMessageHandler([this](const DialogSeam::Message &) {
            ++m_messages;
            return m_answer;
        });
        QCOMPARE(shown.size(), 1);
        // The message names the parameter as given, and it must also mention UTF-8.
        QVERIFY2(shown.first().startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(name)), qPrintable(shown.first()));
        QVERIFY(shown.first().contains(QStringLiteral("UTF-8")));
        QCOMPARE(created(), QStringList{""}); // a blank document, as after a start without a file
    }

    // The main window's stored settings are back before the show handler reads them, and closing writes them.
    void storedSettingsComeBeforeTheShowHandler()
    {
        {
            // The inner block ends the settings object's life before the window is made, so the
            // values are on disk when the form restores them.
            auto settings = TFormStorage::openSettings();
            settings->setValue("MForm/chkBlank.Checked", "FALSE");
            // The split option stored as down must reach documents opened later.
            settings->setValue("MForm/btnSplit.Down", "TRUE");
        }
        TMForm *form = makeForm();
        form->show();
        QVERIFY(!form->chkBlank->isChecked());
        // The restored blank option, off, is already in force when the show handler decides
        // whether to add a blank document.
        QCOMPARE(created().size(), 0);
        QVERIFY(form->OpenFile(file("a.txt"))->isSplitShown());

        form->chkReopen->setChecked(false);
        QVERIFY(form->close());
        auto settings = TFormStorage::openSettings();
        // Settings are stored as the strings "TRUE" and "FALSE"; the close writes the option
        // changed after the show.
        QCOMPARE(settings->value("MForm/chkReopen.Checked").toString(), QStringLiteral("FALSE"));
        QCOMPARE(settings->value("MForm/chkBlank.Checked").toString(), QStringLiteral("FALSE"));
        QVERIFY(settings->contains("MForm/LastCheckUpd"));
    }

    void closingWritesSessionInActivationOrder()
    {
        TMForm *form = makeForm();
        form->chkBlank->setChecked(false);
        form->show();
        TChildForm *a = form->OpenFile(file("a.txt"));
        form->OpenFile(file("b.txt"));
        form->CreateNewChild();
        TChildForm *c = form->OpenFile(file("c.txt"));
        // Opening a file already open only activates it, so the activation order becomes a, c,
        // unnamed, b.
        form->OpenFile(a->FileName()); // activates a
        QCOMPARE(created().size(), 4);
        // Removing c's file means the close must leave c out of the list.
        QFile::remove(c->FileName());

        QVERIFY(form->close());
        // Written most recently active first, leaving out the unnamed document and the vanished c:
        // a then b, each ended by CRLF.
        QCOMPARE(sessionBytes(), (m_dir.filePath("a.txt") + "\r\n" + m_dir.filePath("b.txt") + "\r\n").toLocal8Bit());
    }

    // A failing step of the show handler is reported and skipped; the steps after it still run.
    void errorInAShowStepSkipsOnlyThatStep()
    {
        file("a.txt");
        file("b.txt");
        QVERIFY(LastSession::write(m_session, {m_dir.filePath("a.txt")}));
        TMForm *form = makeForm({m_dir.filePath("b.txt")});
        bool syntaxFilled = false;
        // Replaces one named step of the show handler with one that throws; the error must become
        // exactly one message.
        form->setShowStep(TMForm::ShowStep::LastUsedStyle, [] { throw ETarnelError("style file is broken"); });
        // A step after the failing one must still run.
        form->setShowStep(TMForm::ShowStep::SyntaxList, [&syntaxFilled] { syntaxFilled = true; });
        form->show();
        QCOMPARE(m_messages, 1);
        // The list's a is reopened and the parameter b opened after it, though the style step
        // failed.
        QCOMPARE(created(), (QStringList{"a.txt", "b.txt"}));
        QVERIFY(syntaxFilled);
        QVERIFY(form->isVisible());
        QVERIFY(form->close());
        // At the close b, the last opened and so active, comes first.
        QCOMPARE(sessionBytes(), (m_dir.filePath("b.txt") + "\r\n" + m_dir.filePath("a.txt") + "\r\n").toLocal8Bit());
    }

    // A list of the last run's documents that the start could not read is neither reopened nor
    // overwritten at the close; the start says so once and goes on.
    void unreadableSessionIsKept_data()
    {
        QTest::addColumn<QString>("kind");
        // Three things the start cannot read as a list: an oversized file, a folder, and on Unix a
        // named pipe.
        QTest::newRow("100 MB file") << "huge";
        QTest::newRow("folder in its place") << "folder";
#ifdef Q_OS_UNIX
        QTest::newRow("pipe in its place") << "pipe";
#endif
    }
    void unreadableSessionIsKept()
    {
        QFETCH(QString, kind);
        file("b.txt");
        if (kind == "huge") {
            QFile f(m_session);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write((m_dir.filePath("b.txt") + "\r\n").toLocal8Bit());
            // Grows the file to 100 MB after one valid line, so the size alone decides that it is
            // not read.
            QVERIFY(f.resize(100 * 1024 * 1024));
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(m_session));
        } else {
#ifdef Q_OS_UNIX
            QCOMPARE(::mkfifo(QFile::encodeName(m_session).constData(), 0600), 0);
#endif
        }
        // Taken before the start, so that any change made by the start or the close shows in the
        // comparison.
        const QFileInfo before(m_session);
        TMForm *form = makeForm({m_dir.filePath("b.txt")});
        form->show();
        // The one message is the start's report about the list; only the parameter b opens.
        QCOMPARE(m_messages, 1);
        QCOMPARE(created(), QStringList{"b.txt"});
        QVERIFY(form->close());
        // The close adds no further message and, below, leaves type, size and time of the list's
        // place unchanged.
        QCOMPARE(m_messages, 1);
        const QFileInfo after(m_session);
        QCOMPARE(after.isDir(), before.isDir());
        QCOMPARE(after.isFile(), before.isFile());
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.lastModified(), before.lastModified());
    }

    // A list that cannot be written (a full disk, failing late) is reported; the window closes all
    // the same, and the last run's list stays as it was.
    void sessionWriteFailureStillCloses_data()
    {
        QTest::addColumn<int>("call");
        // Each row fails a different call of the file layer while the session list is saved at the
        // close.
        QTest::newRow("write") << int(FileSaver::Call::Write);
        QTest::newRow("sync") << int(FileSaver::Call::Sync);
        QTest::newRow("rename") << int(FileSaver::Call::Rename);
    }
    void sessionWriteFailureStillCloses()
    {
        QFETCH(int, call);
        TMForm *form = shownForm();
        form->OpenFile(file("a.txt"));
        // The same save made beforehand tells which call of the file layer to fail.
        FileSaver::Seam seam;
        // Installs the recording seam before a save identical to the one the close will make.
        FileSaver::setSeam(&seam);
        QVERIFY(LastSession::write(m_session, {m_dir.filePath("a.txt")}));
        // Calls are numbered across saves, so the failing index is the count recorded so far plus
        // the position of that call in one save; if one save makes four calls with Sync at 1,
        // failCall is 5, the Sync of the close's save.
        seam.failCall = int(seam.calls.size() + seam.calls.indexOf(FileSaver::Call(call)));
        QFile old(m_session);
        // Overwrites the list so the test can tell whether the failed save left the earlier
        // content in place.
        QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("old\r\n");
        old.close();
        QStringList texts;
        DialogSeam::setMessageHandler([&texts](const DialogSeam::Message &m) {
            texts << m.text;
            return QMessageBox::Ok;
        });
        const bool closed = form->close();
        // Removes the seam right after the close so later saves in this run are not failed.
        FileSaver::setSeam(nullptr);
        DialogSeam::setMessageHandler([this](const DialogSeam::Message &) {
            ++m_messages;
            return m_answer;
        });
        QVERIFY(closed);
        // The whole text is fixed: file name in native separators, the system's text for a full
        // disk, then a line saying the list was not saved.
        QCOMPARE(texts, QStringList{QStringLiteral("Cannot create file \"%1\". %2\n\nThe list of the open documents "
                                                   "was not saved.")
                                        .arg(QDir::toNativeSeparators(m_session),
                                             qt_error_string(FileLayer::diskFullError()))});
        // The earlier list survives the failed save byte for byte.
        QCOMPARE(sessionBytes(), QByteArray("old\r\n"));
        QVERIFY(!form->isVisible());
    }

    // Whatever stands in the list's place once the start has read it, the close says so and ends.
    void sessionThatCannotBeWrittenIsReported_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder in its place") << "folder";
#ifdef Q_OS_UNIX
        QTest::newRow("pipe in its place") << "pipe";
        // The folder holding the list loses write access; on Unix root ignores that, so the row is
        // skipped for root.
        QTest::newRow("folder without write access") << "read-only";
#endif
    }
    void sessionThatCannotBeWrittenIsReported()
    {
        QFETCH(QString, kind);
        TMForm *form = shownForm();
        form->OpenFile(file("a.txt"));
        const QString folder = QFileInfo(m_session).absolutePath();
        if (kind == "folder") {
            QVERIFY(QDir().mkpath(m_session));
        } else if (kind == "pipe") {
#ifdef Q_OS_UNIX
            QCOMPARE(::mkfifo(QFile::encodeName(m_session).constData(), 0600), 0);
#endif
        } else {
#ifdef Q_OS_UNIX
            if (::geteuid() == 0)
                QSKIP("root may write any folder");
            // init gives the owner write access back before the next test removes the list.
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
#endif
        }
        QStringList texts;
        DialogSeam::setMessageHandler([&texts](const DialogSeam::Message &m) {
            texts << m.text;
            return QMessageBox::Ok;
        });
        const bool closed = form->close();
        DialogSeam::setMessageHandler([this](const DialogSeam::Message &) {
            ++m_messages;
            return m_answer;
        });
        // The close still succeeds, with exactly one message about the list.
        QVERIFY(closed);
        QCOMPARE(texts.size(), 1);
        // Only the start and the end of the text are checked, since the middle is the system's
        // error text, which differs per case.
        QVERIFY2(texts.first().startsWith(QStringLiteral("Cannot create file \"%1\". ")
                                              .arg(QDir::toNativeSeparators(m_session))),
                 qPrintable(texts.first()));
        QVERIFY(texts.first().endsWith(QStringLiteral("The list of the open documents was not saved.")));
    }

    void closingWithoutDocumentsWritesEmptyFile()
    {
        file("LastSession.open", "old");
        TMForm *form = makeForm();
        form->chkBlank->setChecked(false);
        form->show();
        QVERIFY(form->close());
        // With blank off and no document open, the close writes the list empty rather than leaving
        // it out.
        QCOMPARE(sessionBytes(), QByteArray());
    }

    void cancelledCloseWritesNothing()
    {
        TMForm *form = makeForm();
        form->show();
        QVERIFY(form->ActiveChild());
        // Typing makes the blank document modified, so the close must ask about it.
        QTest::keyClicks(form->ActiveChild()->Editor, "x");
        m_answer = QMessageBox::Cancel;
        // Cancel to the one question stops the close: it returns false, writes no list and keeps
        // the document.
        QVERIFY(!form->close());
        QCOMPARE(m_messages, 1);
        QCOMPARE(sessionBytes(), QByteArray("<missing>"));
        QCOMPARE(created().size(), 1);
        m_answer = QMessageBox::No;
    }

    void documentsAreAskedMostRecentFirst()
    {
        TMForm *form = shownForm();
        TChildForm *a = form->OpenFile(file("a.txt"));
        TChildForm *b = form->OpenFile(file("b.txt"));
        TChildForm *c = form->OpenFile(file("c.txt"));
        // All three become modified, so the close asks about each.
        for (TChildForm *d : {a, b, c})
            QTest::keyClicks(d->Editor, "x");
        // Reactivating b gives the activation order b, c, a, the order in which the questions must
        // come.
        form->OpenFile(b->FileName()); // b active, then c, then a
        QStringList asked;
        DialogSeam::setMessageHandler([&asked](const DialogSeam::Message &m) {
            // Keeps the file name between the first pair of quotes; No twice, then Cancel on the
            // third stops the close.
            asked << m.text.section(u'"', 1, 1);
            return asked.size() < 3 ? QMessageBox::No : QMessageBox::Cancel;
        });
        QVERIFY(!form->close());
        DialogSeam::setMessageHandler([this](const DialogSeam::Message &) {
            ++m_messages;
            return m_answer;
        });
        QCOMPARE(asked, (QStringList{"b.txt", "c.txt", "a.txt"}));
        // A close cancelled after some No answers still writes no list and closes none of the
        // documents.
        QCOMPARE(sessionBytes(), QByteArray("<missing>"));
        QCOMPARE(created().size(), 3);
    }

    void openDialog()
    {
        TMForm *form = shownForm();
        QList<DialogSeam::FileRequest> requests;
        QString answer;
        DialogSeam::setFileHandler([&](const DialogSeam::FileRequest &r, bool) {
            requests << r;
            return answer.isEmpty() ? QStringList() : QStringList{answer};
        });
        // An empty answer is a cancelled dialog, so OpenFile returns null and opens nothing.
        QVERIFY(!form->OpenFile());
        QCOMPARE(created().size(), 0);
        answer = file("picked.txt");
        QVERIFY(form->OpenFile());
        QCOMPARE(created(), QStringList{"picked.txt"});
        // A typed name of a file not there yet is accepted: an empty document under that name.
        answer = m_dir.filePath("typed-new.txt");
        QVERIFY(form->OpenFile());
        DialogSeam::setFileHandler([](const DialogSeam::FileRequest &, bool) { return QStringList(); });
        QCOMPARE(created(), (QStringList{"picked.txt", "typed-new.txt"}));
        QCOMPARE(form->ActiveChild()->Editor->lineCount(), 0);
        QCOMPARE(m_messages, 0);
        // One request per OpenFile call above, each with the same options as the first.
        QCOMPARE(requests.size(), 3);
        QVERIFY(!requests.first().mustExist);
        // The filter list begins with all files, and names typed without a suffix get "txt".
        QVERIFY(requests.first().filter.startsWith("All Files (*)"));
        QCOMPARE(requests.first().defaultSuffix, QStringLiteral("txt"));
    }

    void findChildByFileName_data()
    {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("same");
        // As the file system compares names: A-Z case ignored on Windows only.
#ifdef Q_OS_WIN
        QTest::newRow("A-Z case ignored") << "C:/Notes/A.TXT" << "c:/notes/a.txt" << true;
#else
        // Case decides on this platform, so the two names are different documents.
        QTest::newRow("A-Z case tells files apart") << "/Notes/A.TXT" << "/notes/a.txt" << false;
#endif
        // Non-ASCII letters keep case on every platform.
        QTest::newRow("other letters keep case") << QString::fromUtf16(u"/x/\u00C4.txt") << QString::fromUtf16(u"/x/\u00E4.txt") << false;
        // A relative name does not match the full name of an open document.
        QTest::newRow("relative vs full") << "/x/a.txt" << "a.txt" << false;
        // An unnamed document is found only by an empty query, never by a name.
        QTest::newRow("empty finds unnamed") << "" << "" << true;
        QTest::newRow("name never finds unnamed") << "" << "a.txt" << false;
    }
    void findChildByFileName()
    {
        QFETCH(QString, open);
        QFETCH(QString, query);
        QFETCH(bool, same);
        TMForm *form = makeForm();
        // The window is never shown, so only the document list is involved.
        TChildForm *doc = form->CreateNewChild();
        if (!open.isEmpty())
            doc->OpenFile(open);
        QCOMPARE(form->FindChildByFileName(query) == doc, same);
        // Opening that name again only activates the document.
        if (same && !query.isEmpty()) {
            QCOMPARE(form->OpenFile(query), doc);
            QCOMPARE(created().size(), 1);
        }
    }

    void symbolicLinkIsFollowed()
    {
#ifndef Q_OS_UNIX
        QSKIP("shell links are resolved by the shell");
#endif
        const QString target = file("target.txt");
        const QString link = m_dir.filePath("link.txt");
        QVERIFY(QFile::link(target, link));
        TMForm *form = makeForm();
        // The document is stored under the link's target, canonical, not under the link's own
        // path.
        QCOMPARE(form->OpenFile(link)->FileName(), QFileInfo(target).canonicalFilePath());
    }

    void dropsOpenFilesInOrder()
    {
        const QString a = file("a.txt"), b = file("b.txt"), c = file("c.txt");
        QDir(m_dir.path()).mkpath("folder");
        TMForm *form = shownForm();

        QMimeData mime;
        // A folder sits between two files; it is skipped and the files open in the order dropped.
        mime.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(m_dir.filePath("folder")), QUrl::fromLocalFile(b)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form, &enter);
        // The enter event must be accepted or the drop would never reach the window.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form, &drop);
        QCOMPARE(created(), (QStringList{"a.txt", "b.txt"}));
        // The last file dropped ends up active.
        QCOMPARE(activeName(), QStringLiteral("b.txt"));

        // Dropped on a document's split editor: opened in the main window, nothing inserted.
        TChildForm *doc = form->ActiveChild();
        // Files dropped on a split editor go to the main window: c opens new, a is already open
        // and is only activated.
        emit doc->SplitEditor->filesDropped({c, a});
        QCOMPARE(created(), (QStringList{"a.txt", "b.txt", "c.txt"}));
        QCOMPARE(activeName(), QStringLiteral("a.txt"));
        // The document dropped onto keeps its text unchanged.
        QCOMPARE(doc->Editor->lineText(0), QStringLiteral("text"));
    }

    // A dropped file whose name is not valid UTF-8 is reported, as on the command line, rather than
    // opened empty under a name that leads nowhere; the others of the drop open.
    void droppedNameNotValidUtf8IsReported()
    {
#ifdef Q_OS_WIN
        QSKIP("names are UTF-16 on Windows");
#else
        // Builds the name from raw bytes, since a QString could not carry them.
        const QByteArray raw = QFile::encodeName(m_dir.path()) + "/caf\xe9.txt";
        const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Some file systems refuse such a name; the test then has nothing to check.
        if (fd < 0)
            QSKIP("the file system here takes only valid UTF-8 names");
        ::close(fd);
        const QString ok = file("ok.txt");
        TMForm *form = shownForm();
        // Reset after the show so only messages from the drop are counted.
        m_messages = 0;
        QMimeData mime;
        // Percent-encodes the raw bytes into the URL so they reach the drop handler as they are on
        // disk.
        mime.setUrls({QUrl::fromEncoded("file://" + raw.toPercentEncoding("/")), QUrl::fromLocalFile(ok)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form, &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form, &drop);
        QCOMPARE(created(), QStringList{"ok.txt"});
        // The bad name gives one message, and ok.txt still opens.
        QCOMPARE(m_messages, 1);
#endif
    }

    // Documents out of sight take no updates, and the one shown always does: after opening in one
    // go, on switching tabs and on closing the shown one.
    void onlyTheShownDocumentTakesUpdates()
    {
        TMForm *form = shownForm();
        for (const char *name : {"a.txt", "b.txt", "c.txt", "d.txt"})
            form->OpenFile(file(QLatin1String(name)));
        // Lets the tab bar and the pending activation settle before the tabs are read.
        QApplication::processEvents();
        QTabBar *bar = form->mdiArea()->findChild<QTabBar *>();
        QVERIFY(bar && bar->isVisible());
        QCOMPARE(bar->count(), 4);
        QCOMPARE(bar->tabText(3), QStringLiteral("d.txt"));
        // A document counts as updating only when both its sub-window and its widget have updates
        // enabled.
        const auto updating = [form] {
            QStringList names;
            for (QMdiSubWindow *sub : form->mdiArea()->subWindowList(QMdiArea::CreationOrder)) {
                if (sub->updatesEnabled() && sub->widget()->updatesEnabled())
                    names << QFileInfo(static_cast<TChildForm *>(sub->widget())->FileName()).fileName();
            }
            return names;
        };
        // Right after opening four in one go, only the last, d, takes updates.
        QCOMPARE(updating(), QStringList{"d.txt"});
        bar->setCurrentIndex(1);
        QCOMPARE(activeName(), QStringLiteral("b.txt"));
        QCOMPARE(updating(), QStringList{"b.txt"});
        // Closing the shown document must leave the next shown one taking updates.
        form->mdiArea()->activeSubWindow()->close();
        QApplication::processEvents();
        QCOMPARE(updating(), QStringList{activeName()});
        QVERIFY(activeName() != QStringLiteral("b.txt"));
    }

    // A document out of sight keeps the size it had in sight, so that its wrapped lines need not be
    // wrapped again at each change of tab.
    void documentKeepsItsSizeOutOfSight()
    {
        TMForm *form = shownForm();
        TChildForm *first = form->OpenFile(file("a.txt"));
        QApplication::processEvents();
        // The width check ensures the document was really laid out before its size is used.
        const QSize shown = first->size();
        QVERIFY(shown.width() > 200);
        form->OpenFile(file("b.txt"));
        QApplication::processEvents();
        QCOMPARE(activeName(), QStringLiteral("b.txt"));
        // The hidden first document keeps the size it had while shown.
        QCOMPARE(first->size(), shown);
        QCOMPARE(form->ActiveChild()->size(), shown);

        // Also after the window changes size: once each has been shown at the new size, leaving a
        // tab changes no document's size.
        form->resize(form->width() + 120, form->height() + 60);
        QApplication::processEvents();
        const auto bar = form->mdiArea()->findChild<QTabBar *>();
        bar->setCurrentIndex(0);
        QApplication::processEvents();
        bar->setCurrentIndex(1);
        QApplication::processEvents();
        const QSize wider = form->ActiveChild()->size();
        QVERIFY(wider.width() > shown.width());
        // After both have been shown wider, neither size changes when a tab is left.
        QCOMPARE(first->size(), wider);
        bar->setCurrentIndex(0);
        QApplication::processEvents();
        QCOMPARE(form->ActiveChild(), first);
        QCOMPARE(first->size(), wider);
        // Every document, shown or not, ends at the same size.
        for (QMdiSubWindow *sub : form->mdiArea()->subWindowList())
            QCOMPARE(sub->widget()->size(), wider);
    }

    void tabHints()
    {
        TMForm *form = shownForm();
        TChildForm *unnamed = form->CreateNewChild();
        const QString path = file("hint.txt");
        TChildForm *named = form->OpenFile(path);
        QString hint;
        bool canShow = true;
        // An unnamed document gets no tab hint; a named one gets its full path.
        form->MDIMgrGetTabHint(unnamed, hint, canShow);
        QVERIFY(!canShow);
        form->MDIMgrGetTabHint(named, hint, canShow);
        QVERIFY(canShow);
        QCOMPARE(hint, path);
        QTabBar *bar = form->mdiArea()->findChild<QTabBar *>();
        QVERIFY(bar);
        QCOMPARE(bar->count(), 2);
        // The unnamed tab shows the default title and no tooltip, while the named one shows its
        // file name with the path as tooltip.
        QCOMPARE(bar->tabText(0), QStringLiteral("New Text Document.txt"));
        QCOMPARE(bar->tabToolTip(0), QString());
        QCOMPARE(bar->tabToolTip(1), path);
        QCOMPARE(bar->tabText(1), QStringLiteral("hint.txt"));
    }

    void newDocumentTakesToggles()
    {
        TMForm *form = makeForm();
        // Sets the four toggle actions before any document exists; a new document takes them from
        // the actions.
        for (const char *t : {"btnSChars", "btnWWrap", "btnMap", "btnSplit"})
            form->action(QLatin1String(t))->setChecked(true);
        TChildForm *doc = form->CreateNewChild();
        // Both the editor and the split editor take the options.
        for (TSynEdit *e : {doc->Editor, doc->SplitEditor}) {
            QVERIFY(e->Options().testFlag(eoShowSpecialChars));
            QVERIFY(e->WordWrap());
            QVERIFY(e->MinimapVisible());
        }
        QVERIFY(doc->isSplitShown());

        // Turning them off affects only documents made afterwards.
        for (const char *t : {"btnSChars", "btnWWrap", "btnMap", "btnSplit"})
            form->action(QLatin1String(t))->setChecked(false);
        doc = form->CreateNewChild();
        QVERIFY(!doc->Editor->Options().testFlag(eoShowSpecialChars));
        QVERIFY(!doc->Editor->WordWrap());
        QVERIFY(!doc->Editor->MinimapVisible());
        QVERIFY(!doc->isSplitShown());
    }

    void closingLastDocumentResetsPosition()
    {
        TMForm *form = shownForm();
        TChildForm *first = form->OpenFile(file("a.txt", "one\ntwo\nthree"));
        first->Editor->setCaretXY(3, 3);
        TChildForm *second = form->CreateNewChild();
        form->OpenFile(first->FileName());
        QCOMPARE(label("slbLine"), QStringLiteral("Line:   3"));
        QCOMPARE(label("slbPos"), QStringLiteral("Position:   3"));

        // Closing an unnamed, unmodified document asks nothing; the deferred deletes are run so
        // the window sees it gone.
        QVERIFY(second->closeDocument());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(label("slbLine"), QStringLiteral("Line:   3"));
        QVERIFY(first->closeDocument());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(created().size(), 0);
        QVERIFY(!form->ActiveChild());
        // With no document left the labels fall back to zero.
        QCOMPARE(label("slbLine"), QStringLiteral("Line:   0"));
        QCOMPARE(label("slbPos"), QStringLiteral("Position:   0"));
    }

    void ctrlQ_data()
    {
        QTest::addColumn<int>("documents");
        QTest::addColumn<bool>("inEditor");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("left");
        // Rows give the number of documents, where the focus is, the modifiers of Q and how many
        // documents must remain.
        QTest::newRow("ribbon focus: closes the active one") << 2 << false << int(Qt::ControlModifier) << 1;
        QTest::newRow("editor focus: closes the active one") << 2 << true << int(Qt::ControlModifier) << 1;
        // Shift added, the key combination is not the close shortcut, so the one document stays.
        QTest::newRow("Ctrl+Shift+Q does nothing") << 1 << true << int(Qt::ControlModifier | Qt::ShiftModifier) << 1;
        QTest::newRow("without document nothing happens") << 0 << false << int(Qt::ControlModifier) << 0;
    }
    void ctrlQ()
    {
        QFETCH(int, documents);
        QFETCH(bool, inEditor);
        QFETCH(int, modifiers);
        QFETCH(int, left);
        TMForm *form = shownForm();
        for (int i = 0; i < documents; ++i)
            form->CreateNewChild();
        form->activateWindow();
        // Shortcuts only fire in the active window, so the test waits for activation.
        QVERIFY(QTest::qWaitForWindowActive(form));
        QWidget *target = inEditor ? static_cast<QWidget *>(form->ActiveChild()->Editor) : form->ribbon();
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Q, Qt::KeyboardModifiers(modifiers));
        // Closed documents are removed by deferred delete, which must run before counting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(created().size(), left);
    }

    void handOver_data()
    {
        QTest::addColumn<QStringList>("parameters");
        QTest::addColumn<QStringList>("opened");
        // An @ stands for the temporary folder; only a single existing file is opened.
        QTest::newRow("one existing file") << QStringList{"@a.txt"} << QStringList{"a.txt"};
        QTest::newRow("blanks around it are trimmed") << QStringList{"  @a.txt \t"} << QStringList{"a.txt"};
        // Two files, no parameters, a folder and 5000 parameters all open nothing, and none of
        // them may show a message.
        QTest::newRow("two files open nothing") << QStringList{"@a.txt", "@b.txt"} << QStringList();
        QTest::newRow("no parameters") << QStringList() << QStringList();
        QTest::newRow("a folder") << QStringList{"@"} << QStringList();
        QStringList many;
        for (int i = 0; i < 5000; ++i)
            many << QStringLiteral("@a.txt");
        QTest::newRow("thousands of parameters") << many << QStringList();
    }
    void handOver()
    {
        QFETCH(QStringList, parameters);
        QFETCH(QStringList, opened);
        file("a.txt");
        file("b.txt");
        for (QString &p : parameters)
            p.replace('@', m_dir.path() + '/');
        TMForm *form = shownForm();
        // Minimized first, so the test can see that any hand-over brings the window back.
        form->setWindowState(Qt::WindowMinimized);
        form->AppInstCmdLineReceived(parameters);
        QCOMPARE(created(), opened);
        QCOMPARE(m_messages, 0);
        QVERIFY(!form->isMinimized()); // whatever was handed over, the window comes back
    }

    void saveAllSkipsCancelledDialogs()
    {
        TMForm *form = makeForm();
        const QString a = file("a.txt", "old");
        TChildForm *named = form->OpenFile(a);
        form->CreateNewChild();
        form->CreateNewChild();
        int dialogs = 0;
        // Counts the save dialogs, each returning no file, as if cancelled.
        DialogSeam::setFileHandler([&dialogs](const DialogSeam::FileRequest &, bool) {
            ++dialogs;
            return QStringList();
        });
        named->Editor->setText("new");
        form->action("actSaveAll")->trigger();
        DialogSeam::setFileHandler([](const DialogSeam::FileRequest &, bool) { return QStringList(); });
        // The two unnamed documents each ask once and are skipped; the cancelled dialogs do not
        // stop the named file from being saved.
        QCOMPARE(dialogs, 2);
        QFile f(a);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("new")); // written though not modified
    }
};

// Creates the application object QTest needs for widgets and runs every private slot of the test
// object.
QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
