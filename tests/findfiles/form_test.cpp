/*
 * Qt Test cases drive the find-in-files window and its text helpers against a small tree of files
 * made once in a temporary folder. Each window-level test builds a TFindForm, sets its controls by
 * object name through child, starts a search with FindButtonClick and waits for searchDone before
 * it reads the FoundFiles list, the status bar and the criteria the finder used. Seams for opening
 * files, shell requests and message boxes are set once in initTestCase and fill the m_opened,
 * m_shell and m_messages lists, which init empties before every test. cleanup resets the dialog
 * exec and directory seams that single tests install.
 */
#include "editor/findfiles/tfindform.h"
#include "engines/findfiles/findresulttext.h"
#include "engines/findfiles/tcontentsearch.h"
#include "engines/findfiles/tfindfile.h"
#include "platform/ui/dialogseam.h"
#include "platform/ui/formstorage.h"
#include "platform/ui/shellopen.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTimeZone>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

class FormTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sizeText_data();
    void sizeText();
    void compareText_data();
    void compareText();
    void modifiedTextInLocalTime();
    void executePresets_data();
    void executePresets();
    void components_data();
    void components();
    void criteriaFromControls();
    void searchListsMatches();
    void brokenLinkShowsNoSize();
    void sortingByColumns();
    void sortingRefusedWhileSearching();
    void stopKeepsRowsAndSaysCancelled();
    void closingDuringSearchFreesWindow();
    void closingDuringStalledReadDoesNotWait();
    void openingSelectedRows();
    void nameNotValidUtf8();
    void selectionEnablesOpenButton();
    void browseAppendsFolder_data();
    void browseAppendsFolder();
    void storedChecks();
    void folderRowsSayFolder();
    void escapeStopsASearchOrCloses();
    void nameColumnGrowsWithTheWindow();
    void listGetsTheSpareHeight();

private:
    // Builds a window owned by the caller, points Location at root or else at the shared tree,
    // runs one search and waits up to ten seconds for searchDone; the found list comes back
    // through list, so tests read rows without another lookup.
    TFindForm *searched(QTreeWidget **list, const QString &root = QString());
    template <typename T>
    static T *child(QObject *form, const char *name)
    {
        // findChild matches the object name exactly; a missing widget gives a warning naming it
        // and a null pointer, which callers use directly.
        T *w = form->findChild<T *>(QLatin1String(name));
        if (!w)
            qWarning("missing %s", name);
        return w;
    }
    // Holds the file tree and the settings file for the whole run; both go away when the test
    // object is destroyed.
    QTemporaryDir m_dir;
    // Path of the shared tree with a trailing slash, so file names are appended straight to it.
    QString m_root;
    // File paths handed to the form's file opener, in the order it was called.
    QStringList m_opened;
    // Shell requests the form made, either to open a document or to show a file in its folder.
    QList<ShellOpen::Request> m_shell;
    // Texts of message boxes the form raised; the seam answers Ok at once, so no box waits for
    // input.
    QStringList m_messages;
};

void FormTest::initTestCase()
{
    // Test mode keeps standard paths away from the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    // A fixed US English locale makes sizes come out as "1,023 Bytes", with a comma group
    // separator, whatever the machine's settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Window settings go to a file in the temporary folder; storedChecks relies on this to see
    // values stored by one window come back in the next.
    TFormStorage::setSettingsFile(m_dir.filePath(QStringLiteral("settings.ini")));
    m_root = m_dir.path() + QStringLiteral("/tree/");
    // Tree used by most searches: A.txt and b.txt in the root and c.txt in sub, so a full search
    // finds 3 files in 2 folders.
    QDir().mkpath(m_root + "sub");
    auto write = [](const QString &path, qint64 size) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'z'));
    };
    // 9000 bytes shows as 9000/1024 = 8.79, that is "8.8 KB"; 1023 stays just under the KB step.
    write(m_root + "b.txt", 9000);
    write(m_root + "A.txt", 1023);
    write(m_root + "sub/c.txt", 20);
    // These seams are process-wide and stay set for every test; only the lists they fill are
    // cleared in init.
    TFindForm::setFileOpener([this](const QString &f) { m_opened << f; });
    ShellOpen::setHandler([this](const ShellOpen::Request &r) { m_shell << r; });
    DialogSeam::setMessageHandler([this](const DialogSeam::Message &m) {
        m_messages << m.text;
        return QMessageBox::Ok;
    });
}

