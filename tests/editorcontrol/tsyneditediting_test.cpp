/*
 * Qt Test cases for TSynEdit's editing behaviour: rectangular selection by keys, mode switch and
 * mouse; block indent compared with per-line indent; the mapping of editor options onto Scintilla
 * settings; trimming on Enter; overwrite mode; numbered bookmarks; file drops; font sizes;
 * mouse-button options; Ctrl+wheel. Each slot works on a fresh editor, and those that rely on
 * pixel positions resize, show and wait for the window to be exposed first. setCaretXY and CaretY
 * count from 1, while setSelection, getSelection and bookmark lines count from 0, and SCI_
 * messages use byte positions.
 */
#include "platform/editorcontrol/tsynedit.h"

#include "editortest.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

using namespace EditorTest;

// Selection modes, block indent, options, bookmarks, drops, fonts and the mouse.
class TSynEditEditingTest : public QObject
{
    Q_OBJECT
private slots:
    // Test mode keeps QStandardPaths away from the user's real locations for all slots.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void columnSelection();
    void columnModeConvertsSelection();
    void columnSelectionByMouse_data();
    void columnSelectionByMouse();
    void blockIndent_data();
    void blockIndent();
    void blockShiftEqualsLineByLine_data();
    void blockShiftEqualsLineByLine();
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
};

void TSynEditEditingTest::columnSelection()
{
    TSynEdit e;
    e.resize(400, 300);
    e.setText(QStringLiteral("abcd\nefgh\nijkl"));
    QSignalSpy status(&e, &TSynEdit::statusChanged);
    // Entering column mode must emit statusChanged.
    e.setColumnSelection(true);
    QCOMPARE(e.SelectionMode(), smColumn);
    QVERIFY(status.count() >= 1);
    e.setCaretXY(2, 1);
    QTest::keyClick(&e, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&e, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&e, Qt::Key_Right, Qt::ShiftModifier);
    QVERIFY(e.SendScintilla(QsciScintillaBase::SCI_SELECTIONISRECTANGLE) != 0);
    // Rectangular text holds a line break per row, so it is split on optional CR plus LF;
    // SkipEmptyParts drops a trailing empty piece.
    QCOMPARE(e.SelText().split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts), (QStringList{"bc", "fg"}));

    // Typing replaces the block on every line.
    typeText(e, QStringLiteral("Z"));
    QCOMPARE(linesOf(e), (QStringList{"aZd", "eZh", "ijkl"}));

    e.setColumnSelection(false);
    QCOMPARE(e.SelectionMode(), smNormal);
    e.setCaretXY(2, 1);
    QTest::keyClick(&e, Qt::Key_Down, Qt::ShiftModifier);
    QVERIFY(e.SendScintilla(QsciScintillaBase::SCI_SELECTIONISRECTANGLE) == 0);
    // Back in normal mode the same keys select a stream running from the caret to the same column
    // on the next line.
    QCOMPARE(e.SelText(), QStringLiteral("Zd\ne"));
}

void TSynEditEditingTest::columnModeConvertsSelection()
{
    TSynEdit e;
    e.setText(QStringLiteral("abcd\nefgh"));
    e.setSelection(0, 1, 1, 3);
    e.setColumnSelection(true);
    QVERIFY(e.SendScintilla(QsciScintillaBase::SCI_SELECTIONISRECTANGLE) != 0);
    QCOMPARE(e.SelText().split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts), (QStringList{"bc", "fg"}));
    e.setColumnSelection(false);
    QVERIFY(e.SendScintilla(QsciScintillaBase::SCI_SELECTIONISRECTANGLE) == 0);
    // Switching back restores the stream between the same two ends.
    QCOMPARE(e.SelText(), QStringLiteral("bcd\nefg"));
}

void TSynEditEditingTest::columnSelectionByMouse_data()
{
    QTest::addColumn<bool>("columnMode");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<bool>("altOption");
    QTest::addColumn<bool>("rectangular");
    // Columns: column mode on, Alt held during the drag, eoAltSetsColumnMode set, and whether the
    // result must be rectangular.
    QTest::newRow("column mode") << true << false << false << true;
    QTest::newRow("normal mode") << false << false << false << false;
    QTest::newRow("Alt with eoAltSetsColumnMode") << false << true << true << true;
#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
    // On Windows and macOS the control itself takes Alt-drag as a column selection.
    QTest::newRow("Alt without eoAltSetsColumnMode") << false << true << false << false;
#endif
}

