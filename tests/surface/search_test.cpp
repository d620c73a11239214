/*
 * Tests the document-level search and replace commands of TDocumentSearch over a FakeSearchTarget,
 * with every dialog, message box and beep routed through the DialogSeam handlers that initTestCase
 * installs once. A test sets m_fill to fill in the search or replace dialog (null means the dialog
 * is cancelled) and m_promptAnswers to answer the confirm-replace prompts in order, then calls an
 * Exec method; the handlers record the questions, messages and beeps that follow. init resets the
 * shared TSearchSettings instance and builds a fresh TDocumentSearch before each test, and
 * searchIn must run before any Exec call so the search acts on the test's own target. Results are
 * read back with sel, and pure helpers (history lists, prompt placement, mulDiv) are tested
 * directly.
 */
#include "editor/search/tconfirmreplacedialog.h"
#include "editor/search/tdocumentsearch.h"
#include "editor/search/tsearchsettings.h"
#include "editor/search/ttextreplacedialog.h"
#include "fakesearchtarget.h"
#include "platform/ui/dialogseam.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

// The search and replace flows of one document over a plain text; dialogs are answered by the test.
class SearchTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void history_data();
    void history();
    void placement_data();
    void placement();
    void mulDivRounds_data();
    void mulDivRounds();

    void findNextBeforeAnySearchBeepsAndCollapses_data();
    void findNextBeforeAnySearchBeepsAndCollapses();
    void firstDialogSearchCoversWholeTextThenF3Continues();
    void okWithEmptyTextStoresSettingsOnly();
    void cancelStoresNothing();
    void dialogHistoryIgnoresCaseAndKeepsTen();
    void replaceEqualTextNeverPrompts();
    void yesToAllAtFirstPromptReplacesEverything();
    void promptAnswers_data();
    void promptAnswers();
    void findPrevAfterReplaceOnlySearches();
    void selectedTextOnlyStepsThroughTheSelection_data();
    void selectedTextOnlyStepsThroughTheSelection();
    void invalidRegexShowsErrorWithoutBeep();
    void typedTextConfirmedWithEnterAndEscapeCancels_data();
    void typedTextConfirmedWithEnterAndEscapeCancels();

private:
    void searchIn(FakeSearchTarget &t);
    std::function<void(TTextSearchDialog *)> m_fill; // null: Cancel
    // Answers for the confirm-replace prompts, taken from the front one per prompt; once the list
    // is empty every further prompt is answered mrCancel.
    QList<int> m_promptAnswers;
    // Question text of each confirm-replace prompt, in the order they were shown.
    QStringList m_questions;
    // Text of each message box, which the message handler answers with Ok.
    QStringList m_messages;
    // Tests compare this against a count taken before an action, so one action's beep is told
    // apart from earlier ones.
    int m_beeps = 0;
    // Parent widget handed to each TDocumentSearch; it lives as long as the test object.
    QWidget m_document;
    // Replaced in init, which deletes the previous instance first.
    TDocumentSearch *m_search = nullptr;
};

void SearchTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // Beeps are only counted, never sounded.
    DialogSeam::setBeepHandler([this] { ++m_beeps; });
    // Message boxes are recorded and answered Ok at once, so no box blocks the test.
    DialogSeam::setMessageHandler([this](const DialogSeam::Message &m) {
        m_messages << m.text;
        return QMessageBox::Ok;
    });
    // Stands in for the modal loop: each dialog is closed with done() and its result returned
    // without being shown.
    DialogSeam::setExecHandler([this](QDialog *d) {
        // Confirm prompts are checked first and answered from m_promptAnswers; the answer goes to
        // done() and is also returned as the exec result.
        if (auto *confirm = qobject_cast<TConfirmReplaceDialog *>(d)) {
            m_questions << confirm->question();
            const int answer = m_promptAnswers.isEmpty() ? int(TConfirmReplaceDialog::mrCancel)
                                                         : m_promptAnswers.takeFirst();
            confirm->done(answer);
            return answer;
        }
        auto *dlg = qobject_cast<TTextSearchDialog *>(d);
        // Any other dialog, or a search dialog while m_fill is null, is rejected, which is how the
        // tests press Cancel.
        if (!dlg || !m_fill) {
            d->done(QDialog::Rejected);
            return int(QDialog::Rejected);
        }
        // m_fill sets the dialog's fields, then the dialog is accepted as if OK was pressed.
        m_fill(dlg);
        dlg->done(QDialog::Accepted);
        return int(QDialog::Accepted);
    });
}

