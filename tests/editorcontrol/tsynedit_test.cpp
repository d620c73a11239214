/*
 * Qt Test cases for the TSynEdit editor widget, a QsciScintillaBase subclass, covering its line
 * model, loading, change signals, line marks, shared documents, caret columns and update blocks.
 * Each slot builds fresh editors and drives them through the public API, synthetic key, mouse and
 * drag events, or raw SendScintilla messages, then checks text, marks, signal counts and control
 * state. Data-driven slots pair a _data function that adds named rows with a test that fetches
 * them by column name. Several tests join a second view with shareDocumentWith, so text, undo
 * history, the Modified flag and line marks are common while each view keeps its own caret and
 * scroll position.
 */
#include "platform/editorcontrol/tsynedit.h"
#include "platform/editorcontrol/tsyndocumentmap.h"

#include "editortest.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

using namespace EditorTest;

namespace {
// Edits the tests apply as a user would.
enum UserEdit { Typing, Paste, Cut, UndoTyping, RedoTyping, UndoKey, BlockIndent, IndentKey, Backspace, TextDrop };
} // namespace

// Lets TSynLineMark values be held in a QVariant, as Qt Test and signal spies need for custom
// types.
Q_DECLARE_METATYPE(TSynLineMark)

// Text, loading, change events, line marks and shared documents.
class TSynEditTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before all slots; test mode points QStandardPaths at test locations, so nothing
    // the editor stores reaches the user's real settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void lineModel_data();
    void lineModel();
    void chunkedLoadEqualsSetText_data();
    void chunkedLoadEqualsSetText();
    void forEachLineStreamsText();
    void setLineTextAndReplaceText();
    void loadRaisesNoChangeEvent();
    void userEditsRaiseChangeEvent_data();
    void userEditsRaiseChangeEvent();
    void readOnlyRefusesTyping();
    void modifiedAndSavedMarks();
    void savingAfterChangingMostLines();
    void largeChangesMarkShownLinesFirst();
    void largeChangesKeepWrapAndView();
    void modifiedFlagCanBeForced();
    void sharedDocument();
    void caretCountsFromOne_data();
    void caretCountsFromOne();
    void caretColumnFollowsMovesAndEdits_data();
    void caretColumnFollowsMovesAndEdits();
    void updateBlocksNest();
    void focusIsReported();
    void caretStaysSteadyOnVeryLongLine();
};

void TSynEditTest::lineModel_data()
{
    // Rows state the line-break rules: LF, CR LF and a lone CR each end a line, a final break
    // yields an empty last line, and empty text has no lines at all.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("one line") << "abc" << QStringList{"abc"};
    QTest::newRow("final LF gives an empty last line") << "a\n" << QStringList{"a", ""};
    QTest::newRow("CR LF") << "a\r\nb" << QStringList{"a", "b"};
    QTest::newRow("CR") << "a\rb\r" << QStringList{"a", "b", ""};
    QTest::newRow("mixed") << "a\r\n\nb\rc" << QStringList{"a", "", "b", "c"};
    QTest::newRow("non-ASCII") << QString::fromUtf8("ä€\n\xF0\x9F\x98\x80x") << QStringList{QString::fromUtf8("ä€"), QString::fromUtf8("\xF0\x9F\x98\x80x")};
}

void TSynEditTest::lineModel()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    TSynEdit e;
    e.setText(text);
    // For the empty row, lineCount must be 0, not 1.
    QCOMPARE(e.lineCount(), lines.size());
    QCOMPARE(linesOf(e), lines);
    // Indexes -1 and lineCount are both outside the document and must give an empty string rather
    // than fail.
    QCOMPARE(e.lineText(-1), QString());
    QCOMPARE(e.lineText(lines.size()), QString());
    // The whole text must come back with each line's own break, so "a\r\n\nb\rc" keeps its mix of
    // CR LF, LF and CR.
    QCOMPARE(allText(e), text);
}

void TSynEditTest::chunkedLoadEqualsSetText_data()
{
    // Sizes are in bytes of the UTF-8 text, so small pieces split characters and break pairs
    // across appendTextPiece calls.
    QTest::addColumn<int>("pieceSize");
    // Piece sizes that cut multi-byte characters and CR LF pairs apart.
    QTest::newRow("1 byte") << 1;
    QTest::newRow("3 bytes") << 3;
    QTest::newRow("7 bytes") << 7;
    QTest::newRow("4 KiB") << 4096;
}

