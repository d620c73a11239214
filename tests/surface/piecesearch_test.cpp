/*
 * Checks that TSynPieceSearch, which searches UTF-8 bytes fetched through a callback one piece at
 * a time, finds the same matches as TSynSearchEngine does on the whole QString. Each comparison
 * runs forward and backward, with and without skipping an empty match at the caret, and across
 * several piece sizes, including sizes that split characters and line breaks. Offsets are compared
 * as UTF-8 bytes by encoding the UTF-16 prefix. Separate tests bound how much text a failed
 * backward search reads, check which patterns count as able to match a line break, and check that
 * invalid UTF-8 bytes do not shift offsets.
 */
#include "engines/search/synpiecesearch.h"

#include <QTest>

// Find next and previous read in pieces must find what a search of the whole text finds,
// wherever the pieces happen to end.
class PieceSearchTest : public QObject
{
    Q_OBJECT
private slots:
    void sameAsWholeText_data();
    void sameAsWholeText();
    void longLinesSameAsWholeText_data();
    void longLinesSameAsWholeText();
    void searchingBackReadsEachByteAFewTimes_data();
    void searchingBackReadsEachByteAFewTimes();
    void patternsThatMayMatchLineBreaks_data();
    void patternsThatMayMatchLineBreaks();
    void invalidUtf8KeepsByteOffsets();
};

void PieceSearchTest::sameAsWholeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");

    // Mixes CRLF and LF breaks with characters of two, three and four UTF-8 bytes. The literal is
    // split after an escape so the following letters are not read as more hex digits.
    const QString mixed = QString::fromUtf8("foo \xC3\xA4rger\r\nx1 \xF0\x9F\x98\x80" "foo_ foobar\n"
                                            "\xE2\x82\xAC" "foo FOO x22\r\n\xC3\x84rger foo");
    QTest::newRow("plain") << mixed << "foo" << false << true << false;
    QTest::newRow("plain ignore case non-ascii") << mixed << QString::fromUtf8("\xC3\xA4r") << false << false << false;
    QTest::newRow("plain whole word") << mixed << "foo" << false << false << true;
    QTest::newRow("plain across a line break") << mixed << "\r\nx" << false << true << false;
    QTest::newRow("regex") << mixed << "x\\d+" << true << true << false;
    QTest::newRow("regex anchors") << mixed << "^x1.*$|\\S+$" << true << true << false;
    QTest::newRow("regex whole word") << mixed << "fo+" << true << false << true;
    QTest::newRow("regex lookbehind") << mixed << "(?<=\\s)foo" << true << true << false;
    QTest::newRow("regex longer than pieces") << mixed << "x1[\\s\\S]*x22" << true << true << false;
    QTest::newRow("regex empty line ends") << mixed << "$" << true << true << false;
    // The added trailing breaks test empty lines at the end of the text, where line-end and
    // line-start anchors are easiest to get wrong.
    QTest::newRow("regex line ends, final break") << mixed + QStringLiteral("\n\r\n") << "$" << true << true << false;
    QTest::newRow("regex line starts, final break") << mixed + QStringLiteral("\r\n") << "^" << true << true << false;
    // Matches empty at every position, which exercises the skip flag at each caret.
    QTest::newRow("regex empty anywhere") << mixed << "q*" << true << true << false;
    QTest::newRow("regex any line break") << mixed << "\\n\\S" << true << true << false;
    QTest::newRow("regex across a line start") << mixed << "r\\n\\S|\\S" << true << true << false;
    QTest::newRow("regex negated class across a line start") << mixed << "r[^o]\\S|\\S" << true << true << false;
    QTest::newRow("ascii") << QStringLiteral("ab abc\nabcd ab") << "abc" << false << true << true;
}

