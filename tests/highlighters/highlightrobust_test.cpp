/*
 * Runs every highlighter the factory names over hand-made hostile texts and over multi-megabyte
 * single lines, checking that tokens cover each line exactly. initTestCase builds one instance per
 * name, and both data functions store an index into that list, so each row relies on
 * HighlighterClassNames returning its names in the same order on every call. cover feeds the first
 * line twice from the same foreign state to check that the output repeats, then hands the whole
 * text to CheckTokenCover starting from state zero. hugeLine does the same for one long line
 * followed by a short one.
 */
#include "tokendump.h"

#include "styles/highlight/languages/highlighterclasses.h"
#include "styles/highlight/languages/highlighterfactory.h"
#include "styles/highlight/tsynhighlighter.h"

#include <QObject>
#include <QTest>

#include <memory>

// Every tokenizer on hostile text: tokens cover each line without gaps or overlaps, whatever
// the text or the state handed in, and the same input gives the same tokens.
class HighlightRobustTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cover_data();
    void cover();
    void hugeLine_data();
    void hugeLine();

private:
    std::vector<std::unique_ptr<TSynCustomHighlighter>> m_highlighters;
};

void HighlightRobustTest::initTestCase()
{
    for (const QString &name : HighlighterClassNames())
        m_highlighters.emplace_back(CreateHighlighter(name, nullptr));
    // The count pins the set of names: adding a name to the list or dropping one fails here until
    // this number changes.
    QCOMPARE(int(m_highlighters.size()), 36);
}

namespace {

QStringList hostileTexts()
{
    // Unpaired UTF-16 halves. The surrogate text ends with high, high, low, so one high half stays
    // unpaired while the other forms a valid pair.
    const QChar high(char16_t(0xD800)), low(char16_t(0xDC00));
    return {
        QString(),
        QStringLiteral("/* open comment\nstill open\n"),
        QStringLiteral("\"open string\n'open char\n`open back quote"),
        QStringLiteral("{ open brace comment\n(* open paren comment\n<!-- open markup comment"),
        QStringLiteral("<?php $x = <<<EOT\nbody\n<script>var a = '\n<style>p { color:"),
        QStringLiteral("cat <<EOF\nbody\nprint <<\"END\";\n<<~X\n\"\"\"doc\n'''doc"),
        QString(QChar(0)) + QStringLiteral("nul\x01\x02\x1b[0m\x7f") + QChar(0) + QStringLiteral("\n\t\v\f"),
        QString(high) + QStringLiteral("lone high\n") + QString(low) + QStringLiteral("lone low ") + high + high + low,
        QStringLiteral("mixed\rbreaks\u2028inside\r\nthe line"),
        QStringLiteral("\\\n\\\\\n#define X \\\n$\n$$\n@\n%\n&\n#\n<\n<<\n<!\n<![CDATA[\n&sql(\n=pod\n=begin"),
        QStringLiteral("000100* COBOL comment\n000200D debug\n0002\n-\n\"\n000300-    \"continued"),
        QStringLiteral("((((((((\n]]]]]]]]))))\n[x](y){z}\n0x 0o 0b 1e 1e+ .5 1..2 0FFh $FF &HFF #65 #$41"),
        QStringLiteral("http:// https://a mailto: www. ftp.x file:///(a) (http://b) http://c)."),
        QStringLiteral("R\"x(\n${\"${'\n`${`#{\"#{\ns{a}\n{\nq,\ntr[\n// c \\\n<< E\n<<<\n\\\"\n/[/\n"),
    };
}

} // namespace

void HighlightRobustTest::cover_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("firstState");
    const QStringList names = HighlighterClassNames();
    const QStringList texts = hostileTexts();
    // Each text is started from zero, from all bits set and from two other patterns, so a
    // tokenizer must cope with a state it never produced itself. With the 36 names checked in
    // initTestCase, 14 texts and 4 states, this gives 2016 rows.
    const quint32 states[] = {0u, 0xFFFFFFFFu, 0x80000000u | 123u, 0x12345678u};
    for (int h = 0; h < names.size(); ++h)
        for (int t = 0; t < texts.size(); ++t)
            for (quint32 s : states)
                QTest::addRow("%s text %d state %x", qPrintable(names[h]), t, s) << h << texts[t] << s;
}

