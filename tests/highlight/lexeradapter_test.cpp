/*
 * Tests TSynLexerAdapter, which runs a highlighter over QScintilla lines. It decodes each line's
 * UTF-8 bytes with TLineDecoder, maps the highlighter's tokens from character positions back to
 * byte styles, stores each line's end state, and on later requests restyles only until a line ends
 * in its stored state. It also mirrors attribute colours and fonts into Scintilla styles for every
 * editor that shares the highlighter. The tests read results back through raw Scintilla messages;
 * judging by the expected data, the fake highlighter gives words style 1 and brace-enclosed text
 * style 2, with line state 1 inside braces.
 */
#include "fakehighlighter.h"

#include "platform/lexer/tlinedecoder.h"
#include "platform/lexer/tsynlexeradapter.h"

#include <Qsci/qsciscintilla.h>

#include <QSignalSpy>
#include <QtTest>

namespace {

using B = QsciScintillaBase;

// Shorthand for a raw Scintilla message.
long sci(QsciScintilla &ed, unsigned int msg, unsigned long w = 0, long l = 0)
{
    return ed.SendScintilla(msg, w, l);
}

// The style numbers of a line as text: one character per byte, '.' for plain text.
QString stylesOf(QsciScintilla &ed, int line)
{
    const long from = sci(ed, B::SCI_POSITIONFROMLINE, line);
    const long to = sci(ed, B::SCI_GETLINEENDPOSITION, line);
    QString s;
    for (long p = from; p < to; ++p) {
        const int style = int(sci(ed, B::SCI_GETSTYLEAT, p));
        // Style 1 shows as '1' and style 2 as '2'; e.g. 'ab, cd' with words styled gives '11..11'.
        s += style == 0 ? QChar(u'.') : QChar(u'0' + style);
    }
    return s;
}

void styleAll(QsciScintilla &ed)
{
    // An end of -1 styles up to the end of the document.
    sci(ed, B::SCI_COLOURISE, 0, -1);
}

// QScintilla hands weights over negated (its mark for an exact weight).
bool bold(QsciScintilla &ed, int style)
{
    // A weight of 600 or more counts as bold.
    return qAbs(sci(ed, B::SCI_STYLEGETWEIGHT, style)) >= 600;
}

long bgr(const QColor &c)
{
    // Scintilla colours are 0xBBGGRR, so pure blue (0, 0, 255) becomes 0xFF0000.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// Hands back the same tokens for every line, however wrong they are.
class TScriptedHighlighter : public TFakeHighlighter
{
public:
    TScriptedHighlighter() : TFakeHighlighter(QStringLiteral("Scripted"), {}) {}
    // Ignores the text and the incoming state; the fixed state 7 lets a test see that the returned
    // state is stored.
    TSynLineState highlightLine(QStringView, TSynLineState, QList<TSynToken> &tokens) const override
    {
        tokens += script;
        return 7;
    }
    // Appended in full for every line, with no clamping.
    QList<TSynToken> script;
};

} // namespace

// The QScintilla adapter: byte-exact styles, line states, restyling after edits, shared looks.
class LexerAdapterTest : public QObject
{
    Q_OBJECT

private slots:
    void styleNumbers();
    void decoder_data();
    void decoder();
    void stylesLines_data();
    void stylesLines();
    void faultyTokensAreClamped_data();
    void faultyTokensAreClamped();
    void editRestylesUntilStateSettles();
    void settledLineSkipsTheRest_data();
    void settledLineSkipsTheRest();
    void editInOneViewSkipsTheRestInTheOther();
    void sharedHighlighterRepaintsEveryEditor();
    void noColourShowsEditorColours();
    void settingsChangeRestylesAll();
};

void LexerAdapterTest::styleNumbers()
{
    // Each of 200 attributes must map to a style other than 0 (plain) and outside 32–39, which
    // Scintilla reserves, and must map back.
    for (int i = 0; i < 200; ++i) {
        const int s = TSynLexerAdapter::styleForAttribute(i);
        QVERIFY(s > 0);
        QVERIFY(s < 32 || s >= 40);
        QCOMPARE(TSynLexerAdapter::attributeForStyle(s), i);
    }
    QCOMPARE(TSynLexerAdapter::styleForAttribute(0), 1);
    QCOMPARE(TSynLexerAdapter::attributeForStyle(0), -1);
    QCOMPARE(TSynLexerAdapter::attributeForStyle(32), -1);
    // Styles 1–31 and 40–255 give 31 + 216 = 247 usable styles, for attributes 0–246, so attribute
    // 247 falls back to plain.
    QCOMPARE(TSynLexerAdapter::styleForAttribute(247), 0); // beyond Scintilla's styles: plain
}

void LexerAdapterTest::decoder_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("offsets");
    // offsets has one entry per UTF-16 unit, each the byte where that unit starts, plus one for
    // the end.
    QTest::newRow("ascii") << QByteArray("ab") << "ab" << QList<int>{0, 1, 2};
    QTest::newRow("two-byte") << QByteArray("a\xC3\xA9z") << QString::fromUtf8("a\xC3\xA9z") << QList<int>{0, 1, 3, 4};
    // Both halves of the surrogate pair point at the start of the four-byte sequence.
    QTest::newRow("four-byte pair") << QByteArray("\xF0\x9F\x98\x80!") << QString::fromUtf8("\xF0\x9F\x98\x80!")
                                    << QList<int>{0, 0, 4, 5};
    // In these rows each stray, truncated, overlong or surrogate-encoding byte becomes its own
    // replacement character.
    QTest::newRow("stray byte") << QByteArray("\xFF" "a") << QStringView(u"\uFFFDa").toString() << QList<int>{0, 1, 2};
    QTest::newRow("truncated at end") << QByteArray("a\xE2\x82") << QStringView(u"a\uFFFD\uFFFD").toString() << QList<int>{0, 1, 2, 3};
    QTest::newRow("overlong") << QByteArray("\xC0\xAF") << QStringView(u"\uFFFD\uFFFD").toString() << QList<int>{0, 1, 2};
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << QStringView(u"\uFFFD\uFFFD\uFFFD").toString()
                                       << QList<int>{0, 1, 2, 3};
    // A NUL byte is kept as a character and is not taken as the end.
    QTest::newRow("NUL kept") << QByteArray("\0\xC3\xA9", 3) << QString::fromUtf8("\0\xC3\xA9", 3) << QList<int>{0, 1, 3};
}

