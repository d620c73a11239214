/*
 * Drives single TChildForm documents, each a window with a main editor and a split editor on one
 * shared text, through opening, saving, splitting and keys, and checks the results on disk and on
 * screen. Every dialog goes through DialogSeam: the handlers installed once in initTestCase record
 * each message box and file request and answer with m_answer and m_saveAnswer, so no window ever
 * waits for a user. Opening detects the encoding and the line breaks, and saving writes CR LF
 * breaks in the detected encoding. A file that could not be read whole is never saved over in
 * place. Single tests change DocumentLoader::settings() or the FileSaver seam and put them back
 * before they end.
 */
#include "editor/documentloader.h"
#include "editor/splitterbar.h"
#include "editor/tchildform.h"
#include "engines/documents/documentwriter.h"
#include "platform/editorcontrol/styleapply.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/dialogseam.h"
#include "styles/datafolders.h"
#include "styles/filesaver.h"
#include "styles/highlight/tgendm.h"
#include "styles/tunistyle.h"
#include "styles/xmlproperties.h"

#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QFileInfo>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// The fields below are shared by every slot; init resets the recorded lists and the file answer
// but not m_answer, which keeps whatever the last test set.
class ChildFormTest : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole run; tests reuse names such as bad.txt, kept.txt and ask.txt, and
    // put truncates, so each test rewrites the content it relies on.
    QTemporaryDir m_dir;
    // Every message box shown through the seam, in the order shown.
    QList<DialogSeam::Message> m_messages;
    // Every file request, open or save: the handler ignores the save flag, so both kinds land
    // here.
    QList<DialogSeam::FileRequest> m_saveRequests;
    // The reply to every message box; it starts as Cancel, and tests that expect a question set it
    // themselves.
    QMessageBox::StandardButton m_answer = QMessageBox::Cancel;
    // The path the file dialog returns; empty means the dialog is cancelled.
    QString m_saveAnswer;

    // Returns the full path below m_dir so that a test can open or compare it at once.
    QString put(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    }
    // Whole content of a file, used to compare what a save left on disk.
    static QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Focus comes first so that the key clicks go through the editor's own key handling, as typing
    // would, and mark the document modified.
    static void type(TSynEdit *editor, const QString &text)
    {
        editor->setFocus();
        QTest::keyClicks(editor, text);
    }

