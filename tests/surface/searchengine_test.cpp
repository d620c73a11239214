/*
 * Tests the SearchReplace engine directly on a FakeSearchTarget, without dialogs. Each case writes
 * the text with selection and caret markers; parse turns it into a target, SearchReplace runs, and
 * render writes the result back in the same notation for comparison. The find rows cover
 * direction, scope, case, whole words, selected-only searches, and regex behavior, including empty
 * matches and line anchors over LF, CR LF and CR breaks. The replace rows drive the prompt
 * callback from a script of letters and count the prompts. The checks confirm that finding makes
 * no edits, that undo blocks stay balanced, and that a replace-all is applied as one edit.
 */
#include "fakesearchtarget.h"

#include <QTest>

// Texts are written with markers: [ ] the selection, | the caret (default: the selection's end).
static FakeSearchTarget parse(const QString &marked)
{
    // Text is built from every character except the three markers, and each marker records the
    // length built so far as its position.
    QString text;
    qsizetype selStart = -1, selEnd = -1, caret = -1;
    for (QChar c : marked) {
        if (c == u'[')
            selStart = text.size();
        else if (c == u']')
            selEnd = text.size();
        else if (c == u'|')
            caret = text.size();
        else
            text += c;
    }
    FakeSearchTarget t(text);
    // Without [ the selection is empty at the caret, or at 0 when no caret is marked either.
    if (selStart < 0)
        selStart = selEnd = (caret < 0 ? 0 : caret);
    t.m_selStart = selStart;
    t.m_selEnd = selEnd;
    // The caret defaults to the selection's end, so "[foo] bar" gives selection 0..3 with the
    // caret at 3.
    t.m_caret = caret < 0 ? selEnd : caret;
    return t;
}

// Writes the state in parse's notation; ] goes in before [ so the start index is not shifted.
static QString render(const FakeSearchTarget &t)
{
    QString s = t.m_text;
    if (t.m_selStart == t.m_selEnd) {
        s.insert(t.m_caret, u'|');
    } else {
        s.insert(t.m_selEnd, u']');
        s.insert(t.m_selStart, u'[');
    }
    return s;
}

class SearchEngineTest : public QObject
{
    Q_OBJECT
private slots:
    void find_data();
    void find();
    void replacePrompted_data();
    void replacePrompted();
    void promptSeesSelectedMatchAndPosition();
    void invalidRegexReportsErrorAndChangesNothing();
    void replaceAllIsOneEditInOneUndoBlock();
};