void LexerAdapterTest::decoder()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QList<int>, offsets);
    TLineDecoder d;
    d.decode(bytes, true);
    QCOMPARE(d.text(), text);
    QList<int> actual;
    for (int i = 0; i <= d.text().size(); ++i)
        actual << d.byteOffset(i);
    QCOMPARE(actual, offsets);
}

void LexerAdapterTest::stylesLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("styles");
    QTest::addColumn<QList<int>>("states");
    QTest::newRow("words and plain") << QByteArray("ab, cd") << QStringList{"11..11"} << QList<int>{0};
    // CR LF and LF both end lines; lines that end inside the braces store state 1.
    QTest::newRow("comment over lines") << QByteArray("a {b\r\nc\nd} e")
                                        << QStringList{"1.22", "2", "22.1"} << QList<int>{1, 1, 0};
    // Two-byte letters take two style bytes each: 2 + 1 + 2 bytes of word, a blank, then x.
    QTest::newRow("multi-byte letters") << QByteArray("\xC3\xA9t\xC3\xA9 x") << QStringList{"11111.1"} << QList<int>{0};
    // Bytes that cannot be decoded stay plain, one style byte each.
    QTest::newRow("invalid bytes") << QByteArray("\xFF\xFE ab") << QStringList{"...11"} << QList<int>{0};
    QTest::newRow("empty lines") << QByteArray("\n\n{") << QStringList{"", "", "2"} << QList<int>{0, 0, 1};
}

void LexerAdapterTest::stylesLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, styles);
    QFETCH(QList<int>, states);
    TFakeHighlighter h(QStringLiteral("Fake"), {});
    QsciScintilla ed;
    auto *lexer = new TSynLexerAdapter(&h, &ed);
    ed.setLexer(lexer);
    // SCI_SETTEXT reads up to the first NUL.
    ed.SendScintilla(B::SCI_SETTEXT, 0UL, bytes.constData());
    styleAll(ed);
    QStringList actualStyles;
    QList<int> actualStates;
    for (int line = 0; line < styles.size(); ++line) {
        actualStyles << stylesOf(ed, line);
        actualStates << int(sci(ed, B::SCI_GETLINESTATE, line));
    }
    QCOMPARE(actualStyles, styles);
    QCOMPARE(actualStates, states);
}