void TSynEditTest::chunkedLoadEqualsSetText()
{
    QFETCH(int, pieceSize);
    QString text;
    // 300 lines, each ending in CR LF, with several multi-byte characters so the UTF-8 byte length
    // differs from the character count.
    for (int i = 0; i < 300; ++i)
        text += QString::fromUtf8("Zeile %1 äöü € \xF0\x9F\x98\x80\r\n").arg(i);
    text += QStringLiteral("last");
    const QByteArray utf8 = text.toUtf8();

    TSynEdit reference;
    // The reference gets the same text in one setText call; the chunked load must give identical
    // lines.
    reference.setText(text);

    TSynEdit e;
    // Old text shows that beginLoad replaces the document rather than appending to it.
    e.setText(QStringLiteral("old text"));
    QSignalSpy changed(&e, &TSynEdit::userChanged);
    e.beginLoad(utf8.size());
    for (qsizetype pos = 0; pos < utf8.size(); pos += pieceSize)
        e.appendTextPiece(QByteArrayView(utf8).sliced(pos, qMin<qsizetype>(pieceSize, utf8.size() - pos)));
    e.endLoad();

    QCOMPARE(e.textRangeUtf8(0, e.lengthUtf8()), utf8);
    QCOMPARE(linesOf(e), linesOf(reference));
    // 300 CR LF breaks give 301 lines, the last one "last".
    QCOMPARE(e.lineCount(), 301);
    // A load must leave no trace: the document is unmodified, has no undo step, emits no
    // userChanged and sets no line marks.
    QVERIFY(!e.Modified());
    QVERIFY(!e.CanUndo());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(e.lineMark(5), lmNone);
}

void TSynEditTest::forEachLineStreamsText()
{
    TSynEdit e;
    e.setText(QString::fromUtf8("eins\r\nzwei ä\n\ndrei"));
    QList<QByteArray> seen;
    // The callback gets each line as UTF-8 bytes without its line break; returning true asks for
    // the next line.
    e.forEachLine([&](QByteArrayView line) {
        seen << line.toByteArray();
        return true;
    });
    QCOMPARE(seen, (QList<QByteArray>{"eins", "zwei \xC3\xA4", "", "drei"}));

    int calls = 0;
    // Returning false stops the walk: the first call returns true (1 < 2) and the second returns
    // false (2 < 2), so exactly two calls are made.
    e.forEachLine([&](QByteArrayView) { return ++calls < 2; });
    QCOMPARE(calls, 2);

    // Unlike forEachLine, the view covers the whole document with its breaks kept.
    QCOMPARE(e.textUtf8View(), QByteArrayView("eins\r\nzwei \xC3\xA4\n\ndrei"));
    // Offsets count bytes with an exclusive end: "eins\r\n" takes bytes 0 to 5, so 6 to 10 is
    // "zwei".
    QCOMPARE(e.textRangeUtf8(6, 10), QByteArray("zwei"));
    // A negative start is clamped to 0, and an end past the length is clamped to the length.
    QCOMPARE(e.textRangeUtf8(-5, 4), QByteArray("eins"));
    QCOMPARE(e.textRangeUtf8(e.lengthUtf8() - 4, e.lengthUtf8() + 100), QByteArray("drei"));
}

void TSynEditTest::setLineTextAndReplaceText()
{
    TSynEdit e;
    e.setText(QStringLiteral("a\nb\nc"));
    QSignalSpy changed(&e, &TSynEdit::userChanged);
    // Changing a single line marks only that line, and emits no userChanged.
    e.setLineText(1, QStringLiteral("BB"));
    QCOMPARE(linesOf(e), (QStringList{"a", "BB", "c"}));
    QCOMPARE(e.lineMark(1), lmModified);
    QCOMPARE(e.lineMark(0), lmNone);
    // replaceText swaps the whole text as an edit that sets Modified, unlike setText, which is a
    // load.
    e.replaceText(QStringLiteral("x\ny"));
    QCOMPARE(linesOf(e), (QStringList{"x", "y"}));
    QVERIFY(e.Modified());
    // Neither programmatic call counts as a user change.
    QCOMPARE(changed.count(), 0);
    // One Undo takes back the whole replaceText, restoring the text that setLineText left.
    e.Undo();
    QCOMPARE(linesOf(e), (QStringList{"a", "BB", "c"}));
}