void FormTest::init()
{
    // Each test starts with empty lists, so the counts and orders it checks come only from its own
    // calls.
    m_opened.clear();
    m_shell.clear();
    m_messages.clear();
}

void FormTest::cleanup()
{
    // Handlers set by a single test capture its locals by reference, so they are cleared before
    // that test's frame is gone.
    DialogSeam::setExecHandler({});
    DialogSeam::setDirectoryHandler({});
}

void FormTest::sizeText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    // Below 1024 the count stays a grouped integer; from 1024 it is divided and shown with one
    // decimal.
    QTest::newRow("1023") << 1023LL << "1,023 Bytes";
    QTest::newRow("1024") << 1024LL << "1.0 KB";
    // 1048575/1024 = 1023.999, which rounds to 1,024.0 while staying in KB, because the unit is
    // picked from the byte count before rounding.
    QTest::newRow("1048575") << 1048575LL << "1,024.0 KB";
    QTest::newRow("1048576") << 1048576LL << "1.0 MB";
    QTest::newRow("1073741824") << 1073741824LL << "1.0 GB";
    // 32767 << 30 is 32767 GB; no larger unit is used, so the count grows past 1,024 instead of
    // switching unit.
    QTest::newRow("32767 GB") << (32767LL << 30) << "32,767.0 GB";
}

void FormTest::sizeText()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(FindResultText::sizeText(bytes, QLocale(QLocale::English, QLocale::UnitedStates)), text);
}

void FormTest::compareText_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("sign");
    // Letters compare without case, but other characters compare by code, as the underscore row
    // shows.
    QTest::newRow("a-z as A-Z") << "abc" << "ABC" << 0;
    QTest::newRow("prefix first") << "ab" << "abc" << -1;
    QTest::newRow("underscore after letters") << "a_" << "aZ" << 1; // '_' 0x5F > 'Z' 0x5A
    // Case folding covers only a-z: é and É differ and compare by their code values, which gives a
    // positive sign.
    QTest::newRow("accented letters by code") << QString::fromUtf8("é") << QString::fromUtf8("É") << 1;
    // Size texts compare as plain text, so "10.0 KB" comes before "9 Bytes" on its first
    // character, '1' before '9'.
    QTest::newRow("sizes as text") << "10.0 KB" << "9 Bytes" << -1;
}

void FormTest::compareText()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    const int r = FindResultText::compareText(a, b);
    // Only the sign of the result is checked, since compareText may return any magnitude.
    QCOMPARE((r > 0) - (r < 0), sign);
}

void FormTest::modifiedTextInLocalTime()
{
    // A zone no test machine is in: the text tells the local time whatever the stamp's zone.
    const QDateTime stamp(QDate(2021, 6, 15), QTime(18, 0, 5), QTimeZone(13 * 3600));
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    // 13 * 3600 seconds is a fixed UTC+13 offset; both sides name the same instant, so equal texts
    // mean modifiedText converts to local time before formatting.
    QCOMPARE(FindResultText::modifiedText(stamp, en), FindResultText::modifiedText(stamp.toLocalTime(), en));
}

void FormTest::executePresets_data()
{
    QTest::addColumn<QString>("file"); // empty: Execute without argument
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("location");
    // With no document the mask defaults to *.txt and the location to the native root path.
    QTest::newRow("no document") << QString() << "*.txt" << QDir::toNativeSeparators(QDir::rootPath());
    QTest::newRow("notes.md") << "/work/notes.md" << "*.md" << "/work/";
    QTest::newRow("no extension") << "/work/Makefile" << "*" << "/work/";
    // Only the last extension counts for the mask, and the dot in the folder name a.b is not taken
    // as one; the location keeps its trailing slash.
    QTest::newRow("last extension") << "/a.b/x.tar.gz" << "*.gz" << "/a.b/";
}

void FormTest::executePresets()
{
    QFETCH(QString, file);
    QFETCH(QString, mask);
    QFETCH(QString, location);
    QString seenMask, seenLocation;
    bool global = false;
    // The exec seam replaces the modal loop: it checks that the shown dialog is the global
    // FindForm with no parent, reads the preset fields and rejects at once so Execute returns.
    DialogSeam::setExecHandler([&](QDialog *d) {
        global = FindForm == d && d->parent() == nullptr;
        seenMask = child<QLineEdit>(d, "FileName")->text();
        seenLocation = child<QLineEdit>(d, "Location")->text();
        return int(QDialog::Rejected);
    });
    if (file.isEmpty())
        TFindForm::Execute();
    else
        TFindForm::Execute(file);
    QVERIFY(global);
    // Once Execute returns, the global pointer has been cleared.
    QVERIFY(!FindForm);
    QCOMPARE(seenMask, mask);
    QCOMPARE(seenLocation, location);
}

