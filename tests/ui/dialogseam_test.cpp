/*
 * Tests DialogSeam, which routes message boxes, file and directory choosers, dialog execution and
 * beeps to handlers set through its set*Handler functions. Each test installs a lambda that
 * records what reached it and returns a fixed answer. cleanup removes all five handlers after
 * every test. realDialogStartsWhereAsked sets no file handler, so real QFileDialogs open, and a
 * zero timer rejects each one. openFilter turns "description|masks" pairs into Qt's filter text.
 */
#include "platform/ui/dialogseam.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class DialogSeamTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void messageGoesToHandler_data();
    void messageGoesToHandler();
    void fileRequestsCarrySaveFlag_data();
    void fileRequestsCarrySaveFlag();
    void directoryGoesToHandler();
    void execDialogGoesToHandler();
    void execNullDialogIsRejected();
    void beepIsCounted();
    void openFilter_data();
    void openFilter();
    void realDialogStartsWhereAsked();
};

// The handlers capture test locals by reference, so each is removed before those locals go out of
// scope.
void DialogSeamTest::cleanup()
{
    DialogSeam::setMessageHandler({});
    DialogSeam::setFileHandler({});
    DialogSeam::setDirectoryHandler({});
    DialogSeam::setExecHandler({});
    DialogSeam::setBeepHandler({});
}

void DialogSeamTest::messageGoesToHandler_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(QMessageBox::Yes);
    QTest::newRow("no") << int(QMessageBox::No);
    QTest::newRow("cancel") << int(QMessageBox::Cancel);
}

void DialogSeamTest::messageGoesToHandler()
{
    QFETCH(int, answer);
    DialogSeam::Message seen;
    int calls = 0;
    DialogSeam::setMessageHandler([&](const DialogSeam::Message &m) {
        seen = m;
        ++calls;
        return QMessageBox::StandardButton(answer);
    });
    DialogSeam::Message m;
    m.icon = QMessageBox::Warning;
    m.title = QStringLiteral("Kavrel Tarnel!");
    m.text = QStringLiteral("Save changes?");
    m.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    m.defaultButton = QMessageBox::Yes;
    // The handler's button comes back unchanged, and a null parent is accepted.
    QCOMPARE(int(DialogSeam::showMessage(nullptr, m)), answer);
    QCOMPARE(calls, 1);
    QCOMPARE(seen.text, m.text);
    QCOMPARE(seen.title, m.title);
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QCOMPARE(seen.buttons, m.buttons);
    QCOMPARE(seen.defaultButton, QMessageBox::Yes);
}

void DialogSeamTest::fileRequestsCarrySaveFlag_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QStringList>("answer");
    QTest::addColumn<bool>("expectSave");
    QTest::addColumn<QStringList>("expected");
    const QStringList two{QStringLiteral("/a/one.txt"), QStringLiteral("/a/two.txt")};
    QTest::newRow("open many") << "many" << two << false << two;
    QTest::newRow("open one takes first") << "one" << two << false << QStringList{two.first()};
    QTest::newRow("save takes first") << "save" << two << true << QStringList{two.first()};
    // A cancelled chooser returns an empty list; the single-name calls turn this into an empty
    // QString.
    QTest::newRow("open one cancelled") << "one" << QStringList() << false << QStringList{QString()};
    QTest::newRow("save cancelled") << "save" << QStringList() << true << QStringList{QString()};
}

void DialogSeamTest::fileRequestsCarrySaveFlag()
{
    QFETCH(QString, which);
    QFETCH(QStringList, answer);
    QFETCH(bool, expectSave);
    QFETCH(QStringList, expected);
    DialogSeam::FileRequest seen;
    // seenSave starts as the opposite of the expected flag, so passing proves that the handler was
    // called and set it.
    bool seenSave = !expectSave;
    DialogSeam::setFileHandler([&](const DialogSeam::FileRequest &r, bool save) {
        seen = r;
        seenSave = save;
        return answer;
    });
    DialogSeam::FileRequest r;
    r.caption = QStringLiteral("Open");
    r.filter = QStringLiteral("All Files (*.*);;Text (*.txt)");
    r.filterIndex = 1;
    r.defaultSuffix = QStringLiteral("txt");
    QStringList got;
    // getOpenFileNames returns every name, while getOpenFileName and getSaveFileName keep only the
    // first name the handler returns.
    if (which == QLatin1String("many"))
        got = DialogSeam::getOpenFileNames(nullptr, r);
    else if (which == QLatin1String("one"))
        got = QStringList{DialogSeam::getOpenFileName(nullptr, r)};
    else
        got = QStringList{DialogSeam::getSaveFileName(nullptr, r)};
    QCOMPARE(got, expected);
    QCOMPARE(seenSave, expectSave);
    QCOMPARE(seen.filter, r.filter);
    QCOMPARE(seen.filterIndex, 1);
    QCOMPARE(seen.defaultSuffix, r.defaultSuffix);
}