void HighlightRobustTest::cover()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(quint32, firstState);
    const TSynCustomHighlighter &h = *m_highlighters[size_t(index)];
    // Splitting an empty text still yields one empty line, so lines[0] always exists, and its
    // tokens must then add up to zero length.
    const QStringList lines = text.split(QLatin1Char('\n'));

    // The first line starts from a foreign state; from then on the states flow as in an editor.
    QList<TSynToken> first, again;
    // Same line, same state, a fresh output list: any difference in the state or the tokens means
    // the tokenizer depends on something beyond its inputs.
    const TSynLineState s1 = h.highlightLine(lines[0], firstState, first);
    const TSynLineState s2 = h.highlightLine(lines[0], firstState, again);
    QCOMPARE(s1, s2);
    QCOMPARE(first.size(), again.size());
    for (int k = 0; k < first.size(); ++k) {
        QCOMPARE(first[k].start, again[k].start);
        QCOMPARE(first[k].length, again[k].length);
        QCOMPARE(first[k].attr, again[k].attr);
    }
    // Each token of the first line must start where the previous one ended and be non-empty, and
    // the last must end exactly at the line's length.
    int pos = 0;
    for (const TSynToken &t : first) {
        QCOMPARE(t.start, pos);
        QVERIFY(t.length > 0);
        pos += t.length;
    }
    QCOMPARE(pos, int(lines[0].size()));
    // The whole text again from state zero, with each line's state carried into the next; an empty
    // result means every line was covered.
    QCOMPARE(CheckTokenCover(h, lines), QString());
}

// Under AddressSanitizer every access is checked and a line a tenth as long keeps the run within
// its time; the ordinary build runs the full length.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kHugeLine = 1024 * 1024;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kHugeLine = 1024 * 1024;
#else
// 10 × 1024 × 1024 = 10,485,760 UTF-16 units, about 20 MiB for each built line.
constexpr int kHugeLine = 10 * 1024 * 1024;
#endif
#else
constexpr int kHugeLine = 10 * 1024 * 1024;
#endif

void HighlightRobustTest::hugeLine_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("kind");
    const QStringList names = HighlighterClassNames();
    for (int h = 0; h < names.size(); ++h) {
        QTest::addRow("%s mixed", qPrintable(names[h])) << h << QStringLiteral("mixed");
        QTest::addRow("%s open", qPrintable(names[h])) << h << QStringLiteral("open");
        QTest::addRow("%s script", qPrintable(names[h])) << h << QStringLiteral("script");
        QTest::addRow("%s openers", qPrintable(names[h])) << h << QStringLiteral("openers");
    }
}

void HighlightRobustTest::hugeLine()
{
    QFETCH(int, index);
    QFETCH(QString, kind);
    // Function-local statics are built once per run and shared by the rows of every highlighter.
    // Appending whole units makes the length reach kHugeLine and overshoot it by less than one
    // unit, which the reserve already allows for.
    static const QString mixed = [] {
        const QString unit = QStringLiteral("x = \"a\" /* c */ 12 <b c='d'> $v %w @z &amp; #65 http://e.f/g ( ] ");
        QString s;
        s.reserve(kHugeLine + unit.size());
        while (s.size() < kHugeLine)
            s += unit;
        return s;
    }();
    // Opening characters for strings, comments and markup, followed by kHugeLine letters that
    // close none of them.
    static const QString open = QStringLiteral("\"(*{/*<!--'") + QString(kHugeLine, QLatin1Char('a'));
    // Embedded script and style without their end tags, and openers that never close.
    static const QString script = [] {
        QString s = QStringLiteral("<?php ?><script>");
        while (s.size() < kHugeLine)
            s += QStringLiteral("var a = '<' + b / 2; <style> p { x: 1px } ");
        return s;
    }();
    static const QString openers = [] {
        const QString unit = QStringLiteral("<<<<&&&&%%%%$$$$@@@@####((((''''\"\"\"\"////**** ");
        QString s;
        while (s.size() < kHugeLine)
            s += unit;
        return s;
    }();
    // Any kind other than the three named ones falls through to openers.
    const QString &line = kind == u"mixed" ? mixed : kind == u"open" ? open : kind == u"script" ? script : openers;
    // The short second line checks that the state left after the huge line still tokenizes
    // cleanly.
    QCOMPARE(CheckTokenCover(*m_highlighters[size_t(index)], {line, QStringLiteral("next")}), QString());
}

QTEST_GUILESS_MAIN(HighlightRobustTest)
#include "highlightrobust_test.moc"