void FormTest::components_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("FindButton") << "FindButton" << "Find" << true;
    QTest::newRow("StopButton") << "StopButton" << "Stop" << false;
    QTest::newRow("btnOpenInTarnel") << "btnOpenInTarnel" << "Open selected files in Kavrel Tarnel!" << false;
    QTest::newRow("Subfolders") << "Subfolders" << "Include subfolders" << true;
    QTest::newRow("CaseSenstitive") << "CaseSenstitive" << "Case Sensitive" << true;
    QTest::newRow("ReparsePoint") << "ReparsePoint" << "Reparse Point" << true;
    QTest::newRow("NotContentIndexed") << "NotContentIndexed" << "Not Content Indexed" << true;
    QTest::newRow("CBD") << "CBD" << "Before Date:" << true;
    QTest::newRow("AAT") << "AAT" << "After Time:" << true;
}

void FormTest::components()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    TFindForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Find in Files"));
    auto *button = form.findChild<QAbstractButton *>(name);
    QVERIFY(button);
    QCOMPARE(button->text(), text);
    QCOMPARE(button->isEnabled(), enabled);
    auto *pages = child<QTabWidget>(&form, "PageControl");
    QCOMPARE(pages->count(), 4);
    QCOMPARE(pages->tabText(0), QStringLiteral("Name && Location"));
    QCOMPARE(pages->widget(3)->objectName(), QStringLiteral("TabSheet7"));
    // Archive starts in the partial state, the state that criteriaFromControls shows mapping to
    // fsIgnore.
    QCOMPARE(child<QCheckBox>(&form, "Archive")->checkState(), Qt::PartiallyChecked);
    QCOMPARE(child<QCheckBox>(&form, "Hidden")->checkState(), Qt::Unchecked);
    // KB is the default size unit, so a SizeMin of 1 means 1024 bytes in criteriaFromControls.
    QCOMPARE(child<QComboBox>(&form, "SizeMinUnit")->currentText(), QStringLiteral("KB"));
    QVERIFY(child<QCheckBox>(&form, "Threaded")->isChecked());
    // Threaded is checked by default but kept out of view.
    QVERIFY(child<QCheckBox>(&form, "Threaded")->isHidden());
    // A picker follows its box.
    auto *picker = child<QDateEdit>(&form, "ModifiedAfterDate");
    QVERIFY(!picker->isEnabled());
    child<QCheckBox>(&form, "MAD")->click();
    QVERIFY(picker->isEnabled());
}