void SearchTest::cleanupTestCase()
{
    // Empty handlers replace the lambdas that capture this test object.
    DialogSeam::setBeepHandler({});
    DialogSeam::setMessageHandler({});
    DialogSeam::setExecHandler({});
}

// Runs before each test function, so no state carries from one test to the next.
void SearchTest::init()
{
    // Assigning a default-constructed value clears the stored histories and options that earlier
    // tests left in the singleton.
    TSearchSettings::instance() = TSearchSettings();
    m_fill = nullptr;
    m_promptAnswers.clear();
    m_questions.clear();
    m_messages.clear();
    m_beeps = 0;
    // On the first run m_search is null and delete does nothing.
    delete m_search;
    m_search = new TDocumentSearch(&m_document);
}

void SearchTest::searchIn(FakeSearchTarget &t)
{
    // The factory builds a new View over t each time it is called; t is held by reference and must
    // stay alive through every Exec call that follows.
    m_search->setTargetFactory([&t] {
        // A view onto the test's target that forwards everything to it.
        struct View : TSynSearchTarget
        {
            FakeSearchTarget &t;
            explicit View(FakeSearchTarget &target) : t(target) {}
            QString text() const override { return t.text(); }
            qsizetype selStart() const override { return t.selStart(); }
            qsizetype selEnd() const override { return t.selEnd(); }
            qsizetype caretPos() const override { return t.caretPos(); }
            void setSelection(qsizetype s, qsizetype e, qsizetype c) override { t.setSelection(s, e, c); }
            void replaceRange(qsizetype s, qsizetype e, const QString &w) override { t.replaceRange(s, e, w); }
            void beginUndoBlock() override { t.beginUndoBlock(); }
            void endUndoBlock() override { t.endUndoBlock(); }
            void lineColumn(qsizetype p, int &l, int &c) const override { t.lineColumn(p, l, c); }
        };
        return std::unique_ptr<TSynSearchTarget>(new View(t));
    });
}

// Renders the target as text with [ ] around a non-empty selection, or | at the caret when the
// selection is empty; ] goes in first so the start index still points at the right place, e.g.
// "abcdef" with selection 0..3 gives "[abc]def".
static QString sel(const FakeSearchTarget &t)
{
    QString s = t.m_text;
    if (t.m_selStart == t.m_selEnd)
        return s.insert(t.m_caret, u'|');
    s.insert(t.m_selEnd, u']');
    return s.insert(t.m_selStart, u'[');
}

void SearchTest::history_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    // Histories are CR LF-joined strings, newest item first.
    QTest::newRow("new text first") << "b\r\nc" << "a" << "a\r\nb\r\nc";
    // "abc" replaces "ABC" because matching ignores case; the new item keeps the case it was typed
    // in.
    QTest::newRow("case-ignoring move to front") << "x\r\nABC\r\ny" << "abc" << "abc\r\nx\r\ny";
    QTest::newRow("already first") << "abc\r\nx" << "abc" << "abc\r\nx";
    QTest::newRow("empty text changes nothing") << "a\r\nb" << "" << "a\r\nb";
    // The list keeps ten items: pushing "new" onto ten drops the last one, "10".
    QTest::newRow("eleventh pushes oldest out") << "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10" << "new"
                                                << "new\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9";
}

void SearchTest::history()
{
    QFETCH(QString, before);
    QFETCH(QString, text);
    QFETCH(QString, after);
    // Splits the stored string, pushes the text, and joins again, the same round trip the settings
    // go through.
    const QStringList items = TSearchSettings::pushHistory(TSearchSettings::splitHistory(before), text);
    QCOMPARE(TSearchSettings::joinHistory(items), after);
}