void LexerAdapterTest::faultyTokensAreClamped_data()
{
    QTest::addColumn<QList<QList<int>>>("tokens"); // start, length, attribute (0 key, 1 comment, -1 none, 9 foreign)
    QTest::addColumn<QString>("styles");
    // Tokens count characters over 'ab', a two-byte letter, then 'cd'; {3,2} covers characters
    // 3–4, which are bytes 4–5, giving '1', '.', '..', '22'.
    QTest::newRow("gap stays plain") << QList<QList<int>>{{0, 1, 0}, {3, 2, 1}} << "1...22";
    // Where tokens overlap, the earlier one stands; only the byte after it gets style 2.
    QTest::newRow("overlap drawn once") << QList<QList<int>>{{0, 4, 0}, {2, 3, 1}} << "111112";
    // The token is cut at the line end, so only character 4 (byte 5) remains.
    QTest::newRow("past the end") << QList<QList<int>>{{4, 100, 1}} << ".....2";
    // -5 + 7 ends at character 2, leaving bytes 0–1; the negative length draws nothing.
    QTest::newRow("negative start and length") << QList<QList<int>>{{-5, 7, 0}, {3, -2, 1}} << "11....";
    // An attribute from another highlighter has no style here.
    QTest::newRow("foreign attribute is plain") << QList<QList<int>>{{0, 6, 9}} << "......";
    QTest::newRow("splits a two-byte letter") << QList<QList<int>>{{0, 2, 0}, {2, 3, 1}} << "112222";
}

void LexerAdapterTest::faultyTokensAreClamped()
{
    QFETCH(QList<QList<int>>, tokens);
    QFETCH(QString, styles);
    TScriptedHighlighter h;
    TFakeHighlighter other(QStringLiteral("Other"), {});
    for (const QList<int> &t : tokens)
        h.script.append({t[0], t[1], t[2] == 0 ? h.key : t[2] == 1 ? h.comment : t[2] == 9 ? other.key : nullptr});
    QsciScintilla ed;
    ed.setLexer(new TSynLexerAdapter(&h, &ed));
    // Five characters, six bytes: the "e" with acute accent takes two.
    ed.SendScintilla(B::SCI_SETTEXT, 0UL, "ab\xC3\xA9" "cd");
    styleAll(ed);
    QCOMPARE(stylesOf(ed, 0), styles);
    QCOMPARE(sci(ed, B::SCI_GETLINESTATE, 0), 7L);
}

void LexerAdapterTest::editRestylesUntilStateSettles()
{
    TFakeHighlighter h(QStringLiteral("Fake"), {});
    QsciScintilla ed;
    auto *lexer = new TSynLexerAdapter(&h, &ed);
    // Restyling may run at most 100 lines past the requested range while the states keep changing.
    lexer->setMaxLinesBeyondRange(100);
    ed.setLexer(lexer);
    ed.SendScintilla(B::SCI_SETTEXT, 0UL, QByteArray("alpha beta\n").repeated(1000).constData());
    styleAll(ed);
    // The empty line after the last line break is styled too: it carries a state like any other.
    QCOMPARE(lexer->lastStyledLines(), 1001);

    // An edit that keeps every state: only its line is styled again, the lines after it were styled
    // from the same state.
    ed.SendScintilla(B::SCI_INSERTTEXT, 0UL, "x");
    // Requests only the first 10 lines; the styled end reaching the document length confirms that
    // the rest was skipped.
    sci(ed, B::SCI_COLOURISE, 0, sci(ed, B::SCI_POSITIONFROMLINE, 10));
    QCOMPARE(lexer->lastStyledLines(), 1);
    QCOMPARE(sci(ed, B::SCI_GETENDSTYLED), sci(ed, B::SCI_GETLENGTH));

    // Opening a comment changes every following state: restyling follows it past the request.
    ed.SendScintilla(B::SCI_INSERTTEXT, 0UL, "{");
    sci(ed, B::SCI_COLOURISE, 0, sci(ed, B::SCI_POSITIONFROMLINE, 10));
    QCOMPARE(lexer->lastStyledLines(), 10 + 100);
    QCOMPARE(stylesOf(ed, 50), QStringLiteral("2222222222"));
    // The rest is styled when asked for, from the stored states.
    styleAll(ed);
    QCOMPARE(stylesOf(ed, 999), QStringLiteral("2222222222"));
    QCOMPARE(sci(ed, B::SCI_GETLINESTATE, 999), 1L);

    // Closing it again settles right after the request.
    ed.SendScintilla(B::SCI_INSERTTEXT, 1UL, "}");
    styleAll(ed);
    // The last lines are back to words: 5 word bytes, a blank, then 4 word bytes.
    QCOMPARE(stylesOf(ed, 999), QStringLiteral("11111.1111"));
    QCOMPARE(sci(ed, B::SCI_GETLINESTATE, 999), 0L);
}

