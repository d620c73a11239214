/*
 * Runs SearchReplace on a real TSynEdit, whose Scintilla document stores UTF-8 bytes, and checks
 * what a user sees: the selection and caret after a find, the line and column passed to the
 * prompt, the text after a replace, and that one Undo reverts a whole replace-all.
 * replaceAllMatchesTheStringResult repeats each editor run on a FakeSearchTarget over the same
 * text as a QString. It requires the same count and caret there, so byte positions and UTF-16
 * positions must agree. The scope case builds its target through CreateSearchTarget and passes the
 * kept selection span explicitly.
 */
#include "platform/editorcontrol/tsynedit.h"
#include "platform/editorcontrol/tsyneditsearchtarget.h"
#include "tests/surface/fakesearchtarget.h"

#include <QTest>

// SearchReplace on the editor control itself: positions across multi-byte characters,
// the selection it leaves, one undo step for a replace-all, read-only documents.
class EditorSearchTest : public QObject
{
    Q_OBJECT
private slots:
    void findSelectsAcrossMultiByteText_data();
    void findSelectsAcrossMultiByteText();
    void promptPositionsAndReplaceAllUndoAsOne();
    void readOnlyIsNeverChanged();
    void replaceAllMatchesTheStringResult_data();
    void replaceAllMatchesTheStringResult();
    void repeatedEmptyMatchesStepThroughTheDocument_data();
    void repeatedEmptyMatchesStepThroughTheDocument();
    void keptScopeCountsBytesAcrossMultiByteText();
};

void EditorSearchTest::repeatedEmptyMatchesStepThroughTheDocument_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("options");
    QTest::addColumn<QList<int>>("lines"); // the caret's line after each press, until nothing is found
    const QList<int> down{1, 2, 3};
    QTest::newRow("line ends forward") << "$" << 0 << down;
    QTest::newRow("line starts forward") << "^" << 0 << QList<int>{2, 3};
    QTest::newRow("line ends backward") << "$" << int(ssoBackwards) << QList<int>{2, 1};
}

// The fifth argument true makes the search a regular expression. When the list runs out, one more
// search must find nothing and leave the caret where it was.
void EditorSearchTest::repeatedEmptyMatchesStepThroughTheDocument()
{
    QFETCH(QString, search);
    QFETCH(int, options);
    QFETCH(QList<int>, lines);
    TSynEdit e;
    e.setText(QStringLiteral("ab\r\ncd\r\nef"));
    if (options & ssoBackwards)
        e.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    for (const int line : lines) {
        QCOMPARE(SearchReplace(&e, search, QString(), TSynSearchOptions(options), true).count, 1);
        QCOMPARE(e.CaretY(), line);
    }
    const int caret = int(e.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    QCOMPARE(SearchReplace(&e, search, QString(), TSynSearchOptions(options), true).count, 0);
    QCOMPARE(int(e.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)), caret);
}

// Columns count characters, not bytes. In the accents row, x follows two multi-byte characters and
// a blank, so the caret after it is column 5; the surrogate pair counts as one column, giving
// column 3 after q.
void EditorSearchTest::findSelectsAcrossMultiByteText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("line");   // 1-based line of the selection
    QTest::addColumn<int>("column"); // 1-based caret column after the match
    QTest::newRow("ascii") << "ab\nxxab" << "ab" << 1 << 3;
    QTest::newRow("accents before the match") << QString::fromUtf8("\xC3\xA4\xC3\xB6 x\nzz x") << "x" << 1 << 5;
    QTest::newRow("surrogate pair before the match") << QString::fromUtf8("\xF0\x9F\x98\x80q") << "q" << 1 << 3;
}

// A find must select exactly the searched text and leave the caret right after it.
void EditorSearchTest::findSelectsAcrossMultiByteText()
{
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(int, line);
    QFETCH(int, column);
    TSynEdit e;
    e.setText(text);
    const TSynSearchResult r = SearchReplace(&e, search, QString(), ssoEntireScope, false);
    QCOMPARE(r.count, 1);
    QCOMPARE(e.SelText(), search);
    QCOMPARE(e.CaretY(), line);
    QCOMPARE(e.CaretX(), column);
}

