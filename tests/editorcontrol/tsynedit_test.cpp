#include "platform/editorcontrol/tsynedit.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

namespace {

QStringList linesOf(const TSynEdit &e)
{
    QStringList lines;
    for (int i = 0; i < e.lineCount(); ++i)
        lines << e.lineText(i);
    return lines;
}

QString allText(const TSynEdit &e)
{
    return QString::fromUtf8(e.textRangeUtf8(0, e.lengthUtf8()));
}

void typeText(TSynEdit &e, const QString &text)
{
    QTest::keyClicks(&e, text);
}

QList<TSynLineMark> marksOf(const TSynEdit &e)
{
    QList<TSynLineMark> marks;
    for (int i = 0; i < e.lineCount(); ++i)
        marks << e.lineMark(i);
    return marks;
}

// Edits the tests apply as a user would.
enum UserEdit { Typing, Paste, Cut, UndoTyping, RedoTyping, UndoKey, BlockIndent, IndentKey, Backspace, TextDrop };

} // namespace

Q_DECLARE_METATYPE(TSynLineMark)

class TSynEditTest : public QObject
{
    Q_OBJECT
private slots:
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
    void modifiedFlagCanBeForced();

    void sharedDocument();

    void caretCountsFromOne_data();
    void caretCountsFromOne();
    void columnSelection();
    void columnModeConvertsSelection();
    void columnSelectionByMouse_data();
    void columnSelectionByMouse();
    void blockIndent_data();
    void blockIndent();
    void optionsReachTheControl();
    void trimTrailingSpacesOnNewLine_data();
    void trimTrailingSpacesOnNewLine();
    void insertModeToggles();
    void bookmarks();
    void filesDroppedInsertNothing();
    void fontSizeZeroKeepsSize();
    void mouseOptions_data();
    void mouseOptions();
    void ctrlWheelPagesInsteadOfZooming();
    void updateBlocksNest();
    void focusIsReported();
};

void TSynEditTest::lineModel_data()
{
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
    QCOMPARE(e.lineCount(), lines.size());
    QCOMPARE(linesOf(e), lines);
    QCOMPARE(e.lineText(-1), QString());
    QCOMPARE(e.lineText(lines.size()), QString());
    QCOMPARE(allText(e), text);
}

void TSynEditTest::chunkedLoadEqualsSetText_data()
{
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
    for (int i = 0; i < 300; ++i)
        text += QString::fromUtf8("Zeile %1 äöü € \xF0\x9F\x98\x80\r\n").arg(i);
    text += QStringLiteral("last");
    const QByteArray utf8 = text.toUtf8();

    TSynEdit reference;
    reference.setText(text);

    TSynEdit e;
    e.setText(QStringLiteral("old text"));
    QSignalSpy changed(&e, &TSynEdit::userChanged);
    e.beginLoad(utf8.size());
    for (qsizetype pos = 0; pos < utf8.size(); pos += pieceSize)
        e.appendTextPiece(QByteArrayView(utf8).sliced(pos, qMin<qsizetype>(pieceSize, utf8.size() - pos)));
    e.endLoad();

    QCOMPARE(e.textRangeUtf8(0, e.lengthUtf8()), utf8);
    QCOMPARE(linesOf(e), linesOf(reference));
    QCOMPARE(e.lineCount(), 301);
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
    e.forEachLine([&](QByteArrayView line) {
        seen << line.toByteArray();
        return true;
    });
    QCOMPARE(seen, (QList<QByteArray>{"eins", "zwei \xC3\xA4", "", "drei"}));

    int calls = 0;
    e.forEachLine([&](QByteArrayView) { return ++calls < 2; });
    QCOMPARE(calls, 2);

    QCOMPARE(e.textUtf8View(), QByteArrayView("eins\r\nzwei \xC3\xA4\n\ndrei"));
    QCOMPARE(e.textRangeUtf8(6, 10), QByteArray("zwei"));
    QCOMPARE(e.textRangeUtf8(-5, 4), QByteArray("eins"));
    QCOMPARE(e.textRangeUtf8(e.lengthUtf8() - 4, e.lengthUtf8() + 100), QByteArray("drei"));
}