void TSynEditEditingTest::columnSelectionByMouse()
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
    // Maps a 0-based line and byte column to a viewport point, 3 pixels below the line's top so
    // the click lands inside the line.
    auto pointAt = [&](int line, int col) {
        const long pos = e.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line) + col;
        return QPoint(int(e.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos)),
                      int(e.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos)) + 3);
    };
    QTest::mousePress(e.viewport(), Qt::LeftButton, mods, pointAt(0, 1));
    // The move is built by hand so it reports the left button as held, making it a drag from (0,1)
    // to (1,3).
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

void TSynEditEditingTest::blockIndent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lineFrom");
    QTest::addColumn<int>("lineTo");
    QTest::addColumn<int>("indexTo");
    QTest::addColumn<bool>("tabs");
    QTest::addColumn<QString>("indented");
    QTest::addColumn<QString>("unindented");
    // Columns: selection start line, end line and end index (-1 means caret only), whether tabs
    // are used, and the text after indent and after unindent.
    QTest::newRow("caret line only") << "a\nb\nc" << -1 << -1 << 0 << false << "a\n    b\nc" << "a\nb\nc";
    QTest::newRow("two lines") << "a\nb\nc" << 0 << 1 << 1 << false << "    a\n    b\nc" << "a\nb\nc";
    QTest::newRow("selection ending at line start leaves that line")
        << "a\nb\nc" << 0 << 2 << 0 << false << "    a\n    b\nc" << "a\nb\nc";
    QTest::newRow("with tabs") << "a\n  b" << 0 << 1 << 3 << true << "\ta\n\t  b" << "a\n  b";
    // Each line moves by one indent step of four columns and moves back by the same step.
    QTest::newRow("uneven indents") << " a\n      b" << 0 << 1 << 7 << false
                                    << "     a\n          b" << " a\n      b";
}

void TSynEditEditingTest::blockIndent()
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
    // Ctrl+Shift+U unindents the same block.
    QTest::keyClick(&e, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(allText(e), unindented);
    // Each block step is one undo step.
    e.Undo();
    QCOMPARE(allText(e), indented);
    e.Undo();
    QCOMPARE(allText(e), text);
}

// Shifting a block in one change gives the text, selection and caret that setting each line's
// indentation in turn gives.
void TSynEditEditingTest::blockShiftEqualsLineByLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("tabs");
    // Mixes CR LF, LF and lone CR breaks, tab and space indents, an empty line and a
    // whitespace-only line; the text is ASCII, so character offsets equal byte positions.
    const QString mixed = QStringLiteral("  a\r\n\tb c\n\n   \n\t  d\re\n        f");
    for (const bool tabs : {false, true}) {
        const char *kind = tabs ? "tabs" : "spaces";
        // Positions are anchor then caret; a row with anchor after caret selects backwards.
        QTest::addRow("%s: all", kind) << mixed << 0 << int(mixed.size()) << tabs;
        QTest::addRow("%s: inside indentations", kind) << mixed << 1 << 8 << tabs;
        QTest::addRow("%s: just after indentations", kind) << mixed << 2 << 22 << tabs;
        QTest::addRow("%s: backwards, mid lines", kind) << mixed << 25 << 3 << tabs;
        QTest::addRow("%s: caret only", kind) << mixed << 7 << 7 << tabs;
        QTest::addRow("%s: ends at a line start", kind) << mixed << 0 << 11 << tabs;
    }
}