void SearchEngineTest::find_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("count");

    QTest::newRow("from caret") << "|foo bar foo" << "foo" << 0 << false << "[foo] bar foo" << 1;
    QTest::newRow("continues after match") << "[foo] bar foo" << "foo" << 0 << false << "foo bar [foo]" << 1;
    // Nothing is found after the last match: count 0, and the selection stays where it was, with
    // no wrap-around.
    QTest::newRow("no wrap-around") << "foo bar [foo]" << "foo" << 0 << false << "foo bar [foo]" << 0;
    // ssoEntireScope ignores the caret and starts at the top, or at the end when searching
    // backward.
    QTest::newRow("entire scope starts at top") << "foo bar foo|" << "foo" << int(ssoEntireScope) << false
                                                << "[foo] bar foo" << 1;
    QTest::newRow("backward from caret") << "foo bar foo|" << "foo" << int(ssoBackwards) << false
                                         << "foo bar [foo]" << 1;
    // Backward search continues from the caret at the selection's start, so it finds the earlier
    // "foo".
    QTest::newRow("backward continues") << "foo bar |[foo]" << "foo" << int(ssoBackwards) << false
                                        << "[foo] bar foo" << 1;
    QTest::newRow("backward entire scope starts at end") << "|foo bar foo" << "foo"
                                                         << int(ssoBackwards | ssoEntireScope) << false
                                                         << "foo bar [foo]" << 1;
    QTest::newRow("match case") << "|Foo foo" << "foo" << int(ssoMatchCase) << false << "Foo [foo]" << 1;
    QTest::newRow("ignore case") << "|Foo foo" << "foo" << 0 << false << "[Foo] foo" << 1;
    // Case-insensitive matching also folds non-ASCII letters: "är" matches "Är".
    QTest::newRow("ignore case non-ascii") << "|xÄrger" << "är" << 0 << false << "x[Är]ger" << 1;
    // Whole word rejects "foobar" and also "foo_", so the underscore counts as a word character.
    QTest::newRow("whole word") << "|foobar foo_ foo" << "foo" << int(ssoWholeWord) << false
                                << "foobar foo_ [foo]" << 1;
    QTest::newRow("whole word backward") << "foo xfoo|" << "foo" << int(ssoWholeWord | ssoBackwards) << false
                                         << "[foo] xfoo" << 1;
    QTest::newRow("selected only") << "foo [bar foo] foo" << "foo" << int(ssoSelectedOnly | ssoEntireScope)
                                   << false << "foo bar [foo] foo" << 1;
    // A match must lie entirely inside the selection; "bar" runs past its end, so nothing is
    // found.
    QTest::newRow("selected only beyond selection") << "[foo b]ar foo" << "bar"
                                                    << int(ssoSelectedOnly | ssoEntireScope) << false
                                                    << "[foo b]ar foo" << 0;
    // Selected-only search starts at the selection's edge in the search direction, wherever the
    // caret is.
    QTest::newRow("selected only ignores the caret") << "foo [bar foo] foo" << "foo" << int(ssoSelectedOnly)
                                                     << false << "foo bar [foo] foo" << 1;
    QTest::newRow("selected only backward ignores the caret") << "foo |[foo bar] foo" << "foo"
                                                              << int(ssoSelectedOnly | ssoBackwards) << false
                                                              << "foo [foo] bar foo" << 1;
    // With no selection, selected-only search covers the whole text.
    QTest::newRow("selected only without selection") << "foo |bar" << "foo"
                                                     << int(ssoSelectedOnly | ssoEntireScope) << false
                                                     << "[foo] bar" << 1;
    // An empty search text finds nothing and moves nothing.
    QTest::newRow("empty search") << "|foo" << "" << int(ssoEntireScope) << false << "|foo" << 0;
    QTest::newRow("regex") << "|a1 b22 c333" << "\\d{3}" << 0 << true << "a1 b22 c[333]" << 1;
    // ^ and $ match at each line boundary, CR LF included.
    QTest::newRow("regex anchors per CR LF line") << "|ab\r\ncd\r\n" << "^cd$" << 0 << true
                                                  << "ab\r\n[cd]\r\n" << 1;
    // In regex mode whole word excludes "concat" and "cats", and the "cat" before the caret is out
    // of reach, so the count is 0.
    QTest::newRow("regex whole word") << "cat| concat cats" << "cat" << int(ssoWholeWord) << true
                                      << "cat| concat cats" << 0;
    QTest::newRow("regex ignore case") << "|x ABC" << "a.c" << 0 << true << "x [ABC]" << 1;
    QTest::newRow("regex backward") << "x1 x2 x3|" << "x\\d" << int(ssoBackwards) << true << "x1 x2 [x3]" << 1;
    // An empty match exactly at the caret is not accepted; the search moves to the next line end,
    // after "cd".
    QTest::newRow("regex empty match at caret moves on") << "ab|\ncd\n" << "$" << 0 << true << "ab\ncd|\n" << 1;
    QTest::newRow("regex empty match at caret moves on, CR LF") << "ab|\r\ncd\r\n" << "$" << 0 << true
                                                               << "ab\r\ncd|\r\n" << 1;
    QTest::newRow("regex line start at caret moves on") << "ab\n|cd\nef" << "^" << 0 << true << "ab\ncd\n|ef" << 1;
    // The empty x* match at 0 is skipped, and the next empty match, at 1, is taken.
    QTest::newRow("regex empty x* at caret moves one on") << "|ab" << "x*" << 0 << true << "a|b" << 1;
    QTest::newRow("regex empty match at caret, none after") << "ab|" << "$" << 0 << true << "ab|" << 0;
    // A final line break ends the last line, so no line end or line start follows it.
    QTest::newRow("regex no line after the final break") << "ab\ncd|\n" << "$" << 0 << true << "ab\ncd|\n" << 0;
    QTest::newRow("regex no line start after the final break") << "ab\n|cd\n" << "^" << 0 << true << "ab\n|cd\n"
                                                              << 0;
    // An empty text still has one line, whose end $ matches at 0 under entire scope.
    QTest::newRow("regex line end of an empty text") << "|" << "$" << int(ssoEntireScope) << true << "|" << 1;
    QTest::newRow("regex empty match backward moves on") << "ab\ncd|\n" << "$" << int(ssoBackwards) << true
                                                         << "ab|\ncd\n" << 1;
    QTest::newRow("regex empty x* backward moves one on") << "ab|" << "x*" << int(ssoBackwards) << true
                                                          << "a|b" << 1;
    // Under entire scope an empty match at the starting point is accepted.
    QTest::newRow("regex empty match in entire scope is found") << "ab|" << "^" << int(ssoEntireScope) << true
                                                                << "|ab" << 1;
    // Backward search takes the match ending nearest the caret: in "aaa" that is "aa" at 1..3, in
    // both regex and plain mode.
    QTest::newRow("regex backward ends nearest the caret") << "aaa|" << "aa" << int(ssoBackwards) << true
                                                           << "a[aa]" << 1;
    QTest::newRow("plain backward ends nearest the caret") << "aaa|" << "aa" << int(ssoBackwards) << false
                                                           << "a[aa]" << 1;
    // Among matches ending at the same place, the longest wins: a+ gives "aaa".
    QTest::newRow("regex backward longest of those ending last") << "xaaa|" << "a+" << int(ssoBackwards) << true
                                                                 << "x[aaa]" << 1;
    QTest::newRow("regex backward skips a longer match") << "ab ab|" << "ab|b" << int(ssoBackwards) << true
                                                         << "ab [ab]" << 1;
    // The empty .* match at the caret is passed over, and the "ab" before it is taken.
    QTest::newRow("regex backward past the empty match at the caret") << "x\nab|" << ".*" << int(ssoBackwards) << true
                                                                      << "x\n[ab]" << 1;
    QTest::newRow("regex backward past the empty match, word") << "foo bar|" << "\\w*" << int(ssoBackwards) << true
                                                               << "foo [bar]" << 1;
    // \n in a pattern matches a line break of any style: LF, CR LF or CR.
    QTest::newRow("regex \\n in LF text") << "|a\nb" << "a\\nb" << 0 << true << "[a\nb]" << 1;
    QTest::newRow("regex \\n in CR LF text") << "|a\r\nb" << "a\\nb" << 0 << true << "[a\r\nb]" << 1;
    QTest::newRow("regex \\n in CR text") << "|a\rb" << "a\\nb" << 0 << true << "[a\rb]" << 1;
    QTest::newRow("regex \\r\\n still in CR LF text") << "|a\r\nb" << "a\\r\\nb" << 0 << true << "[a\r\nb]" << 1;
    // [^\n] does not match CR, so "b" followed by CR LF is no match.
    QTest::newRow("regex [^\\n] stops at CR") << "|ab\r\nc" << "b[^\\n]" << 0 << true << "|ab\r\nc" << 0;
    // The C++ literal yields the pattern a\\nb, an escaped backslash followed by n, which matches
    // the literal text rather than a line break.
    QTest::newRow("regex escaped backslash n is literal") << "|a\\nb a\nb" << "a\\\\nb" << 0 << true
                                                          << "[a\\nb] a\nb" << 1;
    // Without regex the dot is literal, so "abc" does not match.
    QTest::newRow("regex literal plain") << "|a.c abc" << "a.c" << int(ssoEntireScope) << false
                                         << "[a.c] abc" << 1;
}