void FormTest::criteriaFromControls()
{
    TFindForm form;
    // A location that does not exist lets the search end at once while Criteria is still filled
    // from every control.
    child<QLineEdit>(&form, "Location")->setText(m_root + "none-such");
    child<QLineEdit>(&form, "Phrase")->setText("needle");
    child<QCheckBox>(&form, "WholeWord")->setChecked(true);
    child<QCheckBox>(&form, "Negate")->setChecked(true);
    child<QCheckBox>(&form, "Directory")->setCheckState(Qt::PartiallyChecked);
    child<QCheckBox>(&form, "Archive")->setCheckState(Qt::Checked);
    // SizeMin 1 with the default KB unit becomes 1 * 1024 = 1024 bytes; SizeMax 32767 with unit
    // index 3 becomes 32767 << 30 bytes, the GB step.
    child<QSpinBox>(&form, "SizeMin")->setValue(1);
    child<QSpinBox>(&form, "SizeMax")->setValue(32767);
    child<QComboBox>(&form, "SizeMaxUnit")->setCurrentIndex(3);
    // Each timestamp bound keeps its date and time parts apart: a checked time box with no date
    // box gives a time-only bound, and AAD gives the reverse, a date-only bound.
    child<QCheckBox>(&form, "CBT")->setChecked(true);
    child<QTimeEdit>(&form, "CreatedBeforeTime")->setTime(QTime(7, 15));
    child<QCheckBox>(&form, "AAD")->setChecked(true);
    child<QDateEdit>(&form, "AccessedAfterDate")->setDate(QDate(2024, 2, 29));
    QSignalSpy done(&form, &TFindForm::searchDone);
    child<QPushButton>(&form, "FindButton")->click();
    QVERIFY(done.wait(10000));
    const TFindCriteria &c = form.findFile()->Criteria;
    QCOMPARE(c.content.Options, int(TFindCriteria::csoWholeWord | TFindCriteria::csoNegate));
    // The three check states map to the attribute rule: partial to fsIgnore, checked to fsSet,
    // unchecked to fsUnset; Hidden was left at its default Unchecked.
    QCOMPARE(c.attribute(faDirectory), TFileAttributeStatus::fsIgnore);
    QCOMPARE(c.attribute(faArchive), TFileAttributeStatus::fsSet);
    QCOMPARE(c.attribute(faHidden), TFileAttributeStatus::fsUnset);
    QCOMPARE(c.size.Min, 1024LL);
    QCOMPARE(c.size.Max, 32767LL << 30);
    QVERIFY(!c.timeStamp.CreatedBefore.hasDate());
    QCOMPARE(c.timeStamp.CreatedBefore.time, QTime(7, 15));
    QCOMPARE(c.timeStamp.AccessedAfter.date, QDate(2024, 2, 29));
    QVERIFY(!c.timeStamp.AccessedAfter.hasTime());
    QVERIFY(!c.timeStamp.ModifiedBefore.isSet());
    // With the FileName field as a fresh form leaves it, the filter list is empty.
    QCOMPARE(c.files.Filters, QStringList());
    // A missing location still counts as one folder searched.
    QCOMPARE(form.folderCount(), 1);
    QVERIFY(child<QStatusBar>(&form, "StatusBar")->currentMessage().startsWith("1 folder(s) searched and 0 file(s) found - "));
}

TFindForm *FormTest::searched(QTreeWidget **list, const QString &root)
{
    auto *form = new TFindForm;
    child<QLineEdit>(form, "Location")->setText(root.isEmpty() ? m_root : root);
    QSignalSpy done(form, &TFindForm::searchDone);
    form->FindButtonClick();
    // On timeout the list is still returned, so the checks that follow fail on its contents rather
    // than here.
    if (!done.wait(10000))
        qWarning("search did not end");
    *list = child<QTreeWidget>(form, "FoundFiles");
    return form;
}

void FormTest::searchListsMatches()
{
    QTreeWidget *list;
    std::unique_ptr<TFindForm> form(searched(&list));
    // The root files come before the sub folder's c.txt; the location column holds the folder in
    // native separators with its trailing separator.
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("A.txt"));
    QCOMPARE(list->topLevelItem(0)->text(1), QDir::toNativeSeparators(m_root));
    QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("1,023 Bytes"));
    QCOMPARE(list->topLevelItem(1)->text(2), QStringLiteral("8.8 KB"));
    QVERIFY(!list->topLevelItem(0)->text(3).isEmpty());
    // The root and sub count as 2 folders.
    QCOMPARE(form->folderCount(), 2);
    const QString status = child<QStatusBar>(form.get(), "StatusBar")->currentMessage();
    // Elapsed time is shown with three decimals, for example "0.004 second(s)".
    QVERIFY2(QRegularExpression("^2 folder\\(s\\) searched and 3 file\\(s\\) found - \\d+\\.\\d{3} second\\(s\\)$")
                 .match(status).hasMatch(), qPrintable(status));
    QVERIFY(child<QPushButton>(form.get(), "FindButton")->isEnabled());
    QVERIFY(!child<QPushButton>(form.get(), "StopButton")->isEnabled());
    // Once the search ends, Find is enabled again, Stop is disabled and the busy panel is hidden.
    QVERIFY(child<QWidget>(form.get(), "ProgressImagePanel")->isHidden());
}