void TSynEditTest::setLineTextAndReplaceText()
{
    TSynEdit e;
    e.setText(QStringLiteral("a\nb\nc"));
    QSignalSpy changed(&e, &TSynEdit::userChanged);
    e.setLineText(1, QStringLiteral("BB"));
    QCOMPARE(linesOf(e), (QStringList{"a", "BB", "c"}));
    QCOMPARE(e.lineMark(1), lmModified);
    QCOMPARE(e.lineMark(0), lmNone);
    e.replaceText(QStringLiteral("x\ny"));
    QCOMPARE(linesOf(e), (QStringList{"x", "y"}));
    QVERIFY(e.Modified());
    QCOMPARE(changed.count(), 0);
    e.Undo();
    QCOMPARE(linesOf(e), (QStringList{"a", "BB", "c"}));
}

void TSynEditTest::loadRaisesNoChangeEvent()
{
    TSynEdit e;
    QSignalSpy changed(&e, &TSynEdit::userChanged);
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
        e.resize(300, 200);
        QMimeData mime;
        mime.setText(QStringLiteral("DROP"));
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
    QCOMPARE(changed.count(), 1);
    QVERIFY(e.Modified() || edit == UndoTyping || edit == UndoKey);
}

void TSynEditTest::readOnlyRefusesTyping()
{
    TSynEdit e;
    e.setText(QStringLiteral("abc"));
    QSignalSpy status(&e, &TSynEdit::statusChanged);
    e.setReadOnly(true);
    QVERIFY(e.ReadOnly());
    QVERIFY(status.count() >= 1);
    QSignalSpy changed(&e, &TSynEdit::userChanged);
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
    QCOMPARE(marksOf(e), (QList<TSynLineMark>{lmNone, lmNone, lmNone, lmNone}));

    e.setCaretXY(2, 2);
    typeText(e, QStringLiteral("x"));
    QCOMPARE(marksOf(e), (QList<TSynLineMark>{lmNone, lmModified, lmNone, lmNone}));
    QVERIFY(e.Modified());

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

void TSynEditTest::modifiedFlagCanBeForced()
{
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
    QVERIFY(split.sharesDocumentWith(&main));
    QCOMPARE(linesOf(split), linesOf(main));

    QSignalSpy mainChanged(&main, &TSynEdit::userChanged);
    QSignalSpy splitChanged(&split, &TSynEdit::userChanged);

    main.setCaretXY(1, 1);
    split.setCaretXY(1, 3);
    typeText(split, QStringLiteral("X"));
    QCOMPARE(main.lineText(2), QStringLiteral("Xthree"));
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
    QCOMPARE(mainChanged.count() + splitChanged.count(), 2);

    // The document outlives the view it came from.
    auto *third = new TSynEdit;
    third->setText(QStringLiteral("owned by third"));
    split.shareDocumentWith(third);
    delete third;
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
    QTest::newRow("empty document") << QString() << 1 << 1 << 1 << 1;
    QTest::newRow("second line third column") << "abc\ndefg" << 3 << 2 << 3 << 2;
    QTest::newRow("after multi-byte character") << QString::fromUtf8("äbc") << 2 << 1 << 2 << 1;
    QTest::newRow("line clamped") << "a\nb" << 1 << 99 << 1 << 2;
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

void TSynEditTest::columnSelection()
{
    TSynEdit e;
    e.resize(400, 300);
    e.setText(QStringLiteral("abcd\nefgh\nijkl"));
    QSignalSpy status(&e, &TSynEdit::statusChanged);
    e.setColumnSelection(true);
    QCOMPARE(e.SelectionMode(), smColumn);
    QVERIFY(status.count() >= 1);
    e.setCaretXY(2, 1);
    QTest::keyClick(&e, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&e, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&e, Qt::Key_Right, Qt::ShiftModifier);
    QVERIFY(e.SendScintilla(QsciScintillaBase::SCI_SELECTIONISRECTANGLE) != 0);
    QCOMPARE(e.SelText().split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts), (QStringList{"bc", "fg"}));

    // Typing replaces the block on every line.
    typeText(e, QStringLiteral("Z"));
    QCOMPARE(linesOf(e), (QStringList{"aZd", "eZh", "ijkl"}));

    e.setColumnSelection(false);
    QCOMPARE(e.SelectionMode(), smNormal);
    e.setCaretXY(2, 1);
    QTest::keyClick(&e, Qt::Key_Down, Qt::ShiftModifier);
    QVERIFY(e.SendScintilla(QsciScintillaBase::SCI_SELECTIONISRECTANGLE) == 0);
    QCOMPARE(e.SelText(), QStringLiteral("Zd\ne"));
}

void TSynEditTest::columnModeConvertsSelection()
{
    TSynEdit e;
    e.setText(QStringLiteral("abcd\nefgh"));
    e.setSelection(0, 1, 1, 3);
    e.setColumnSelection(true);
    QVERIFY(e.SendScintilla(QsciScintillaBase::SCI_SELECTIONISRECTANGLE) != 0);
    QCOMPARE(e.SelText().split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts), (QStringList{"bc", "fg"}));
    e.setColumnSelection(false);
    QVERIFY(e.SendScintilla(QsciScintillaBase::SCI_SELECTIONISRECTANGLE) == 0);
    QCOMPARE(e.SelText(), QStringLiteral("bcd\nefg"));
}

