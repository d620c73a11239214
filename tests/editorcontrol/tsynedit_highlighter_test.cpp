/*
 * Checks how TSynEdit styles text through a TSynCustomHighlighter. highlightLine returns tokens
 * with an attribute or null for plain text, plus a state handed to the next line. Two test
 * highlighters are used, one that needs no state and one whose comments cross lines. The control
 * is inspected through SendScintilla: styles at positions, each style's colours, and how far
 * styling has reached. The tests cover editor settings kept under a lexer, highlighters shared by
 * split views, look changes that restyle nothing, lazy styling equal to whole styling, and no idle
 * style requests without a highlighter.
 */
#include "platform/editorcontrol/tsyndocumentmap.h"
#include "platform/editorcontrol/tsynedit.h"

#include <QtTest>

namespace {

// Digits in red, everything else plain.
class DigitHighlighter : public TSynCustomHighlighter
{
public:
    DigitHighlighter() { m_number = addAttribute(QStringLiteral("NumberAttri"), clNone, clRed); }
    QString GetFriendlyLanguageName() const override { return QStringLiteral("Digits"); }
    QString GetDefaultFilter() const override { return {}; }
    // Splits the line into runs that are all digits or all not: "ab 123 cd" gives {0,3,plain},
    // {3,3,number}, {6,3,plain}.
    TSynLineState highlightLine(QStringView line, TSynLineState, QList<TSynToken> &tokens) const override
    {
        int i = 0;
        while (i < line.size()) {
            const bool digit = line.at(i).isDigit();
            int j = i;
            while (j < line.size() && line.at(j).isDigit() == digit)
                ++j;
            tokens.append({i, j - i, digit ? m_number : nullptr});
            i = j;
        }
        // No state passes on, so each line is styled alone.
        return 0;
    }

private:
    TSynHighlighterAttributes *m_number = nullptr;
};

// Comments from /* to */, over any number of lines: a line's style depends on all lines before it.
class CommentHighlighter : public TSynCustomHighlighter
{
public:
    CommentHighlighter() { m_comment = addAttribute(QStringLiteral("CommentAttri"), clNone, clGreen); }
    QString GetFriendlyLanguageName() const override { return QStringLiteral("Comments"); }
    QString GetDefaultFilter() const override { return {}; }
    TSynLineState highlightLine(QStringView line, TSynLineState state, QList<TSynToken> &tokens) const override
    {
        int i = 0;
        while (i < line.size()) {
            const QStringView marker = state ? u"*/" : u"/*";
            const qsizetype at = line.indexOf(marker, i);
            const int end = at < 0 ? int(line.size()) : int(at + (state ? 2 : 0));
            tokens.append({i, end - i, state ? m_comment : nullptr});
            i = end;
            if (at >= 0) {
                state = !state;
                if (state) {
                    tokens.append({i, 2, m_comment});
                    i += 2;
                }
            }
        }
        return state;
    }

private:
    TSynHighlighterAttributes *m_comment = nullptr;
};

// Reads the style byte at each position without styling first, so it shows only what the control
// has already styled.
QByteArray stylesOf(TSynEdit &e)
{
    const long length = e.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    QByteArray styles(length, '\0');
    for (long pos = 0; pos < length; ++pos)
        styles[qsizetype(pos)] = char(e.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, pos));
    return styles;
}

// Styles the whole document first (0 to -1 means to its end), so the answer never depends on what
// has been shown.
long styleAt(TSynEdit &e, long pos)
{
    e.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
    return e.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, pos);
}

long foreOf(QsciScintilla &e, long style)
{
    return e.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, style);
}

} // namespace

class TSynEditHighlighterTest : public QObject
{
    Q_OBJECT
private slots:
    void highlighterColoursTokens();
    void sharedHighlighterOnSharedDocument();
    void lookChangesRestyleNothing();
    void lazyStylingLooksLikeWholeStyling();
    void plainTextLeavesTheControlIdle();
};

