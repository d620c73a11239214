#include "platform/editorcontrol/synsearchreplace.h"
#include "platform/editorcontrol/tsynedit.h"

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
    void repeatedEmptyMatchesStepThroughTheDocument_data();
    void repeatedEmptyMatchesStepThroughTheDocument();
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
            seen << QStringLiteral("%1:%2 %3").arg(l).arg(c).arg(e.SelText());
            return ++answer == 1 ? raReplace : raReplaceAll;
        });
    QCOMPARE(seen, QStringList({QString::fromUtf8("1:1 \xC3\xA4" "b"), QString::fromUtf8("2:2 \xC3\xA4" "b")}));
    QCOMPARE(r.count, 3);
    QCOMPARE(e.text(), QString::fromUtf8("\xC3\x96\nx\xC3\x96 \xC3\x96"));
    e.Undo();
    QCOMPARE(e.text(), text);
}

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

QTEST_MAIN(EditorSearchTest)
#include "editorsearch_test.moc"
