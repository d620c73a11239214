/*
 * Tests the print page on its own, with a page setup dialog, a printer list holding one local
 * printer named Pdf, and a printer factory that writes A4 PDF into the temporary folder. Before
 * each test, init deletes the settings file and the old PDF and builds a fresh dialog, page and
 * 400-line editor, and cleanup drops them again. The tests cover printer list pictures and
 * selection, the preview's background and kept page picture, printing all pages, the current page
 * or a range, the range spin boxes, the preview commands, and how stored page setup values reach
 * the print.
 */
#include "editor/pagesetup/tpagesetupdlg.h"
#include "editor/print/tprinterlist.h"
#include "editor/print/tprintpage.h"
#include "editor/print/tsyneditprint.h"
#include "editor/print/tsyneditprintpreview.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/dialogseam.h"
#include "platform/ui/formstorage.h"
#include "platform/ui/skins.h"
#include "styles/datafolders.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QScrollBar>
#include <QtTest>

namespace {

// Counts page objects in a PDF by matching "/Type /Page" followed by any character but "s", so
// "/Type /Pages" tree nodes are not counted. A file that cannot be opened, for example because
// nothing was printed, counts as 0 pages.
int pdfPages(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

QString longText(int lines)
{
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text << QStringLiteral("line %1").arg(i);
    return text.join(QLatin1Char('\n'));
}

} // namespace

class PrintPageTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        TFormStorage::setSettingsFile(m_dir.filePath(QStringLiteral("settings.ini")));
        // Every message box is answered Ok so printing and saving never stop for a user.
        DialogSeam::setMessageHandler([](const DialogSeam::Message &) { return QMessageBox::Ok; });
    }
    void init()
    {
        QFile::remove(m_dir.filePath(QStringLiteral("settings.ini")));
        QFile::remove(m_dir.filePath(QStringLiteral("out.pdf")));
        // Reset for every test because pageSetupButton replaces this handler with one that edits
        // the dialog.
        DialogSeam::setExecHandler([](QDialog *) { return int(QDialog::Rejected); });
        m_dlg = std::make_unique<TPageSetupDlg>();
        m_page = std::make_unique<TPrintPage>();
        // The page gets a raw pointer to the dialog, which m_dlg keeps owning.
        m_page->setPageSetupDialog(m_dlg.get());
        m_page->setPrinterSource([] { return QList<TPrinterList::Printer>{{QStringLiteral("Pdf"), true}}; },
                                 [] { return QStringLiteral("Pdf"); });
        const QString file = m_dir.filePath(QStringLiteral("out.pdf"));
        // The printer name is ignored: every print becomes a high-resolution A4 PDF at out.pdf,
        // which pdfPages reads back.
        m_page->setPrinterFactory([file](const QString &) {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(file);
            printer->setPageSize(QPageSize(QPageSize::A4));
            return printer;
        });
        m_editor = std::make_unique<TSynEdit>();
        m_editor->setText(longText(400));
    }
    void cleanup()
    {
        // The page goes first, so it is destroyed before the dialog it points to.
        m_page.reset();
        m_dlg.reset();
        m_editor.reset();
    }

    void printerList_data()
    {
        QTest::addColumn<QStringList>("names"); // "*" marks a connected printer
        QTest::addColumn<QString>("current");
        QTest::addColumn<QList<int>>("pictures");
        QTest::addColumn<int>("selected");
        QTest::newRow("first is current") << QStringList{"A", "B"} << "A" << QList<int>{0, 1} << 0;
        // Both kinds of name take pictures in the same scheme: local current 0, local other 1,
        // connected current 2, connected other 3. Here "NET" matches "Net", so that connected
        // printer gets 2 and is selected.
        QTest::newRow("letter case ignored") << QStringList{"Laser", "*Net"} << "NET" << QList<int>{1, 2} << 1;
        // Both names match "x" regardless of case, so both get the current picture and the later
        // index, 1, is the one reported.
        QTest::newRow("last match stays") << QStringList{"x", "X"} << "x" << QList<int>{0, 0} << 1;
        QTest::newRow("no current") << QStringList{"*A", "B"} << "" << QList<int>{3, 1} << -1;
        QTest::newRow("connected current") << QStringList{"*A", "*B"} << "B" << QList<int>{3, 2} << 1;
        // An empty list still reports -1, which shows that items writes the index even when
        // nothing matches.
        QTest::newRow("no printers") << QStringList() << "A" << QList<int>() << -1;
    }
    void printerList()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, current);
        QFETCH(QList<int>, pictures);
        QFETCH(int, selected);
        QList<TPrinterList::Printer> printers;
        for (const QString &n : names)
            printers.append({n.startsWith(QLatin1Char('*')) ? n.mid(1) : n, !n.startsWith(QLatin1Char('*'))});
        // Starting at -2 proves that items overwrites the index instead of leaving it untouched.
        int chosen = -2;
        QList<int> got;
        for (const TPrinterList::Item &item : TPrinterList::items(printers, current, &chosen))
            got << item.picture;
        QCOMPARE(got, pictures);
        QCOMPARE(chosen, selected);
    }

    // A local printer shows the printer, a connected one the printer joined to a network.
    void printerListPictures()
    {
        m_page->setPrinterSource(
                [] { return QList<TPrinterList::Printer>{{QStringLiteral("Here"), true}, {QStringLiteral("There"), false}}; },
                [] { return QStringLiteral("There"); });
        m_page->FillPrinterList();
        QCOMPARE(m_page->cbPrinterList->count(), 2);
        const auto image = [](const QIcon &icon) { return icon.pixmap(32, 32).toImage(); };
        // Pictures 0 and 1 share the local printer image and 2 and 3 share the network one, so the
        // icon shows local or connected but not which printer is current.
        const QImage printer = image(TPrintPage::imgPrn(0)), network = image(TPrintPage::imgPrn(2));
        QVERIFY(printer != network);
        QCOMPARE(image(TPrintPage::imgPrn(1)), printer);
        QCOMPARE(image(TPrintPage::imgPrn(3)), network);
        QCOMPARE(image(m_page->cbPrinterList->itemIcon(0)), printer);
        QCOMPARE(image(m_page->cbPrinterList->itemIcon(1)), network);
        // The source reports "There" as current, so the combo selects it, the second entry.
        QCOMPARE(m_page->cbPrinterList->currentIndex(), 1);
    }

    // Beside the page the preview shows silver, under either skin.
    void previewBackgroundSilver_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::newRow("no skin") << QString();
        for (const QString &name : SkinNames())
            QTest::newRow(qPrintable(name)) << name;
    }
    void previewBackgroundSilver()
    {
        QFETCH(QString, skin);
        // The palette is saved so a skin applied by one row does not colour the rows and tests
        // after it.
        const QPalette before = qApp->palette();
        if (!skin.isEmpty())
            QVERIFY(ApplySkin(skin));
        m_page->resize(900, 600);
        m_page->Prepare(m_editor.get(), QString(), 10, 8);
        m_page->PrintPrev()->setScaleMode(TSynEditPrintPreview::pscWholePage);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        const QImage shot = m_page->PrintPrev()->viewport()->grab().toImage();
        const QRect page = m_page->PrintPrev()->pageRect();
        // The page must start right of x = 4, so the sample at x = 2 lies in the background beside
        // the page and not on it.
        QVERIFY(page.left() > 4);
        QCOMPARE(shot.pixelColor(2, shot.height() / 2), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(shot.pixelColor(shot.width() - 2, 2), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(shot.pixelColor(page.center()), QColor(Qt::white));
        m_page->hide();
        // Clearing the style sheet and restoring the palette undoes the skin before the next row.
        qApp->setStyleSheet(QString());
        qApp->setPalette(before);
    }

    // The preview draws its page once and shows that picture until the layout, the page or its size changes.
    void previewPictureKeptUntilLayoutChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("kept");
        QTest::newRow("exposed again") << "expose" << true;
        QTest::newRow("scrolled") << "scroll" << true;
        QTest::newRow("next page") << "next" << false;
        QTest::newRow("whole page") << "scale" << false;
        QTest::newRow("resized") << "resize" << false;
        QTest::newRow("laid out again") << "layout" << false;
    }
    void previewPictureKeptUntilLayoutChanges()
    {
        QFETCH(QString, change);
        QFETCH(bool, kept);
        m_page->resize(900, 600);
        m_page->Prepare(m_editor.get(), QString(), 10, 8);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        TSynEditPrintPreview *preview = m_page->PrintPrev();
        // Grabbing forces a paint, which draws the page picture whose cacheKey is recorded below.
        preview->viewport()->grab();
        const qint64 drawn = preview->pageImage().cacheKey();
        QVERIFY(!preview->pageImage().isNull());
        if (change == "scroll") {
            // The maximum must exceed 40 so that setting 40 really scrolls the view.
            QVERIFY(preview->verticalScrollBar()->maximum() > 40);
            preview->verticalScrollBar()->setValue(40);
        } else if (change == "next") {
            preview->NextPage();
        } else if (change == "scale") {
            preview->setScaleMode(TSynEditPrintPreview::pscWholePage);
        } else if (change == "resize") {
            m_page->resize(800, 600);
            // Processing events delivers the resize to the preview before the next grab.
            QCoreApplication::processEvents();
        } else if (change == "layout") {
            preview->UpdatePreview();
        }
        const QImage shot = preview->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // An unchanged cacheKey means the same picture was reused; a new key means the page was
        // drawn again.
        QCOMPARE(preview->pageImage().cacheKey() == drawn, kept);
        const QRect r = preview->pageRect().intersected(preview->viewport()->rect());
        // The visible part of the page in the screenshot must equal the same region of the
        // picture, shifted from viewport to page coordinates, so the screen always shows the kept
        // picture.
        QCOMPARE(shot.copy(r), preview->pageImage().copy(r.translated(-preview->pageRect().topLeft())));
        m_page->hide();
    }

    void prepareAndPrint_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("pages"); // -1: all
        // For all pages the spin values 5 to 5 are ignored and every page is printed.
        QTest::newRow("all pages") << "cbPrintAll" << 5 << 5 << -1;
        // After NextPage the current page is page 2, yet exactly one page is printed.
        QTest::newRow("current page") << "cbPrintCurr" << 1 << 1 << 1;
        QTest::newRow("range") << "cbPrintRange" << 2 << 3 << 2;
    }
    void prepareAndPrint()
    {
        QFETCH(QString, choice);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, pages);
        // The 10 and 8 are the editor and gutter point sizes checked by the next lines.
        m_page->Prepare(m_editor.get(), QStringLiteral("/tmp/doc.txt"), 10, 8);
        QCOMPARE(m_page->SynPrint()->Title(), QStringLiteral("/tmp/doc.txt"));
        // The editor was put at the style's unzoomed sizes, and the print took its font.
        QCOMPARE(m_editor->EditorFont().pointSize(), 10);
        QCOMPARE(m_editor->GutterFont().pointSize(), 8);
        QCOMPARE(m_page->SynPrint()->Font().pointSize(), 10);
        QCOMPARE(m_page->cbPrinterList->currentText(), QStringLiteral("Pdf"));
        const int count = m_page->PrintPrev()->PageCount();
        QCOMPARE(count, m_page->SynPrint()->PageCount());
        // 400 lines at 10 points fill at least four pages, enough for every row's range.
        QVERIFY(count >= 4);
        // Moves off page 1 so "current page" prints the page shown rather than the first one.
        m_page->PrintPrev()->NextPage();
        m_page->findChild<QRadioButton *>(choice)->click();
        m_page->sePrnFrom->setValue(from);
        m_page->sePrnTo->setValue(to);
        m_page->btnPrintClick();
        QCOMPARE(pdfPages(m_dir.filePath(QStringLiteral("out.pdf"))), pages < 0 ? count : pages);
    }

    void rangeSpins()
    {
        // count holds the page total of the 400-line document and is used as the old limit further
        // down.
        m_page->Prepare(m_editor.get(), QString(), 10, 8);
        const int count = m_page->SynPrint()->PageCount();
        // The range spins stay disabled until the range radio is chosen.
        QVERIFY(!m_page->sePrnFrom->isEnabled());
        m_page->cbPrintRange->click();
        QVERIFY(m_page->sePrnFrom->isEnabled() && m_page->sePrnTo->isEnabled());
        QCOMPARE(m_page->sePrnFrom->maximum(), count);
        QCOMPARE(m_page->sePrnTo->maximum(), count);
        m_page->sePrnFrom->setValue(3);
        QCOMPARE(m_page->sePrnTo->value(), 3); // raised with "from"
        QCOMPARE(m_page->sePrnTo->minimum(), 3);
        m_page->sePrnFrom->setValue(2);
        QCOMPARE(m_page->sePrnTo->value(), 3); // lowering "from" leaves "to"
        // A longer document keeps the old limits until a range radio is clicked again.
        m_editor->setText(longText(1200));
        m_page->Prepare(m_editor.get(), QString(), 10, 8);
        QCOMPARE(m_page->sePrnTo->maximum(), count);
        // Clicking any range radio, even "all", takes the new page count as the spins' maximum.
        m_page->cbPrintAll->click();
        QVERIFY(!m_page->sePrnFrom->isEnabled());
        QVERIFY(m_page->sePrnTo->maximum() > count);
    }

    void previewCommands()
    {
        // The order of these names fixes the order of the digits in the enabled string below.
        QStringList names{"actPrnFirst", "actPrnPrev", "actPrnNext", "actPrnLast", "actWholePage", "actPageWidth"};
        QList<QAction *> actions;
        for (const QString &n : names) {
            actions << new QAction(m_page.get());
            m_page->bindAction(n, actions.last());
        }
        auto enabled = [&] {
            QString s;
            for (QAction *a : actions)
                s += a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
            return s;
        };
        QCOMPARE(enabled(), QStringLiteral("000000")); // no pages
        m_page->Prepare(m_editor.get(), QString(), 10, 8);
        // On page one, first and previous are disabled, while next, last and both scale commands
        // are enabled.
        QCOMPARE(enabled(), QStringLiteral("001111"));
        actions[3]->trigger();
        QCOMPARE(m_page->PrintPrev()->PageNumber(), m_page->PrintPrev()->PageCount());
        // On the last page, next and last are disabled and first and previous become enabled.
        QCOMPARE(enabled(), QStringLiteral("110011"));
        actions[1]->trigger();
        QCOMPARE(m_page->PrintPrev()->PageNumber(), m_page->PrintPrev()->PageCount() - 1);
        // One page back from the last, every command is enabled, which needs at least three pages.
        QCOMPARE(enabled(), QStringLiteral("111111"));
        actions[4]->trigger();
        QCOMPARE(m_page->PrintPrev()->ScaleMode(), TSynEditPrintPreview::pscWholePage);
        actions[5]->trigger();
        QCOMPARE(m_page->PrintPrev()->ScaleMode(), TSynEditPrintPreview::pscPageWidth);
    }

    void storedPageSetupDecidesColours()
    {
        m_page->Prepare(m_editor.get(), QString(), 10, 8);
        QCOMPARE(m_page->SynPrint()->Colors(), true); // first run: nothing stored
        // The dialog is loaded from the print, then changed and saved, so the stored values differ
        // from the defaults.
        m_dlg->SetValues(*m_page->SynPrint());
        m_dlg->CBColors->setChecked(false);
        m_dlg->EditLeft->setText(QStringLiteral("40"));
        m_dlg->SaveValues();
        // Checked again without saving, so the next Prepare can only take false from the stored
        // values, not from the dialog's box.
        m_dlg->CBColors->setChecked(true);
        m_page->Prepare(m_editor.get(), QString(), 10, 8);
        // The radio stays on colours while the print takes the stored "no colours"; clicking the
        // radio then sets colours on the print.
        QVERIFY(m_page->rbColors->isChecked());
        QCOMPARE(m_page->SynPrint()->Colors(), false);
        QCOMPARE(m_page->SynPrint()->Margins().valueMM(TSynEditPrintMargins::Left), 40.0);
        m_page->rbColors->click();
        QCOMPARE(m_page->SynPrint()->Colors(), true);
    }

    void pageSetupButton_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<double>("left");
        QTest::newRow("ok") << int(QDialog::Accepted) << 12.0;
        // When the dialog is rejected, the edit to 12 is dropped and the left margin keeps its
        // prior 25 mm.
        QTest::newRow("cancel") << int(QDialog::Rejected) << 25.0;
    }
    void pageSetupButton()
    {
        QFETCH(int, result);
        QFETCH(double, left);
        m_page->Prepare(m_editor.get(), QString(), 10, 8);
        // Stands in for a user who types a left margin and a header and then presses OK or Cancel.
        DialogSeam::setExecHandler([result](QDialog *d) {
            auto *dlg = static_cast<TPageSetupDlg *>(d);
            dlg->EditLeft->setText(QStringLiteral("12"));
            dlg->REHeaderLeft->setPlainText(QStringLiteral("$TITLE$"));
            return result;
        });
        m_page->cxButton1Click();
        QCOMPARE(m_page->SynPrint()->Margins().valueMM(TSynEditPrintMargins::Left), left);
        // Only an accepted dialog writes hl.tpl to the user data folder.
        QCOMPARE(QFile::exists(GetUserDataFolder() + QStringLiteral("/hl.tpl")), result == QDialog::Accepted);
        // The template lies outside the temporary folder, so it is deleted here to keep the next
        // row from seeing it.
        QFile::remove(GetUserDataFolder() + QStringLiteral("/hl.tpl"));
    }

private:
    // Lives for the whole test object, so every test writes into the same folder.
    QTemporaryDir m_dir;
    std::unique_ptr<TPageSetupDlg> m_dlg;
    std::unique_ptr<TPrintPage> m_page;
    std::unique_ptr<TSynEdit> m_editor;
};

QTEST_MAIN(PrintPageTest)
#include "printpage_test.moc"