void SearchEngineTest::find()
{
    QFETCH(QString, before);
    QFETCH(QString, search);
    QFETCH(int, options);
    QFETCH(bool, regex);
    QFETCH(QString, after);
    QFETCH(int, count);

    FakeSearchTarget t = parse(before);
    // An empty replacement and no replace option make this a find only; m_edits proves that
    // nothing was written.
    const TSynSearchResult r = SearchReplace(t, search, QString(), TSynSearchOptions(options), regex);
    QVERIFY(r.error.isEmpty());
    QCOMPARE(r.count, count);
    QCOMPARE(render(t), after);
    QCOMPARE(t.m_edits, 0);
}

void SearchEngineTest::replacePrompted_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<QString>("answers"); // Y replace, N skip, A all, C cancel
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("prompts");

    // Replace-all with a prompt over the entire scope; back is the same searching backward.
    const int all = int(ssoReplace | ssoReplaceAll | ssoPrompt | ssoEntireScope);
    const int back = all | int(ssoBackwards);
    QTest::newRow("yes each") << "a-a-a" << "a" << "bb" << all << false << "YYY" << "bb-bb-bb|" << 3 << 3;
    QTest::newRow("skip middle") << "a-a-a" << "a" << "bb" << all << false << "YNY" << "bb-a-bb|" << 2 << 3;
    QTest::newRow("yes to all first") << "a-a-a" << "a" << "bb" << all << false << "A" << "bb-bb-bb|" << 3 << 1;
    QTest::newRow("yes then all") << "a-a-a" << "a" << "bb" << all << false << "YA" << "bb-bb-bb|" << 3 << 2;
    QTest::newRow("cancel second") << "a-a-a" << "a" << "bb" << all << false << "YC" << "bb-[a]-a" << 2 << 2;
    // Skipping every match replaces nothing and leaves the last match selected.
    QTest::newRow("skip all") << "a-a-a" << "a" << "bb" << all << false << "NNN" << "a-a-[a]" << 0 << 3;
    QTest::newRow("backward yes then all") << "a-a-a|" << "a" << "bb" << back << false << "YA"
                                           << "|bb-bb-bb" << 3 << 2;
    // Backward prompts start at the rightmost "a"; only the middle one is replaced, and the first
    // stays selected.
    QTest::newRow("backward skip outer") << "a-a-a|" << "a" << "bb" << back << false << "NYN"
                                         << "[a]-bb-a" << 1 << 3;
    // Without entire scope only the "a" after the caret is replaced.
    QTest::newRow("from caret") << "a-a|-a" << "a" << "b" << (all & ~int(ssoEntireScope)) << false << "A"
                                << "a-a-b|" << 1 << 1;
    // Only matches inside the selection are replaced, and the caret ends after the last
    // replacement, with or without entire scope.
    QTest::newRow("selected only") << "a [a a] a" << "a" << "b" << (all | int(ssoSelectedOnly)) << false << "A"
                                   << "a b b| a" << 2 << 1;
    QTest::newRow("selected only from caret") << "a [a a] a" << "a" << "b"
                                              << ((all & ~int(ssoEntireScope)) | int(ssoSelectedOnly)) << false
                                              << "A" << "a b b| a" << 2 << 1;
    // \1 and \2 insert the capture groups.
    QTest::newRow("regex groups") << "john@host, ann@box" << "(\\w+)@(\\w+)" << "\\2 at \\1" << all << true
                                  << "A" << "host at john, box at ann|" << 2 << 1;
    // $n and $& insert groups and the whole match; \$ gives a literal dollar, and $x or a trailing
    // $ stay literal.
    QTest::newRow("regex groups, dollar form") << "john@host" << "(\\w+)@(\\w+)" << "$2 at $1 ($&) \\$1 $x$"
                                               << all << true << "A" << "host at john (john@host) $1 $x$|" << 1
                                               << 1;
    // In plain mode the replacement is literal, so "$1" is inserted as is.
    QTest::newRow("plain dollar is literal") << "a" << "a" << "$1" << all << false << "A" << "$1|" << 1 << 1;
    QTest::newRow("regex escapes") << "a b" << " " << "\\t\\\\" << all << true << "A" << "a\t\\|b" << 1 << 1;
    // a* in "baaac" matches empty at 0, "aaa" at 1..4, and empty at 4 and 5, which gives four
    // replacements.
    QTest::newRow("regex empty matches advance") << "baaac" << "a*" << "-" << all << true << "A"
                                                 << "-b--c-|" << 4 << 1;
    QTest::newRow("regex line starts") << "x\ny\n" << "^" << "> " << all << true << "YY" << "> x\n> |y\n" << 2
                                       << 2;
    // A final line break ends the last line: no line follows it, for either anchor.
    QTest::newRow("regex line ends") << "x\ny\n" << "$" << ";" << all << true << "A" << "x;\ny;|\n" << 2 << 1;
    QTest::newRow("regex line ends, CR LF") << "x\r\ny\r\n" << "$" << ";" << all << true << "A" << "x;\r\ny;|\r\n"
                                            << 2 << 1;
    QTest::newRow("regex line ends, no final break") << "x\ny" << "$" << ";" << all << true << "A" << "x;\ny;|"
                                                     << 2 << 1;
    QTest::newRow("regex line starts, all") << "x\ny\n" << "^" << "> " << all << true << "A" << "> x\n> |y\n"
                                            << 2 << 1;
    // ^$ matches only the empty line.
    QTest::newRow("regex empty lines") << "x\n\ny\n" << "^$" << "-" << all << true << "A" << "x\n-|\ny\n" << 1
                                       << 1;
    // \n$ matches the break before the empty line, and replacing it with nothing removes one
    // break.
    QTest::newRow("regex break before an empty line") << "x\n\ny\n" << "\\n$" << "" << all << true << "A"
                                                      << "x|\ny\n" << 1 << 1;
    // \$ and [$] match a literal dollar, and the final $ anchors the second one at the line end.
    QTest::newRow("regex dollar escaped and in a class") << "a$b$\n" << "\\$|[$]$" << "!" << all << true << "A"
                                                         << "a!b!|\n" << 2 << 1;
    // Searching resumes after the inserted text, so a replacement that contains the search text is
    // not matched again.
    QTest::newRow("replacement grows past match") << "aa" << "a" << "aa" << all << false << "YY" << "aaaa|"
                                                  << 2 << 2;
    // Without ssoReplaceAll only the first match is replaced, and with no ssoPrompt the callback
    // is never called.
    QTest::newRow("without prompt only first") << "a a" << "a" << "b" << int(ssoReplace | ssoEntireScope)
                                                << false << "" << "b| a" << 1 << 0;
    QTest::newRow("without prompt all") << "a a a" << "a" << "b" << int(ssoReplace | ssoReplaceAll)
                                        << false << "" << "b b b|" << 3 << 0;
}