void PieceSearchTest::sameAsWholeText()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, regex);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    TSynSearchEngine engine;
    QVERIFY(engine.setPattern(pattern, regex, matchCase, wholeWord));
    const QByteArray utf8 = text.toUtf8();
    // Converts a UTF-16 index to a UTF-8 byte offset by encoding the prefix. For example, "ä" is 1
    // UTF-16 unit but 2 bytes.
    const auto byteOf = [&](qsizetype utf16) { return qsizetype(text.first(utf16).toUtf8().size()); };
    int found = 0;
    // Pieces of 1, 2, 3 and 5 bytes end inside multi-byte characters and between CR and LF. 64 KiB
    // holds the whole text in one piece.
    for (const qsizetype pieceSize : {1, 2, 3, 5, 64 * 1024}) {
        TSynPieceSearch search(engine, utf8.size(), [&](qsizetype start, qsizetype end) {
            return utf8.mid(start, end - start);
        });
        search.setFirstPieceSize(pieceSize);
        for (qsizetype at = 0; at <= text.size(); ++at) {
            // A caret on a low surrogate lies inside a character and has no byte offset, so it is
            // skipped.
            if (at < text.size() && text.at(at).isLowSurrogate())
                continue;
          for (const bool skip : {false, true}) {
            // Printed on failure to identify the piece size, caret and skip flag of the failing
            // case.
            const QByteArray row = QStringLiteral("piece %1 at %2 skip %3").arg(pieceSize).arg(at).arg(skip).toUtf8();
            TSynSearchEngine::Match m;
            qsizetype start = -1;
            qsizetype end = -1;
            const bool forward = engine.findFirst(text, at, text.size(), m, skip);
            QVERIFY2(search.findFirst(byteOf(at), utf8.size(), start, end, skip) == forward, row);
            if (forward) {
                QVERIFY2(start == byteOf(m.start) && end == byteOf(m.start + m.length), row);
                // With skip set, an empty match at the caret must not be returned. A result is
                // either non-empty or starts after the caret; backward, it starts before it.
                QVERIFY2(!skip || m.length > 0 || m.start > at, row);
                ++found;
            }
            const bool backward = engine.findLast(text, 0, at, m, skip);
            QVERIFY2(search.findLast(0, byteOf(at), start, end, skip) == backward, row);
            if (backward) {
                QVERIFY2(start == byteOf(m.start) && end == byteOf(m.start + m.length), row);
                QVERIFY2(!skip || m.length > 0 || m.start < at, row);
            }
          }
        }
    }
    // Guards against rows where nothing ever matches, which would make the comparisons pass
    // trivially.
    QVERIFY(found > 0);
}

// Lines far longer than the pieces: searching back must still begin where a whole-text search does,
// at the line's start. Checked near every line break and the ends, and in the middle of each line.
void PieceSearchTest::longLinesSameAsWholeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");

    // 20000 characters is far longer than the 1 and 1000 byte pieces, so a backward search has to
    // reach across many pieces to find the line start.
    const QString x(20000, u'x');
    QTest::newRow("[ab][xxx…xxx] .*") << QStringLiteral("ab\n") + x + QStringLiteral("\r\ncd") << ".*";
    QTest::newRow("[xxx…xxx] .+ no line break") << x << ".+";
    QTest::newRow("[a b][yyy…yyy] \\S+") << QStringLiteral("a b\r") + QString(20000, u'y') << "\\S+";
    QTest::newRow("[q][ä€…ä€] \\w.*") << QStringLiteral("q\n") + QString::fromUtf8("\xC3\xA4\xE2\x82\xAC").repeated(9000)
                                             << "\\w.*";
    // The match must begin right after the x at the line start, so the search only agrees if it
    // sees where the line begins.
    QTest::newRow("[x…x]x…x lookbehind") << QStringLiteral("\n") + x << "(?<=^x)x*";
}

