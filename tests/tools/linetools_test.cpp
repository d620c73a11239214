/*
 * Tests the line tools that remove blank lines, trim lines and sort lines either way. It runs them
 * first on the TLineTools functions and then through the main form's actions on an open document.
 * One table feeds both tools(), through applyModel, and toolsOnDocument, through the QAction whose
 * object name is the tool, so both paths must give the same text. Other cases cover the
 * confirmation question and lost undo history of blank-line removal, read-only documents, enabling
 * of the actions with the active child, and the ribbon buttons. m_form, m_seam and m_dir come from
 * WindowTestFixture, and init sets the seam's answer back to Yes before every test.
 */
#include "editor/linetools/tlinetoolcommands.h"
#include "editor/linetools/tlinetools.h"
#include "editor/linetools/toolcommands.h"
#include "editor/tchildform.h"
#include "editor/tmform.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/dialogseam.h"
#include "platform/ui/formstorage.h"
#include "platform/ui/ribbongroup.h"
#include "styles/highlight/tgendm.h"
#include "tests/common/windowtestfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QCollator>
#include <QRandomGenerator>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

// Lines are written joined by "|" in the tables; "~" stands for a no-break space.
static QString lines(const char *picture)
{
    // The picture is UTF-8, so rows can hold accented letters as escaped byte sequences.
    QString s = QString::fromUtf8(picture);
    s.replace(u'~', QChar(0x00A0));
    // Each "|" becomes one line break, so "a||b" is three lines with an empty middle one and a
    // trailing "|" leaves an empty last line; "" stays the empty string.
    s.replace(u'|', u'\n');
    return s;
}

class LineToolsTest : public QObject, protected WindowTestFixture
{
    Q_OBJECT

private:
    // The text goes into the main Editor only; the split twin shows it only once Split is called.
    TChildForm *newDocument(const QString &text)
    {
        TChildForm *child = m_form->CreateNewChild();
        child->Editor->setText(text);
        return child;
    }
    // Gives the result the document command must reproduce, working on the text as a list of
    // lines.
    static QString applyModel(const QString &tool, const QString &text)
    {
        // An empty text is an empty list rather than one empty line, because split would return
        // {""}; every tool thus maps "" to "".
        const QStringList in = text.isEmpty() ? QStringList() : text.split(u'\n');
        QStringList out;
        // Any tool name other than actDelBlank or actTrim sorts, and it sorts descending only for
        // actSortZtoA.
        if (tool == QLatin1String("actDelBlank"))
            out = TLineTools::removeBlankLines(in);
        else if (tool == QLatin1String("actTrim"))
            out = TLineTools::trimLines(in);
        else
            out = TLineTools::sortLines(in, tool == QLatin1String("actSortZtoA"));
        // Joining gives back a trailing break for an empty last line, so {"a", "b", ""} becomes
        // "a\nb\n".
        return out.join(u'\n');
    }

private slots:
    void initTestCase()
    {
        // m_dir is the fixture's temporary folder; the case cannot run without it.
        QVERIFY(m_dir.isValid());
        // Line sorting follows the locale's collation.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        startCase();
        // The commands are installed once for the whole case, after the fixture has started, and
        // the tests find them by object name on m_form.
        InstallToolCommands();
    }
    void init()
    {
        startTest();
        // Every test starts with the blank-line question answered Yes; delBlankAnsweredNo
        // overrides this for itself.
        m_seam.answer = QMessageBox::Yes;
    }
    void cleanup() { endTest(); }