void TSynEditEditingTest::blockShiftEqualsLineByLine()
{
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(bool, tabs);
    TSynEdit ours;
    TSynEdit lineByLine;
    for (TSynEdit *e : {&ours, &lineByLine}) {
        e->setOptions(e->Options().setFlag(eoTabsToSpaces, !tabs));
        e->setText(text);
    }
    // Two indents then three unindents; the last unindent finds lines already at zero indentation.
    for (const bool right : {true, true, false, false, false}) {
        for (TSynEdit *e : {&ours, &lineByLine})
            e->SendScintilla(QsciScintillaBase::SCI_SETSEL, long(anchor), long(caret));
        right ? ours.DoBlockIndent() : ours.DoBlockUnindent();
        int lineFrom, indexFrom, lineTo, indexTo;
        lineByLine.getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
        // The reference picks its lines as the block shift does: with no selection only the caret
        // line, and a selection ending at index 0 of a later line leaves that line out.
        if (lineFrom < 0)
            lineFrom = lineTo = lineByLine.CaretY() - 1;
        else if (lineTo > lineFrom && indexTo == 0)
            --lineTo;
        for (int line = lineFrom; line <= lineTo; ++line) {
            if (right)
                lineByLine.indent(line);
            else if (lineByLine.indentation(line) > 0)
                lineByLine.unindent(line);
        }
        // Text, anchor and caret must all match the line-by-line result.
        QCOMPARE(allText(ours), allText(lineByLine));
        QCOMPARE(ours.SendScintilla(QsciScintillaBase::SCI_GETANCHOR),
                 lineByLine.SendScintilla(QsciScintillaBase::SCI_GETANCHOR));
        QCOMPARE(ours.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS),
                 lineByLine.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
        anchor = int(ours.SendScintilla(QsciScintillaBase::SCI_GETANCHOR));
        caret = int(ours.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    }
}

void TSynEditEditingTest::optionsReachTheControl()
{
    TSynEdit e;
    // Defaults: spaces for indentation, auto-indent on and whitespace hidden.
    QCOMPARE(e.Options(), SynDefaultEditorOptions());
    QVERIFY(!e.indentationsUseTabs());
    QVERIFY(e.autoIndent());
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_GETVIEWWS), long(QsciScintillaBase::SCWS_INVISIBLE));

    e.setOptions(e.Options() | eoShowSpecialChars);
    QVERIFY(e.Options().testFlag(eoShowSpecialChars));
    // eoShowSpecialChars shows both whitespace and line ends.
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_GETVIEWWS), long(QsciScintillaBase::SCWS_VISIBLEALWAYS));
    QVERIFY(e.SendScintilla(QsciScintillaBase::SCI_GETVIEWEOL) != 0);

    // A set without eoTabsToSpaces, eoAutoIndent and eoShowSpecialChars, with the caret hidden and
    // scrolling past the end allowed.
    const TSynEditorOptions other = eoTabIndent | eoNoCaret | eoScrollPastEof;
    e.setOptions(other);
    QCOMPARE(e.Options(), other);
    QVERIFY(e.indentationsUseTabs());
    QVERIFY(!e.autoIndent());
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_GETVIEWWS), long(QsciScintillaBase::SCWS_INVISIBLE));
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_GETCARETSTYLE), long(QsciScintillaBase::CARETSTYLE_INVISIBLE));
    // 0 means the view may scroll past the last line, as eoScrollPastEof asks.
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_GETENDATLASTLINE), 0L);

    // Settings the options container moves.
    e.setTabWidth(8);
    e.setRightEdge(100);
    e.setWantTabs(false);
    e.setWordWrap(true);
    QCOMPARE(e.TabWidth(), 8);
    QCOMPARE(e.RightEdge(), 100);
    // The right edge also sets the control's edge column.
    QCOMPARE(e.edgeColumn(), 100);
    QVERIFY(!e.WantTabs());
    QVERIFY(e.WordWrap());
    QCOMPARE(e.wrapMode(), QsciScintilla::WrapWord);
}

void TSynEditEditingTest::trimTrailingSpacesOnNewLine_data()
{
    QTest::addColumn<bool>("option");
    QTest::addColumn<QString>("expected");
    // The text breaks before the second tab: with trimming the first line loses its trailing " \t
    // ", and the tab stays at the start of the new line.
    QTest::newRow("trimmed") << true << "abc\n\tx";
    QTest::newRow("kept") << false << "abc \t \n\tx";
}

void TSynEditEditingTest::trimTrailingSpacesOnNewLine()
{
    QFETCH(bool, option);
    QFETCH(QString, expected);
    TSynEdit e;
    // Auto-indent is off, so nothing is added after the break.
    e.setOptions(e.Options().setFlag(eoTrimTrailingSpaces, option).setFlag(eoAutoIndent, false));
    e.setText(QStringLiteral("abc \t \tx"));
    // Column 7 lies between the space and the second tab.
    e.setCaretXY(7, 1);
    QTest::keyClick(&e, Qt::Key_Return);
    QCOMPARE(allText(e), expected);
    // One undo takes back the break and the trimming together.
    e.Undo();
    QCOMPARE(allText(e), QStringLiteral("abc \t \tx"));
}

void TSynEditEditingTest::insertModeToggles()
{
    TSynEdit e;
    e.setText(QStringLiteral("abc"));
    QVERIFY(e.InsertMode());
    QSignalSpy status(&e, &TSynEdit::statusChanged);
    // The Insert key switches to overwrite mode and emits statusChanged.
    QTest::keyClick(&e, Qt::Key_Insert);
    QVERIFY(!e.InsertMode());
    QVERIFY(status.count() >= 1);
    // In overwrite mode "X" replaces the "a" at the caret.
    typeText(e, QStringLiteral("X"));
    QCOMPARE(allText(e), QStringLiteral("Xbc"));
    e.setInsertMode(true);
    // Back in insert mode "Y" goes in after "X" without replacing anything.
    typeText(e, QStringLiteral("Y"));
    QCOMPARE(allText(e), QStringLiteral("XYbc"));
}