void TSynEditTest::loadRaisesNoChangeEvent()
{
    TSynEdit e;
    QSignalSpy changed(&e, &TSynEdit::userChanged);
    // setText and the beginLoad/appendText/endLoad sequence both count as loads.
    e.setText(QStringLiteral("one\ntwo"));
    e.beginLoad();
    e.appendText(QStringLiteral("three"));
    e.endLoad();
    QCOMPARE(changed.count(), 0);
    QVERIFY(!e.Modified());
    QCOMPARE(e.lineMark(0), lmNone);
}

void TSynEditTest::userEditsRaiseChangeEvent_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("expected");
    QTest::newRow("typing") << int(Typing) << "xabc\ndef";
    QTest::newRow("paste") << int(Paste) << "PASTEDabc\ndef";
    QTest::newRow("cut") << int(Cut) << "\ndef";
    QTest::newRow("undo") << int(UndoTyping) << "abc\ndef";
    QTest::newRow("redo") << int(RedoTyping) << "xabc\ndef";
    QTest::newRow("undo key") << int(UndoKey) << "abc\ndef";
    QTest::newRow("block indent") << int(BlockIndent) << "    abc\ndef";
    QTest::newRow("indent key") << int(IndentKey) << "    abc\ndef";
    QTest::newRow("backspace") << int(Backspace) << "abcdef";
    QTest::newRow("text drop") << int(TextDrop) << "DROPabc\ndef";
}

void TSynEditTest::userEditsRaiseChangeEvent()
{
    QFETCH(int, edit);
    QFETCH(QString, expected);
    TSynEdit e;
    e.setText(QStringLiteral("abc\ndef"));
    // Undo and redo rows type first, before the spy exists, so only the undo or redo itself is
    // counted.
    if (edit == UndoTyping || edit == RedoTyping || edit == UndoKey)
        typeText(e, QStringLiteral("x"));
    if (edit == RedoTyping)
        e.Undo();
    QSignalSpy changed(&e, &TSynEdit::userChanged);
    switch (UserEdit(edit)) {
    case Typing: typeText(e, QStringLiteral("x")); break;
    case Paste:
        QApplication::clipboard()->setText(QStringLiteral("PASTED"));
        QVERIFY(e.CanPaste());
        e.PasteFromClipboard();
        break;
    case Cut:
        // Lines and indexes here start at 0, so this selects "abc" on the first line.
        e.setSelection(0, 0, 0, 3);
        e.CutToClipboard();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("abc"));
        break;
    case UndoTyping: e.Undo(); break;
    case RedoTyping: e.Redo(); break;
    case UndoKey: QTest::keyClick(&e, Qt::Key_Z, Qt::ControlModifier); break;
    case BlockIndent: e.DoBlockIndent(); break;
    case IndentKey: QTest::keyClick(&e, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier); break;
    case Backspace:
        e.setCaretXY(1, 2);
        QTest::keyClick(&e, Qt::Key_Backspace);
        break;
    case TextDrop: {
        // The drop needs a sized viewport, so that point (1,1) lies over the text at the document
        // start.
        e.resize(300, 200);
        QMimeData mime;
        mime.setText(QStringLiteral("DROP"));
        // Enter, move and drop are sent in the order a real drag delivers them.
        QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(e.viewport(), &enter);
        QDragMoveEvent move(QPoint(1, 1), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(e.viewport(), &move);
        QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(e.viewport(), &drop);
        break;
    }
    }
    QCOMPARE(allText(e), expected);
    // Each kind of user edit, including undo, redo and drops, must raise userChanged exactly once.
    QCOMPARE(changed.count(), 1);
    // Undoing the only edit returns to the loaded text, so Modified is false again for the two
    // undo rows.
    QVERIFY(e.Modified() || edit == UndoTyping || edit == UndoKey);
}