void LexerAdapterTest::settledLineSkipsTheRest_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("insert"); // empty: delete `removed` bytes
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("styledLines"); // lines tokenized before the rest is skipped
    // A new line starts out with the state of the line below it, not the one it was split from.
    QTest::newRow("new line ends in the state of the line below")
        << QByteArray("a\nb {\nc }\nd\n") << 0 << QByteArray("{\n") << 0 << 3;
    QTest::newRow("split line") << QByteArray("ab\nc {\nd }\ne\n") << 1 << QByteArray("\n{") << 0 << 3;
    QTest::newRow("joined lines") << QByteArray("a\nb {\nc }\nd\n") << 1 << QByteArray() << 4 << 2;
    // Position 5 is inside 'b', which is already in the comment, so 'bx' ends in state 1 as before
    // and one line is enough.
    QTest::newRow("edit within a line") << QByteArray("a {\nb\nc }\nd\n") << 5 << QByteArray("x") << 0 << 1;
}

void LexerAdapterTest::settledLineSkipsTheRest()
{
    QFETCH(QByteArray, text);
    QFETCH(int, position);
    QFETCH(QByteArray, insert);
    QFETCH(int, removed);
    QFETCH(int, styledLines);
    TFakeHighlighter h(QStringLiteral("Fake"), {});
    QsciScintilla ed, fresh;
    auto *lexer = new TSynLexerAdapter(&h, &ed);
    ed.setLexer(lexer);
    fresh.setLexer(new TSynLexerAdapter(&h, &fresh));
    text += QByteArray("alpha\n").repeated(50);
    ed.SendScintilla(B::SCI_SETTEXT, 0UL, text.constData());
    styleAll(ed);
    if (insert.isEmpty())
        sci(ed, B::SCI_DELETERANGE, position, removed);
    else
        ed.SendScintilla(B::SCI_INSERTTEXT, position, insert.constData());
    // The first lines are asked for, as a paint does; once a line ends in its stored state the rest
    // counts as styled.
    sci(ed, B::SCI_COLOURISE, sci(ed, B::SCI_GETENDSTYLED), sci(ed, B::SCI_POSITIONFROMLINE, 3));
    QCOMPARE(lexer->lastStyledLines(), styledLines);
    // However few lines were tokenized, everything must count as styled.
    QCOMPARE(sci(ed, B::SCI_GETENDSTYLED), sci(ed, B::SCI_GETLENGTH));

    // One extra byte for the NUL that SCI_GETTEXT writes after the text.
    QByteArray edited(sci(ed, B::SCI_GETLENGTH) + 1, '\0');
    ed.SendScintilla(B::SCI_GETTEXT, edited.size(), edited.data());
    fresh.SendScintilla(B::SCI_SETTEXT, 0UL, edited.constData());
    // A fresh editor styles the edited text from scratch; skipping must leave the same styles and
    // states on every line.
    styleAll(fresh);
    for (int line = 0; line < sci(ed, B::SCI_GETLINECOUNT); ++line) {
        QCOMPARE(stylesOf(ed, line), stylesOf(fresh, line));
        QCOMPARE(sci(ed, B::SCI_GETLINESTATE, line), sci(fresh, B::SCI_GETLINESTATE, line));
    }
}

void LexerAdapterTest::editInOneViewSkipsTheRestInTheOther()
{
    TFakeHighlighter h(QStringLiteral("Fake"), {});
    QsciScintilla first, second;
    first.setLexer(new TSynLexerAdapter(&h, &first));
    // Both views share one document, each with its own adapter over the same highlighter.
    second.setDocument(first.document());
    auto *lexer = new TSynLexerAdapter(&h, &second);
    second.setLexer(lexer);
    first.SendScintilla(B::SCI_SETTEXT, 0UL, QByteArray("alpha beta\n").repeated(1000).constData());
    styleAll(first);

    // An edit made and styled in the first view; the second asks for the rest, as a paint does.
    first.SendScintilla(B::SCI_INSERTTEXT, sci(first, B::SCI_POSITIONFROMLINE, 500), "x");
    sci(second, B::SCI_COLOURISE, sci(second, B::SCI_GETENDSTYLED), -1);
    // The second view restyles only the edited line, whose end state matches the stored one.
    QCOMPARE(lexer->lastStyledLines(), 1);
    QCOMPARE(sci(second, B::SCI_GETENDSTYLED), sci(second, B::SCI_GETLENGTH));
    // 'xalpha' is 6 word bytes.
    QCOMPARE(stylesOf(second, 500), QStringLiteral("111111.1111"));
}