void SearchTest::placement_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("match");
    QTest::addColumn<int>("lineHeight");
    QTest::addColumn<QPoint>("expected");
    // The two-point constructor takes inclusive corners, so 899 and 699 give a right and bottom
    // edge that end at 900 and 700.
    const QRect area(QPoint(100, 100), QPoint(899, 699)); // (100,100)-(900,700), right/bottom exclusive
    QTest::newRow("lower right: kept inside, above") << area << QPoint(850, 650) << 16 << QPoint(566, 519);
    QTest::newRow("upper left: at match, below") << area << QPoint(200, 300) << 16 << QPoint(200, 320);
    QTest::newRow("narrow area: centred") << QRect(100, 100, 300, 600) << QPoint(200, 300) << 16
                                          << QPoint(83, 320);
}

void SearchTest::placement()
{
    QFETCH(QRect, area);
    QFETCH(QPoint, match);
    QFETCH(int, lineHeight);
    QFETCH(QPoint, expected);
    // Passes the match's left x, its top y, its bottom y (top plus the line height), and a 334 by
    // 127 dialog size.
    QCOMPARE(TConfirmReplaceDialog::placement(area, match.x(), match.y(), match.y() + lineHeight, 334, 127),
             expected);
}

void SearchTest::mulDivRounds_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("result");
    // mulDiv(a, b, c) is a*b/c rounded to nearest with halves away from zero: 600*2/3 = 400, 5/2 =
    // 2.5 gives 3, 14/3 = 4.67 gives 5, and -5/2 = -2.5 gives -3.
    QTest::newRow("exact") << 600 << 2 << 3 << 400;
    QTest::newRow("half up") << 5 << 1 << 2 << 3;
    QTest::newRow("below half") << 7 << 2 << 3 << 5; // 4.67
    QTest::newRow("negative half away from zero") << -5 << 1 << 2 << -3;
}

void SearchTest::mulDivRounds()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, result);
    QCOMPARE(TConfirmReplaceDialog::mulDiv(a, b, c), result);
}

void SearchTest::findNextBeforeAnySearchBeepsAndCollapses_data()
{
    QTest::addColumn<bool>("backward");
    QTest::addColumn<QString>("after");
    // With no earlier search, F3 beeps and collapses the selection [abc] to its end; Shift+F3
    // collapses it to its start.
    QTest::newRow("F3") << false << "abc|def";
    QTest::newRow("Shift+F3") << true << "|abcdef";
}

void SearchTest::findNextBeforeAnySearchBeepsAndCollapses()
{
    QFETCH(bool, backward);
    QFETCH(QString, after);
    FakeSearchTarget t(QStringLiteral("abcdef"));
    t.setSelection(0, 3, 3);
    searchIn(t);
    // The conditional is used only for its side effect of running one command.
    backward ? m_search->ExecFindPrev() : m_search->ExecFindNext();
    QCOMPARE(m_beeps, 1);
    QCOMPARE(sel(t), after);
}

void SearchTest::firstDialogSearchCoversWholeTextThenF3Continues()
{
    FakeSearchTarget t(QStringLiteral("foo x foo"));
    // The caret sits at the very end, yet the first dialog search still finds the first "foo".
    t.setSelection(9, 9, 9);
    searchIn(t);
    m_fill = [](TTextSearchDialog *d) { d->setSearchText(QStringLiteral("foo")); };
    // SearchFromCaret is false until a dialog search has run and true afterwards, which makes F3
    // continue from the current match.
    QVERIFY(!m_search->SearchFromCaret());
    m_search->ExecFind();
    QCOMPARE(sel(t), QStringLiteral("[foo] x foo"));
    QVERIFY(m_search->SearchFromCaret());
    m_search->ExecFindNext();
    QCOMPARE(sel(t), QStringLiteral("foo x [foo]"));
    QCOMPARE(m_beeps, 0);
    // The third search finds nothing more: it beeps and collapses to the end of the last match
    // without wrapping around.
    m_search->ExecFindNext();
    QCOMPARE(m_beeps, 1);
    QCOMPARE(sel(t), QStringLiteral("foo x foo|"));
    QCOMPARE(TSearchSettings::instance().LastSearchTextHistory, QStringLiteral("foo"));
}

