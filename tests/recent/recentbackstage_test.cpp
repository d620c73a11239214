/*
 * Drives a whole main window through its recent-documents handling: documents opened or saved, the
 * backstage view's locations pane and galleries, the lists kept from one run to the next, and the
 * Version tab. initTestCase routes every message box, modal dialog and file dialog through
 * DialogSeam handlers that record what was asked. The file handler answers with m_answer, or with
 * nothing when it is empty, so a test sets m_answer before a click to choose a confirmed or a
 * cancelled dialog. init deletes the list file and builds a fresh TMForm with its controller,
 * handler, locations widget and backstage view. cleanup destroys the form, and destroying a form
 * is what writes the list file, as the exit tests show.
 */
#include "editor/backstage/tbackstagehandler.h"
#include "editor/backstage/tbackstagelocations.h"
#include "editor/backstage/trecentgallery.h"
#include "editor/recent/trecentdocumentscontroller.h"
#include "editor/recent/trecentinstaller.h"
#include "editor/tchildform.h"
#include "editor/tmform.h"
#include "editor/update/tupdatecheck.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/backstageview.h"
#include "platform/ui/dialogseam.h"
#include "platform/ui/formstorage.h"
#include "platform/ui/skins.h"
#include "styles/datafolders.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cerrno>
#include <memory>

using Controller = TRecentDocumentsController;