private slots:
    // The handlers capture this, so they answer from the fields of the running test for the whole
    // run.
    void initTestCase()
    {
        DialogSeam::setMessageHandler([this](const DialogSeam::Message &m) {
            m_messages << m;
            return m_answer;
        });
        DialogSeam::setFileHandler([this](const DialogSeam::FileRequest &r, bool) {
            m_saveRequests << r;
            // An empty list tells the caller that the dialog was cancelled.
            return m_saveAnswer.isEmpty() ? QStringList() : QStringList{m_saveAnswer};
        });
    }
    // Only the per-test records and the file answer are reset here.
    void init()
    {
        m_messages.clear();
        m_saveRequests.clear();
        m_saveAnswer.clear();
    }

    void newDocument()
    {
        // A document made without a file: no name, a default title, UTF-8 without a mark, and no
        // split share yet.
        TChildForm doc;
        QCOMPARE(doc.windowTitle(), QStringLiteral("New Text Document.txt"));
        QVERIFY(!doc.windowIcon().isNull());
        QCOMPARE(doc.FileName(), QString());
        QCOMPARE(doc.Encoding().kind(), TTextEncoding::Utf8NoBom);
        QVERIFY(!doc.Editor->Modified());
        // While the split view is not shown, the main editor is the current one.
        QCOMPARE(doc.CurrEditor(), doc.Editor);
        QCOMPARE(doc.PrevRatio(), 0.0);
    }

    // A new document takes the fonts and colours of the style named in "LastUsed.style".
    void lastUsedStyle()
    {
        // QFile::copy does not overwrite an existing file, so a copy left by an earlier run is
        // removed first.
        const QString styleFile = GetCommonDataFolder() + "/Mine.ustyle";
        QFile::remove(styleFile);
        QVERIFY(QFile::copy(QStringLiteral(TARNEL_SOURCE_DIR "/resources/styles/Dark.ustyle"), styleFile));
        {
            // The name is written with spaces around it and a CR LF after it, so the document must
            // trim it to find Mine.ustyle.
            QFile f(GetUserDataFolder() + "/LastUsed.style");
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("  Mine \r\n");
        }
        // The expected look comes from applying the same style to a bare editor, not from fixed
        // colours.
        TUniStyle style;
        LoadFromXMLFile(&style, styleFile);
        TSynEdit expected;
        ApplyStyleToEditor(&expected, style);
        // Without this the comparisons below could pass on the design look alone.
        QVERIFY(expected.GutterColor() != QColor(0x25, 0x4C, 0x86)); // the style differs from the design

        TChildForm doc;
        // Both editors must take the style, the split view's as well as the main one.
        for (TSynEdit *e : {doc.Editor, doc.SplitEditor}) {
            QCOMPARE(e->EditorColor(), expected.EditorColor());
            QCOMPARE(e->GutterColor(), expected.GutterColor());
            QCOMPARE(e->EditorFont().family(), expected.EditorFont().family());
        }
        QVERIFY(m_messages.isEmpty());

        // A name whose style file is gone leaves the design look, without a message.
        QFile::remove(styleFile);
        // LastUsed.style still names Mine here, but Mine.ustyle is gone.
        TChildForm plain;
        QCOMPARE(plain.Editor->GutterColor(), QColor(0x25, 0x4C, 0x86));
        QVERIFY(m_messages.isEmpty());
        // Removed so that documents made by later tests in this run get the design look.
        QFile::remove(GetUserDataFolder() + "/LastUsed.style");
    }

    // The bytes on disk and the bytes that saving them unchanged gives: the encoding found on open
    // is kept, and every break is written as CR LF, an LF or a lone CR alike.
    void openAndSaveKeepEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("utf8 bom, LF") << QByteArray("\xEF\xBB\xBF\xC3\xA9\n") << QByteArray("\xEF\xBB\xBF\xC3\xA9\r\n");
        // The length 8 is given because the literal holds zero bytes, which would otherwise end it
        // early.
        QTest::newRow("utf16be") << QByteArray("\xFE\xFF\0a\0\r\0\n", 8) << QByteArray("\xFE\xFF\0a\0\r\0\n", 8);
        QTest::newRow("ansi, no final break") << QByteArray("\xE9\ra") << QByteArray("\xE9\r\na");
        // An empty file saves as an empty file.
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }
    void openAndSaveKeepEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, saved);
        const QString path = put("keep.txt", bytes);
        TChildForm doc;
        // The spies are made before OpenFile, so they count the signals the open sends.
        QSignalSpy recent(&doc, &TChildForm::OnAddToRecent);
        QSignalSpy changed(&doc, &TChildForm::OnChanged);
        doc.OpenFile(path);
        QCOMPARE(doc.windowTitle(), QStringLiteral("keep.txt"));
        QCOMPARE(recent.count(), 1);
        // The second argument of OnAddToRecent carries the opened path.
        QCOMPARE(recent.at(0).at(1).toString(), path);
        // Only at least one change signal is required, not an exact count.
        QVERIFY(changed.count() >= 1);
        QVERIFY(!doc.Editor->Modified());
        // A named document saves in place without a file request, even when it was not modified.
        QVERIFY(doc.SaveFile(false));
        QVERIFY(m_saveRequests.isEmpty());
        QCOMPARE(bytesOf(path), saved);
    }

    // The special characters show at each line end the break the document writes (CR LF), also for
    // a file read with LF breaks: the same as where the editor holds a CR LF itself.
    void specialCharactersShowTheBreaksWritten()
    {
        TChildForm doc;
        doc.OpenFile(put("lf.txt", "ab\ncd\n"));
        doc.resize(400, 200);
        doc.show();
        QVERIFY(QTest::qWaitForWindowExposed(&doc));
        TSynEdit *e = doc.Editor;
        // The x position of text position 0 is where the text area starts, so each grab is cut
        // there and leaves the margins out of the comparison.
        const int textLeft = int(e->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, 0L));
        const auto textArea = [&] {
            e->setCaretXY(1, 3);
            const QImage all = e->viewport()->grab().toImage();
            return all.copy(textLeft, 0, all.width() - textLeft, all.height());
        };
        const QImage hidden = textArea();
        e->setOptions(e->Options() | eoShowSpecialChars);
        const QImage shown = textArea();
        // Turning special characters on must change what shows, or the comparison below would
        // prove nothing.
        QVERIFY(shown != hidden);
        // With CR LF breaks held by the editor itself, the picture must equal the one for the file
        // read with LF breaks.
        e->setText(QStringLiteral("ab\r\ncd\r\n"));
        QCOMPARE(textArea(), shown);
        // The split editor shows the same break mark as the main editor.
        QCOMPARE(doc.SplitEditor->LineBreakMark(), e->LineBreakMark());
    }

    void missingFileGivesEmptyNamedDocument()
    {
        const QString path = m_dir.filePath("not-there.log");
        TChildForm doc;
        QSignalSpy recent(&doc, &TChildForm::OnAddToRecent);
        doc.OpenFile(path);
        QCOMPARE(doc.FileName(), path);
        QCOMPARE(doc.windowTitle(), QStringLiteral("not-there.log"));
        // A name that points to no file still gives a document, only an empty one.
        QCOMPARE(doc.Editor->lineCount(), 0);
        // A missing file is still added to the recent list.
        QCOMPARE(recent.count(), 1);
        QVERIFY(m_messages.isEmpty());
        // Saving creates it.
        QVERIFY(doc.SaveFile(false));
        QVERIFY(QFile::exists(path));
    }

    void unreadableFileIsNotOverwritten()
    {
        // Valid UTF-8 comes first, so detection settles on UTF-8 without a mark, and the later
        // byte then fails decoding.
        const QByteArray bad("\xC3\xA9 then \xE9 invalid");
        const QString path = put("bad.txt", bad);
        TChildForm doc;
        doc.OpenFile(path);
        QCOMPARE(doc.Editor->lineCount(), 0);
        // readFailed marks a document whose file was not read whole.
        QVERIFY(doc.readFailed());
        QCOMPARE(m_messages.size(), 1); // opening says why it shows nothing
        QCOMPARE(doc.Encoding().kind(), TTextEncoding::Utf8NoBom); // what the detection found
        QVERIFY(!doc.Editor->Modified());

        m_messages.clear();
        // Saving in place is refused with one critical message naming the file, and the file keeps
        // its bytes.
        QVERIFY(!doc.SaveFile(false));
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages.first().icon, QMessageBox::Critical);
        QVERIFY(m_messages.first().text.contains("bad.txt"));
        QCOMPARE(bytesOf(path), bad);

        // Under another name it saves, and from then on it is an ordinary document.
        m_saveAnswer = m_dir.filePath("other.txt");
        // SaveFile(true) asks for a name, and the handler returns m_saveAnswer.
        QVERIFY(doc.SaveFile(true));
        QVERIFY(!doc.readFailed());
        QCOMPARE(doc.FileName(), m_saveAnswer);
        // Saving under the other name leaves the unreadable file as it was.
        QCOMPARE(bytesOf(path), bad);
    }

    // A file that is there but cannot be read, or not without loss, says so and why when it opens;
    // a device or a pipe is refused without waiting on it.
    void unreadableFileIsReported_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("reason");
        // The offset is traced from the start: the first character takes bytes 0 and 1, the space
        // 2, "then" 3 to 6, the space 7, so the bad byte is at 8. This data function writes its
        // files as it runs, before the test rows are used.
        QTest::newRow("UTF-8 with a bad byte after its start")
            << put("bad.txt", "\xC3\xA9 then \xE9 invalid") << int(QMessageBox::Critical)
            << "bytes at offset 8 are not valid UTF-8";
        // The literals are split after the hex escapes so that "a" and "b" are not read as more
        // hex digits. Two mark bytes and three more make 5, an odd count for UTF-16.
        QTest::newRow("UTF-16 of odd length") << put("odd.txt", QByteArray("\xFF\xFE" "a\0b", 5))
                                              << int(QMessageBox::Warning) << "odd number of bytes";
        // Offsets count from the start of the file, mark included: the mark takes 0 and 1, "a" 2
        // and 3, so the unit the reason names starts at 4.
        QTest::newRow("UTF-16 with a lone surrogate")
            << put("lone.txt", QByteArray("\xFF\xFE" "a\0" "\x00\xD8" "b\0", 8)) << int(QMessageBox::Warning)
            << "lone surrogate at offset 4";