void EditorSearchTest::promptPositionsAndReplaceAllUndoAsOne()
{
    const QString text = QString::fromUtf8("\xC3\xA4" "b\nx\xC3\xA4" "b \xC3\xA4" "b");
    TSynEdit e;
    e.setText(text);
    QStringList seen;
    int answer = 0;
    const TSynSearchResult r = SearchReplace(
        &e, QString::fromUtf8("\xC3\xA4" "b"), QString::fromUtf8("\xC3\x96"),
        ssoReplace | ssoReplaceAll | ssoPrompt | ssoEntireScope, false, [&](const QString &, const QString &, int l, int c) {
            // Lines and columns are 1-based characters, so the match after x is reported at column
            // 2.
            seen << QStringLiteral("%1:%2 %3").arg(l).arg(c).arg(e.SelText());
            return ++answer == 1 ? raReplace : raReplaceAll;
        });
    QCOMPARE(seen, QStringList({QString::fromUtf8("1:1 \xC3\xA4" "b"), QString::fromUtf8("2:2 \xC3\xA4" "b")}));
    QCOMPARE(r.count, 3);
    QCOMPARE(e.text(), QString::fromUtf8("\xC3\x96\nx\xC3\x96 \xC3\x96"));
    // One Undo reverts the prompted replace and the replace-all together.
    e.Undo();
    QCOMPARE(e.text(), text);
}

// A read-only document reports zero replacements and its text stays as it was.
void EditorSearchTest::readOnlyIsNeverChanged()
{
    TSynEdit e;
    e.setText(QStringLiteral("a a"));
    e.setReadOnly(true);
    const TSynSearchResult r = SearchReplace(&e, QStringLiteral("a"), QStringLiteral("b"),
                                             ssoReplace | ssoReplaceAll | ssoEntireScope, false);
    QCOMPARE(r.count, 0);
    QCOMPARE(e.text(), QStringLiteral("a a"));
}