void PieceSearchTest::longLinesSameAsWholeText()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    TSynSearchEngine engine;
    QVERIFY(engine.setPattern(pattern, true, true, false));
    const QByteArray utf8 = text.toUtf8();
    const auto byteOf = [&](qsizetype utf16) { return qsizetype(text.first(utf16).toUtf8().size()); };
    QList<qsizetype> carets;
    qsizetype lineStart = 0;
    // CR and LF each count as a break. Around each line start and each break, carets two positions
    // either side are added, plus the middle of the line. For "ab\n…", the first break at 2 adds
    // −2 to 4 and 1.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != u'\r' && text.at(i) != u'\n')
            continue;
        for (qsizetype d = -2; d <= 2; ++d)
            carets << lineStart + d << i + d;
        carets << (lineStart + i) / 2;
        lineStart = i + 1;
    }
    for (const qsizetype pieceSize : {1, 1000, 64 * 1024}) {
        TSynPieceSearch search(engine, utf8.size(), [&](qsizetype start, qsizetype end) {
            return utf8.mid(start, end - start);
        });
        search.setFirstPieceSize(pieceSize);
        for (const qsizetype at : std::as_const(carets)) {
            // Discards carets made out of range by the ±2 offsets, and those inside a surrogate
            // pair.
            if (at < 0 || at > text.size() || (at < text.size() && text.at(at).isLowSurrogate()))
                continue;
            for (const bool skip : {false, true}) {
                const QByteArray row = QStringLiteral("piece %1 at %2 skip %3").arg(pieceSize).arg(at).arg(skip).toUtf8();
                TSynSearchEngine::Match m;
                qsizetype start = -1;
                qsizetype end = -1;
                const bool backward = engine.findLast(text, 0, at, m, skip);
                QVERIFY2(search.findLast(0, byteOf(at), start, end, skip) == backward, row);
                if (backward) {
                    QCOMPARE(start, byteOf(m.start));
                    QCOMPARE(end, byteOf(m.start + m.length));
                }
                const bool forward = engine.findFirst(text, at, text.size(), m, skip);
                QVERIFY2(search.findFirst(byteOf(at), utf8.size(), start, end, skip) == forward, row);
                if (forward) {
                    QCOMPARE(start, byteOf(m.start));
                    QCOMPARE(end, byteOf(m.start + m.length));
                }
            }
        }
    }
}

// Searching back without a match reads the text before the caret a few times over, not once for
// every doubling of the window: a window that reached back to a line start goes on before it.
void PieceSearchTest::searchingBackReadsEachByteAFewTimes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("pattern");
    // The pattern never occurs, so findLast must scan the whole text. The read counter sums every
    // byte the callback hands out.
    QTest::newRow("one long line, regex") << "a\n" + QByteArray(200000, 'x') << "y.*";
    QTest::newRow("short lines, regex") << QByteArray("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n").repeated(5000) << "y.*";
    QTest::newRow("one long line, plain") << "a\n" + QByteArray(200000, 'x') << "y";
}

void PieceSearchTest::searchingBackReadsEachByteAFewTimes()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, pattern);
    TSynSearchEngine engine;
    // Patterns longer than one character are searched as regex ("y.*"), and the one-character "y"
    // as plain text.
    QVERIFY(engine.setPattern(pattern, pattern.size() > 1, true, false));
    qsizetype read = 0;
    const TSynPieceSearch search(engine, text.size(), [&](qsizetype start, qsizetype end) {
        read += end - start;
        return text.mid(start, end - start);
    });
    qsizetype start = -1;
    qsizetype end = -1;
    QVERIFY(!search.findLast(0, text.size(), start, end));
    // Allows at most four reads per byte. On failure, the message shows the actual ratio.
    QVERIFY2(read <= 4 * text.size(), qPrintable(QString::number(double(read) / text.size())));
}