void FormTest::brokenLinkShowsNoSize()
{
#ifdef Q_OS_WIN
    QSKIP("symbolic links need rights on Windows");
#endif
    const QString root = m_dir.path() + QStringLiteral("/links/");
    QDir().mkpath(root);
    QFile real(root + QStringLiteral("real.txt"));
    QVERIFY(real.open(QIODevice::WriteOnly));
    real.write("12345");
    real.close();
    // QFile::link(target, link) makes gone.txt point at a file that is never created.
    QVERIFY(QFile::link(root + "missing-target.txt", root + "gone.txt"));
    QTreeWidget *list;
    std::unique_ptr<TFindForm> form(searched(&list, root));
    QHash<QString, QString> sizes;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        sizes.insert(list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(2));
    QCOMPARE(sizes.value(QStringLiteral("real.txt")), QStringLiteral("5 Bytes"));
    // A link whose target is gone has no size to show, rather than "0 Bytes".
    QVERIFY(sizes.contains(QStringLiteral("gone.txt")));
    QCOMPARE(sizes.value(QStringLiteral("gone.txt")), QString());
}

void FormTest::sortingByColumns()
{
    QTreeWidget *list;
    std::unique_ptr<TFindForm> form(searched(&list));
    // Reads one column's texts from top to bottom after each sort.
    auto column = [list](int c) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(c);
        return out;
    };
    // A first click on a column sorts it ascending, with names compared without case, so A.txt
    // comes before b.txt.
    form->FoundFilesColumnClick(0);
    QCOMPARE(column(0), (QStringList{"A.txt", "b.txt", "c.txt"}));
    // Clicking the same column again flips it to descending.
    form->FoundFilesColumnClick(0);
    QVERIFY(form->descending());
    QCOMPARE(column(0), (QStringList{"c.txt", "b.txt", "A.txt"}));
    // Clicking a different column starts ascending again.
    form->FoundFilesColumnClick(2);
    QCOMPARE(form->sortedColumn(), 2);
    QVERIFY(!form->descending());
    // Sizes sort as text: "1,023 Bytes" < "20 Bytes" < "8.8 KB" by first character, not by byte
    // count.
    QCOMPARE(column(2), (QStringList{"1,023 Bytes", "20 Bytes", "8.8 KB"}));
    // No message box came up, so none of the clicks was refused.
    QVERIFY(m_messages.isEmpty());
}

void FormTest::sortingRefusedWhileSearching()
{
    TFindForm form;
    child<QLineEdit>(&form, "Location")->setText(m_root);
    QSignalSpy done(&form, &TFindForm::searchDone);
    form.FindButtonClick();
    // The search counts as running until its end has been handled on this thread.
    form.FoundFilesColumnClick(1);
    // The click is refused with a message, and the sort column stays at its initial -1.
    QCOMPARE(m_messages, QStringList{"Cannot sort the list while a search is in progress."});
    QCOMPARE(form.sortedColumn(), -1);
    // Waits for the end before the stack-allocated form goes out of scope.
    QVERIFY(done.wait(10000));
}

void FormTest::stopKeepsRowsAndSaysCancelled()
{
    TFindForm form;
    child<QLineEdit>(&form, "Location")->setText(m_root);
    QSignalSpy done(&form, &TFindForm::searchDone);
    form.FindButtonClick();
    // Right after the start, Stop is enabled and the busy panel is shown.
    QVERIFY(child<QPushButton>(&form, "StopButton")->isEnabled());
    QVERIFY(!child<QWidget>(&form, "ProgressImagePanel")->isHidden());
    // Stop only asks the search to end; the status says so until searchDone is handled.
    form.StopButtonClick();
    auto *status = child<QStatusBar>(&form, "StatusBar");
    QCOMPARE(status->currentMessage(), QStringLiteral("Cancelling search, please wait..."));
    QVERIFY(done.wait(10000));
    const int rows = child<QTreeWidget>(&form, "FoundFiles")->topLevelItemCount();
    // The final text counts what was found before the stop, and the rows already listed stay in
    // the list.
    QVERIFY(status->currentMessage().startsWith(
        QStringLiteral("Search cancelled - %1 folder(s) searched and %2 file(s) found - ").arg(form.folderCount()).arg(rows)));
}

void FormTest::closingDuringSearchFreesWindow()
{
    // The QPointer turns null once the finder object is destroyed, which shows that closing the
    // window freed it.
    QPointer<TFindFile> finder;
    DialogSeam::setExecHandler([&](QDialog *d) {
        auto *form = static_cast<TFindForm *>(d);
        child<QLineEdit>(form, "Location")->setText(m_root);
        // Starts a search inside the modal seam and closes the window while it runs.
        form->FindButtonClick();
        finder = form->findFile();
        form->close();
        return int(QDialog::Rejected);
    });
    TFindForm::Execute();
    QVERIFY(!FindForm);
    QVERIFY(finder.isNull());
    // Lets events posted during the close run before the next test starts.
    QCoreApplication::processEvents();
}