// caret is a byte offset given to SCI_GOTOPOS.
void EditorSearchTest::replaceAllMatchesTheStringResult_data()
{
    // The document's bytes, what to search and put in, the options, the caret before (in bytes) and the
    // bytes expected afterwards.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QByteArray>("after");
    const int all = ssoReplace | ssoReplaceAll | ssoEntireScope;
    const QString needle = QStringLiteral("needle");
    QTest::newRow("accents around the matches") << QByteArray("\xC3\xA4 needle \xC3\xB6\nneedle \xC3\xBC") << needle
                                                << "thread" << false << all << 0
                                                << QByteArray("\xC3\xA4 thread \xC3\xB6\nthread \xC3\xBC");
    QTest::newRow("replacement with accents") << QByteArray("a-b-c") << "-" << QString::fromUtf8("\xE2\x82\xAC") << false
                                              << all << 0 << QByteArray("a\xE2\x82\xAC" "b\xE2\x82\xAC" "c");
    QTest::newRow("match of multi-byte characters")
        << QByteArray("x\xC3\xA4\xC3\xB6y \xC3\xA4\xC3\xB6") << QString::fromUtf8("\xC3\xA4\xC3\xB6") << "o" << false
        << all << 0 << QByteArray("xoy o");
    QTest::newRow("surrogate pairs between matches")
        << QByteArray("\xF0\x9F\x98\x80" "a\xF0\x9F\x98\x80" "a") << "a" << QString::fromUtf8("\xF0\x9F\x8D\x8E") << false
        << all << 0 << QByteArray("\xF0\x9F\x98\x80\xF0\x9F\x8D\x8E\xF0\x9F\x98\x80\xF0\x9F\x8D\x8E");
    QTest::newRow("case folded accents") << QByteArray("\xC3\x84" "B \xC3\xA4" "b") << QString::fromUtf8("\xC3\xA4" "b") << "x"
                                         << false << all << 0 << QByteArray("x x");
    QTest::newRow("regular expression groups") << QByteArray("n\xC3\xA4\xC3\xA4" "dle, n\xC3\xA4" "dle") << QString::fromUtf8("n(\xC3\xA4+)dle")
                                               << "<\\1>" << true << all << 0
                                               << QByteArray("<\xC3\xA4\xC3\xA4>, <\xC3\xA4>");
    QTest::newRow("emptied matches") << QByteArray("\xC3\xA4x\xC3\xB6x") << "x" << "" << false << all << 0
                                     << QByteArray("\xC3\xA4\xC3\xB6");
    QTest::newRow("whole words") << QByteArray("\xC3\xA4" "b \xC3\xA4" "bc \xC3\xA4" "b") << QString::fromUtf8("\xC3\xA4" "b") << "z"
                                 << false << int(all | ssoWholeWord) << 0 << QByteArray("z \xC3\xA4" "bc z");
    QTest::newRow("mark at the start stays") << QByteArray("\xEF\xBB\xBF" "ab ab") << "ab" << "c" << false << all << 0
                                             << QByteArray("\xEF\xBB\xBF" "c c");
    // Without ssoEntireScope the replace starts at the caret. Byte 5 lies past the first a, so
    // only the two later ones are replaced.
    QTest::newRow("from the caret after accents")
        << QByteArray("\xC3\xA4 a \xC3\xB6 a a") << "a" << "b" << false << int(ssoReplace | ssoReplaceAll) << 5
        << QByteArray("\xC3\xA4 a \xC3\xB6 b b");
    // Backward from byte 8, the two a before the caret are replaced and the last one, after it,
    // stays.
    QTest::newRow("backward from the caret")
        << QByteArray("a \xC3\xA4 a \xC3\xB6 a") << "a" << QString::fromUtf8("\xC3\xBC") << false
        << int(ssoReplace | ssoReplaceAll | ssoBackwards) << 8 << QByteArray("\xC3\xBC \xC3\xA4 \xC3\xBC \xC3\xB6 a");
    // A sequence cut off at the end and an invalid leading byte are left as they are, and the
    // matches around them are still replaced correctly.
    QTest::newRow("sequence cut short at the end kept")
        << QByteArray("a \xC3\xA4 a\xC3") << "a" << "b" << false << all << 0 << QByteArray("b \xC3\xA4 b\xC3");
    QTest::newRow("invalid byte before the matches kept")
        << QByteArray("\xFF a \xC3\xA4 a") << "a" << "b" << false << all << 0 << QByteArray("\xFF b \xC3\xA4 b");
}

// SCI_APPENDTEXT puts the raw bytes into the document unchanged, so cut or invalid sequences and a
// leading mark reach the editor as they are.
void EditorSearchTest::replaceAllMatchesTheStringResult()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, search);
    QFETCH(QString, replace);
    QFETCH(bool, regex);
    QFETCH(int, options);
    QFETCH(int, caret);
    QFETCH(QByteArray, after);
    TSynEdit e;
    e.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, (unsigned long)before.size(), before.constData());
    e.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, caret);
    const TSynSearchResult r = SearchReplace(&e, search, replace, TSynSearchOptions(options), regex);
    QCOMPARE(e.textUtf8View().toByteArray(), after);
    // The same text searched as one string gives the same count and leaves the caret at the same place.
    const QString text = QString::fromUtf8(before.constData(), before.size()).prepend(
        before.startsWith("\xEF\xBB\xBF") ? QString(QChar(0xFEFF)) : QString());
    FakeSearchTarget plain(text);
    // The caret moves from bytes to UTF-16 units by decoding the bytes before it, plus one unit
    // for a leading mark, which the QString also carries.
    const qsizetype caretUnits = QString::fromUtf8(before.left(caret)).size() + (before.startsWith("\xEF\xBB\xBF") ? 1 : 0);
    plain.setSelection(caretUnits, caretUnits, caretUnits);
    QCOMPARE(SearchReplace(plain, search, replace, TSynSearchOptions(options), regex).count, r.count);
    // At least one replacement, so every row makes a real change.
    QVERIFY(r.count > 0);
    const long at = long(e.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    // SCI_COUNTCODEUNITS turns the editor's byte caret into UTF-16 units counted from the start,
    // and that must equal the fake target's caret.
    QCOMPARE(int(e.SendScintilla(QsciScintillaBase::SCI_COUNTCODEUNITS, 0UL, at)), int(plain.m_caret));
    // One Undo must bring back the original bytes exactly.
    e.Undo();
    QCOMPARE(e.textUtf8View().toByteArray(), before);
}