void TSynEditTest::columnSelectionByMouse_data()
{
    QTest::addColumn<bool>("columnMode");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<bool>("altOption");
    QTest::addColumn<bool>("rectangular");
    QTest::newRow("column mode") << true << false << false << true;
    QTest::newRow("normal mode") << false << false << false << false;
    QTest::newRow("Alt with eoAltSetsColumnMode") << false << true << true << true;
#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
    // On Windows and macOS the control itself takes Alt-drag as a column selection.
    QTest::newRow("Alt without eoAltSetsColumnMode") << false << true << false << false;
#endif
}

void TSynEditTest::columnSelectionByMouse()
{
    QFETCH(bool, columnMode);
    QFETCH(bool, alt);
    QFETCH(bool, altOption);
    QFETCH(bool, rectangular);
    TSynEdit e;
    e.resize(400, 300);
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    e.setText(QStringLiteral("abcd\nefgh\nijkl"));
    e.setColumnSelection(columnMode);
    e.setOptions(e.Options().setFlag(eoAltSetsColumnMode, altOption));
    const Qt::KeyboardModifiers mods = alt ? Qt::AltModifier : Qt::NoModifier;
    auto pointAt = [&](int line, int col) {
        const long pos = e.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line) + col;
        return QPoint(int(e.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos)),
                      int(e.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos)) + 3);
    };
    QTest::mousePress(e.viewport(), Qt::LeftButton, mods, pointAt(0, 1));
    QMouseEvent move(QEvent::MouseMove, pointAt(1, 3), e.viewport()->mapToGlobal(pointAt(1, 3)), Qt::NoButton,
                     Qt::LeftButton, mods);
    QCoreApplication::sendEvent(e.viewport(), &move);
    QTest::mouseRelease(e.viewport(), Qt::LeftButton, mods, pointAt(1, 3));
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_SELECTIONISRECTANGLE) != 0, rectangular);
    if (rectangular)
        QCOMPARE(e.SelText().split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts), (QStringList{"bc", "fg"}));
    else
        QCOMPARE(e.SelText(), QStringLiteral("bcd\nefg"));
}

void TSynEditTest::blockIndent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lineFrom");
    QTest::addColumn<int>("lineTo");
    QTest::addColumn<int>("indexTo");
    QTest::addColumn<bool>("tabs");
    QTest::addColumn<QString>("indented");
    QTest::addColumn<QString>("unindented");
    QTest::newRow("caret line only") << "a\nb\nc" << -1 << -1 << 0 << false << "a\n    b\nc" << "a\nb\nc";
    QTest::newRow("two lines") << "a\nb\nc" << 0 << 1 << 1 << false << "    a\n    b\nc" << "a\nb\nc";
    QTest::newRow("selection ending at line start leaves that line")
        << "a\nb\nc" << 0 << 2 << 0 << false << "    a\n    b\nc" << "a\nb\nc";
    QTest::newRow("with tabs") << "a\n  b" << 0 << 1 << 3 << true << "\ta\n\t  b" << "a\n  b";
    QTest::newRow("uneven indents") << " a\n      b" << 0 << 1 << 7 << false
                                    << "     a\n          b" << " a\n      b";
}