// OK with an empty search text stores the dialog's options but adds nothing to the history, runs
// no search, does not beep, and leaves the selection alone.
void SearchTest::okWithEmptyTextStoresSettingsOnly()
{
    FakeSearchTarget t(QStringLiteral("abc"));
    t.setSelection(0, 1, 1);
    searchIn(t);
    TSearchSettings::instance().LastSearchTextHistory = QStringLiteral("old");
    m_fill = [](TTextSearchDialog *d) {
        d->setSearchText(QString());
        d->setSearchCaseSensitive(true);
        d->setSearchBackwards(true);
    };
    m_search->ExecFind();
    const TSearchSettings &s = TSearchSettings::instance();
    QVERIFY(s.LastSearchCaseSensitive);
    QVERIFY(s.LastSearchBackwards);
    QCOMPARE(s.LastSearchTextHistory, QStringLiteral("old"));
    QCOMPARE(m_beeps, 0);
    QCOMPARE(sel(t), QStringLiteral("[a]bc"));
}

// With m_fill null the replace dialog is rejected: the stored search text, the caret at the start,
// and SearchFromCaret all stay as they were.
void SearchTest::cancelStoresNothing()
{
    FakeSearchTarget t(QStringLiteral("abc"));
    searchIn(t);
    TSearchSettings::instance().LastSearchText = QStringLiteral("b");
    m_fill = nullptr;
    m_search->ExecReplace();
    QCOMPARE(TSearchSettings::instance().LastSearchText, QStringLiteral("b"));
    QCOMPARE(sel(t), QStringLiteral("|abc"));
    QCOMPARE(m_beeps, 0);
    QVERIFY(!m_search->SearchFromCaret());
}

void SearchTest::dialogHistoryIgnoresCaseAndKeepsTen()
{
    FakeSearchTarget t(QStringLiteral("no match here"));
    searchIn(t);
    TSearchSettings &s = TSearchSettings::instance();
    s.LastSearchTextHistory = QStringLiteral("x\r\nABC");
    s.LastReplaceTextHistory = QStringLiteral("R1");
    m_fill = [](TTextSearchDialog *d) {
        // Asserts, inside the handler, that the dialog was seeded with the stored history string.
        QCOMPARE(d->SearchTextHistory(), QStringLiteral("x\r\nABC"));
        d->setSearchText(QStringLiteral("abc"));
        // The cast holds because ExecReplace shows a replace dialog.
        static_cast<TTextReplaceDialog *>(d)->setReplaceText(QStringLiteral("r1"));
    };
    m_search->ExecReplace();
    // "abc" goes first and drops "ABC", and the replace history replaces "R1" with "r1" in the
    // same case-ignoring way.
    QCOMPARE(s.LastSearchTextHistory, QStringLiteral("abc\r\nx"));
    QCOMPARE(s.LastReplaceTextHistory, QStringLiteral("r1"));
    QCOMPARE(s.LastReplaceText, QStringLiteral("r1"));

    // Eleven finds push t0 to t10; only ten items are kept, so t10 is newest, t1 oldest, and t0
    // and the older items are gone.
    for (int i = 0; i < 11; ++i) {
        m_fill = [i](TTextSearchDialog *d) { d->setSearchText(QStringLiteral("t%1").arg(i)); };
        m_search->ExecFind();
    }
    const QStringList kept = TSearchSettings::splitHistory(s.LastSearchTextHistory);
    QCOMPARE(kept.size(), 10);
    QCOMPARE(kept.first(), QStringLiteral("t10"));
    QCOMPARE(kept.last(), QStringLiteral("t1"));
}

// When the replacement equals the search text nothing is asked or edited; the run beeps once and
// leaves the caret after the last "a".
void SearchTest::replaceEqualTextNeverPrompts()
{
    FakeSearchTarget t(QStringLiteral("a a"));
    searchIn(t);
    m_fill = [](TTextSearchDialog *d) {
        d->setSearchText(QStringLiteral("a"));
        static_cast<TTextReplaceDialog *>(d)->setReplaceText(QStringLiteral("a"));
    };
    m_search->ExecReplace();
    QVERIFY(m_questions.isEmpty());
    QCOMPARE(t.m_edits, 0);
    QCOMPARE(m_beeps, 1);
    QCOMPARE(sel(t), QStringLiteral("a a|"));
}