// Only a pattern that cannot match a line break may be searched back from a line start.
void PieceSearchTest::patternsThatMayMatchLineBreaks_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("crossesLines");
    // The false rows only match characters other than a line break: . and \N without s, \S, \w,
    // \d, $, which consumes nothing, a class that excludes \n, and the range from space to tilde.
    QTest::newRow("a.b") << "a.b" << false;
    QTest::newRow("\\S+\\w\\d\\b") << "\\S+\\w\\d\\b" << false;
    QTest::newRow("(x)\\1$") << "(x)\\1$" << false;
    QTest::newRow("[^\"\\n]*") << "[^\"\\n]*" << false;
    QTest::newRow("[ -~]") << "[ -~]" << false;
    QTest::newRow("(?i)\\N") << "(?i)\\N" << false;
    QTest::newRow("\\n") << "\\n" << true;
    QTest::newRow("\\s") << "a\\s" << true;
    QTest::newRow("\\R") << "\\R" << true;
    QTest::newRow("\\W") << "\\W" << true;
    QTest::newRow("\\x0a") << "\\x0a" << true;
    QTest::newRow("\\12 octal") << "\\12" << true;
    QTest::newRow("\\N{U+A}") << "\\N{U+A}" << true;
    QTest::newRow("\\p{Cc}") << "\\p{Cc}" << true;
    // The true rows can each match a line break: \s, \R and \W, numeric forms of LF, a negated
    // class that does not exclude it, [\t-~] whose range contains LF, (?s), and a changed newline
    // convention.
    QTest::newRow("[^\"]") << "[^\"]" << true;
    QTest::newRow("[]\\s]") << "[]\\s]" << true;
    QTest::newRow("[\\t-~]") << "[\\t-~]" << true;
    QTest::newRow("[[:space:]]") << "[[:space:]]" << true;
    QTest::newRow("(?s).") << "(?s)." << true;
    QTest::newRow("(*LF).") << "(*LF)." << true;
    QTest::newRow("literal line break") << "a\nb" << true;
}

void PieceSearchTest::patternsThatMayMatchLineBreaks()
{
    QFETCH(QString, pattern);
    QFETCH(bool, crossesLines);
    TSynSearchEngine engine;
    QVERIFY(engine.setPattern(pattern, true, true, false));
    QCOMPARE(engine.canMatchLineBreak(), crossesLines);
    // As plain text, the test expects no pattern to report a line-break match, even the row
    // containing a literal break.
    QVERIFY(engine.setPattern(pattern, false, true, false));
    QVERIFY(!engine.canMatchLineBreak());
}

// A byte that starts no UTF-8 sequence stands for one character: matches after it keep their offsets.
void PieceSearchTest::invalidUtf8KeepsByteOffsets()
{
    // Split after \xFF so "cd" is not taken as more hex digits. \xFF, the lone \xC3 and the
    // trailing \x80 each count as one character, so the matches are at bytes 6 to 9 and 12 to 15.
    const QByteArray bytes("ab\xFF" "cd foo \xC3 foo\x80");
    TSynSearchEngine engine;
    QVERIFY(engine.setPattern(QStringLiteral("f.o"), true, true, false));
    for (const qsizetype pieceSize : {1, 3, 64 * 1024}) {
        TSynPieceSearch search(engine, bytes.size(), [&](qsizetype start, qsizetype end) {
            return bytes.mid(start, end - start);
        });
        search.setFirstPieceSize(pieceSize);
        qsizetype start = -1;
        qsizetype end = -1;
        QVERIFY(search.findFirst(0, bytes.size(), start, end));
        QCOMPARE(start, 6);
        QCOMPARE(end, 9);
        // Starting at 7, inside the first match, the next match is the second "foo".
        QVERIFY(search.findFirst(7, bytes.size(), start, end));
        QCOMPARE(start, 12);
        QCOMPARE(end, 15);
        // The range ends at 12, so the second match is excluded and the backward search returns
        // the first.
        QVERIFY(search.findLast(0, 12, start, end));
        QCOMPARE(start, 6);
        QCOMPARE(end, 9);
    }
}

QTEST_MAIN(PieceSearchTest)
#include "piecesearch_test.moc"