void TSynEditTest::blockIndent()
{
    QFETCH(QString, text);
    QFETCH(int, lineFrom);
    QFETCH(int, lineTo);
    QFETCH(int, indexTo);
    QFETCH(bool, tabs);
    QFETCH(QString, indented);
    QFETCH(QString, unindented);
    TSynEdit e;
    TSynEditorOptions o = e.Options();
    o.setFlag(eoTabsToSpaces, !tabs);
    e.setOptions(o);
    e.setText(text);
    if (lineFrom < 0)
        e.setCaretXY(1, 2);
    else
        e.setSelection(lineFrom, 0, lineTo, indexTo);
    e.DoBlockIndent();
    QCOMPARE(allText(e), indented);
    QTest::keyClick(&e, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(allText(e), unindented);
    // Each block step is one undo step.
    e.Undo();
    QCOMPARE(allText(e), indented);
    e.Undo();
    QCOMPARE(allText(e), text);
}

void TSynEditTest::optionsReachTheControl()
{
    TSynEdit e;
    QCOMPARE(e.Options(), SynDefaultEditorOptions());
    QVERIFY(!e.indentationsUseTabs());
    QVERIFY(e.autoIndent());
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_GETVIEWWS), long(QsciScintillaBase::SCWS_INVISIBLE));

    e.setOptions(e.Options() | eoShowSpecialChars);
    QVERIFY(e.Options().testFlag(eoShowSpecialChars));
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_GETVIEWWS), long(QsciScintillaBase::SCWS_VISIBLEALWAYS));
    QVERIFY(e.SendScintilla(QsciScintillaBase::SCI_GETVIEWEOL) != 0);

    const TSynEditorOptions other = eoTabIndent | eoNoCaret | eoScrollPastEof;
    e.setOptions(other);
    QCOMPARE(e.Options(), other);
    QVERIFY(e.indentationsUseTabs());
    QVERIFY(!e.autoIndent());
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_GETVIEWWS), long(QsciScintillaBase::SCWS_INVISIBLE));
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_GETCARETSTYLE), long(QsciScintillaBase::CARETSTYLE_INVISIBLE));
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_GETENDATLASTLINE), 0L);

    // Settings the options container moves.
    e.setTabWidth(8);
    e.setRightEdge(100);
    e.setWantTabs(false);
    e.setWordWrap(true);
    QCOMPARE(e.TabWidth(), 8);
    QCOMPARE(e.RightEdge(), 100);
    QCOMPARE(e.edgeColumn(), 100);
    QVERIFY(!e.WantTabs());
    QVERIFY(e.WordWrap());
    QCOMPARE(e.wrapMode(), QsciScintilla::WrapWord);
}

void TSynEditTest::trimTrailingSpacesOnNewLine_data()
{
    QTest::addColumn<bool>("option");
    QTest::addColumn<QString>("expected");
    QTest::newRow("trimmed") << true << "abc\n\tx";
    QTest::newRow("kept") << false << "abc \t \n\tx";
}

void TSynEditTest::trimTrailingSpacesOnNewLine()
{
    QFETCH(bool, option);
    QFETCH(QString, expected);
    TSynEdit e;
    e.setOptions(e.Options().setFlag(eoTrimTrailingSpaces, option).setFlag(eoAutoIndent, false));
    e.setText(QStringLiteral("abc \t \tx"));
    e.setCaretXY(7, 1);
    QTest::keyClick(&e, Qt::Key_Return);
    QCOMPARE(allText(e), expected);
    // One undo takes back the break and the trimming together.
    e.Undo();
    QCOMPARE(allText(e), QStringLiteral("abc \t \tx"));
}

void TSynEditTest::insertModeToggles()
{
    TSynEdit e;
    e.setText(QStringLiteral("abc"));
    QVERIFY(e.InsertMode());
    QSignalSpy status(&e, &TSynEdit::statusChanged);
    QTest::keyClick(&e, Qt::Key_Insert);
    QVERIFY(!e.InsertMode());
    QVERIFY(status.count() >= 1);
    typeText(e, QStringLiteral("X"));
    QCOMPARE(allText(e), QStringLiteral("Xbc"));
    e.setInsertMode(true);
    typeText(e, QStringLiteral("Y"));
    QCOMPARE(allText(e), QStringLiteral("XYbc"));
}