namespace {
// A file that does not answer until the test lets it (or gives up after a while).
QSemaphore stallEntered, stallReleased;
// Set only if the hook waited the full 15 seconds without being released.
std::atomic_bool stallGaveUp = false;
// Read hook run for each content read: for stall.txt it signals that the read began, then blocks
// until released or until 15 seconds pass; reads of other files pass straight through.
void stallingRead(const QString &path)
{
    if (!path.endsWith(QStringLiteral("stall.txt")))
        return;
    stallEntered.release();
    if (!stallReleased.tryAcquire(1, 15000))
        stallGaveUp = true;
}
} // namespace

void FormTest::closingDuringStalledReadDoesNotWait()
{
    const QString folder = m_dir.filePath(QStringLiteral("stall"));
    QDir().mkpath(folder);
    QFile f(folder + QStringLiteral("/stall.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    // A content search for Phrase x reads stall.txt, which enters the hook and blocks the reading
    // thread.
    TContentSearch::setReadHook(&stallingRead);
    DialogSeam::setExecHandler([&](QDialog *d) {
        auto *form = static_cast<TFindForm *>(d);
        child<QLineEdit>(form, "Location")->setText(folder);
        child<QLineEdit>(form, "Phrase")->setText(QStringLiteral("x"));
        form->FindButtonClick();
        // Closes only once the read is known to be hanging, so the close happens mid-read.
        if (!stallEntered.tryAcquire(1, 10000))
            qWarning("the read never started");
        form->close();
        return int(QDialog::Rejected);
    });
    TFindForm::Execute();
    // The window is gone while the read still hangs: closing did not wait for it.
    QVERIFY(!FindForm);
    // Execute came back before the hook's 15-second limit, so closing did not join the blocked
    // read.
    QVERIFY(!stallGaveUp);
    // Releases the read so its thread can finish, then removes the hook so later searches read
    // normally.
    stallReleased.release();
    TContentSearch::setReadHook(nullptr);
    QCoreApplication::processEvents();
}

void FormTest::openingSelectedRows()
{
    QTreeWidget *list;
    std::unique_ptr<TFindForm> form(searched(&list));
    auto *popup = child<QMenu>(form.get(), "PopupMenu");
    // The popup's enabled states are set as it is about to show; with no selection the per-file
    // items are off while the open-selected item stays on.
    form->PopupMenuPopup();
    QVERIFY(!child<QAction>(popup, "OpenFileItem")->isEnabled());
    QVERIFY(!child<QAction>(popup, "OpenFileLocationItem")->isEnabled());
    QVERIFY(child<QAction>(popup, "OpenselectedfilesinWindows1")->isEnabled());
    // Opening with nothing selected opens nothing.
    form->OpenFileItemClick();
    QVERIFY(m_opened.isEmpty());

    // Rows are selected out of order to show that files open in list order, A.txt before
    // sub/c.txt.
    list->topLevelItem(2)->setSelected(true);
    list->topLevelItem(0)->setSelected(true);
    form->PopupMenuPopup();
    QVERIFY(child<QAction>(popup, "OpenFileItem")->isEnabled());
    child<QPushButton>(form.get(), "btnOpenInTarnel")->click();
    const QString root = QDir::toNativeSeparators(m_root);
    QCOMPARE(m_opened, (QStringList{root + "A.txt", root + "sub" + QDir::separator() + "c.txt"}));
    // Each selected file becomes its own Document request, in list order.
    form->OpenselectedfilesinWindows1Click();
    QCOMPARE(m_shell.size(), 2);
    QCOMPARE(m_shell[0].kind, ShellOpen::Request::Document);
    QCOMPARE(m_shell[0].target, root + "A.txt");
    m_shell.clear();
    // Showing the location makes one request, for the first selected row: its folder as the target
    // and its file name as the name.
    form->OpenFileLocationItemClick();
    QCOMPARE(m_shell.size(), 1);
    QCOMPARE(m_shell[0].kind, ShellOpen::Request::ShowInFolder);
    QCOMPARE(m_shell[0].target, root);
    QCOMPARE(m_shell[0].name, QStringLiteral("A.txt"));
}

// A file whose name is not valid UTF-8 shows its size and date; opening it says that it cannot be
// opened, as the command line does, and opens the other selected files.
void FormTest::nameNotValidUtf8()
{
#ifdef Q_OS_WIN
    QSKIP("names are UTF-16 on Windows");
#else
    const QString root = m_dir.path() + QStringLiteral("/lossy/");
    QDir().mkpath(root);
    // The raw bytes are built outside QString, so the name reaches the file system unconverted.
    const QByteArray lossy = QFile::encodeName(root) + "caf\xe9.txt";
    // POSIX open takes the byte name as it is; a file system that rejects the name makes the test
    // skip.
    const int fd = ::open(lossy.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        QSKIP("the file system here takes only valid UTF-8 names");
    QCOMPARE(::write(fd, "12345", 5), 5);
    ::close(fd);
    QFile ok(root + QStringLiteral("ok.txt"));
    QVERIFY(ok.open(QIODevice::WriteOnly));
    ok.close();
    QTreeWidget *list;
    std::unique_ptr<TFindForm> form(searched(&list, root));
    QCOMPARE(list->topLevelItemCount(), 2);
    QTreeWidgetItem *row = list->topLevelItem(0);
    // The shown name has U+FFFD where the bad byte was, yet the size and date still come from the
    // file.
    QCOMPARE(row->text(0), QStringLiteral("caf\uFFFD.txt"));
    QCOMPARE(row->text(2), QStringLiteral("5 Bytes"));
    QVERIFY(!row->text(3).isEmpty());
    row->setSelected(true);
    list->topLevelItem(1)->setSelected(true);
    // The bad name yields one message, and ok.txt still goes to the opener.
    form->OpenFileItemClick();
    const QString folder = QDir::toNativeSeparators(root);
    QCOMPARE(m_opened, QStringList{folder + "ok.txt"});
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(folder + row->text(0))),
             qPrintable(m_messages.first()));
    // Shell opening treats the bad name the same way: one request for ok.txt and a second message.
    form->OpenselectedfilesinWindows1Click();
    QCOMPARE(m_shell.size(), 1);
    QCOMPARE(m_shell.first().target, folder + "ok.txt");
    QCOMPARE(m_messages.size(), 2);
#endif
}

void FormTest::selectionEnablesOpenButton()
{
    QTreeWidget *list;
    std::unique_ptr<TFindForm> form(searched(&list));
    auto *button = child<QPushButton>(form.get(), "btnOpenInTarnel");
    // With two rows selected the button is enabled and with one left it is disabled, while the
    // popup's OpenFileItem is still enabled for the single row.
    list->topLevelItem(0)->setSelected(true);
    list->topLevelItem(1)->setSelected(true);
    QVERIFY(button->isEnabled());
    list->topLevelItem(1)->setSelected(false);
    QVERIFY(!button->isEnabled());
    form->PopupMenuPopup();
    QVERIFY(child<QAction>(form.get(), "OpenFileItem")->isEnabled());
}

void FormTest::browseAppendsFolder_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("after");
    const QString sep = QDir::separator();
    // A chosen folder is added after a semicolon, in native separators with a trailing separator.
    QTest::newRow("appended") << "C:\\" << "/x/y" << "C:\\;" + QDir::toNativeSeparators("/x/y") + sep;
    // Text made only of spaces is replaced, not appended to.
    QTest::newRow("blank text replaced") << "  " << "/x" << QDir::toNativeSeparators("/x") + sep;
    // An empty choice stands for a cancelled dialog and leaves the text as it was.
    QTest::newRow("cancelled") << "C:\\" << "" << "C:\\";
}