void TSynEditHighlighterTest::highlighterColoursTokens()
{
    DigitHighlighter hl;
    TSynEdit e;
    e.setText(QStringLiteral("ab 123 cd"));
    QCOMPARE(e.Highlighter(), nullptr);
    e.setSelectedColors(QColor(1, 2, 3), QColor(4, 5, 6));
    e.setActiveLineColor(QColor(7, 8, 9));
    e.setRightEdgeColor(QColor(10, 11, 12));
    // The colours are set before the highlighter, so the check shows that attaching it does not
    // reset them.
    e.setHighlighter(&hl);
    // The editor's own settings survive the lexer.
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_GETCARETLINEBACK), 0x090807L);
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_GETCARETLINEVISIBLE), 1L);
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_GETEDGECOLOUR), 0x0C0B0AL);
    QVERIFY(e.autoIndent());
    QVERIFY(!e.indentationsUseTabs());
    QCOMPARE(e.Highlighter(), &hl);
    // Position 4 is inside "123", position 0 is in "ab ".
    const long digitStyle = styleAt(e, 4);
    QVERIFY(digitStyle != styleAt(e, 0));
    QCOMPARE(foreOf(e, digitStyle), 0x0000FFL);
    // Plain text keeps the editor's own colours, also after they change.
    e.setEditorFontColor(QColor(0x10, 0x20, 0x30));
    QCOMPARE(foreOf(e, styleAt(e, 0)), 0x302010L);
    QCOMPARE(foreOf(e, styleAt(e, 4)), 0x0000FFL);
    // The gutter survives the lexer's style reset.
    e.setGutterColor(QColor(0x11, 0x22, 0x33));
    e.setEditorColor(QColor(0x44, 0x55, 0x66));
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, QsciScintillaBase::STYLE_LINENUMBER), 0x332211L);
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, styleAt(e, 0)), 0x665544L);

    // With the highlighter gone, the digits take the plain editor colour.
    e.setHighlighter(nullptr);
    QCOMPARE(e.Highlighter(), nullptr);
    QCOMPARE(foreOf(e, styleAt(e, 4)), 0x302010L);
}

void TSynEditHighlighterTest::sharedHighlighterOnSharedDocument()
{
    DigitHighlighter hl;
    TSynEdit main;
    TSynEdit split;
    main.setText(QStringLiteral("x 42"));
    // split shows main's document, so text typed in split appears in main.
    split.shareDocumentWith(&main);
    main.setHighlighter(&hl);
    split.setHighlighter(&hl);
    main.setMinimapVisible(true);
    // The key goes in at split's caret at the start, making the digit 7 the first character in
    // both views.
    QTest::keyClicks(&split, QStringLiteral("7"));
    QCOMPARE(main.text(), QStringLiteral("7x 42"));
    const long digit = styleAt(main, 0);
    QCOMPARE(styleAt(split, 0), digit);
    QCOMPARE(foreOf(split, digit), 0x0000FFL);
    QCOMPARE(foreOf(*main.DocumentMap(), digit), 0x0000FFL);
    // A highlighter that goes away leaves plain text, not a dangling pointer.
    {
        // Its destructor must detach it from main, which the null highlighter below confirms.
        DigitHighlighter shortLived;
        main.setHighlighter(&shortLived);
        QCOMPARE(foreOf(main, styleAt(main, 0)), 0x0000FFL);
    }
    QCOMPARE(main.Highlighter(), nullptr);
    // The style already at position 0 is read without restyling and must carry the default
    // foreground.
    QCOMPARE(foreOf(main, main.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 0L)),
             main.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, QsciScintillaBase::STYLE_DEFAULT));
}