void DialogSeamTest::directoryGoesToHandler()
{
    QString seenCaption, seenDir;
    DialogSeam::setDirectoryHandler([&](const QString &caption, const QString &dir) {
        seenCaption = caption;
        seenDir = dir;
        return QStringLiteral("/chosen");
    });
    QCOMPARE(DialogSeam::getExistingDirectory(nullptr, QStringLiteral("Folder"), QStringLiteral("/start")),
             QStringLiteral("/chosen"));
    QCOMPARE(seenCaption, QStringLiteral("Folder"));
    QCOMPARE(seenDir, QStringLiteral("/start"));
}

void DialogSeamTest::execDialogGoesToHandler()
{
    QDialog dialog;
    QDialog *seen = nullptr;
    DialogSeam::setExecHandler([&](QDialog *d) {
        seen = d;
        return int(QDialog::Accepted);
    });
    QCOMPARE(DialogSeam::execDialog(&dialog), int(QDialog::Accepted));
    QCOMPARE(seen, &dialog);
    // The handler replaces the real exec, so the dialog is never shown.
    QVERIFY(!dialog.isVisible());
}

void DialogSeamTest::execNullDialogIsRejected()
{
    int calls = 0;
    DialogSeam::setExecHandler([&](QDialog *) {
        ++calls;
        return int(QDialog::Accepted);
    });
    // A null dialog gives Rejected without reaching the handler.
    QCOMPARE(DialogSeam::execDialog(nullptr), int(QDialog::Rejected));
    QCOMPARE(calls, 0);
}

void DialogSeamTest::beepIsCounted()
{
    int beeps = 0;
    DialogSeam::setBeepHandler([&] { ++beeps; });
    DialogSeam::beep();
    DialogSeam::beep();
    QCOMPARE(beeps, 2);
}

void DialogSeamTest::openFilter_data()
{
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<QString>("filter");
    QTest::newRow("empty") << QString() << QString();
    // A description that already shows its masks in parentheses is kept as it is, and the mask
    // field is dropped.
    QTest::newRow("description loses its masks") << "Text Files (*.txt)|*.txt" << "Text Files (*.txt)";
    // The masks are rebuilt from the mask field, with ";" between masks becoming a blank.
    QTest::newRow("masks by blanks") << "C++ (*.cpp;*.h)|*.cpp;*.h" << "C++ (*.cpp *.h)";
    // "*.*" turns into "*", and a trailing bar adds no entry.
    QTest::newRow("all files") << "All Files (*.*)|*.*|" << "All Files (*)";
    // A description without parentheses gets its masks appended, and entries are joined by ";;".
    QTest::newRow("several, trailing bar") << "A|*.a|B (*.b)|*.b|" << "A (*.a);;B (*.b)";
    // A final description with no mask field after it is left out.
    QTest::newRow("description without masks left out") << "A|*.a|B" << "A (*.a)";
}

void DialogSeamTest::openFilter()
{
    QFETCH(QString, pairs);
    QFETCH(QString, filter);
    QCOMPARE(DialogSeam::openFilter(pairs), filter);
}

// The real file dialog starts in the folder asked for, and without one in the current folder: the
// folder an earlier dialog of the process showed has no say.
void DialogSeamTest::realDialogStartsWhereAsked()
{
    QTemporaryDir elsewhere;
    QStringList shown;
    // Each call is preceded by a zero timer, which fires once the modal dialog's event loop runs;
    // it records the folder shown and rejects the dialog, so each call returns an empty name.
    auto answer = [&shown] {
        QTimer::singleShot(0, [&shown] {
            if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                // Canonical paths keep symbolic links in temporary or current paths from spoiling
                // the comparison.
                shown << QFileInfo(dialog->directory().path()).canonicalFilePath();
                dialog->reject();
            }
        });
    };
    DialogSeam::FileRequest request;
    request.directory = elsewhere.path();
    answer();
    QVERIFY(DialogSeam::getOpenFileName(nullptr, request).isEmpty());
    request.directory.clear();
    answer();
    QVERIFY(DialogSeam::getOpenFileName(nullptr, request).isEmpty());
    answer();
    QVERIFY(DialogSeam::getSaveFileName(nullptr, request).isEmpty());
    const QString current = QFileInfo(QDir::currentPath()).canonicalFilePath();
    // The first dialog shows the folder asked for. Both later ones, asked for no folder, show the
    // current folder, for the open and the save dialog alike.
    QCOMPARE(shown, (QStringList{QFileInfo(elsewhere.path()).canonicalFilePath(), current, current}));
}

QTEST_MAIN(DialogSeamTest)
#include "dialogseam_test.moc"