void SearchEngineTest::replacePrompted()
{
    QFETCH(QString, before);
    QFETCH(QString, search);
    QFETCH(QString, replace);
    QFETCH(int, options);
    QFETCH(bool, regex);
    QFETCH(QString, answers);
    QFETCH(QString, after);
    QFETCH(int, count);
    QFETCH(int, prompts);

    FakeSearchTarget t = parse(before);
    int asked = 0;
    // Each call takes the next letter of the script; once it runs out, the answer is Cancel.
    const TSynReplacePrompt prompt = [&](const QString &, const QString &, int, int) {
        const QChar a = asked < answers.size() ? answers.at(asked) : u'C';
        ++asked;
        switch (a.unicode()) {
        case 'Y': return raReplace;
        case 'N': return raSkip;
        case 'A': return raReplaceAll;
        default: return raCancel;
        }
    };
    const TSynSearchResult r = SearchReplace(t, search, replace, TSynSearchOptions(options), regex, prompt);
    QVERIFY(r.error.isEmpty());
    QCOMPARE(render(t), after);
    QCOMPARE(r.count, count);
    QCOMPARE(asked, prompts);
    // Every undo block that was opened must be closed again.
    QCOMPARE(t.m_undoDepth, 0);
}

void SearchEngineTest::promptSeesSelectedMatchAndPosition()
{
    FakeSearchTarget t(QStringLiteral("x\n  ab ab"));
    QStringList seen;
    // The prompt receives the search text, the replacement, and the match's line and column, while
    // the match is selected.
    SearchReplace(t, QStringLiteral("ab"), QStringLiteral("cd"), ssoReplace | ssoReplaceAll | ssoPrompt | ssoEntireScope,
                  false, [&](const QString &s, const QString &r, int line, int column) {
                      seen << QStringLiteral("%1>%2 %3:%4 sel=%5").arg(s, r).arg(line).arg(column)
                                  .arg(t.m_text.mid(t.m_selStart, t.m_selEnd - t.m_selStart));
                      return raReplace;
                  });
    QCOMPARE(seen, QStringList({"ab>cd 2:3 sel=ab", "ab>cd 2:6 sel=ab"}));
    QCOMPARE(t.m_text, QStringLiteral("x\n  cd cd"));
}