void TSynEditTest::bookmarks()
{
    TSynEdit e;
    e.setText(QStringLiteral("l1\nl2\nl3\nl4"));
    e.setCaretXY(1, 3);
    e.toggleBookmark(3);
    QCOMPARE(e.bookmarkLine(3), 2);
    QCOMPARE(e.bookmarkLine(4), -1);
    e.setCaretXY(1, 1);
    QVERIFY(e.gotoBookmark(3));
    QCOMPARE(e.CaretY(), 3);
    QVERIFY(!e.gotoBookmark(4));

    // Setting a bookmark elsewhere moves it; the keys toggle and jump.
    e.setCaretXY(1, 4);
    QTest::keyClick(&e, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(e.bookmarkLine(3), 3);
    e.setCaretXY(1, 1);
    QTest::keyClick(&e, Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(e.CaretY(), 4);
    e.toggleBookmark(3);
    QCOMPARE(e.bookmarkLine(3), -1);

    // Bookmarks move with their line.
    e.setBookmark(0, 2);
    e.setCaretXY(1, 1);
    QTest::keyClick(&e, Qt::Key_Return);
    QCOMPARE(e.bookmarkLine(0), 3);
    QCOMPARE(allText(e), QStringLiteral("\nl1\nl2\nl3\nl4"));
}

void TSynEditTest::filesDroppedInsertNothing()
{
    TSynEdit e;
    e.setText(QStringLiteral("text"));
    QSignalSpy dropped(&e, &TSynEdit::filesDropped);
    QSignalSpy changed(&e, &TSynEdit::userChanged);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile("/tmp/a.txt"), QUrl::fromLocalFile("/tmp/b c.pas"),
                  QUrl::fromLocalFile("/tmp/z.ini")});
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(e.viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(e.viewport(), &drop);
    QCOMPARE(dropped.count(), 1);
    QCOMPARE(dropped.at(0).at(0).toStringList(), (QStringList{"/tmp/a.txt", "/tmp/b c.pas", "/tmp/z.ini"}));
    QCOMPARE(allText(e), QStringLiteral("text"));
    QCOMPARE(changed.count(), 0);

    // Without the option the editor takes no file drops.
    e.setOptions(e.Options() & ~TSynEditorOptions(eoDropFiles));
    QDropEvent again(QPointF(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(e.viewport(), &again);
    QCOMPARE(dropped.count(), 1);
}

void TSynEditTest::fontSizeZeroKeepsSize()
{
    TSynEdit e;
    QFont f(QStringLiteral("Courier New"), 12);
    e.setEditorFont(f);
    e.setEditorFontSize(0);
    QCOMPARE(e.EditorFont().pointSize(), 12);
    e.setEditorFontSize(15);
    QCOMPARE(e.EditorFont().pointSize(), 15);
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, QsciScintillaBase::STYLE_DEFAULT), 15L);
    e.setGutterFontSize(9);
    QCOMPARE(e.GutterFont().pointSize(), 9);
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, QsciScintillaBase::STYLE_LINENUMBER), 9L);
}

void TSynEditTest::mouseOptions_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("optionOn");
    QTest::addColumn<bool>("clickInSelection");
    QTest::addColumn<bool>("selectionKept");
    QTest::addColumn<int>("caretLine");
    QTest::newRow("right click moves the caret") << int(Qt::RightButton) << true << false << false << 3;
    QTest::newRow("right click keeps a selection it hits") << int(Qt::RightButton) << true << true << true << 1;
    QTest::newRow("right click without the option") << int(Qt::RightButton) << false << false << true << 1;
    // The option column stands for drag-and-drop editing here: a press inside the selection
    // either may start dragging it (kept) or starts over.
    QTest::newRow("left press in selection, drag editing on") << int(Qt::LeftButton) << true << true << true << 1;
    QTest::newRow("left press in selection, drag editing off") << int(Qt::LeftButton) << false << true << false << 1;
}

void TSynEditTest::mouseOptions()
{
    QFETCH(int, button);
    QFETCH(bool, optionOn);
    QFETCH(bool, clickInSelection);
    QFETCH(bool, selectionKept);
    QFETCH(int, caretLine);
    TSynEdit e;
    e.resize(400, 300);
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    e.setText(QStringLiteral("first line\nsecond line\nthird line"));
    e.setOptions(e.Options().setFlag(button == Qt::LeftButton ? eoDragDropEditing : eoRightMouseMovesCursor,
                                     optionOn));
    e.setSelection(0, 0, 0, 5);
    const int line = clickInSelection ? 0 : 2;
    const QPoint at(int(e.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL,
                                        e.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line) + 2)),
                    int(e.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL,
                                        e.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line))) + 3);
    QTest::mousePress(e.viewport(), Qt::MouseButton(button), {}, at);
    QCOMPARE(e.SelAvail(), selectionKept);
    QTest::mouseRelease(e.viewport(), Qt::MouseButton(button), {}, at);
    QCOMPARE(e.CaretY(), caretLine);
}

void TSynEditTest::ctrlWheelPagesInsteadOfZooming()
{
    TSynEdit e;
    e.resize(400, 200);
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    QStringList lines;
    for (int i = 0; i < 500; ++i)
        lines << QString::number(i);
    e.setText(lines.join('\n'));
    const QPointF at(20, 20);
    QWheelEvent down(at, e.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(e.viewport(), &down);
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_GETZOOM), 0L);
    const long page = e.SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    QVERIFY(page > 1);
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE), page);
}

void TSynEditTest::updateBlocksNest()
{
    TSynEdit e;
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
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(&e, &in);
    QCOMPARE(focus.count(), 1);
}

QTEST_MAIN(TSynEditTest)
#include "tsynedit_test.moc"