void FormTest::browseAppendsFolder()
{
    QFETCH(QString, before);
    QFETCH(QString, chosen);
    QFETCH(QString, after);
    QString start = "unset";
    // The seam records the start folder and returns the row's choice in place of the real folder
    // dialog.
    DialogSeam::setDirectoryHandler([&](const QString &, const QString &dir) {
        start = dir;
        return chosen;
    });
    TFindForm form;
    auto *location = child<QLineEdit>(&form, "Location");
    location->setText(before);
    form.LocationPropertiesButtonClick();
    QCOMPARE(location->text(), after);
    // None of the rows' starting texts is passed on as the start folder.
    QVERIFY(start.isEmpty());
    location->setText(m_root);
    chosen.clear();
    // With the shared tree path in Location, that path is the start folder, and the now empty
    // choice leaves the text unchanged.
    form.LocationPropertiesButtonClick();
    QCOMPARE(start, m_root);
}

void FormTest::storedChecks()
{
    {
        TFindForm form;
        // Checks set on this window and stored when it closes come back when the next window is
        // shown.
        form.show();
        child<QCheckBox>(&form, "Subfolders")->setChecked(false);
        child<QCheckBox>(&form, "CaseSenstitive")->setChecked(true);
        form.close();
    }
    TFindForm form;
    form.show();
    QVERIFY(!child<QCheckBox>(&form, "Subfolders")->isChecked());
    QVERIFY(child<QCheckBox>(&form, "CaseSenstitive")->isChecked());
    // WholeWord was never set, so it comes back unchecked.
    QVERIFY(!child<QCheckBox>(&form, "WholeWord")->isChecked());
    form.close();
}