// An invalid pattern yields count 0 and an error naming it, and the text and caret are left
// unchanged.
void SearchEngineTest::invalidRegexReportsErrorAndChangesNothing()
{
    FakeSearchTarget t = parse(QStringLiteral("a(b|"));
    const TSynSearchResult r = SearchReplace(t, QStringLiteral("a(b"), QStringLiteral("x"),
                                             ssoReplace | ssoReplaceAll | ssoEntireScope, true);
    QCOMPARE(r.count, 0);
    QVERIFY(r.error.contains(QStringLiteral("a(b")));
    QCOMPARE(render(t), QStringLiteral("a(b|"));
}

void SearchEngineTest::replaceAllIsOneEditInOneUndoBlock()
{
    QString text;
    for (int i = 0; i < 1000; ++i)
        text += QStringLiteral("word other ");
    FakeSearchTarget t(text);
    int asked = 0;
    // Answering ReplaceAll at the first prompt must replace all 1000 matches with no further
    // prompts.
    const TSynSearchResult r = SearchReplace(t, QStringLiteral("word"), QStringLiteral("w"),
                                             ssoReplace | ssoReplaceAll | ssoPrompt | ssoEntireScope, false,
                                             [&](const QString &, const QString &, int, int) {
                                                 ++asked;
                                                 return raReplaceAll;
                                             });
    QCOMPARE(r.count, 1000);
    QCOMPARE(asked, 1);
    // The target receives one edit for the whole run, not one per match.
    QCOMPARE(t.m_edits, 1);
    QCOMPARE(t.m_text, QString(text).replace(QStringLiteral("word"), QStringLiteral("w")));
}

// No widgets are needed here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(SearchEngineTest)
#include "searchengine_test.moc"