// A main window with the recent lists, the documents it opened and the file dialogs it asked for.
class RecentBackstageTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Test mode of QStandardPaths points the standard locations at test folders, so the user's
        // own data folder and its list file are left alone.
        QStandardPaths::setTestModeEnabled(true);
        TFormStorage::setSettingsFile(m_dir.filePath(QStringLiteral("settings.ini")));
        // Each message text is kept for the tests that check what was reported, and every question
        // is answered No.
        DialogSeam::setMessageHandler([this](const DialogSeam::Message &m) {
            m_messages << m.text;
            return QMessageBox::No;
        });
        // Every modal dialog run through the seam is rejected at once, so no test waits on a
        // window.
        DialogSeam::setExecHandler([](QDialog *) { return int(QDialog::Rejected); });
        // Records the folder each file dialog starts in and whether it is a save dialog. An empty
        // m_answer stands for a cancelled dialog; any other value is the one file chosen.
        DialogSeam::setFileHandler([this](const DialogSeam::FileRequest &r, bool save) {
            m_requests << r.directory;
            m_saveRequests << save;
            return m_answer.isEmpty() ? QStringList() : QStringList{m_answer};
        });
        // Called once, before init makes the first TMForm.
        TRecentInstaller::install();
    }

    void init()
    {
        // Each test starts from empty lists, whatever the previous test's form saved when cleanup
        // destroyed it.
        QFile::remove(iniFile());
        m_requests.clear();
        m_saveRequests.clear();
        m_messages.clear();
        m_answer.clear();
        m_form = std::make_unique<TMForm>();
        // Both options are cleared, so the counts of children and entries the tests check come
        // only from what each test opens.
        m_form->chkBlank->setChecked(false);
        m_form->chkReopen->setChecked(false);
        m_recent = TRecentInstaller::controller(m_form.get());
        m_handler = TRecentInstaller::handler(m_form.get());
        // A failing QVERIFY here ends the current test function before it uses a null pointer.
        QVERIFY(m_recent);
        QVERIFY(m_handler);
        m_loc = m_handler->locations();
        m_backstage = m_form->backstage();
    }

    // The next init removes the list file this writes.
    void cleanup() { m_form.reset(); }

    void openedAndSavedDocumentsReachTheLists()
    {
        // One open fills both the documents list and the current folder with a.txt's folder.
        const QString a = makeFile(QStringLiteral("a/one.txt"));
        m_form->OpenFile(a);
        QCOMPARE(hints(Controller::RecentDocuments), QStringList{a});
        QCOMPARE(hints(Controller::CurrentFolder), QStringList{m_dir.filePath(QStringLiteral("a"))});
        // The answer the save dialog will give. Folder b is made first so that the write can
        // succeed.
        m_answer = m_dir.filePath(QStringLiteral("b/two.txt"));
        QDir(m_dir.path()).mkpath(QStringLiteral("b"));
        // Saving with true goes through the file dialog, whose answer becomes the document's new
        // name. That name then heads the documents list {two, one}, its folder heads the folders
        // list {b, a}, and it becomes the current folder.
        QVERIFY(m_form->ActiveChild()->SaveFile(true));
        QCOMPARE(hints(Controller::RecentDocuments), (QStringList{m_answer, a}));
        QCOMPARE(hints(Controller::RecentPaths),
                 (QStringList{m_dir.filePath(QStringLiteral("b")), m_dir.filePath(QStringLiteral("a"))}));
        QCOMPARE(hints(Controller::CurrentFolder), QStringList{m_dir.filePath(QStringLiteral("b"))});
        // The gallery draws what the controller holds.
        QCOMPARE(m_loc->bvgcRecentDocuments->itemCount(), 2);
        // Item 0 of the gallery is the newest entry, the document just saved.
        QCOMPARE(m_loc->bvgcRecentDocuments->itemButton(0)->toolTip(), m_answer);

        // A document in the background enters the lists but leaves the current folder alone.
        TChildForm *background = m_form->ActiveChild();
        // three.txt becomes the active child and moves the current folder to c. The older document
        // is then saved as b/four.txt while it is not active.
        m_form->OpenFile(makeFile(QStringLiteral("c/three.txt")));
        m_answer = m_dir.filePath(QStringLiteral("b/four.txt"));
        QVERIFY(background != m_form->ActiveChild());
        QVERIFY(background->SaveFile(true));
        QCOMPARE(hints(Controller::RecentDocuments).first(), m_answer);
        // The newest document is in b, yet the current folder stays c, the active document's
        // folder.
        QCOMPARE(hints(Controller::CurrentFolder), QStringList{m_dir.filePath(QStringLiteral("c"))});
    }

    // A relative name on the command line enters the lists as the full path, so the folders list
    // gets the file's real folder rather than an empty entry.
    void relativeCommandLineNameEntersAsFullPath()
    {
        // The file is made before the working directory changes, so file holds the absolute path
        // the lists must show.
        const QString file = makeFile(QStringLiteral("cmd/rel.txt"));
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.filePath(QStringLiteral("cmd"))));
        // The name is taken relative to cmd. show() is where the command line is acted on, so it
        // must run before the directory is put back.
        m_form->setCommandLine({QStringLiteral("rel.txt")});
        m_form->show();
        // Restoring the working directory matters: recentFolderOnOpenTab expects a cancelled open
        // to leave the next dialogs at QDir::currentPath().
        QDir::setCurrent(before);
        QCOMPARE(hints(Controller::RecentDocuments), QStringList{file});
        QCOMPARE(hints(Controller::RecentPaths), QStringList{m_dir.filePath(QStringLiteral("cmd"))});
        QCOMPARE(hints(Controller::CurrentFolder), QStringList{m_dir.filePath(QStringLiteral("cmd"))});
    }

    void listsComeBackInTheNextRun()
    {
        // y.txt is opened last, so it becomes row 0 and x.txt row 1.
        m_form->OpenFile(makeFile(QStringLiteral("p/x.txt")));
        m_form->OpenFile(makeFile(QStringLiteral("p/y.txt")));
        // Pins x.txt, the older entry.
        m_loc->bvgcRecentDocuments->pinButton(1)->click();
        QVERIFY(m_recent->entries(Controller::RecentDocuments).at(1).Pinned);
        // Destroying the form writes the list file, whose existence is checked next.
        m_form.reset();
        QVERIFY(QFile::exists(iniFile()));
        m_form = std::make_unique<TMForm>();
        // m_recent still points at the destroyed form's controller, so the new form's controller
        // is fetched. cleanup destroys this new form.
        Controller *again = TRecentInstaller::controller(m_form.get());
        QCOMPARE(again->entries(Controller::RecentDocuments).size(), 2);
        QCOMPARE(again->entries(Controller::RecentDocuments).at(0).Hint, m_dir.filePath(QStringLiteral("p/y.txt")));
        QVERIFY(again->entries(Controller::RecentDocuments).at(1).Pinned);
        // The current folder is not carried into the next run.
        QVERIFY(!again->hasCurrentFolder());
    }

    void unwritableListFileIsReportedAtExit()
    {
        m_form->OpenFile(makeFile(QStringLiteral("w/a.txt")));
        // A folder at the list file's path makes the write at exit fail with EISDIR.
        QVERIFY(QDir().mkpath(iniFile()));
        m_form.reset();
        // The folder has to go before the next test, because QFile::remove in init does not remove
        // a folder.
        QVERIFY(QDir().rmdir(iniFile()));
        // The reason is the system's own text, in the user's language.
        QCOMPARE(m_messages, QStringList{QStringLiteral("Unable to write to %1. %2").arg(iniFile(), qt_error_string(EISDIR))});
    }

    // A list file too large to be read holds what this run did not read: it is kept as it is, and
    // the run's lists are reported as not saved.
    void oversizedListFileKeptAtExit()
    {
        // The form from init is destroyed first. Its own write at exit then happens before the
        // oversized file exists and cannot overwrite it.
        m_form.reset();
        // A valid INI with an unrelated section and one entry, followed by a comment line of 5 MiB
        // of 'x' that puts the file over the size that gets read.
        QByteArray big = "[Other]\r\nkeep=1\r\n[RecentDocuments]\r\nCount=1\r\n0=/old.txt\r\n";
        big += ";" + QByteArray(5 * 1024 * 1024, 'x') + "\r\n";
        {
            QFile f(iniFile());
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(big), big.size());
        }
        // Drops anything reported while the first form was destroyed, so only the second form's
        // exit is counted.
        m_messages.clear();
        m_form = std::make_unique<TMForm>();
        // This run adds an entry, so it has lists of its own that go unsaved.
        m_form->OpenFile(makeFile(QStringLiteral("big/a.txt")));
        m_form.reset();
        QFile f(iniFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Byte for byte the same: neither the new entry nor a rewrite of the unrelated section
        // reached the file.
        QVERIFY(f.readAll() == big);
        // Exactly one report. Only its prefix is checked, because the reason that follows comes
        // from the system.
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.first().startsWith(QStringLiteral("Unable to write to %1. ").arg(iniFile())),
                 qPrintable(m_messages.first()));
    }

    // A colon is a character of a file's name where there are no drive letters: caption, lists and
    // current folder keep it.
    void colonBelongsToTheName()
    {
#ifdef Q_OS_WIN
        QSKIP("a colon ends a drive on Windows");
#endif
        // The colons fall between the file name's digits, so a cut at a colon would give a
        // different caption and folder.
        const QString file = makeFile(QStringLiteral("logs/log 12:30:05.txt"));
        m_form->OpenFile(file);
        // The caption is everything after the last slash.
        QCOMPARE(m_form->ActiveChild()->windowTitle(), QStringLiteral("log 12:30:05.txt"));
        QCOMPARE(hints(Controller::RecentDocuments), QStringList{file});
        QCOMPARE(m_recent->entries(Controller::RecentDocuments).first().Caption, QStringLiteral("log 12:30:05.txt"));
        QCOMPARE(hints(Controller::RecentPaths), QStringList{m_dir.filePath(QStringLiteral("logs"))});
        QCOMPARE(hints(Controller::CurrentFolder), QStringList{m_dir.filePath(QStringLiteral("logs"))});
    }

    // Names that differ in case only are two files where the file system tells them apart: two
    // documents, each with its own text, and two entries.
    void caseDifferingNamesAreTwoDocuments()
    {
#ifdef Q_OS_WIN
        QSKIP("one file on Windows");
#endif
        // makeFile writes "text" to CASE.txt and case.txt is written with "lower", so the editor's
        // text shows which file a child holds.
        const QString upper = makeFile(QStringLiteral("cases/CASE.txt"));
        const QString lower = m_dir.filePath(QStringLiteral("cases/case.txt"));
        QFile f(lower);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("lower\r\n");
        f.close();
        TChildForm *first = m_form->OpenFile(upper);
        TChildForm *second = m_form->OpenFile(lower);
        QVERIFY(second != first);
        QCOMPARE(second->FileName(), lower);
        QCOMPARE(second->Editor->lineText(0), QStringLiteral("lower"));
        // Opening an already open document returns its child and does not move its entry. The list
        // therefore stays {lower, upper}, not upper first.
        QCOMPARE(m_form->OpenFile(upper), first);
        QCOMPARE(hints(Controller::RecentDocuments), (QStringList{lower, upper}));
    }

    void tabsMoveTheLocationsArea()
    {
        // The current folder box is hidden while no folder is known.
        QVERIFY(m_loc->gbRecentPathsPaneCurrentFolder->isHidden());
        m_backstage->setCurrentIndex(0);
        m_backstage->showView();
        // On the Open tab, Recent Documents is checked at first, and only its pane shows.
        QCOMPARE(m_loc->checkedLocation(), TBackstageLocations::RecentDocumentsLocation);
        QVERIFY(!m_loc->gbRecentDocumentsPane->isHidden());
        QVERIFY(m_loc->gbRecentPathsPane->isHidden());
        QVERIFY(m_loc->gbRecentPathsPaneCurrentFolder->isHidden());
        // The locations widget is one set of widgets placed on the sheet of the tab in view; its
        // parent's object name tells which sheet.
        QCOMPARE(m_loc->parentWidget()->objectName(), QStringLiteral("bvtsOpen"));

        m_backstage->setCurrentIndex(1);
        QCOMPARE(m_loc->parentWidget()->objectName(), QStringLiteral("bvtsSaveAs"));
        // Save As offers no Recent Documents location, so the check falls to Computer and the
        // folders pane shows.
        QVERIFY(!m_loc->isRecentDocumentsLocationVisible());
        QCOMPARE(m_loc->checkedLocation(), TBackstageLocations::ComputerLocation);
        QVERIFY(m_loc->gbRecentDocumentsPane->isHidden());
        QVERIFY(!m_loc->gbRecentPathsPane->isHidden());

        m_backstage->setCurrentIndex(0);
        QVERIFY(m_loc->isRecentDocumentsLocationVisible());
        // Back on Open, Computer stays checked until the user picks Recent Documents again.
        QCOMPARE(m_loc->checkedLocation(), TBackstageLocations::ComputerLocation);
        // Row 0 is RecentDocumentsLocation; locationKeysSwitchThePane relies on rows and enum
        // values being the same.
        m_loc->bvgcLocations->itemClicked(m_loc->bvgcLocations->item(0));
        QCOMPARE(m_loc->checkedLocation(), TBackstageLocations::RecentDocumentsLocation);
        QVERIFY(!m_loc->gbRecentDocumentsPane->isHidden());
        m_backstage->hideView();

        // The current folder box shows once a folder is known, at the next opening.
        m_form->OpenFile(makeFile(QStringLiteral("c/z.txt")));
        // Opening a file while the view is hidden leaves the box hidden; the box is updated when
        // the view is next shown.
        QVERIFY(m_loc->gbRecentPathsPaneCurrentFolder->isHidden());
        m_backstage->showView();
        QVERIFY(!m_loc->gbRecentPathsPaneCurrentFolder->isHidden());
        QCOMPARE(m_loc->bvgcCurrentFolder->itemCount(), 1);
    }

    void recentDocumentOpensFromThePane()
    {
        const QString a = makeFile(QStringLiteral("r/a.txt"));
        const QString b = makeFile(QStringLiteral("r/b.txt"));
        m_form->OpenFile(a);
        m_form->OpenFile(b);
        // With chkBlank cleared, closing both documents leaves no child.
        m_form->ActiveChild()->closeDocument();
        m_form->ActiveChild()->closeDocument();
        QVERIFY(!m_form->ActiveChild());
        m_backstage->showView();
        // Row 1 is a.txt, since b.txt was added after it.
        QCOMPARE(m_loc->bvgcRecentDocuments->itemButton(1)->toolTip(), a);
        m_loc->bvgcRecentDocuments->itemButton(1)->click();
        QVERIFY(m_form->ActiveChild());
        QCOMPARE(m_form->ActiveChild()->FileName(), a);
        // Opening from the pane also hides the backstage view.
        QVERIFY(!m_backstage->isShown());
        QCOMPARE(hints(Controller::RecentDocuments).first(), a);
        // The document opened straight from the entry, without a file dialog.
        QVERIFY(m_requests.isEmpty());
    }

    void recentFolderOnOpenTab_data()
    {
        // confirm chooses whether the file dialog answers or is cancelled; currentFolder chooses
        // which gallery's first item is clicked.
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("currentFolder");
        QTest::newRow("cancelled") << false << false;
        QTest::newRow("confirmed") << true << false;
        QTest::newRow("current folder, confirmed") << true << true;
    }
    void recentFolderOnOpenTab()
    {
        QFETCH(bool, confirm);
        QFETCH(bool, currentFolder);
        const QString file = makeFile(QStringLiteral("f/doc.txt"));
        // Add puts f into the folders list, and SetCurrentFileName makes f the current folder, so
        // both galleries hold f at row 0.
        m_recent->Add(file);
        m_recent->SetCurrentFileName(file);
        m_backstage->setCurrentIndex(0);
        m_backstage->showView();
        // Computer is checked so that the folders pane, which holds both galleries, is the one
        // shown.
        m_loc->setCheckedLocation(TBackstageLocations::ComputerLocation);
        if (confirm)
            m_answer = file;
        (currentFolder ? m_loc->bvgcCurrentFolder : m_loc->bvgcRecentPaths)->itemButton(0)->click();
        // One open dialog, started in the clicked folder.
        QCOMPARE(m_requests, QStringList{m_dir.filePath(QStringLiteral("f"))});
        QCOMPARE(m_saveRequests, QList<bool>{false});
        // A cancelled dialog leaves the view open; a confirmed one opens the file and closes the
        // view.
        QCOMPARE(m_backstage->isShown(), !confirm);
        QCOMPARE(m_form->ActiveChild() != nullptr, confirm);
        // The form's own open-dialog folder stays empty either way.
        QVERIFY(m_form->openDialogFolder().isEmpty());
        // The window's own open dialog, and Browse, start where they did before the click; a
        // confirmed open moves them on to the folder of the file opened. Each is given its folder,
        // so that the toolkit's memory of the last folder shown has no say.
        const QString expected = confirm ? m_dir.filePath(QStringLiteral("f")) : QDir::currentPath();
        m_requests.clear();
        m_answer.clear();
        // m_answer was cleared, so both Browse and the form's Open are cancelled; only the folders
        // they start in are recorded.
        m_loc->btnBrowsePath->click();
        m_backstage->hideView();
        // OpenFile() with no name runs the form's own open dialog and, once cancelled, returns no
        // child.
        QVERIFY(!m_form->OpenFile());
        QCOMPARE(m_requests, (QStringList{expected, expected}));
    }

    // The pane follows the checked location however it was checked: by a click, by the tab
    // handling, or by moving the highlight with the keys; and it still does after reopening.
    void locationKeysSwitchThePane_data()
    {
        // Row 0 is Recent Documents and row 1 Computer. On Save As, Recent Documents is hidden, so
        // Up and Home have no row above Computer to reach.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("checked");
        QTest::newRow("Open, Down") << 0 << QList<int>{Qt::Key_Down} << int(TBackstageLocations::ComputerLocation);
        QTest::newRow("Open, Down, Up") << 0 << QList<int>{Qt::Key_Down, Qt::Key_Up}
                                        << int(TBackstageLocations::RecentDocumentsLocation);
        QTest::newRow("Open, End, Home") << 0 << QList<int>{Qt::Key_End, Qt::Key_Home}
                                         << int(TBackstageLocations::RecentDocumentsLocation);
        QTest::newRow("Save As, Up stays on Computer") << 1 << QList<int>{Qt::Key_Up, Qt::Key_Home}
                                                       << int(TBackstageLocations::ComputerLocation);
    }
    void locationKeysSwitchThePane()
    {
        QFETCH(int, tab);
        QFETCH(QList<int>, keys);
        QFETCH(int, checked);
        // Key and mouse events need the window shown and exposed; hence show() and the wait below.
        m_form->show();
        m_backstage->setCurrentIndex(tab);
        m_backstage->showView();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        for (int key : keys)
            QTest::keyClick(m_loc->bvgcLocations, Qt::Key(key));
        // agree checks that the checked location, the current row, the selection and the visible
        // pane all match. A QCOMPARE inside a lambda returns only from the lambda, hence the
        // currentTestFailed checks after each call.
        auto agree = [this](int location) {
            QCOMPARE(int(m_loc->checkedLocation()), location);
            QCOMPARE(m_loc->bvgcLocations->currentRow(), location);
            QVERIFY(m_loc->bvgcLocations->item(location)->isSelected());
            QCOMPARE(!m_loc->gbRecentDocumentsPane->isHidden(), location == TBackstageLocations::RecentDocumentsLocation);
            QCOMPARE(!m_loc->gbRecentPathsPane->isHidden(), location == TBackstageLocations::ComputerLocation);
        };
        agree(checked);
        if (QTest::currentTestFailed())
            return;
        // Hiding and showing the view again must keep the same location.
        m_backstage->hideView();
        m_backstage->showView();
        agree(checked);
        if (QTest::currentTestFailed())
            return;
        // Ctrl+click on the checked location leaves it checked and highlighted.
        const QRect r = m_loc->bvgcLocations->visualItemRect(m_loc->bvgcLocations->item(checked));
        QTest::mouseClick(m_loc->bvgcLocations->viewport(), Qt::LeftButton, Qt::ControlModifier, r.center());
        agree(checked);
    }

    void recentFolderOnSaveAsTabWritesThere()
    {
        m_form->OpenFile(makeFile(QStringLiteral("s/src.txt")));
        TChildForm *doc = m_form->ActiveChild();
        doc->Editor->setText(QStringLiteral("saved text"));
        // A save-dialog folder of the document's own. The folder click must not replace it.
        doc->setSaveDialogFolder(QStringLiteral("/earlier"));
        const QString target = m_dir.filePath(QStringLiteral("t"));
        QDir(m_dir.path()).mkpath(QStringLiteral("t"));
        // A file in t is added last, so t becomes row 0 of the folders list, ahead of s.
        m_recent->Add(target + QStringLiteral("/other.txt"));
        m_backstage->setCurrentIndex(1);
        m_backstage->showView();
        m_answer = target + QStringLiteral("/out.txt");
        m_loc->bvgcRecentPaths->itemButton(0)->click();
        // The Save As tab asks for a save dialog.
        QCOMPARE(m_saveRequests, QList<bool>{true});
        // The dialog starts with the document's own name inside the clicked folder.
        QCOMPARE(m_requests, QStringList{target + QStringLiteral("/src.txt")});
        QVERIFY(!m_backstage->isShown());
        QCOMPARE(doc->saveDialogFolder(), QStringLiteral("/earlier"));
        QFile out(m_answer);
        QVERIFY(out.open(QIODevice::ReadOnly));
        // Only the start is checked, so a line ending written after the text does not matter.
        QVERIFY(out.readAll().startsWith("saved text"));
    }

    // With no document open, neither Browse nor a recent folder on Save As opens a dialog, and the
    // view stays open.
    void saveAsWithoutDocumentDoesNothing()
    {
        m_recent->Add(makeFile(QStringLiteral("n/a.txt")));
        m_backstage->setCurrentIndex(1);
        m_backstage->showView();
        m_answer = m_dir.filePath(QStringLiteral("n/b.txt"));
        m_loc->btnBrowsePath->click();
        m_loc->bvgcRecentPaths->itemButton(0)->click();
        QVERIFY(m_requests.isEmpty());
        QVERIFY(m_backstage->isShown());
    }

    void browseOnOpenTab()
    {
        const QString file = makeFile(QStringLiteral("o/b.txt"));
        m_backstage->setCurrentIndex(0);
        m_backstage->showView();
        m_answer = file;
        m_loc->btnBrowsePath->click();
        // Browse on the Open tab asks for an open dialog; the chosen file becomes the active
        // child.
        QCOMPARE(m_saveRequests, QList<bool>{false});
        QVERIFY(!m_backstage->isShown());
        QCOMPARE(m_form->ActiveChild()->FileName(), file);
    }

    void closingRestoresZoomedSizes_data()
    {
        // The expected sizes are the default sizes 10 and 8 times zoom/100, rounded. At 125, 10
        // gives 12.5, which rounds to even, 12, and 8 gives exactly 10.
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("font");
        QTest::addColumn<int>("gutter");
        QTest::newRow("100") << 100 << 10 << 8;
        QTest::newRow("125 ties to even") << 125 << 12 << 10;
        QTest::newRow("150") << 150 << 15 << 12;
    }
    void closingRestoresZoomedSizes()
    {
        QFETCH(int, zoom);
        QFETCH(int, font);
        QFETCH(int, gutter);
        m_form->OpenFile(makeFile(QStringLiteral("z/a.txt")));
        // The skin's default sizes, set here so the expected results do not depend on the skin.
        m_form->FSkinDefFontSize = 10;
        m_form->FSkinDefGutSize = 8;
        m_form->setZoomPosition(zoom);
        // Any size set after the zoom must be replaced by default times zoom once the backstage
        // view closes. The split editor's size is kept at 30.
        m_form->Editor()->setEditorFontSize(30);
        m_form->Editor()->setGutterFontSize(30);
        m_form->SplitEditor()->setEditorFontSize(30);
        m_backstage->showView();
        // Tab 2 is in view when the view is hidden.
        m_backstage->setCurrentIndex(2);
        m_backstage->hideView();
        QCOMPARE(m_form->Editor()->EditorFont().pointSize(), font);
        QCOMPARE(m_form->Editor()->GutterFont().pointSize(), gutter);
        QCOMPARE(m_form->SplitEditor()->EditorFont().pointSize(), 30);
    }

    // The Version tab: product, version and one more line, all at the left of the update link,
    // which is Tahoma 11 px in black on its highlight under either skin.
    void versionTab_data()
    {
        QTest::addColumn<QString>("skin");
        // One row for each skin there is.
        for (const QString &skin : SkinNames())
            QTest::newRow(qPrintable(skin)) << skin;
    }
    void versionTab()
    {
        QFETCH(QString, skin);
        const QString before = CurrentSkin();
        // The skin in use before is put back at the end.
        QVERIFY(ApplySkin(skin));
        m_form->show();
        // The Version tab's sheet, found by its object name.
        QWidget *tab = m_form->findChild<QWidget *>(QStringLiteral("dxRibbonBackstageViewTabSheet2"));
        QVERIFY(tab);
        m_backstage->setCurrentIndex(4);
        m_backstage->showView();
        auto *check = new TUpdateCheck(m_form.get(), m_form->formStorage(), tab);
        // Announcing an update is what makes the link visible.
        check->AnnounceUpdate(QStringLiteral("9.9.9.9"));
        QLabel *link = check->updateLink();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QVERIFY(link->isVisible());

        // Direct children only, so labels nested in other widgets of the sheet are not counted.
        const QList<QLabel *> labels = tab->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
        QStringList lines;
        for (QLabel *label : labels) {
            if (label == link)
                continue;
            lines << label->text();
            // Each other line stands at the link's left edge and ends above the link's top.
            QCOMPARE(label->x(), link->x());
            QVERIFY2(label->geometry().bottom() < link->y(), qPrintable(label->objectName()));
        }
        // Three lines: the fixed product text, the same text as the form's lbVer, and one more
        // line that is not blank.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), QStringLiteral("Kavrel Tarnel!"));
        QCOMPARE(lines.at(1), m_form->lbVer->text());
        QVERIFY(!lines.at(2).trimmed().isEmpty());

        // Position, font, size and text colour are fixed values, the same under every skin.
        QCOMPARE(link->pos(), QPoint(42, 140));
        QCOMPARE(link->font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(link->font().pixelSize(), 11);
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::black));
        // As drawn: the plain part of the text is black on the yellow highlight.
        const QImage shot = link->grab().toImage();
        int dark = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width() / 2; ++x)
                dark += qGray(shot.pixel(x, y)) < 64;
        QVERIFY2(dark > 20, qPrintable(QString::number(dark)));
        ApplySkin(before);
    }