void FormTest::folderRowsSayFolder()
{
    TFindForm form;
    // Mask s* matches only the folder sub among the root's entries; with subfolders off and
    // Directory partial, folders are not excluded.
    child<QLineEdit>(&form, "FileName")->setText(QStringLiteral("s*"));
    child<QLineEdit>(&form, "Location")->setText(m_root);
    child<QCheckBox>(&form, "Subfolders")->setChecked(false);
    child<QCheckBox>(&form, "Directory")->setCheckState(Qt::PartiallyChecked);
    QSignalSpy done(&form, &TFindForm::searchDone);
    form.FindButtonClick();
    QVERIFY(done.wait(10000));
    auto *list = child<QTreeWidget>(&form, "FoundFiles");
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("sub"));
    // A folder row shows Folder in the size column in place of a byte count.
    QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("Folder"));
}

void FormTest::escapeStopsASearchOrCloses()
{
    TFindForm form;
    form.show();
    child<QLineEdit>(&form, "Location")->setText(m_root);
    auto *status = child<QStatusBar>(&form, "StatusBar");
    QSignalSpy done(&form, &TFindForm::searchDone);
    form.FindButtonClick();
    // While a search runs, Escape acts as Stop and leaves the window open.
    QTest::keyClick(&form, Qt::Key_Escape);
    QCOMPARE(status->currentMessage(), QStringLiteral("Cancelling search, please wait..."));
    QVERIFY(form.isVisible());
    QVERIFY(done.wait(10000));
    // Aborted reports that the search ended through the stop.
    QVERIFY(form.findFile()->Aborted());
    // With no search running, Escape cancels the window as in every dialog.
    QTest::keyClick(child<QLineEdit>(&form, "FileName"), Qt::Key_Escape);
    QVERIFY(!form.isVisible());
    // Closed by Escape, the dialog's result is Rejected.
    QCOMPARE(form.result(), int(QDialog::Rejected));
}

void FormTest::nameColumnGrowsWithTheWindow()
{
    TFindForm form;
    form.show();
    // Lets the layout settle before the first widths are read.
    QCoreApplication::processEvents();
    QHeaderView *header = child<QTreeWidget>(&form, "FoundFiles")->header();
    const int name = header->sectionSize(0);
    const int location = header->sectionSize(1);
    // The name column starts at least 130 pixels wide.
    QVERIFY(name >= 130);
    // The window gains 600 pixels, and each of the two text columns must get at least 150 of them.
    form.resize(form.width() + 600, form.height());
    QCoreApplication::processEvents();
    // Both columns that hold texts of any length get a share of the room gained.
    QVERIFY2(header->sectionSize(0) >= name + 150, qPrintable(QString::number(header->sectionSize(0))));
    QVERIFY2(header->sectionSize(1) >= location + 150, qPrintable(QString::number(header->sectionSize(1))));
}

void FormTest::listGetsTheSpareHeight()
{
    // The pages keep the height their fullest page needs; the rest of the window goes to the list.
    TFindForm form;
    form.show();
    auto *list = child<QTreeWidget>(&form, "FoundFiles");
    // One row is added to learn the row height in this style.
    auto *item = new QTreeWidgetItem(list, {QStringLiteral("a.txt")});
    const int row = list->visualItemRect(item).height();
    // The viewport must fit at least six rows.
    QVERIFY2(list->viewport()->height() >= 6 * row,
             qPrintable(QStringLiteral("%1 px for rows of %2 px").arg(list->viewport()->height()).arg(row)));
}

// Creates the application object the widgets need and runs every test slot in order.
QTEST_MAIN(FormTest)
#include "form_test.moc"