void TSynEditTest::readOnlyRefusesTyping()
{
    TSynEdit e;
    e.setText(QStringLiteral("abc"));
    QSignalSpy status(&e, &TSynEdit::statusChanged);
    e.setReadOnly(true);
    QVERIFY(e.ReadOnly());
    // Switching to read-only must announce itself through statusChanged.
    QVERIFY(status.count() >= 1);
    QSignalSpy changed(&e, &TSynEdit::userChanged);
    // Both typing and block indent are refused without changing the text, the flag or the signal
    // count.
    typeText(e, QStringLiteral("xyz"));
    e.DoBlockIndent();
    QCOMPARE(allText(e), QStringLiteral("abc"));
    QCOMPARE(changed.count(), 0);
    QVERIFY(!e.Modified());
    QVERIFY(!e.CanPaste());
    // A load still replaces the text of a read-only document.
    e.setText(QStringLiteral("new"));
    QCOMPARE(allText(e), QStringLiteral("new"));
    QVERIFY(e.ReadOnly());
}

void TSynEditTest::modifiedAndSavedMarks()
{
    TSynEdit e;
    e.setText(QStringLiteral("a\nb\nc\nd"));
    // Loaded lines start with no mark.
    QCOMPARE(marksOf(e), (QList<TSynLineMark>{lmNone, lmNone, lmNone, lmNone}));

    e.setCaretXY(2, 2);
    typeText(e, QStringLiteral("x"));
    QCOMPARE(marksOf(e), (QList<TSynLineMark>{lmNone, lmModified, lmNone, lmNone}));
    QVERIFY(e.Modified());

    // Clearing Modified acts as a save: every modified line becomes saved.
    e.setModified(false);
    QVERIFY(!e.Modified());
    QCOMPARE(marksOf(e), (QList<TSynLineMark>{lmNone, lmSaved, lmNone, lmNone}));

    // A line break typed on line 4 marks it and the new line; the saved mark stays.
    e.setCaretXY(2, 4);
    QTest::keyClick(&e, Qt::Key_Return);
    QCOMPARE(marksOf(e), (QList<TSynLineMark>{lmNone, lmSaved, lmNone, lmModified, lmModified}));

    // Editing a saved line makes it modified again.
    e.setCaretXY(1, 2);
    typeText(e, QStringLiteral("y"));
    QCOMPARE(e.lineMark(1), lmModified);

    e.setModified(false);
    // Every line carrying a modified mark becomes saved at once, including the two lines made by
    // the Return.
    QCOMPARE(marksOf(e), (QList<TSynLineMark>{lmNone, lmSaved, lmNone, lmSaved, lmSaved}));

    // Changes made through the plain control calls and pasted blocks are marked line by line.
    e.insertAt(QStringLiteral("raw"), 0, 0);
    QCOMPARE(e.lineMark(0), lmModified);
    QApplication::clipboard()->setText(QStringLiteral("p1\np2\n"));
    e.setCaretXY(1, 3);
    e.PasteFromClipboard();
    QCOMPARE(marksOf(e), (QList<TSynLineMark>{lmModified, lmSaved, lmModified, lmModified, lmModified,
                                              lmSaved, lmSaved}));

    // Loading starts over without marks.
    e.setText(QStringLiteral("fresh\ntext"));
    QCOMPARE(marksOf(e), (QList<TSynLineMark>{lmNone, lmNone}));
}

