/*
 * Drives the main form's HTML and RTF export actions through the dialog seam, which stands in for
 * the file dialog and message boxes. It also checks the two static helpers of TExportCommands that
 * build the proposed file name and the dialog filter. m_form, m_dm, m_seam, m_dir and writeFile
 * come from WindowTestFixture. startCase runs once for the case, and startTest and endTest run
 * around each test. Each trigger is expected to ask for exactly one save file. The test then reads
 * the chosen path back or checks that nothing was written.
 */
#include "editor/export/texportcommands.h"
#include "editor/linetools/toolcommands.h"
#include "editor/tchildform.h"
#include "editor/tmform.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/dialogseam.h"
#include "platform/ui/formstorage.h"
#include "styles/highlight/export/tsavedialogsettings.h"
#include "styles/highlight/export/tsynexporterhtml.h"
#include "styles/highlight/export/tsynexporterrtf.h"
#include "styles/highlight/tgendm.h"
#include "tests/common/windowtestfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QMdiArea>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class ExportCommandsTest : public QObject, protected WindowTestFixture
{
    Q_OBJECT

    // m_seam.saveAnswer empty: the export dialog is cancelled.
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        startCase();
        InstallToolCommands();
    }
    void init() { startTest(); }
    void cleanup() { endTest(); }

    void proposedFileName_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("proposed");
        // A document without a name proposes "New Text Document" plus the extension.
        QTest::newRow("unnamed html") << "" << ".html" << "New Text Document.html";
        QTest::newRow("unnamed rtf") << "" << ".rtf" << "New Text Document.rtf";
        QTest::newRow("folder kept") << "C:\\Docs\\notes.txt" << ".html" << "C:\\Docs\\notes.html";
        // Only the last extension is replaced: "a.tar.gz" becomes "a.tar.rtf".
        QTest::newRow("last extension only") << "/d/a.tar.gz" << ".rtf" << "/d/a.tar.rtf";
        QTest::newRow("no extension: appended") << "/d/README" << ".html" << "/d/README.html";
        // A dot in a folder name is not taken for an extension, so the extension is appended.
        QTest::newRow("dot in the folder only") << "/d.x/README" << ".html" << "/d.x/README.html";
    }
    void proposedFileName()
    {
        QFETCH(QString, document);
        QFETCH(QString, ext);
        QFETCH(QString, proposed);
        QCOMPARE(TExportCommands::proposedFileName(document, ext), proposed);
    }

    void dialogFilter()
    {
        // The pipe-separated description and pattern pairs become a Qt filter. Commas in the
        // description are dropped, "(*.html, *.htm)" becoming "(*.html *.htm)", and the trailing
        // empty pair adds nothing.
        QCOMPARE(TExportCommands::dialogFilter(QStringLiteral("HTML Files (*.html, *.htm)|*.html;*.htm|")),
                 QStringLiteral("HTML Files (*.html *.htm)"));
        // A description without parentheses gets its pattern appended: "A|*.a" becomes "A (*.a)".
        // Pairs are joined with ";;".
        QCOMPARE(TExportCommands::dialogFilter(QStringLiteral("Rich-Text Files (*.rtf)|*.rtf|A|*.a")),
                 QStringLiteral("Rich-Text Files (*.rtf);;A (*.a)"));
    }

    void exportsDocument_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("proposedName");
        QTest::addColumn<QString>("filter");
        QTest::newRow("html, named") << "actExpHTML" << true << "prog.html"
                                     << "HTML Files (*.html, *.htm)|*.html;*.htm|";
        QTest::newRow("rtf, named") << "actExpRTF" << true << "prog.rtf" << "Rich-Text Files (*.rtf)|*.rtf|";
        QTest::newRow("html, unnamed") << "actExpHTML" << false << "New Text Document.html"
                                       << "HTML Files (*.html, *.htm)|*.html;*.htm|";
    }
    void exportsDocument()
    {
        QFETCH(QString, action);
        QFETCH(bool, named);
        QFETCH(QString, proposedName);
        QFETCH(QString, filter);
        // CR LF breaks with a final break. The named case loads this from a .cpp file, while the
        // unnamed case sets the same text with LF and its highlighter by hand.
        const QByteArray source = "int main()\r\n{\r\n    return 0; // done\r\n}\r\n";
        TChildForm *child = nullptr;
        if (named) {
            child = m_form->OpenFile(writeFile(QStringLiteral("prog.cpp"), source));
        } else {
            child = m_form->CreateNewChild();
            child->Editor->setText(QString::fromLatin1(source).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            child->Editor->setHighlighter(m_dm->SynCpp);
        }
        QVERIFY(child);
        // Both paths must end up with the C++ highlighter before the export.
        QCOMPARE(child->Editor->Highlighter(), m_dm->SynCpp);
        // The extension comes from the proposed name's last section, e.g. "prog.html" gives
        // "out/chosen.html". The folder is made and any old file removed, so the later read sees
        // only this export.
        m_seam.saveAnswer = m_dir.filePath(QStringLiteral("out/chosen.") + proposedName.section(u'.', -1));
        QDir().mkpath(m_dir.filePath(QStringLiteral("out")));
        QFile::remove(m_seam.saveAnswer);

        m_form->findChild<QAction *>(action)->trigger();

        QCOMPARE(m_seam.fileRequests.size(), 1);
        const DialogSeam::FileRequest &r = m_seam.fileRequests.first();
        QCOMPARE(r.caption, QStringLiteral("Export As..."));
        // The proposed name is passed as the dialog's directory argument. A named document
        // proposes its own folder.
        QCOMPARE(QFileInfo(r.directory).fileName(), proposedName);
        if (named)
            QCOMPARE(QFileInfo(r.directory).absolutePath(), QFileInfo(m_dir.path()).absoluteFilePath());
        QVERIFY(r.overwritePrompt);
        // The shared save dialog settings keep the filter in its pipe form.
        QCOMPARE(m_dm->SaveDlg->Filter, filter);
        // The default suffix carries no dot.
        QCOMPARE(r.defaultSuffix, proposedName.section(u'.', -1));
        // A successful export shows no message.
        QCOMPARE(m_seam.texts(), QStringList());

        // What a fresh exporter with the same settings makes of the same lines, titled by the file.
        std::unique_ptr<TSynCustomExporter> reference;
        if (action == QLatin1String("actExpHTML"))
            reference = std::make_unique<TSynExporterHTML>();
        else
            reference = std::make_unique<TSynExporterRTF>();
        reference->setHighlighter(m_dm->SynCpp);
        reference->setTitle(QFileInfo(m_seam.saveAnswer).fileName());
        // The final break gives a fifth, empty line, so the expected output includes it.
        reference->ExportAll({"int main()", "{", "    return 0; // done", "}", ""});
        const QByteArray written = TestFiles::read(m_seam.saveAnswer);
        QCOMPARE(written, reference->buffer());
        // The title is the chosen file's name, so "chosen." appears in the written text.
        QVERIFY(written.contains("chosen."));
    }

    void writesNothing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("syntax");
        QTest::addColumn<QString>("answer");
        for (const char *a : {"actExpHTML", "actExpRTF"}) {
            QTest::addRow("%s without syntax", a) << a << "int x;" << false << "out.x";
            QTest::addRow("%s empty document", a) << a << "" << true << "out.x";
            QTest::addRow("%s cancelled", a) << a << "int x;" << true << "";
        }
    }
    void writesNothing()
    {
        QFETCH(QString, action);
        QFETCH(QString, text);
        QFETCH(bool, syntax);
        QFETCH(QString, answer);
        TChildForm *child = m_form->CreateNewChild();
        child->Editor->setText(text);
        child->Editor->setHighlighter(syntax ? m_dm->SynCpp : nullptr);
        // An empty answer stays a null QString, which cancels the dialog.
        m_seam.saveAnswer = answer.isEmpty() ? QString() : m_dir.filePath(answer);
        m_form->findChild<QAction *>(action)->trigger();
        // The dialog is still asked for even without a highlighter or with empty text.
        QCOMPARE(m_seam.fileRequests.size(), 1);
        // None of the three rows may create "out.x".
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("out.x"))));
        QCOMPARE(m_seam.texts(), QStringList());
    }

    void uncreatableTargetReported()
    {
        TChildForm *child = m_form->CreateNewChild();
        child->Editor->setText(QStringLiteral("int x;"));
        child->Editor->setHighlighter(m_dm->SynCpp);
        m_seam.saveAnswer = m_dir.filePath(QStringLiteral("missing/folder/x.html"));
        m_form->findChild<QAction *>(QStringLiteral("actExpHTML"))->trigger();
        // The failed save is reported as one message box, not thrown out of the action.
        QCOMPARE(m_seam.messages.size(), 1);
        QVERIFY2(m_seam.texts().first().startsWith(QStringLiteral("Cannot create file \"")), qPrintable(m_seam.texts().first()));
        // A failed save leaves no file behind.
        QVERIFY(!QFile::exists(m_seam.saveAnswer));
    }
};

QTEST_MAIN(ExportCommandsTest)
#include "exportcommands_test.moc"