// The editor keeps a scope in bytes: searches that go on in it, and a replace in it, stay inside it.
void EditorSearchTest::keptScopeCountsBytesAcrossMultiByteText()
{
    // Four words, each a multi-byte character followed by ab and separated by blanks.
    const QString text = QString::fromUtf8("\xC3\xA4" "ab \xE2\x82\xAC" "ab \xF0\x9F\x98\x80" "ab \xC3\xB6" "ab");
    TSynEdit e;
    e.setText(text);
    // The scope starts after the first word and its blank and ends before the last blank, so it
    // holds the second and third ab.
    const long scopeStart = long(QString::fromUtf8("\xC3\xA4" "ab ").toUtf8().size());
    const long scopeEnd = long(text.first(text.lastIndexOf(u' ')).toUtf8().size());
    e.SendScintilla(QsciScintillaBase::SCI_SETSEL, scopeStart, scopeEnd);
    const std::unique_ptr<TSynSearchTarget> target = CreateSearchTarget(&e);
    const TSynSearchTarget::Span scope = target->selection();
    QCOMPARE(scope.start, qsizetype(scopeStart));
    // The target works in bytes: its length is the UTF-8 size of the text, and its selection
    // starts at the byte offset.
    QCOMPARE(target->length(), qsizetype(text.toUtf8().size()));
    // The caret's column counts characters.
    const auto columnAfter = [&] { return e.CaretX(); };
    // With ssoEntireScope the first search starts at the scope start and ends after the second
    // word's ab, at column 8.
    QCOMPARE(SearchReplace(*target, "ab", QString(), ssoSelectedOnly | ssoEntireScope, false, {}, &scope).count, 1);
    QCOMPARE(columnAfter(), 8);
    // The next search goes on to the third word; its leading surrogate pair counts as one
    // character, so the caret lands at column 12. A third search finds nothing, because the last
    // word lies outside the scope.
    QCOMPARE(SearchReplace(*target, "ab", QString(), ssoSelectedOnly, false, {}, &scope).count, 1);
    QCOMPARE(columnAfter(), 12);
    QCOMPARE(SearchReplace(*target, "ab", QString(), ssoSelectedOnly, false, {}, &scope).count, 0);
    // Backward from there the second word's ab is found again, and the caret ends at its start,
    // column 6, with ab selected.
    QCOMPARE(SearchReplace(*target, "ab", QString(), ssoSelectedOnly | ssoBackwards, false, {}, &scope).count, 1);
    QCOMPARE(columnAfter(), 6);
    QCOMPARE(e.SelText(), QStringLiteral("ab"));
    // A replace-all limited to the scope changes exactly the two matches inside it; the first and
    // last words keep ab.
    const TSynSearchResult r = SearchReplace(*target, "ab", "x", ssoReplace | ssoReplaceAll | ssoSelectedOnly
                                             | ssoEntireScope, false, {}, &scope);
    QCOMPARE(r.count, 2);
    QCOMPARE(e.text(), QString::fromUtf8("\xC3\xA4" "ab \xE2\x82\xAC" "x \xF0\x9F\x98\x80" "x \xC3\xB6" "ab"));
}

QTEST_MAIN(EditorSearchTest)
#include "editorsearch_test.moc"
