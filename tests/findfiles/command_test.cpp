/*
 * Drives the find-files command through the main form TMForm. TFindFilesCommand::install adds the
 * actFindFiles action, which opens the find dialog through DialogSeam. The tests swap DialogSeam's
 * exec handler to read or operate the dialog and then reject it. Settings go to an ini file in a
 * temporary folder, and every message box answers No, so the runs never touch real settings or
 * wait for a user. One test checks that the dialog's mask and location follow the active document.
 * The other checks that opening a found file makes it the form's active child.
 */
#include "editor/findfiles/tfindfilescommand.h"
#include "editor/findfiles/tfindform.h"
#include "editor/tchildform.h"
#include "editor/tmform.h"
#include "platform/ui/dialogseam.h"
#include "platform/ui/formstorage.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

class CommandTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        // Keeps every setting written by the forms inside the temporary folder, which lives as
        // long as the test object.
        TFormStorage::setSettingsFile(m_dir.filePath(QStringLiteral("settings.ini")));
        // Answers each message box with No without showing it.
        DialogSeam::setMessageHandler([](const DialogSeam::Message &) { return QMessageBox::No; });
        TFindFilesCommand::install();
        TFindFilesCommand::install(); // once is enough
    }

    void presetsFromActiveDocument_data()
    {
        QTest::addColumn<QString>("document"); // empty: no document open
        QTest::addColumn<QString>("mask");
        QTest::newRow("no document") << QString() << "*.txt";
        // The mask follows the document's extension, notes.md giving *.md; with no document open
        // the dialog shows *.txt.
        QTest::newRow("notes.md") << "notes.md" << "*.md";
    }

    void presetsFromActiveDocument()
    {
        QFETCH(QString, document);
        QFETCH(QString, mask);
        TMForm form;
        form.chkBlank->setChecked(false);
        // install ran twice in initTestCase, yet the form must hold exactly one action of that
        // name.
        QCOMPARE(form.findChildren<QAction *>(QStringLiteral("actFindFiles")).size(), 1);
        QString path;
        if (!document.isEmpty()) {
            path = m_dir.filePath(document);
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("text");
            f.close();
            QVERIFY(form.OpenFile(path));
        }
        QString seenMask, seenLocation;
        // Replaces the modal run: the handler reads the two fields and returns Rejected, so the
        // dialog closes without searching.
        DialogSeam::setExecHandler([&](QDialog *d) {
            seenMask = d->findChild<QLineEdit *>(QStringLiteral("FileName"))->text();
            seenLocation = d->findChild<QLineEdit *>(QStringLiteral("Location"))->text();
            return int(QDialog::Rejected);
        });
        form.findChild<QAction *>(QStringLiteral("actFindFiles"))->trigger();
        // Clears the handler so that no later test runs this lambda, whose captures are locals of
        // this function.
        DialogSeam::setExecHandler({});
        QCOMPARE(seenMask, mask);
        // With a document open, Location is that document's folder with a trailing slash.
        if (!document.isEmpty())
            QCOMPARE(seenLocation, m_dir.path() + QLatin1Char('/'));
    }

    void foundFileOpensInEditor()
    {
        const QString path = m_dir.filePath(QStringLiteral("found.txt"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("found");
        }
        TMForm form;
        form.chkBlank->setChecked(false);
        DialogSeam::setExecHandler([&](QDialog *d) {
            auto *find = static_cast<TFindForm *>(d);
            find->findChild<QLineEdit *>(QStringLiteral("FileName"))->setText(QStringLiteral("found.txt"));
            find->findChild<QLineEdit *>(QStringLiteral("Location"))->setText(m_dir.path());
            // The spy must exist before FindButtonClick so that it catches searchDone; the wait is
            // capped at 10 s.
            QSignalSpy done(find, &TFindForm::searchDone);
            find->FindButtonClick();
            done.wait(10000);
            auto *list = find->findChild<QTreeWidget *>(QStringLiteral("FoundFiles"));
            // The item is opened only when exactly one file was found; otherwise nothing opens and
            // the check on ActiveChild fails.
            if (list->topLevelItemCount() == 1) {
                list->topLevelItem(0)->setSelected(true);
                find->OpenFileItemClick();
            }
            return int(QDialog::Rejected);
        });
        form.findChild<QAction *>(QStringLiteral("actFindFiles"))->trigger();
        DialogSeam::setExecHandler({});
        QVERIFY(form.ActiveChild());
        // cleanPath on both sides keeps separator and dot differences in the paths from failing
        // the comparison.
        QCOMPARE(QDir::cleanPath(form.ActiveChild()->FileName()), QDir::cleanPath(path));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(CommandTest)
#include "command_test.moc"