void TSynEditHighlighterTest::lookChangesRestyleNothing()
{
    // New fonts and colours reach every style, but the styled text stays as it is: only what is
    // shown is drawn anew, however long the document.
    DigitHighlighter hl;
    TSynEdit e;
    // 3000 lines, of which only about the first ten are styled.
    e.setText(QStringLiteral("ab 12\n").repeated(3000));
    e.setHighlighter(&hl);
    e.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, e.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 10L));
    const long styled = e.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);
    QVERIFY(styled < e.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    const long digit = e.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 3L);
    e.setEditorFontSize(21);
    e.setEditorColor(QColor(0x44, 0x55, 0x66));
    e.setEditorFontColor(QColor(0x10, 0x20, 0x30));
    // The look changes leave the styled end and the style at position 3 (the digit 1) untouched,
    // yet the style itself takes the new size and background.
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED), styled);
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 3L), digit);
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, digit), 21L);
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, digit), 0x665544L);
    QCOMPARE(foreOf(e, digit), 0x0000FFL);
    // Style 0 carries the plain text colour, while the digit style keeps its own.
    QCOMPARE(foreOf(e, 0), 0x302010L);
}

void TSynEditHighlighterTest::lazyStylingLooksLikeWholeStyling()
{
    CommentHighlighter hl;
    QString text;
    for (int i = 0; i < 600; ++i) {
        text += QStringLiteral("x = %1; /* open %1\n").arg(i);
        text += i % 7 ? QStringLiteral("still */ y;\n") : QStringLiteral("still open\n");
    }
    TSynEdit lazy;
    TSynEdit whole;
    for (TSynEdit *e : {&lazy, &whole}) {
        e->setText(text);
        e->setHighlighter(&hl);
    }
    // Idle styling is off, so only painting styles the lazy editor.
    lazy.SendScintilla(QsciScintillaBase::SCI_SETIDLESTYLING, long(QsciScintillaBase::SC_IDLESTYLING_NONE));
    lazy.resize(400, 200);
    lazy.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lazy));
    lazy.viewport()->repaint();
    // Attaching the highlighter and showing the top styled only what is shown.
    const long shownEnd = lazy.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);
    QVERIFY(shownEnd > 0);
    // After showing the top, less than a quarter of the text may be styled.
    QVERIFY(shownEnd < lazy.SendScintilla(QsciScintillaBase::SCI_GETLENGTH) / 4);

    // Steps a page at a time and repaints at each step, so painting styles every line in the
    // range.
    const auto scrollThrough = [&](int from, int to) {
        const int page = qMax(1, int(lazy.SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN)));
        for (int line = from; line < to; line += page) {
            lazy.SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, long(line));
            lazy.viewport()->repaint();
        }
    };
    scrollThrough(0, 400);
    // An edit above the styled part changes how everything after it looks.
    for (TSynEdit *e : {&lazy, &whole}) {
        // The inserts near the top change comment state early, so every later line's style has to
        // be worked out again.
        e->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 0UL, "/* ");
        e->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 30UL, "*/ /*");
    }
    scrollThrough(200, lazy.lineCount() + 1);
    whole.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
    // Lazy styling must reach the very end and give the same style byte at every position as whole
    // styling.
    QCOMPARE(lazy.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED), lazy.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    QCOMPARE(stylesOf(lazy), stylesOf(whole));
}

// A document that loses its highlighter (a file with no highlighter opened in it) leaves the
// control idle: nobody answers its requests for styles, so it must not ask in idle time.
void TSynEditHighlighterTest::plainTextLeavesTheControlIdle()
{
    DigitHighlighter hl;
    TSynEdit e;
    e.resize(400, 300);
    // Attaching and then removing a highlighter leaves the document without one.
    e.setHighlighter(&hl);
    e.setHighlighter(nullptr);
    e.setText(QStringLiteral("ab 123 cd\n").repeated(200));
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    int requests = 0;
    // Connected only after the window is exposed, so only requests made while idle are counted.
    connect(&e, &QsciScintillaBase::SCN_STYLENEEDED, &e, [&requests] { ++requests; });
    QTest::qWait(200);
    // Fewer than 20 requests in 200 ms are allowed.
    QVERIFY2(requests < 20, qPrintable(QStringLiteral("%1 requests for styles in 200 ms").arg(requests)));
}

QTEST_MAIN(TSynEditHighlighterTest)
#include "tsynedit_highlighter_test.moc"