void SearchTest::yesToAllAtFirstPromptReplacesEverything()
{
    FakeSearchTarget t(QStringLiteral("a-a-a"));
    searchIn(t);
    m_fill = [](TTextSearchDialog *d) {
        d->setSearchText(QStringLiteral("a"));
        static_cast<TTextReplaceDialog *>(d)->setReplaceText(QStringLiteral("b"));
    };
    // Yes to all at the first prompt replaces the remaining matches without asking again, so
    // exactly one question is recorded.
    m_promptAnswers = {TConfirmReplaceDialog::mrYesToAll};
    m_search->ExecReplace();
    QCOMPARE(m_questions, QStringList{QStringLiteral("Replace this occurence of \"a\"?")});
    QCOMPARE(t.m_text, QStringLiteral("b-b-b"));
    QCOMPARE(m_beeps, 0);
    // ConfirmReplaceDialog is null again once the run has ended.
    QVERIFY(ConfirmReplaceDialog.isNull());
}

void SearchTest::promptAnswers_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("beeps");
    using D = TConfirmReplaceDialog;
    QTest::newRow("yes, no, yes") << QList<int>{D::mrYes, D::mrNo, D::mrYes} << "b-a-b" << 0;
    // Skipping every match replaces nothing, and that run beeps; Cancel ends the run without a
    // beep.
    QTest::newRow("all skipped: beep") << QList<int>{D::mrNo, D::mrNo, D::mrNo} << "a-a-a" << 1;
    QTest::newRow("cancel: no beep") << QList<int>{D::mrCancel} << "a-a-a" << 0;
    QTest::newRow("yes then cancel keeps the first") << QList<int>{D::mrYes, D::mrCancel} << "b-a-a" << 0;
    // 0 stands for a prompt closed without an answer, and it acts like Cancel.
    QTest::newRow("closed dialog counts as cancel") << QList<int>{0} << "a-a-a" << 0;
}

void SearchTest::promptAnswers()
{
    QFETCH(QList<int>, answers);
    QFETCH(QString, after);
    QFETCH(int, beeps);
    FakeSearchTarget t(QStringLiteral("a-a-a"));
    searchIn(t);
    m_fill = [](TTextSearchDialog *d) {
        d->setSearchText(QStringLiteral("a"));
        static_cast<TTextReplaceDialog *>(d)->setReplaceText(QStringLiteral("b"));
    };
    m_promptAnswers = answers;
    m_search->ExecReplace();
    QCOMPARE(t.m_text, after);
    QCOMPARE(m_beeps, beeps);
    // Undo blocks must be balanced on every path, including after a cancel.
    QCOMPARE(t.m_undoDepth, 0);
}

// After a replace run, Shift+F3 only searches: no prompt is shown and no edit is made.
void SearchTest::findPrevAfterReplaceOnlySearches()
{
    FakeSearchTarget t(QStringLiteral("a-a-a"));
    searchIn(t);
    m_fill = [](TTextSearchDialog *d) {
        d->setSearchText(QStringLiteral("a"));
        static_cast<TTextReplaceDialog *>(d)->setReplaceText(QStringLiteral("b"));
    };
    m_promptAnswers = {TConfirmReplaceDialog::mrNo, TConfirmReplaceDialog::mrNo, TConfirmReplaceDialog::mrNo};
    // Every match is skipped, so the text stays "a-a-a".
    m_search->ExecReplace();
    m_questions.clear();
    m_search->ExecFindPrev();
    QVERIFY(m_questions.isEmpty());
    QCOMPARE(sel(t), QStringLiteral("a-a-[a]"));
    QCOMPARE(t.m_edits, 0);
}