// Saving after a change to most lines gives the same marks, and the same colours in every view of
// the document, as saving after a change to a few.
void TSynEditTest::savingAfterChangingMostLines()
{
    // Both views use the same distinct colours, so one sampled pixel shows the mark each view
    // draws.
    TSynEdit main;
    TSynEdit split;
    for (TSynEdit *e : {&main, &split}) {
        e->resize(300, 200);
        e->setLineModifiedColor(QColor(255, 0, 0));
        e->setLineSavedColor(QColor(0, 0, 255));
    }
    main.setText(QStringLiteral("a\nb\nc\nd\ne"));
    split.shareDocumentWith(&main);
    // A first small edit and a save give the lines saved marks before the large replace overwrites
    // them.
    main.setCaretXY(1, 1);
    typeText(main, QStringLiteral("x"));
    main.setModified(false);
    main.replaceText(QStringLiteral("1\n2\n3\n4\n5"));
    // Right after the replace, all five lines carry the modified mark.
    QCOMPARE(marksOf(main), (QList<TSynLineMark>{lmModified, lmModified, lmModified, lmModified, lmModified}));

    // The change bar's colour in the middle of each line's mark, as each view draws it.
    const auto colours = [](TSynEdit &e) {
        // x is the middle of margin 2, past the full widths of margins 0 and 1; y is the middle of
        // each line's row, since all rows share SCI_TEXTHEIGHT.
        const QImage shot = e.viewport()->grab().toImage();
        const long x = e.SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, 0L)
                       + e.SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, 1L)
                       + e.SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, 2L) / 2;
        const long height = e.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0L);
        QList<QColor> list;
        for (int line = 0; line < e.lineCount(); ++line)
            list << shot.pixelColor(int(x), int(height * line + height / 2));
        return list;
    };
    const QColor red(255, 0, 0), blue(0, 0, 255);
    // Three rounds check that the result holds each time the save follows a change to most lines.
    for (int round = 0; round < 3; ++round) {
        main.setModified(false);
        for (TSynEdit *e : {&main, &split}) {
            QCOMPARE(marksOf(*e), (QList<TSynLineMark>{lmSaved, lmSaved, lmSaved, lmSaved, lmSaved}));
            QCOMPARE(colours(*e), (QList<QColor>{blue, blue, blue, blue, blue}));
        }
        split.setCaretXY(1, 3);
        typeText(split, QStringLiteral("y"));
        for (TSynEdit *e : {&main, &split}) {
            QCOMPARE(marksOf(*e), (QList<TSynLineMark>{lmSaved, lmSaved, lmModified, lmSaved, lmSaved}));
            QCOMPARE(colours(*e), (QList<QColor>{blue, blue, red, blue, blue}));
        }
        // Most lines changed again.
        main.replaceText(QStringLiteral("p\nq\nr\ns\nt"));
    }
}

// A change to many lines marks those shown at once and the others over the next turns of the
// event loop; a change that comes before they are all marked finds every line marked.
void TSynEditTest::largeChangesMarkShownLinesFirst()
{
    TSynEdit main;
    TSynEdit split;
    main.resize(300, 200);
    split.resize(300, 200);
    main.show();
    // Enough lines that marking them all does not finish at once; only main is shown, so its
    // visible lines come first.
    const int lines = 60000;
    main.setText(QStringList(lines, QStringLiteral("x")).join(u'\n'));
    split.shareDocumentWith(&main);
    // SCI_MARKERGET returns a bitmask of the markers on a line; any nonzero value means the line
    // carries some mark.
    const auto marked = [](TSynEdit &e, int line) { return e.SendScintilla(QsciScintillaBase::SCI_MARKERGET, line) != 0; };

    main.replaceText(QStringList(lines, QStringLiteral("y")).join(u'\n'));
    // The top line, which is on screen, is marked at once, while the middle line is not yet.
    QVERIFY(marked(main, 0));
    QVERIFY(!marked(main, lines / 2));
    // QTRY_VERIFY keeps running the event loop until the remaining lines have been marked.
    QTRY_VERIFY(marked(main, lines / 2));
    QCOMPARE(marksOf(main), QList<TSynLineMark>(lines, lmModified));

    main.setModified(false);
    main.replaceText(QStringList(lines, QStringLiteral("z")).join(u'\n'));
    // The second replace is still being marked when the next edit comes.
    QVERIFY(!marked(main, lines / 2));
    // Line breaks near the top move every line below them.
    split.insertAt(QStringLiteral("\n\n"), 9, 0);
    // Two inserted breaks make 60002 lines, and every one of them must read as modified even
    // though marking was unfinished.
    QCOMPARE(marksOf(split), QList<TSynLineMark>(lines + 2, lmModified));
}