#ifdef Q_OS_UNIX
        // Devices that never end their data; opening them must be refused before any reading
        // starts.
        QTest::newRow("/dev/zero") << "/dev/zero" << int(QMessageBox::Critical) << "not a regular file";
        QTest::newRow("/dev/urandom") << "/dev/urandom" << int(QMessageBox::Critical) << "not a regular file";
        const QString fifo = m_dir.filePath("pipe");
        QFile::remove(fifo);
        // A named pipe with no writer, on which a read would wait; the refusal must come before
        // the wait.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Only the UTF-16 rows expect a warning; the bad UTF-8 and every non-regular file expect a
        // critical message.
        QTest::newRow("a pipe without writer") << fifo << int(QMessageBox::Critical) << "not a regular file";
#endif
    }
    void unreadableFileIsReported()
    {
        QFETCH(QString, path);
        QFETCH(int, icon);
        QFETCH(QString, reason);
        TChildForm doc;
        doc.OpenFile(path);
        QVERIFY(doc.readFailed());
        QVERIFY(!doc.Editor->Modified());
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(int(m_messages.first().icon), icon);
        // The path appears in the message with native separators.
        QVERIFY2(m_messages.first().text.contains(QDir::toNativeSeparators(path)), qPrintable(m_messages.first().text));
        QVERIFY2(m_messages.first().text.contains(reason), qPrintable(m_messages.first().text));
    }

    // The copy of a file's old contents that an interrupted save in place left is pointed out when
    // the file is opened and when it is saved, once for each document, and is kept.
    void leftCopyOfOldContentsIsReported()
    {
        const QString path = put("kept.txt", "torn\r\n");
        // The first of the copy names FileSaver derives from the path is the one used as the left
        // copy.
        const QString copy = FileSaver::backupNames(path).first();
        // put writes below m_dir, so the copy's folder must be the same for its file name to land
        // where FileSaver looks.
        QCOMPARE(QFileInfo(copy).absolutePath(), QFileInfo(path).absolutePath());
        put(QFileInfo(copy).fileName(), "whole old\r\n");
        {
            TChildForm doc;
            doc.OpenFile(path);
            // Opening warns once and names the copy.
            QCOMPARE(m_messages.size(), 1);
            QCOMPARE(m_messages.first().icon, QMessageBox::Warning);
            QVERIFY2(m_messages.first().text.contains(QDir::toNativeSeparators(copy)),
                     qPrintable(m_messages.first().text));
            type(doc.Editor, "x");
            QVERIFY(doc.SaveFile(false));
            // The save after an edit brings no second message: one message for each document.
            QCOMPARE(m_messages.size(), 1);
        }
        m_messages.clear();
        // A new document saved under the same path gets its own message, as the first save of that
        // document.
        TChildForm other;
        type(other.Editor, "y");
        m_saveAnswer = path;
        // Unnamed, the document asks for a name, and the handler returns the path that has the
        // copy.
        QVERIFY(other.SaveFile(false));
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages.first().text.contains(QDir::toNativeSeparators(copy)));
        // The copy is kept unchanged through both saves.
        QCOMPARE(bytesOf(copy), QByteArray("whole old\r\n"));
        // Removing it also proves it still exists, and keeps it from reaching later tests.
        QVERIFY(QFile::remove(copy));
    }

    // Where the control's calls carry 64-bit positions, its documents (the split view's and the
    // document map's too) keep the lines of a text beyond 2 GB apart; elsewhere such a text is
    // refused.
    void controlAddressesWhatItsCallsCarry()
    {
        TChildForm doc;
        // The width of long decides the case, since the positions of the SendScintilla calls are
        // carried in long.
        if (sizeof(long) >= 8) {
            QVERIFY(doc.Editor->textCapacity() > std::numeric_limits<int>::max());
            for (TSynEdit *e : {doc.Editor, doc.SplitEditor})
                QVERIFY(e->SendScintilla(QsciScintillaBase::SCI_GETDOCUMENTOPTIONS)
                        & QsciScintillaBase::SC_DOCUMENTOPTION_TEXT_LARGE);
        } else {
            // Without 64-bit positions the capacity is one less than the largest int.
            QCOMPARE(doc.Editor->textCapacity(), qint64(std::numeric_limits<int>::max() - 1));
        }
        // The split view's editor works on the main editor's document rather than a copy.
        QVERIFY(doc.SplitEditor->sharesDocumentWith(doc.Editor));
    }

    // A file whose text the control or the memory cannot hold is refused with the reason, before
    // it is read or on the way (ANSI text grows as it is decoded); the document is left empty.
    void tooLargeFileIsRefused_data()
    {
        QTest::addColumn<qint64>("maxText");
        QTest::addColumn<int>("freeAfter"); // the memory reported free from that call on, in bytes
        QTest::addColumn<QString>("reason");
        // 1,000 is below the file's 2,005 bytes, so it is refused before reading. With 3,000 the
        // bytes fit, but the decoded text of about 4,005 bytes does not.
        QTest::newRow("beyond the control at once") << qint64(1000) << -1 << "can hold at most";
        QTest::newRow("beyond the control as ANSI grows") << qint64(3000) << -1 << "more than the";
        // maxText 1 keeps the editor's real capacity and only memory varies: with freeAfter 0 no
        // memory is reported free from the first call on, with 2 it runs out from the third call.
        QTest::newRow("memory short at once") << qint64(1) << 0 << "needs about";
        QTest::newRow("memory runs short on the way") << qint64(1) << 2 << "memory ran short";
    }
    void tooLargeFileIsRefused()
    {
        QFETCH(qint64, maxText);
        QFETCH(int, freeAfter);
        QFETCH(QString, reason);
        // 2,000 bytes of ANSI letters beyond ASCII, 4,000 bytes once decoded.
        const QString path = put("big.txt", QByteArray("abc\r\n") + QByteArray(2000, '\xE9'));
        int calls = 0;
        // The guard puts the default settings back even when a check ends the test early, so later
        // tests load as usual.
        const auto restore = qScopeGuard([] { DocumentLoader::settings() = DocumentLoader::Settings(); });
        // Small pieces make the 2,005-byte file load in several steps, which is what the capacity
        // callback is counted over.
        DocumentLoader::settings().pieceSize = 256;
        DocumentLoader::settings().capacity = [&](const TSynEdit *editor) {
            ++calls;
            // Once calls exceed freeAfter, free memory is 0; a freeAfter of -1 never reaches it,
            // and 2 to the 40th stands for plenty.
            const qint64 free = freeAfter >= 0 && calls > freeAfter ? 0 : qint64(1) << 40;
            // The editor's own capacity is used unless a row sets a limit above 1.
            return DocumentCapacity{maxText > 1 ? maxText : editor->textCapacity(), free};
        };
        TChildForm doc;
        doc.OpenFile(path);
        QCOMPARE(doc.Editor->lineCount(), 0);
        QVERIFY(doc.readFailed());
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.first().text.contains(QDir::toNativeSeparators(path)), qPrintable(m_messages.first().text));
        QVERIFY2(m_messages.first().text.contains(reason), qPrintable(m_messages.first().text));
    }

    // A large file shows a progress with Stop while it is read; Stop keeps the part read, says so,
    // and the document is not saved over the file.
    void stopEndsTheLoadingOfALargeFile()
    {
        QByteArray lines;
        // Lines are added until the text reaches 200,000 bytes, far above the progress threshold
        // below.
        for (int i = 0; lines.size() < 200000; ++i)
            lines += "line " + QByteArray::number(i) + "\r\n";
        const QString path = put("large.txt", lines);
        const auto restore = qScopeGuard([] { DocumentLoader::settings() = DocumentLoader::Settings(); });
        // Lowered so that this file is read under the progress dialog.
        DocumentLoader::settings().progressFrom = 1000;
        DocumentLoader::settings().pieceSize = 4096;
        QString stopText;
        // The timer is posted before OpenFile and fires only when loading lets events run, while
        // the progress is visible; it presses every button of the dialog named LoadProgress and
        // keeps the text of the last one.
        QTimer::singleShot(0, this, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *progress = qobject_cast<QProgressDialog *>(w);
                if (!progress || progress->objectName() != QLatin1String("LoadProgress") || !progress->isVisible())
                    continue;
                for (QPushButton *b : progress->findChildren<QPushButton *>()) {
                    stopText = b->text();
                    b->click();
                }
            }
        });
        TChildForm doc;
        doc.OpenFile(path);
        // An empty stopText here means no visible progress dialog was found while loading.
        QCOMPARE(stopText, QStringLiteral("Stop"));
        QVERIFY(doc.Editor->lengthUtf8() > 0);
        // Less than half the text was loaded, so the stop came early in the load.
        QVERIFY(doc.Editor->lengthUtf8() < lines.size() / 2);
        QVERIFY(doc.readFailed());
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.first().text.contains("stopped"), qPrintable(m_messages.first().text));
        type(doc.Editor, "x");
        m_messages.clear();
        // After a stopped load the edited document is still not saved over the file.
        QVERIFY(!doc.SaveFile(false));
        QCOMPARE(bytesOf(path), lines);
    }

    // Opening and saving under a new extension choose the highlighter of both editors by the name.
    void highlighterFollowsTheName()
    {
        TGenDM dm;
        TChildForm doc;
        for (TSynEdit *e : {doc.Editor, doc.SplitEditor})
            QCOMPARE(e->Highlighter(), dm.GetHighlighterForFile(QString()));
        doc.OpenFile(put("code.txt", "int x;\n"));
        for (TSynEdit *e : {doc.Editor, doc.SplitEditor})
            QCOMPARE(e->Highlighter(), dm.GetHighlighterForFile("code.txt"));
        // The .txt highlighter must differ from the C++ one, or the switch after Save As could not
        // be seen.
        QVERIFY(dm.SynCpp && dm.SynCpp != dm.GetHighlighterForFile("code.txt"));
        m_saveAnswer = m_dir.filePath("code.cpp");
        QVERIFY(doc.SaveFile(true));
        for (TSynEdit *e : {doc.Editor, doc.SplitEditor})
            QCOMPARE(e->Highlighter(), dm.SynCpp);
        // Saving under the new name also turns the LF break into CR LF.
        QCOMPARE(bytesOf(m_saveAnswer), QByteArray("int x;\r\n"));
    }

    // The highlighter is on before the text comes in: what shows, and what the rest becomes, is what
    // highlighting the text once it is there gives.
    void openedFileStylesLikeItsTextHighlightedAfterwards()
    {
        TGenDM dm;
        QByteArray code;
        for (int i = 0; i < 400; ++i)
            code += "int f" + QByteArray::number(i) + "() { return 0x1F; } /* open\r\n still */ s = \"x\"; // end\r\n";
        TChildForm doc;
        doc.resize(500, 300);
        doc.show();
        QVERIFY(QTest::qWaitForWindowExposed(&doc));
        doc.OpenFile(put("styled.cpp", code));
        QVERIFY(!doc.Editor->Modified());
        // Loading the text is not an undoable edit.
        QVERIFY(!doc.Editor->CanUndo());
        // The reference editor gets its highlighter only after the text is in, then styles it all
        // at once.
        TSynEdit whole;
        whole.setText(doc.Editor->text());
        whole.setHighlighter(dm.SynCpp);
        whole.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
        const long length = whole.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        QCOMPARE(doc.Editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH), length);
        // Returns the first position whose style differs, or the end when all match and more than
        // three styles were seen; -1 means too few styles to prove that highlighting happened.
        const auto sameStylesUpTo = [&](long end) {
            QSet<long> styles;
            for (long pos = 0; pos < end; ++pos) {
                const long style = doc.Editor->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, pos);
                if (style != whole.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, pos))
                    return pos;
                styles.insert(style);
            }
            return styles.size() > 3 ? end : -1L;
        };
        // A forced repaint styles what is visible, and the end of styling then tells how far the
        // shown part reaches.
        doc.Editor->viewport()->repaint();
        const long shown = doc.Editor->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);
        QVERIFY(shown > 0);
        QCOMPARE(sameStylesUpTo(shown), shown);
        // Styling the rest must give the reference's styles over the whole text.
        doc.Editor->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
        QCOMPARE(sameStylesUpTo(length), length);
    }

    void firstSaveOfNewDocument()
    {
        TChildForm doc;
        type(doc.Editor, "hi");
        // A break is added through the editor itself, so the save has to write it as CR LF.
        doc.Editor->SendScintilla(QsciScintillaBase::SCI_NEWLINE);
        QVERIFY(doc.Editor->Modified());
        QSignalSpy recent(&doc, &TChildForm::OnAddToRecent);
        m_saveAnswer = m_dir.filePath("first"); // typed without extension
        QVERIFY(doc.SaveFile(false));
        QCOMPARE(m_saveRequests.size(), 1);
        // The dialog proposes the default document name.
        QVERIFY(m_saveRequests.first().directory.endsWith("New Text Document.txt"));
        // The missing extension is added as .txt, and the document takes that name.
        const QString saved = m_dir.filePath("first.txt");
        QCOMPARE(doc.FileName(), saved);
        QCOMPARE(recent.count(), 1);
        QCOMPARE(recent.first().at(1).toString(), saved);
        QCOMPARE(doc.windowTitle(), QStringLiteral("first.txt"));
        QCOMPARE(bytesOf(saved), QByteArray("hi\r\n"));
        QVERIFY(!doc.Editor->Modified());
    }

    // A Save As that cannot write its target keeps the document modified and under the name it
    // had: a later Save must not go to a file that was never written.
    void saveFailureKeepsDocumentModified_data()
    {
        QTest::addColumn<bool>("named");
        QTest::newRow("new document") << false;
        QTest::newRow("document with a file") << true;
    }
    void saveFailureKeepsDocumentModified()
    {
        QFETCH(bool, named);
        TChildForm doc;
        const QString old = m_dir.filePath("kept.txt");
        if (named) {
            // Opening for writing makes an empty file; it closes as f leaves the if block, before
            // the document reads it.
            QFile f(old);
            QVERIFY(f.open(QIODevice::WriteOnly));
            doc.OpenFile(old);
        }
        type(doc.Editor, "x");
        // A folder that does not exist makes the write fail.
        m_saveAnswer = m_dir.filePath("no/such/folder/x.txt");
        QVERIFY(!doc.SaveFile(true));
        QVERIFY(doc.Editor->Modified());
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages.first().text.contains(QDir::toNativeSeparators(m_saveAnswer)));
        // The name and the title stay as they were before the failed Save As.
        QCOMPARE(doc.FileName(), named ? old : QString());
        QCOMPARE(doc.windowTitle(), named ? QStringLiteral("kept.txt") : QStringLiteral("New Text Document.txt"));
    }

    // A disk that fills up while the file is written, or a failing sync or rename: the file keeps
    // its old text, the message says why, and the document stays modified.
    void lateWriteFailureKeepsFileAndDocument_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<qint64>("byte");
        // The bytes saved are "xold\r\n", 6 in all, so byte 0 is the first and byte 5 the last; -1
        // means no call fails.
        QTest::newRow("first byte") << -1 << qint64(0);
        QTest::newRow("last byte") << -1 << qint64(5);
        QTest::newRow("sync") << int(FileSaver::Call::Sync) << qint64(-1);
        QTest::newRow("rename") << int(FileSaver::Call::Rename) << qint64(-1);
    }
    void lateWriteFailureKeepsFileAndDocument()
    {
        QFETCH(int, call);
        QFETCH(qint64, byte);
        const QString path = put("late.txt", "old\r\n");
        TChildForm doc;
        doc.OpenFile(path);
        type(doc.Editor, "x");
        FileSaver::Seam seam;
        FileSaver::setSeam(&seam);
        // A first write of the same text through the seam records the calls one save makes, in
        // order.
        QVERIFY(DocumentWriter::write(put("late copy.txt", "old\r\n"), TTextEncoding::Ansi, "xold\n"));
        // The seam keeps counting across saves, so the call to fail is found in the recorded
        // sequence and shifted past it: with 5 recorded calls and Sync as the third (index 2),
        // call index 7 of the next save fails.
        seam.failCall = call < 0 ? -1 : int(seam.calls.size() + seam.calls.indexOf(FileSaver::Call(call)));
        // Written bytes count from 0 again, so failByte refers to the document's save.
        seam.written = 0;
        seam.failByte = byte;
        const bool saved = doc.SaveFile(false);
        // The seam is taken off before the checks, so no later save fails through it.
        FileSaver::setSeam(nullptr);
        QVERIFY(!saved);
        QCOMPARE(bytesOf(path), QByteArray("old\r\n"));
        QVERIFY(doc.Editor->Modified());
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages.first().text, QStringLiteral("Cannot create file \"%1\". %2")
                                              .arg(QDir::toNativeSeparators(path),
                                                   qt_error_string(FileLayer::diskFullError())));
        // With the seam gone the same document saves, and the modified flag clears.
        QVERIFY(doc.SaveFile(false));
        QCOMPARE(bytesOf(path), QByteArray("xold\r\n"));
        QVERIFY(!doc.Editor->Modified());
    }

    // Characters the ANSI code page cannot hold are not lost without the user's say.
    void ansiSaveOfUnencodableText_data()
    {
        QTest::addColumn<QString>("added");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<int>("encoding");

        // Only the Cancel row has another outcome; its file keeps its one byte.
        const int saved = int(TChildForm::SaveOutcome::Saved);
        QTest::newRow("fits, no question") << QString::fromUtf8("\u20AC\u0160x") << int(QMessageBox::Cancel) << false
                                           << saved << QByteArray("\xE9\x80\x8Ax") << int(TTextEncoding::Ansi);
        QTest::newRow("yes: utf-8 with mark") << QString::fromUtf8("\u03A9") << int(QMessageBox::Yes) << true << saved
                                              << QByteArray("\xEF\xBB\xBF\xC3\xA9\xCE\xA9") << int(TTextEncoding::Utf8Bom);
        // Two characters become two "?", although the second needs two UTF-16 units.
        QTest::newRow("no: ansi as before") << QString::fromUtf8("\u03A9\U0001F600") << int(QMessageBox::No) << true << saved
                                            << QByteArray("\xE9??") << int(TTextEncoding::Ansi);
        QTest::newRow("cancel: nothing written") << QString::fromUtf8("\u03A9") << int(QMessageBox::Cancel) << true
                                                 << int(TChildForm::SaveOutcome::Cancelled) << QByteArray("\xE9")
                                                 << int(TTextEncoding::Ansi);
    }
    void ansiSaveOfUnencodableText()
    {
        QFETCH(QString, added);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(int, outcome);
        QFETCH(QByteArray, saved);
        QFETCH(int, encoding);

        // A single byte that the check below sees detected as ANSI.
        const QString path = put("ansi.txt", "\xE9");
        TChildForm doc;
        doc.OpenFile(path);
        QCOMPARE(doc.Encoding().kind(), TTextEncoding::Ansi);
        doc.Editor->append(added);
        // The flag is set explicitly, so the save goes ahead however append treats the modified
        // flag.
        doc.Editor->setModified(true);
        m_answer = QMessageBox::StandardButton(answer);

        // saveFile returns the outcome, where SaveFile gives only true or false.
        QCOMPARE(int(doc.saveFile(false)), outcome);
        QCOMPARE(m_messages.size(), asked ? 1 : 0);
        if (asked) {
            const DialogSeam::Message &m = m_messages.first();
            QCOMPARE(m.text, QStringLiteral("The document \"ansi.txt\" contains characters that the ANSI code page "
                                            "cannot hold.\n\nYes: save it as UTF-8 so that nothing is lost.\n"
                                            "No: save it as ANSI; those characters become \"?\"."));
            QCOMPARE(m.title, QStringLiteral("Kavrel Tarnel!"));
            QCOMPARE(m.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            QCOMPARE(m.defaultButton, QMessageBox::Yes);
            QCOMPARE(m.icon, QMessageBox::Warning);
        }
        QCOMPARE(bytesOf(path), saved);
        QCOMPARE(int(doc.Encoding().kind()), encoding);
        const bool cancelled = outcome == int(TChildForm::SaveOutcome::Cancelled);
        // Only a cancelled save leaves the document modified.
        QCOMPARE(doc.Editor->Modified(), cancelled);

        // A document switched to UTF-8 reads back whole and as UTF-8.
        if (encoding == int(TTextEncoding::Utf8Bom)) {
            // Reopening must detect UTF-8 with a mark and give back the same text.
            TChildForm again;
            again.OpenFile(path);
            QCOMPARE(again.Encoding().kind(), TTextEncoding::Utf8Bom);
            QCOMPARE(again.Editor->text(), doc.Editor->text());
        }
    }

    // The unsaved-changes question and what each answer does.
    void checkSaveChanges_data()
    {
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("dialog"); // empty: cancelled
        QTest::addColumn<bool>("mayClose");
        QTest::addColumn<bool>("written");

        QTest::newRow("not modified asks nothing") << true << false << int(QMessageBox::Cancel) << QString() << true << false;
        QTest::newRow("cancel") << true << true << int(QMessageBox::Cancel) << QString() << false << false;
        QTest::newRow("no") << true << true << int(QMessageBox::No) << QString() << true << false;
        QTest::newRow("yes, named") << true << true << int(QMessageBox::Yes) << QString() << true << true;
        // Yes on an unnamed document asks for a name; cancelling that dialog keeps the document
        // from closing.
        QTest::newRow("yes, unnamed, dialog cancelled") << false << true << int(QMessageBox::Yes) << QString() << false << false;
        QTest::newRow("yes, unnamed, name chosen") << false << true << int(QMessageBox::Yes) << QString("chosen.txt") << true << true;
    }
    void checkSaveChanges()
    {
        QFETCH(bool, named);
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(QString, dialog);
        QFETCH(bool, mayClose);
        QFETCH(bool, written);

        // The file holds "old", so only a real save can make it start with "new ".
        const QString path = put("ask.txt", "old");
        // A chosen.txt left by an earlier row would otherwise count as written.
        QFile::remove(m_dir.filePath("chosen.txt"));
        TChildForm doc;
        if (named)
            doc.OpenFile(path);
        if (modified)
            type(doc.Editor, "new ");
        m_answer = QMessageBox::StandardButton(answer);
        m_saveAnswer = dialog.isEmpty() ? QString() : m_dir.filePath(dialog);

        // CheckSaveChanges returns whether the document may close.
        QCOMPARE(doc.CheckSaveChanges(), mayClose);
        QCOMPARE(m_messages.size(), modified ? 1 : 0);
        if (modified) {
            const DialogSeam::Message &m = m_messages.first();
            // The question names the file, or the default name when there is none.
            const QString caption = named ? "ask.txt" : "New Text Document.txt";
            QCOMPARE(m.text, QStringLiteral("The document \"%1\" was modified. Do you want to save it?").arg(caption));
            QCOMPARE(m.title, QStringLiteral("Kavrel Tarnel!"));
            QCOMPARE(m.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            QCOMPARE(m.defaultButton, QMessageBox::Yes);
            QCOMPARE(m.icon, QMessageBox::Question);
        }
        const QString target = named ? path : m_saveAnswer;
        // With no target, a cancelled dialog, nothing can count as written.
        QCOMPARE(!target.isEmpty() && bytesOf(target).startsWith("new "), written);
    }

    void splitPaneWidth()
    {
        TChildForm doc;
        doc.resize(769, 501);
        doc.show();
        QCOMPARE(doc.width(), 769);
        doc.Split(true);
        QVERIFY(doc.isSplitShown());
        QCOMPARE(doc.RightPanel->width(), 380);
        QCOMPARE(doc.Splitter->width(), 8);
        // The share is kept as the right pane's width over the whole width.
        QCOMPARE(doc.PrevRatio(), 380.0 / 769.0);
        QCOMPARE(doc.RightPanel->x(), 769 - 380);

        // A resize keeps the share: round(1000 * 380 / 769) = 494.
        doc.resize(1000, 501);
        QCOMPARE(doc.RightPanel->width(), 494);
        // A resize applies the share but does not change it.
        QCOMPARE(doc.PrevRatio(), 380.0 / 769.0);

        // Dragging the splitter 100 px to the left widens the right pane and sets a new share.
        QTest::mousePress(doc.Splitter, Qt::LeftButton, {}, QPoint(4, 10));
        // The move is built by hand so that it carries the held left button.
        QMouseEvent move(QEvent::MouseMove, QPointF(4 - 100, 10), doc.Splitter->mapToGlobal(QPointF(4 - 100, 10)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(doc.Splitter, &move);
        QTest::mouseRelease(doc.Splitter, Qt::LeftButton, {}, QPoint(4 - 100, 10));
        // 494 plus the 100 px dragged gives 594.
        QCOMPARE(doc.RightPanel->width(), 594);
        QCOMPARE(doc.PrevRatio(), 594.0 / 1000.0);

        doc.Split(false);
        // Unsplitting hides both the pane and the splitter.
        QVERIFY(doc.RightPanel->isHidden());
        QVERIFY(doc.Splitter->isHidden());
    }

    void splitEditingRules()
    {
        const QString path = put("split.txt", "one\r\ntwo\r\nthree\r\n");
        TChildForm doc;
        doc.resize(769, 501);
        doc.show();
        doc.activateWindow();
        // The window must be active for the key clicks below to reach the editors.
        QVERIFY(QTest::qWaitForWindowActive(&doc));
        doc.OpenFile(path);

        // Changed while hidden, seen as soon as the view is shown.
        type(doc.Editor, "A");
        doc.Split(true);
        // Text typed while the split view was hidden shows as soon as it opens.
        QCOMPARE(doc.SplitEditor->lineText(0), QStringLiteral("Aone"));
        // Cleared so that the next check sees the split editor's typing set the flag.
        doc.Editor->setModified(false);

        // Typing in the split editor marks the document and shows in the main editor.
        doc.SplitEditor->setCaretXY(1, 3);
        type(doc.SplitEditor, "B");
        QCOMPARE(doc.Editor->lineText(2), QStringLiteral("Bthree"));
        QVERIFY(doc.Editor->Modified());
        // The current editor follows the focus while the split view shows.
        QCOMPARE(doc.CurrEditor(), doc.SplitEditor);

        // Deleting the last lines in one deletes them in the other.
        doc.Editor->setFocus();
        doc.Editor->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        // From the end of "Aone\r\ntwo\r\nBthree\r\n", one press removes the last CR LF, six
        // remove "Bthree" and one the CR LF after "two", leaving "Aone\r\ntwo".
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(doc.Editor, Qt::Key_Backspace);
        QCOMPARE(doc.Editor->lineCount(), 2);
        QCOMPARE(doc.SplitEditor->lineCount(), 2);
        QCOMPARE(doc.SplitEditor->lineText(1), QStringLiteral("two"));

        // Hidden: commands act on the main editor, whichever had the focus.
        doc.SplitEditor->setFocus();
        QCOMPARE(doc.CurrEditor(), doc.SplitEditor);
        doc.Split(false);
        // Once the split view is hidden, the main editor is current again.
        QCOMPARE(doc.CurrEditor(), doc.Editor);

        // Saving writes the main editor's lines and clears the flag.
        QVERIFY(doc.SaveFile(false));
        QCOMPARE(bytesOf(path), QByteArray("Aone\r\ntwo"));
        QVERIFY(!doc.Editor->Modified());
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("prev");
        // F3 asks for the next match, Shift+F3 for the previous one, and Ctrl+F3 for neither.
        QTest::newRow("F3") << int(Qt::Key_F3) << int(Qt::NoModifier) << 1 << 0;
        QTest::newRow("Shift+F3") << int(Qt::Key_F3) << int(Qt::ShiftModifier) << 0 << 1;
        QTest::newRow("Ctrl+F3") << int(Qt::Key_F3) << int(Qt::ControlModifier) << 0 << 0;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, next);
        QFETCH(int, prev);
        TChildForm doc;
        QSignalSpy n(&doc, &TChildForm::findNextRequested);
        QSignalSpy p(&doc, &TChildForm::findPrevRequested);
        // The keys go to the split editor, which must pass them on to the document although it is
        // not shown.
        QTest::keyClick(doc.SplitEditor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(n.count(), next);
        QCOMPARE(p.count(), prev);
    }

    void zoomedSizes_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("size");
        // The size is base times zoom over 100, halves rounded to even: 12.5 gives 12, 16.5 gives
        // 16, 9 at 250 is 22.5 and gives 22.
        QTest::newRow("10 at 100") << 10 << 100 << 10;
        QTest::newRow("10 at 125 = 12.5, to even") << 10 << 125 << 12;
        QTest::newRow("11 at 150 = 16.5, to even") << 11 << 150 << 16;
        QTest::newRow("9 at 250") << 9 << 250 << 22;
        // A base of 0 stays 0 at any zoom.
        QTest::newRow("0") << 0 << 180 << 0;
    }
    void zoomedSizes()
    {
        QFETCH(int, base);
        QFETCH(int, zoom);
        QFETCH(int, size);
        QCOMPARE(TChildForm::Zoomed(base, zoom), size);
    }
};

// Makes the application and runs the slots in the order declared, each test after its _data
// function.
QTEST_MAIN(ChildFormTest)
#include "childform_test.moc"