    void tools_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // Row names read "tool: case", and both pictures go through lines().
        auto row = [](const char *tool, const char *name, const char *in, const char *out) {
            QTest::addRow("%s: %s", tool, name) << QString::fromLatin1(tool) << lines(in) << lines(out);
        };
        row("actDelBlank", "empty lines", "a||b||", "a|b");
        // Spaces, tabs and control characters all make a line blank.
        row("actDelBlank", "blanks, tabs and control characters", "a| \t |\x01|b", "a|b");
        // The no-break space is not blank, so a line holding only one survives.
        row("actDelBlank", "no-break space stays", "a|~|b", "a|~|b");
        // The trailing break is an empty last line, so removing blank lines also removes the final
        // break.
        row("actDelBlank", "trailing break goes with the empty last line", "a|b|", "a|b");
        // With every line blank the list empties and the result is "".
        row("actDelBlank", "only blank lines", "| |\t", "");
        row("actDelBlank", "inner blanks kept", " a b |c", " a b |c");
        row("actTrim", "both ends", "  a b\t|\tc ", "a b|c");
        row("actTrim", "blank-only line kept empty", "a| \t |b", "a||b");
        row("actTrim", "no-break space stays", "~a~ ", "~a~");
        // Unlike blank removal, trimming keeps the empty last line and with it the final break.
        row("actTrim", "trailing break kept", "a |b|", "a|b|");
        // "A" and "a" compare equal and keep their input order, A first.
        row("actSort", "case ignored, equal lines keep their order", "b|A|a|C", "A|a|b|C");
        // Descending reverses the ascending result as a whole, so equal lines come out in reverse
        // input order, a before A.
        row("actSortZtoA", "descending, equal lines reversed", "b|A|a|C", "C|b|a|A");
        row("actSort", "already sorted", "a|b|c", "a|b|c");
        // An empty line sorts before every other line.
        row("actSort", "empty last line sorts first", "b|a|", "|a|b");
        // The hyphen is passed over at first, so co-op lands between coop and cop rather than
        // before both.
        row("actSort", "hyphen passed over", "cop|co-op|coop", "coop|co-op|cop");
        row("actSort", "punctuation, digits, letters", "a|1|#", "#|1|a");
        row("actSort", "accented letters beside their base letters", "zebra|\xc3\xa9" "clair|apple|\xc3\x84rger|b",
            "apple|\xc3\x84rger|b|\xc3\xa9" "clair|zebra");
        // ete and Ete tie and keep their input order, while the accented line sorts after both.
        row("actSort", "an accent decides, case does not", "\xc3\xa9te|ete|Ete", "ete|Ete|\xc3\xa9te");
        row("actSortZtoA", "accented letters descending", "\xc3\xa9" "clair|b|\xc3\x84rger|apple|zebra",
            "zebra|\xc3\xa9" "clair|b|\xc3\x84rger|apple");
        row("actSortZtoA", "already descending", "c|b|a", "c|b|a");
    }
    void tools()
    {
        QFETCH(QString, tool);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(applyModel(tool, input), expected);
    }

    // Case is ignored in every locale: also in the C locale of containers and minimal systems,
    // whose collation compares code points.
    void sortIgnoresCaseInEveryLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("C") << "C";
        QTest::newRow("C.UTF-8") << "C.UTF-8";
        QTest::newRow("POSIX") << "POSIX";
        QTest::newRow("en_US") << "en_US";
        QTest::newRow("de_DE") << "de_DE";
    }
    // The same four lines must sort the same under each default locale as under en_US in the
    // table.
    void sortIgnoresCaseInEveryLocale()
    {
        QFETCH(QString, locale);
        // The destructor puts the case's default locale back even when a failed QCOMPARE returns
        // early from the test.
        struct Restore
        {
            QLocale before = QLocale();
            ~Restore() { QLocale::setDefault(before); }
        } restore;
        QLocale::setDefault(QLocale(locale));
        const QStringList lines = {"b", "A", "a", "C"};
        QCOMPARE(TLineTools::sortLines(lines, false), (QStringList{"A", "a", "b", "C"}));
        QCOMPARE(TLineTools::sortLines(lines, true), (QStringList{"C", "b", "a", "A"}));
    }

    // A list long enough to be sorted in parts and merged, with repeated lines, case variants and
    // marks, comes out as a reordering of its lines in the order the collation gives.
    void longListsSortAsShortOnes_data()
    {
        QTest::addColumn<bool>("descending");
        QTest::newRow("ascending") << false;
        QTest::newRow("descending") << true;
    }
    // Checks two things: out is a reordering of in, and every adjacent pair of out is in collation
    // order.
    void longListsSortAsShortOnes()
    {
        QFETCH(bool, descending);
        QStringList in;
        // A fixed seed makes the input the same on every run.
        QRandomGenerator rng(7);
        const QString letters = QStringLiteral("abcABC-' 1\u00e9");
        // 120000 generated lines plus one repeat for every fifth, 24000 in all, give 144000 lines.
        for (int i = 0; i < 120000; ++i) {
            QString line;
            // bounded(1, 7) excludes 7, so each line holds 1 to 6 characters.
            for (int k = int(rng.bounded(1, 7)); k > 0; --k)
                line += letters.at(int(rng.bounded(letters.size())));
            in << line;
            if (i % 5 == 0)
                in << in.at(int(rng.bounded(in.size())));
        }
        const QStringList out = TLineTools::sortLines(in, descending);
        // Sorting both lists with the plain code-point sort and comparing them shows that no line
        // was lost, added or altered.
        QStringList a = in, b = out;
        a.sort();
        b.sort();
        QCOMPARE(b, a);
        // The collator uses the default locale, set to en_US in initTestCase, and ignores case as
        // sortLines does.
        QCollator collator{QLocale()};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Hyphens and apostrophes are removed before comparing, so pairs that differ only in them
        // count as equal here.
        const auto plain = [](QString s) { return s.remove(u'-').remove(u'\''); };
        for (qsizetype i = 1; i < out.size(); ++i) {
            const int c = collator.compare(plain(out.at(i - 1)), plain(out.at(i)));
            // Only a pair in the wrong direction fails; equal neighbours are allowed either way.
            if (descending ? c < 0 : c > 0)
                QFAIL(qPrintable(QStringLiteral("\"%1\" before \"%2\"").arg(out.at(i - 1), out.at(i))));
        }
    }

    // The same table through the commands on a document with the split view shown.
    void toolsOnDocument_data() { tools_data(); }
    void toolsOnDocument()
    {
        QFETCH(QString, tool);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        TChildForm *child = newDocument(input);
        // With the split view shown, the test can check that the twin editor follows the command.
        child->Split(true);
        QCOMPARE(child->SplitEditor->text(), input);
        // The action is found by the tool name taken from the table, so an unknown name would
        // dereference null.
        m_form->findChild<QAction *>(tool)->trigger();
        QCOMPARE(child->Editor->text(), expected);
        QCOMPARE(child->SplitEditor->text(), expected);
        const bool changed = input != expected;
        // A command that leaves the text as it was must not mark the document modified.
        QCOMPARE(child->Editor->Modified(), changed);
        if (tool == QLatin1String("actDelBlank")) {
            // Blank removal asks exactly once, with Yes and No, and leaves no undo history even
            // after a change.
            QCOMPARE(m_seam.messages.size(), 1);
            QCOMPARE(m_seam.messages.first().text, TLineToolCommands::confirmDelBlankText());
            QCOMPARE(m_seam.messages.first().buttons, QMessageBox::Yes | QMessageBox::No);
            QVERIFY(!child->Editor->CanUndo());
        } else {
            // The other tools never ask, and they leave an undo step only when the text changed.
            QCOMPARE(m_seam.messages.size(), 0);
            QCOMPARE(child->Editor->CanUndo(), changed);
            if (changed) {
                // One step back gives the text before the command.
                child->Editor->Undo();
                QCOMPARE(child->Editor->text(), input);
            }
        }
    }

    // Answering No leaves both the text and the earlier undo history as they were.
    void delBlankAnsweredNo()
    {
        TChildForm *child = newDocument(lines("a||b"));
        // Typing "x" at the start builds undo history, so the test can show whether the command
        // keeps it.
        child->Editor->setCaretXY(1, 1);
        child->Editor->setSelText(QStringLiteral("x"));
        QVERIFY(child->Editor->CanUndo());
        m_seam.answer = QMessageBox::No;
        m_form->findChild<QAction *>(QStringLiteral("actDelBlank"))->trigger();
        QCOMPARE(m_seam.messages.size(), 1);
        QCOMPARE(child->Editor->text(), lines("xa||b"));
        QVERIFY(child->Editor->CanUndo());
    }

    // The question says the action cannot be undone: the history goes also when no line is blank.
    void delBlankWithoutBlankLinesClearsHistory()
    {
        // Even with no blank line to remove, the confirmed command discards the history built by
        // the typed "x".
        TChildForm *child = newDocument(lines("a|b"));
        child->Editor->setCaretXY(1, 1);
        child->Editor->setSelText(QStringLiteral("x"));
        QVERIFY(child->Editor->CanUndo());
        m_form->findChild<QAction *>(QStringLiteral("actDelBlank"))->trigger();
        QCOMPARE(m_seam.messages.size(), 1);
        QCOMPARE(child->Editor->text(), lines("xa|b"));
        QVERIFY(!child->Editor->CanUndo());
        // The document is still modified from the typed "x".
        QVERIFY(child->Editor->Modified());
    }

    // The main editor is rewritten, not the split twin that has the focus or only the selection.
    void actsOnWholeMainEditor()
    {
        // Focus in the split twin and a selection in the main editor must not narrow the command
        // to a part of the text.
        TChildForm *child = newDocument(lines("b|a"));
        child->Split(true);
        child->SplitEditor->setFocus();
        child->Editor->setSelection(0, 0, 0, 1);
        m_form->findChild<QAction *>(QStringLiteral("actSort"))->trigger();
        QCOMPARE(child->Editor->text(), lines("a|b"));
        QCOMPARE(child->SplitEditor->text(), lines("a|b"));
    }

    void lockedDocumentKept_data()
    {
        QTest::addColumn<QString>("tool");
        for (const char *t : {"actDelBlank", "actTrim", "actSort", "actSortZtoA"})
            QTest::newRow(t) << t;
    }
    // A read-only document is left untouched by every tool, and blank removal does not even ask.
    void lockedDocumentKept()
    {
        QFETCH(QString, tool);
        // This text would change under every tool: it has a blank line, edge spaces and lines out
        // of order.
        TChildForm *child = newDocument(lines(" b||a "));
        child->Editor->setReadOnly(true);
        m_form->findChild<QAction *>(tool)->trigger();
        QCOMPARE(child->Editor->text(), lines(" b||a "));
        QVERIFY(!child->Editor->Modified());
        QCOMPARE(m_seam.messages.size(), 0);
    }

    // Locking the active document disables the line tools, unlocking enables them; the exports
    // stay, they do not change the text.
    void lockDisablesLineTools()
    {
        // The tools follow the lock state of whichever child is active, while the HTML export
        // keeps working on a locked document.
        const QStringList tools = {"actDelBlank", "actTrim", "actSort", "actSortZtoA"};
        auto enabled = [this](const QString &name) { return m_form->findChild<QAction *>(name)->isEnabled(); };
        TChildForm *child = newDocument(lines("b|a"));
        for (const QString &t : tools)
            QVERIFY2(enabled(t), qPrintable(t));
        child->Editor->setReadOnly(true);
        for (const QString &t : tools)
            QVERIFY2(!enabled(t), qPrintable(t));
        QVERIFY(enabled(QStringLiteral("actExpHTML")));
        // Another, unlocked document brings them back, and returning to the locked one takes them.
        TChildForm *other = newDocument(lines("c"));
        // A newly created document becomes the active child.
        QCOMPARE(m_form->ActiveChild(), other);
        for (const QString &t : tools)
            QVERIFY2(enabled(t), qPrintable(t));
        // The child sits inside a QMdiSubWindow, its parent widget, which is what the MDI area
        // activates.
        m_form->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(child->parentWidget()));
        QCOMPARE(m_form->ActiveChild(), child);
        for (const QString &t : tools)
            QVERIFY2(!enabled(t), qPrintable(t));
        // Unlocking updates the actions at once, with no change of active document.
        child->Editor->setReadOnly(false);
        for (const QString &t : tools)
            QVERIFY2(enabled(t), qPrintable(t));
    }

    void ribbonButtons_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("Export") << "Export" << QStringList{"actExpRTF", "actExpHTML"};
        QTest::newRow("Utility") << "Utility" << QStringList{"actDelBlank", "actTrim", "actSort", "actSortZtoA"};
        QTest::newRow("Toolbox") << "Toolbox" << QStringList{"actHash"};
    }
    // Each command has one button, in its group.
    void ribbonButtons()
    {
        QFETCH(QString, group);
        QFETCH(QStringList, actions);
        // ribbonGroup looks the group up by its title; a missing group fails here.
        TRibbonGroup *g = m_form->ribbonGroup(group);
        QVERIFY(g);
        for (const QString &name : actions) {
            QAction *a = m_form->findChild<QAction *>(name);
            QVERIFY2(a, qPrintable(name));
            int inGroup = 0, elsewhere = 0;
            // A collapsed group keeps its buttons in its popup, a window of its own.
            for (const QToolButton *b : m_form->findChildren<QToolButton *>())
                if (b->defaultAction() == a)
                    ++(g->findChildren<const QToolButton *>().contains(b) ? inGroup : elsewhere);
            QCOMPARE(inGroup, 1);
            QCOMPARE(elsewhere, 0);
        }
    }

    // With no document the six document commands are disabled, and they become enabled when one
    // opens and disabled again once it is gone; actHash does not depend on a document.
    void enabling()
    {
        const QStringList names = {"actExpRTF", "actExpHTML", "actDelBlank", "actTrim", "actSort", "actSortZtoA"};
        auto enabled = [this](const QString &name) {
            QAction *a = m_form->findChild<QAction *>(name);
            // A missing action yields the text "missing", so the comparison fails with a readable
            // value instead of dereferencing null.
            return a ? QVariant(a->isEnabled()) : QVariant(QStringLiteral("missing"));
        };
        for (const QString &n : names) {
            // Each name must belong to exactly one action, since findChild would otherwise pick
            // one at random.
            QCOMPARE(m_form->findChildren<QAction *>(n).size(), 1);
            QCOMPARE(enabled(n), QVariant(false));
        }
        QCOMPARE(enabled(QStringLiteral("actHash")), QVariant(true));
        TChildForm *child = newDocument(QStringLiteral("x"));
        for (const QString &n : names)
            QCOMPARE(enabled(n), QVariant(true));
        QVERIFY(child->closeDocument());
        // The closed child is deleted later, so deferred deletions must run before ActiveChild
        // reports no document.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_form->ActiveChild());
        for (const QString &n : names)
            QCOMPARE(enabled(n), QVariant(false));
    }

    // Triggered without a document (a shortcut racing the update), the commands do nothing.
    void withoutDocumentNothingHappens()
    {
        // Each action is forced on and triggered; none may show a message or crash.
        for (const char *n : {"actExpRTF", "actExpHTML", "actDelBlank", "actTrim", "actSort", "actSortZtoA"}) {
            QAction *a = m_form->findChild<QAction *>(QLatin1String(n));
            a->setEnabled(true);
            a->trigger();
        }
        QCOMPARE(m_seam.messages.size(), 0);
    }
};

QTEST_MAIN(LineToolsTest)
#include "linetools_test.moc"