// Large changes to a wrapped document are made with wrapping paused in every view: afterwards each
// view wraps again and shows the line it showed before.
void TSynEditTest::largeChangesKeepWrapAndView()
{
    TSynEdit main;
    TSynEdit split;
    // 30000 lines too long for a 150-pixel width, so each line wraps into several visible rows.
    const int lines = 30000;
    main.setText(QStringList(lines, QStringLiteral("a long line of words that wraps")).join(u'\n'));
    split.shareDocumentWith(&main);
    for (TSynEdit *e : {&main, &split}) {
        e->resize(150, 200);
        e->setWordWrap(true);
        e->show();
    }
    main.DocumentMap();
    main.setMinimapVisible(true);
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const auto topLine = [](QsciScintillaBase &e) {
        return e.SendScintilla(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE, e.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE));
    };
    // With wrapping, document and visible lines differ, so scroll targets are converted with
    // SCI_VISIBLEFROMDOCLINE and read back with SCI_DOCLINEFROMVISIBLE.
    main.SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE,
                       main.SendScintilla(QsciScintillaBase::SCI_VISIBLEFROMDOCLINE, 12000L));
    split.SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE,
                        split.SendScintilla(QsciScintillaBase::SCI_VISIBLEFROMDOCLINE, 500L));
    // After each large change, both views and the document map must be back in word-wrap mode, and
    // each view's top document line must be unchanged.
    const auto check = [&] {
        for (QsciScintillaBase *e : {static_cast<QsciScintillaBase *>(&main), static_cast<QsciScintillaBase *>(&split),
                                     static_cast<QsciScintillaBase *>(main.DocumentMap())})
            QCOMPARE(e->SendScintilla(QsciScintillaBase::SCI_GETWRAPMODE), long(QsciScintillaBase::SC_WRAP_WORD));
        QCOMPARE(topLine(main), 12000L);
        QCOMPARE(topLine(split), 500L);
    };
    main.replaceText(QStringList(lines, QStringLiteral("another long line of words that wraps")).join(u'\n'));
    check();
    // Select all, so block indent touches all 30000 lines.
    main.SendScintilla(QsciScintillaBase::SCI_SELECTALL);
    main.DoBlockIndent();
    check();
    QCOMPARE(main.lineText(lines - 1), QStringLiteral("    another long line of words that wraps"));
    main.Undo();
    check();
    QCOMPARE(main.lineText(lines - 1), QStringLiteral("another long line of words that wraps"));
}

void TSynEditTest::modifiedFlagCanBeForced()
{
    // Forcing the flag does not depend on an edit, and each call emits statusChanged exactly once.
    TSynEdit e;
    e.setText(QStringLiteral("abc"));
    QSignalSpy status(&e, &TSynEdit::statusChanged);
    e.setModified(true);
    QVERIFY(e.Modified());
    QCOMPARE(status.count(), 1);
    e.setModified(false);
    QVERIFY(!e.Modified());
    QCOMPARE(status.count(), 2);
}

void TSynEditTest::sharedDocument()
{
    TSynEdit main;
    TSynEdit split;
    main.setText(QStringLiteral("one\ntwo\nthree"));
    split.shareDocumentWith(&main);
    // After sharing, split shows main's text; its own earlier document is no longer what it shows.
    QVERIFY(split.sharesDocumentWith(&main));
    QCOMPARE(linesOf(split), linesOf(main));

    QSignalSpy mainChanged(&main, &TSynEdit::userChanged);
    QSignalSpy splitChanged(&split, &TSynEdit::userChanged);

    main.setCaretXY(1, 1);
    split.setCaretXY(1, 3);
    typeText(split, QStringLiteral("X"));
    QCOMPARE(main.lineText(2), QStringLiteral("Xthree"));
    // Only the view that was typed in emits userChanged, but Modified and the marks belong to the
    // shared document.
    QCOMPARE(splitChanged.count(), 1);
    QCOMPARE(mainChanged.count(), 0);
    QVERIFY(main.Modified());
    QCOMPARE(main.lineMark(2), lmModified);
    // Each view keeps its own caret.
    QCOMPARE(main.CaretY(), 1);
    QCOMPARE(split.CaretY(), 3);

    // Undo is shared: undoing in the main editor takes back the split editor's typing.
    main.Undo();
    QCOMPARE(split.lineText(2), QStringLiteral("three"));
    QCOMPARE(mainChanged.count(), 1);
    QCOMPARE(splitChanged.count(), 1);

    // A load through either view reaches both, without change events or marks.
    main.setText(QStringLiteral("new\ntext"));
    QCOMPARE(linesOf(split), (QStringList{"new", "text"}));
    QCOMPARE(split.lineMark(0), lmNone);
    // The count stays at 2 from typing and undo, so the load emitted nothing in either view.
    QCOMPARE(mainChanged.count() + splitChanged.count(), 2);

    // The document outlives the view it came from.
    auto *third = new TSynEdit;
    third->setText(QStringLiteral("owned by third"));
    // split switches to third's document and leaves main's.
    split.shareDocumentWith(third);
    delete third;
    // split still reads third's text after third is deleted, and main keeps its own document.
    QCOMPARE(split.lineText(0), QStringLiteral("owned by third"));
    QCOMPARE(main.lineText(0), QStringLiteral("new"));
}