void LexerAdapterTest::sharedHighlighterRepaintsEveryEditor()
{
    TFakeHighlighter h(QStringLiteral("Fake"), {});
    QsciScintilla ed1, ed2;
    auto *l1 = new TSynLexerAdapter(&h, &ed1);
    auto *l2 = new TSynLexerAdapter(&h, &ed2);
    ed1.setLexer(l1);
    ed2.setLexer(l2);
    // Before any change the key attribute is blue and bold in style 1, and style 2 is italic.
    QCOMPARE(sci(ed1, B::SCI_STYLEGETFORE, 1), bgr(QColor(0, 0, 255)));
    QCOMPARE(bold(ed1, 1), true);
    QCOMPARE(sci(ed2, B::SCI_STYLEGETITALIC, 2), 1L);

    h.key->setForeground(0x0000FF); // red
    // Replacing the style drops bold.
    h.key->setStyle(fsItalic | fsUnderline);
    // Both editors follow a change made once on the shared attribute.
    for (QsciScintilla *ed : {&ed1, &ed2}) {
        QCOMPARE(sci(*ed, B::SCI_STYLEGETFORE, 1), bgr(QColor(255, 0, 0)));
        QCOMPARE(bold(*ed, 1), false);
        QCOMPARE(sci(*ed, B::SCI_STYLEGETITALIC, 1), 1L);
        QCOMPARE(sci(*ed, B::SCI_STYLEGETUNDERLINE, 1), 1L);
    }
    QSignalSpy spy(l1, &QsciLexer::colorChanged);
    // Setting the colour it already has emits no colorChanged.
    h.key->setForeground(0x0000FF);
    QCOMPARE(spy.count(), 0);
}

void LexerAdapterTest::noColourShowsEditorColours()
{
    TFakeHighlighter h(QStringLiteral("Fake"), {});
    QsciScintilla ed;
    auto *lexer = new TSynLexerAdapter(&h, &ed);
    ed.setLexer(lexer);
    lexer->setDefaultColors(QColor(10, 20, 30), QColor(200, 210, 220));
    // The key attribute has no background, so style 1 shows the editor default; plain style 0
    // takes the default foreground.
    QCOMPARE(sci(ed, B::SCI_STYLEGETBACK, 1), bgr(QColor(10, 20, 30)));
    QCOMPARE(sci(ed, B::SCI_STYLEGETFORE, 0), bgr(QColor(200, 210, 220)));
    h.key->setBackground(0x00FF00);
    QCOMPARE(sci(ed, B::SCI_STYLEGETBACK, 1), bgr(QColor(0, 255, 0)));
    // clNone drops the attribute's own colour and falls back to the default.
    h.key->setForeground(clNone);
    QCOMPARE(sci(ed, B::SCI_STYLEGETFORE, 1), bgr(QColor(200, 210, 220)));
    QFont f(QStringLiteral("Courier New"), 13);
    lexer->setDefaultFont(f);
    // The default font's size is applied, while the attribute's italic stays.
    QCOMPARE(sci(ed, B::SCI_STYLEGETSIZE, 2), 13L);
    QCOMPARE(sci(ed, B::SCI_STYLEGETITALIC, 2), 1L);
}

void LexerAdapterTest::settingsChangeRestylesAll()
{
    TFakeHighlighter h(QStringLiteral("Fake"), {});
    QsciScintilla ed;
    ed.setLexer(new TSynLexerAdapter(&h, &ed));
    ed.SendScintilla(B::SCI_SETTEXT, 0UL, "a\nb\nc");
    styleAll(ed);
    QVERIFY(sci(ed, B::SCI_GETENDSTYLED) > 0);
    // A settings change resets the styled end to 0, so every line is styled again on the next
    // request.
    emit h.settingsChanged();
    QCOMPARE(sci(ed, B::SCI_GETENDSTYLED), 0L);
}

// QsciScintilla is a widget, so a full application is needed.
QTEST_MAIN(LexerAdapterTest)
#include "lexeradapter_test.moc"