// Steps "action=state": the document after each action, ! in front when the action beeped. Actions:
// find and findBack (the dialog, Selected text only, whole scope; findAll without Selected text
// only), next and prev (F3, Shift+F3),
// select (the user selects what the state shows), replace (the dialog, ab by cd, Yes to all).
void SearchTest::selectedTextOnlyStepsThroughTheSelection_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("steps");
    // The selection covers the middle three "ab" of five; the first and last "ab" lie outside it.
    const QString start = QStringLiteral("xx [ab ab ab] ab");
    // Under Selected text only, F3 stops at the selection's end: it beeps, collapses there, and
    // keeps beeping, while Shift+F3 then finds the last match inside.
    QTest::newRow("F3 to the selection's end, then stays") << start << QStringList{
        "find=xx [ab] ab ab ab", "next=xx ab [ab] ab ab", "next=xx ab ab [ab] ab", "next=!xx ab ab ab| ab",
        "next=!xx ab ab ab| ab", "prev=xx ab ab [ab] ab"};
    QTest::newRow("Shift+F3 to the selection's start, then stays") << start << QStringList{
        "findBack=xx ab ab [ab] ab", "prev=xx ab [ab] ab ab", "prev=xx [ab] ab ab ab", "prev=!xx |ab ab ab ab",
        "prev=!xx |ab ab ab ab", "next=xx [ab] ab ab ab"};
    // Reversing direction skips the match just found and lands on the one before it.
    QTest::newRow("turning back passes over the match") << start << QStringList{
        "find=xx [ab] ab ab ab", "next=xx ab [ab] ab ab", "prev=xx [ab] ab ab ab", "next=xx ab [ab] ab ab"};
    // A selection the user makes after a search becomes the new scope, here the last three "ab".
    QTest::newRow("a selection of the user's begins anew") << start << QStringList{
        "find=xx [ab] ab ab ab", "select=xx ab [ab ab ab]", "next=xx ab [ab] ab ab", "next=xx ab ab [ab] ab",
        "next=xx ab ab ab [ab]", "next=!xx ab ab ab ab|"};
    // With only a caret, the search runs from the caret over the whole text.
    QTest::newRow("nothing selected: the whole text from the caret") << start << QStringList{
        "find=xx [ab] ab ab ab", "select=xx ab| ab ab ab", "next=xx ab [ab] ab ab", "next=xx ab ab [ab] ab",
        "next=xx ab ab ab [ab]"};
    // The replace covers all three "ab" of the original selection, not only those after the
    // current match.
    QTest::newRow("replace after F3 covers the selection") << start << QStringList{
        "find=xx [ab] ab ab ab", "next=xx ab [ab] ab ab", "replace=xx cd cd cd| ab"};
    QTest::newRow("whole text: turning back passes over the match") << start << QStringList{
        "findAll=xx [ab] ab ab ab", "next=xx ab [ab] ab ab", "prev=xx [ab] ab ab ab", "prev=!xx |ab ab ab ab",
        "next=xx [ab] ab ab ab", "next=xx ab [ab] ab ab"};
}