void TSynEditTest::caretCountsFromOne_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("caretX");
    QTest::addColumn<int>("caretY");
    // Caret coordinates count from 1; an empty document still has caret 1,1.
    QTest::newRow("empty document") << QString() << 1 << 1 << 1 << 1;
    QTest::newRow("second line third column") << "abc\ndefg" << 3 << 2 << 3 << 2;
    // Columns count characters, not bytes: column 2 lies after the two-byte "ä".
    QTest::newRow("after multi-byte character") << QString::fromUtf8("äbc") << 2 << 1 << 2 << 1;
    // A line past the end is clamped to the last line, 2.
    QTest::newRow("line clamped") << "a\nb" << 1 << 99 << 1 << 2;
    // Column 4 on "abc" is just past the last character and is kept.
    QTest::newRow("column at line end") << "abc\nd" << 4 << 1 << 4 << 1;
}

void TSynEditTest::caretCountsFromOne()
{
    QFETCH(QString, text);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, caretX);
    QFETCH(int, caretY);
    TSynEdit e;
    e.setText(text);
    QCOMPARE(e.CaretX(), 1);
    QCOMPARE(e.CaretY(), 1);
    e.setCaretXY(x, y);
    QCOMPARE(e.CaretX(), caretX);
    QCOMPARE(e.CaretY(), caretY);
}

void TSynEditTest::caretColumnFollowsMovesAndEdits_data()
{
    // Steps: R/L move right/left a stretch, E/H line end and start, m middle of the long line,
    // t types at the caret, b deletes back, s and a insert before and after the caret in the other
    // view, u undoes, l loads another text through the other view without change notices and puts
    // the caret back.
    QTest::addColumn<QString>("steps");
    QTest::newRow("moves along the line") << "mRRLLLERHm";
    QTest::newRow("typing and deleting at the caret") << "mtRtbbLt";
    QTest::newRow("other view inserts before the caret") << "msRsLs";
    QTest::newRow("other view inserts after the caret") << "maRaL";
    QTest::newRow("undo") << "mtsRuuL";
    QTest::newRow("load without notices") << "mRlmRL";
}

void TSynEditTest::caretColumnFollowsMovesAndEdits()
{
    QFETCH(QString, steps);
    QString longLine;
    // 600 copies of a group of one-, two-, three- and four-byte characters make byte positions far
    // from character columns.
    for (int i = 0; i < 600; ++i)
        longLine += QString::fromUtf8("x\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80 ");
    const QString text = QStringLiteral("first\n") + longLine + QStringLiteral("\nlast");
    TSynEdit e;
    TSynEdit other;
    e.setText(text);
    other.shareDocumentWith(&e);
    using B = QsciScintillaBase;
    const long lineStart = e.SendScintilla(B::SCI_POSITIONFROMLINE, 1L);
    // The expected column is the number of code points from the line start to the caret (toUcs4
    // counts a four-byte character once), plus any virtual space, plus 1.
    const auto expected = [&] {
        const long pos = e.SendScintilla(B::SCI_GETCURRENTPOS);
        const long start = e.SendScintilla(B::SCI_POSITIONFROMLINE, e.SendScintilla(B::SCI_LINEFROMPOSITION, pos));
        const long virtualSpace = e.SendScintilla(B::SCI_GETSELECTIONNCARETVIRTUALSPACE, e.SendScintilla(B::SCI_GETMAINSELECTION));
        return int(QString::fromUtf8(e.textRangeUtf8(start, pos)).toUcs4().size() + virtualSpace) + 1;
    };
    const auto repeat = [&](int message, int times) {
        for (int i = 0; i < times; ++i)
            e.SendScintilla(message);
    };
    for (const QChar step : steps) {
        switch (step.unicode()) {
        case 'R': repeat(B::SCI_CHARRIGHT, 37); break;
        case 'L': repeat(B::SCI_CHARLEFT, 53); break;
        case 'E': e.SendScintilla(B::SCI_LINEEND); break;
        case 'H': e.SendScintilla(B::SCI_HOME); break;
        case 'm': {
            const long end = e.SendScintilla(B::SCI_GETLINEENDPOSITION, 1L);
            // Halfway between the line's start and end bytes may fall inside a character;
            // SCI_POSITIONBEFORE on the position just after it snaps back to a character start.
            e.SendScintilla(B::SCI_GOTOPOS, e.SendScintilla(B::SCI_POSITIONBEFORE, (lineStart + end) / 2 + 1));
            break;
        }
        case 't': e.SendScintilla(B::SCI_REPLACESEL, 0UL, "\xC3\xA4\xE2\x82\xAC"); break;
        case 'b': e.SendScintilla(B::SCI_DELETEBACK); break;
        // Inserting one byte after the line start, right after the one-byte "x", shifts the caret
        // in e without e making the edit.
        case 's': other.SendScintilla(B::SCI_INSERTTEXT, lineStart + 1, "\xF0\x9F\x98\x80"); break;
        case 'a':
            // Inserts at the line end, after the caret, so the caret column must stay the same.
            other.SendScintilla(B::SCI_INSERTTEXT, e.SendScintilla(B::SCI_GETLINEENDPOSITION, 1L), "\xC3\xA4");
            break;
        case 'u': e.undo(); break;
        case 'l': {
            // As a file is opened: both views hear nothing of the new text; the caret goes back
            // where it was.
            const long pos = e.SendScintilla(B::SCI_GETCURRENTPOS);
            // A zero mask stops modification notices in both views, so the new text arrives
            // unannounced and CaretX must still come out right.
            for (TSynEdit *v : {&e, &other})
                v->SendScintilla(B::SCI_SETMODEVENTMASK, 0L);
            other.setText(QStringLiteral("first\n") + QString(longLine.size() * 2, u'y'));
            for (TSynEdit *v : {&e, &other})
                v->SendScintilla(B::SCI_SETMODEVENTMASK, long(B::SC_MOD_BEFOREINSERT | B::SC_MOD_BEFOREDELETE));
            // The old byte position now lies in a line of "y" characters, where a column count
            // equals the byte offset from the line start.
            e.SendScintilla(B::SCI_GOTOPOS, pos);
            break;
        }
        }
        // After every step, CaretX must equal the count taken straight from the text.
        QCOMPARE(e.CaretX(), expected());
    }
}

