/*
 * Checks the print page as it sits in the main window's backstage view. The tests cover the global
 * PageSetupDlg, the six preview actions existing once each, the print tab loading the open
 * document into the print and its preview, and the colour choice outliving the window. Both tests
 * share one settings file in a temporary folder, and the second reads what the first saved, so
 * they rely on QtTest running slots in the order written.
 */
#include "editor/print/tprintinstaller.h"
#include "editor/print/tprintpage.h"
#include "editor/print/tsyneditprint.h"
#include "editor/print/tsyneditprintpreview.h"
#include "editor/pagesetup/tpagesetupdlg.h"
#include "editor/tchildform.h"
#include "editor/tmform.h"
#include "platform/ui/backstageview.h"
#include "platform/ui/dialogseam.h"
#include "platform/ui/formstorage.h"
#include "platform/editorcontrol/tsynedit.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

class PrintMainWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Settings go to a file in the temporary folder, which lives as long as the test object,
        // so both tests read and write the same file.
        TFormStorage::setSettingsFile(m_dir.filePath(QStringLiteral("settings.ini")));
        // Every message box answers No and every dialog is rejected, so no step waits for a user.
        DialogSeam::setMessageHandler([](const DialogSeam::Message &) { return QMessageBox::No; });
        DialogSeam::setExecHandler([](QDialog *) { return int(QDialog::Rejected); });
        TPrintInstaller::install();
    }

    void printTabPreparesTheActiveDocument()
    {
        const QString path = m_dir.filePath(QStringLiteral("doc.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < 150; ++i)
            f.write("some text\r\n");
        f.close();
        TMForm form;
        form.chkBlank->setChecked(false);
        form.chkReopen->setChecked(false);
        auto *page = form.findChild<TPrintPage *>();
        QVERIFY(page);
        QVERIFY(PageSetupDlg);
        // Each preview command must be bound to exactly one action in the form, not duplicated by
        // the page.
        for (const char *name : {"actPrnFirst", "actPrnPrev", "actPrnNext", "actPrnLast", "actWholePage", "actPageWidth"})
            QCOMPARE(form.findChildren<QAction *>(QLatin1String(name)).size(), 1);
        TBackstageView *backstage = form.backstage();
        int tab = -1;
        for (int i = 0; i < backstage->count(); ++i)
            if (backstage->page(i)->objectName() == QLatin1String("bvtsPrint"))
                tab = i;
        QVERIFY(tab >= 0);
        // Without a document the page stays as it was.
        backstage->showView();
        backstage->setCurrentIndex(tab);
        QCOMPARE(page->PrintPrev()->PageCount(), 0);
        backstage->hideView();
        QVERIFY(form.OpenFile(path));
        // Leaving the print tab first makes the later switch to it a real change of index rather
        // than a repeat of the current one.
        backstage->setCurrentIndex(0);
        backstage->showView();
        backstage->setCurrentIndex(tab);
        QCOMPARE(page->SynPrint()->Title(), form.ActiveChild()->FileName());
        QCOMPARE(page->SynPrint()->Lines().size(), form.Editor()->lineCount());
        // The 150 written lines must fill at least two pages, and the preview starts on page one,
        // so next is enabled and first is not.
        QVERIFY(page->PrintPrev()->PageCount() >= 2);
        QVERIFY(form.findChild<QAction *>(QStringLiteral("actPrnNext"))->isEnabled());
        QVERIFY(!form.findChild<QAction *>(QStringLiteral("actPrnFirst"))->isEnabled());
        backstage->hideView();
        // Black-and-white is chosen and saved here; colourChoiceIsKeptWithTheMainWindow restores
        // it from the same settings file.
        page->rbBW->click();
        QVERIFY(!page->SynPrint()->Colors());
        form.formStorage()->save();
    }

    void colourChoiceIsKeptWithTheMainWindow()
    {
        TMForm form;
        form.formStorage()->restore();
        auto *page = form.findChild<TPrintPage *>();
        QVERIFY(page->rbBW->isChecked());
        QVERIFY(!page->rbColors->isChecked());
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(PrintMainWindowTest)
#include "printmainwindow_test.moc"