void SearchTest::selectedTextOnlyStepsThroughTheSelection()
{
    QFETCH(QString, start);
    QFETCH(QStringList, steps);
    // Converts a marked state into a selection on t; the ] index is reduced by one because the [
    // before it shifts it, e.g. "xx [ab ab ab] ab" gives selection 3..11 with the caret at 11.
    const auto place = [](FakeSearchTarget &t, const QString &marked) {
        const qsizetype open = marked.indexOf(u'[');
        const qsizetype caret = marked.indexOf(u'|');
        if (open >= 0)
            t.setSelection(open, marked.indexOf(u']') - 1, marked.indexOf(u']') - 1);
        else
            t.setSelection(caret, caret, caret);
    };
    // The target holds the start text with its brackets removed.
    FakeSearchTarget t(QString(start).remove(u'[').remove(u']'));
    place(t, start);
    searchIn(t);
    for (const QString &step : steps) {
        // The action is the part before the first '=' and the expected state is everything after
        // it.
        const QString action = step.section(u'=', 0, 0);
        QString expected = step.section(u'=', 1);
        // A leading '!' means the step must beep; it is removed before the state is compared.
        const bool beeps = expected.startsWith(u'!');
        expected.remove(u'!');
        const int beepsBefore = m_beeps;
        // Every find action and replace go through the dialog, which m_fill fills in from the
        // action name.
        if (action.startsWith(QLatin1String("find")) || action == QLatin1String("replace")) {
            m_fill = [&](TTextSearchDialog *d) {
                d->setSearchText(QStringLiteral("ab"));
                // Only findAll clears Selected text only.
                d->setSearchInSelectionOnly(action != QLatin1String("findAll"));
                d->setSearchBackwards(action == QLatin1String("findBack"));
                if (auto *r = qobject_cast<TTextReplaceDialog *>(d))
                    r->setReplaceText(QStringLiteral("cd"));
            };
            // Yes to all for the replace prompt; find steps never use it.
            m_promptAnswers = {TConfirmReplaceDialog::mrYesToAll};
            action == QLatin1String("replace") ? m_search->ExecReplace() : m_search->ExecFind();
        } else if (action == QLatin1String("next")) {
            m_search->ExecFindNext();
        } else if (action == QLatin1String("prev")) {
            m_search->ExecFindPrev();
        } else {
            // A select step sets the state as the user's selection, so its check only confirms the
            // marking.
            place(t, expected);
        }
        QVERIFY2(sel(t) == expected, qPrintable(step + QStringLiteral(" gave ") + sel(t)));
        // Each step's beep is judged by whether the count rose during that step.
        QVERIFY2((m_beeps > beepsBefore) == beeps, qPrintable(step));
    }
}

// An invalid regular expression shows one message box that names the pattern, and it does not
// beep.
void SearchTest::invalidRegexShowsErrorWithoutBeep()
{
    FakeSearchTarget t(QStringLiteral("abc"));
    searchIn(t);
    m_fill = [](TTextSearchDialog *d) {
        d->setSearchText(QStringLiteral("(["));
        d->setSearchRegularExpression(true);
    };
    m_search->ExecFind();
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().contains(QStringLiteral("([")));
    QCOMPARE(m_beeps, 0);
}

void SearchTest::typedTextConfirmedWithEnterAndEscapeCancels_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("history");
    QTest::newRow("search text, Enter: OK, typed case kept") << "cbSearchText" << int(Qt::Key_Return)
                                                            << int(QDialog::Accepted) << "abc\r\nx";
    QTest::newRow("replace text, Enter: OK, typed case kept") << "cbReplaceText" << int(Qt::Key_Return)
                                                             << int(QDialog::Accepted) << "abc\r\nx";
    // Escape rejects, and the history keeps its earlier order and case.
    QTest::newRow("Escape: Cancel, history kept") << "cbSearchText" << int(Qt::Key_Escape)
                                                  << int(QDialog::Rejected) << "x\r\nABC";
}

void SearchTest::typedTextConfirmedWithEnterAndEscapeCancels()
{
    QFETCH(QString, box);
    QFETCH(int, key);
    QFETCH(int, result);
    QFETCH(QString, history);
    // A real dialog is shown here, outside the seam, so key handling runs as it would for a user.
    TTextReplaceDialog dlg;
    dlg.setSearchTextHistory(QStringLiteral("x\r\nABC"));
    dlg.setReplaceTextHistory(QStringLiteral("x\r\nABC"));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto *combo = dlg.findChild<QComboBox *>(box);
    QVERIFY(combo);
    combo->setFocus();
    // The edit text is cleared so only the typed "abc" remains.
    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("abc"));
    QTest::keyClick(combo->lineEdit(), Qt::Key(key));
    // The key must close the dialog by itself.
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), result);
    const bool search = box == QLatin1String("cbSearchText");
    // Only the history of the box that received the typing is checked.
    QCOMPARE(search ? dlg.SearchTextHistory() : dlg.ReplaceTextHistory(), history);
    if (result == QDialog::Accepted)
        QCOMPARE(search ? dlg.SearchText() : dlg.ReplaceText(), QStringLiteral("abc"));
}

// QTEST_MAIN creates a full application object because the dialog tests need widgets.
QTEST_MAIN(SearchTest)
#include "search_test.moc"