void TSynEditTest::updateBlocksNest()
{
    TSynEdit e;
    // Begin/End calls nest by count: viewport updates return only when the count gets back to
    // zero.
    e.BeginUpdate();
    e.BeginUpdate();
    QVERIFY(!e.viewport()->updatesEnabled());
    e.EndUpdate();
    QVERIFY(e.isUpdating());
    QVERIFY(!e.viewport()->updatesEnabled());
    e.EndUpdate();
    QVERIFY(!e.isUpdating());
    QVERIFY(e.viewport()->updatesEnabled());
    // An unmatched end does not unbalance the next block.
    e.EndUpdate();
    e.BeginUpdate();
    QVERIFY(e.isUpdating());
}

void TSynEditTest::focusIsReported()
{
    TSynEdit e;
    QSignalSpy focus(&e, &TSynEdit::focusReceived);
    // A synthetic FocusIn event is enough to emit focusReceived exactly once.
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(&e, &in);
    QCOMPARE(focus.count(), 1);
}

void TSynEditTest::caretStaysSteadyOnVeryLongLine()
{
    // Every blink lays out the caret's line again: on a line of megabytes that is a busy core
    // while nothing happens.
    TSynEdit e;
    // The middle line is 200 KiB of "x" between two short lines.
    e.setText(QStringLiteral("short\n") + QString(200 * 1024, u'x') + QStringLiteral("\nshort"));
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    // repaint paints at once, so the caret period is read after a paint with the caret on the
    // chosen line.
    const auto periodAtLine = [&](int line) {
        e.setCursorPosition(line, 0);
        e.viewport()->repaint();
        return e.SendScintilla(QsciScintillaBase::SCI_GETCARETPERIOD);
    };
    QVERIFY(periodAtLine(0) > 0);
    // A period of 0 means no blinking: on the very long line the caret stops blinking, and it
    // blinks again when it moves to a short line.
    QCOMPARE(periodAtLine(1), 0L);
    QVERIFY(periodAtLine(2) > 0);
    e.setOptions(e.Options() | eoNonBlinkingCaret);
    // With eoNonBlinkingCaret the caret stays still even on a short line.
    QCOMPARE(periodAtLine(2), 0L);
}

// Creates the application and runs every private slot in order; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TSynEditTest)
#include "tsynedit_test.moc"