private:
    // In test mode, GetUserDataFolder is expected to lie under QStandardPaths' test folders; the
    // tests' forms save their lists in this file.
    QString iniFile() const { return GetUserDataFolder() + QStringLiteral("/RecentDocuments.ini"); }

    // Makes any missing parent folders, writes "text" with a CRLF, and returns the path even when
    // the write could not be done.
    QString makeFile(const QString &relative)
    {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write("text\r\n");
        return path;
    }

    // The Hint of each entry, in list order, so a whole list is compared in one QCOMPARE.
    QStringList hints(Controller::List list) const
    {
        QStringList r;
        for (const TRecentEntry &e : m_recent->entries(list))
            r << e.Hint;
        return r;
    }

    // Holds every file the tests make, plus the settings file, for the lifetime of the test
    // object.
    QTemporaryDir m_dir;
    std::unique_ptr<TMForm> m_form;
    Controller *m_recent = nullptr;
    TBackstageHandler *m_handler = nullptr;
    TBackstageLocations *m_loc = nullptr;
    TBackstageView *m_backstage = nullptr;
    // The folders file dialogs started in, one per request, in order; m_saveRequests holds the
    // matching save flags. Both are cleared in init.
    QStringList m_requests;
    QStringList m_messages;
    QList<bool> m_saveRequests;
    // The file the next file dialog returns; empty means the dialog is cancelled.
    QString m_answer;
};

// QTEST_MAIN makes the QApplication the widgets need, and runs the slots in declaration order with
// init and cleanup around each.
QTEST_MAIN(RecentBackstageTest)
#include "recentbackstage_test.moc"