void TSynEditEditingTest::bookmarks()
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
    // Jumping to an unset bookmark returns false.
    QVERIFY(!e.gotoBookmark(4));

    // Setting a bookmark elsewhere moves it; the keys toggle and jump.
    e.setCaretXY(1, 4);
    QTest::keyClick(&e, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(e.bookmarkLine(3), 3);
    e.setCaretXY(1, 1);
    QTest::keyClick(&e, Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(e.CaretY(), 4);
    // The caret is on the bookmark's line after the jump, so toggling clears the bookmark.
    e.toggleBookmark(3);
    QCOMPARE(e.bookmarkLine(3), -1);

    // Bookmarks move with their line.
    e.setBookmark(0, 2);
    e.setCaretXY(1, 1);
    QTest::keyClick(&e, Qt::Key_Return);
    QCOMPARE(e.bookmarkLine(0), 3);
    QCOMPARE(allText(e), QStringLiteral("\nl1\nl2\nl3\nl4"));
}

void TSynEditEditingTest::filesDroppedInsertNothing()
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
    // A file list must be accepted on drag enter, or the drop would not be taken.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(e.viewport(), &drop);
    QCOMPARE(dropped.count(), 1);
    // Paths arrive as local file names, in the order of the URLs.
    QCOMPARE(dropped.at(0).at(0).toStringList(), (QStringList{"/tmp/a.txt", "/tmp/b c.pas", "/tmp/z.ini"}));
    QCOMPARE(allText(e), QStringLiteral("text"));
    QCOMPARE(changed.count(), 0);

    // Without the option the editor takes no file drops.
    e.setOptions(e.Options() & ~TSynEditorOptions(eoDropFiles));
    QDropEvent again(QPointF(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(e.viewport(), &again);
    QCOMPARE(dropped.count(), 1);
}

void TSynEditEditingTest::fontSizeZeroKeepsSize()
{
    TSynEdit e;
    QFont f(QStringLiteral("Courier New"), 12);
    e.setEditorFont(f);
    // Size 0 leaves the current 12 points unchanged.
    e.setEditorFontSize(0);
    QCOMPARE(e.EditorFont().pointSize(), 12);
    e.setEditorFontSize(15);
    QCOMPARE(e.EditorFont().pointSize(), 15);
    // The editor size reaches the control's default style, and the gutter size reaches its
    // line-number style.
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, QsciScintillaBase::STYLE_DEFAULT), 15L);
    e.setGutterFontSize(9);
    QCOMPARE(e.GutterFont().pointSize(), 9);
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, QsciScintillaBase::STYLE_LINENUMBER), 9L);
}

void TSynEditEditingTest::mouseOptions_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("optionOn");
    QTest::addColumn<bool>("clickInSelection");
    QTest::addColumn<bool>("selectionKept");
    QTest::addColumn<int>("caretLine");
    // Columns: button, option for that button, whether the press lands inside the selection,
    // whether the selection survives the press, and the 1-based caret line after release.
    QTest::newRow("right click moves the caret") << int(Qt::RightButton) << true << false << false << 3;
    QTest::newRow("right click keeps a selection it hits") << int(Qt::RightButton) << true << true << true << 1;
    QTest::newRow("right click without the option") << int(Qt::RightButton) << false << false << true << 1;
    // The option column stands for drag-and-drop editing here: a press inside the selection
    // either may start dragging it (kept) or starts over.
    QTest::newRow("left press in selection, drag editing on") << int(Qt::LeftButton) << true << true << true << 1;
    QTest::newRow("left press in selection, drag editing off") << int(Qt::LeftButton) << false << true << false << 1;
}

void TSynEditEditingTest::mouseOptions()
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
    // The left-button rows switch eoDragDropEditing, the right-button rows
    // eoRightMouseMovesCursor.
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

void TSynEditEditingTest::ctrlWheelPagesInsteadOfZooming()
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
    // An angle delta of -120 is one notch toward the user, with Ctrl held.
    QWheelEvent down(at, e.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(e.viewport(), &down);
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_GETZOOM), 0L);
    const long page = e.SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    QVERIFY(page > 1);
    // Instead of zooming (zoom stays 0) the view scrolls down one page, so the first visible line
    // equals the number of lines on screen.
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE), page);
}

// Runs every private slot; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TSynEditEditingTest)
#include "tsyneditediting_test.moc"
