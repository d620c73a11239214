/*
 * Tokenizes style sheets a line at a time, carrying a packed state word between lines: selector,
 * property-name or value mode, an open comment or string, and block depth. highlightLine clears
 * the list and scans the whole line, while highlightRange appends tokens for a slice and is also
 * called by the HTML highlighter for style bodies. In the loop a continued string or comment is
 * finished first; after that each token is chosen by its first character and the current mode, and
 * words are checked against the property table the constructor fills.
 */
#include "styles/highlight/languages/tsyncsssyn.h"

#include "styles/highlight/languages/tsynhtmltags.h"
#include "styles/highlight/languages/tsynsamples.h"
#include "styles/highlight/languages/tsynscan.h"
#include "styles/highlight/languages/tsyntokenwriter.h"

using namespace SynScan;

namespace {

// State: the low two bits say where we are (statement, property name, value), bit 2 an open
// comment, bit 3 a string continued by a backslash at the end of the line (bit 4: quoted with '),
// bits 8-15 the depth of nested blocks.
enum Mode : TSynLineState { Statement = 0, Property = 1, Value = 2 };
constexpr TSynLineState kCommentBit = 4;
constexpr TSynLineState kStringBit = 8;
constexpr TSynLineState kSingleQuoteBit = 16;

// Known property names separated by single spaces; the constructor splits them into m_properties,
// and a name missing from that table gets m_undefProperty.
const char *const kProperties =
    "align-content align-items align-self all animation animation-delay animation-direction animation-duration "
    "animation-fill-mode animation-iteration-count animation-name animation-play-state animation-timing-function "
    "backface-visibility background background-attachment background-blend-mode background-clip background-color "
    "background-image background-origin background-position background-repeat background-size border "
    "border-bottom border-bottom-color border-bottom-left-radius border-bottom-right-radius border-bottom-style "
    "border-bottom-width border-collapse border-color border-image border-left border-left-color "
    "border-left-style border-left-width border-radius border-right border-right-color border-right-style "
    "border-right-width border-spacing border-style border-top border-top-color border-top-left-radius "
    "border-top-right-radius border-top-style border-top-width border-width bottom box-shadow box-sizing "
    "caption-side clear clip color column-count column-gap columns content counter-increment counter-reset "
    "cursor direction display empty-cells filter flex flex-basis flex-direction flex-flow flex-grow flex-shrink "
    "flex-wrap float font font-family font-size font-size-adjust font-stretch font-style font-variant "
    "font-weight gap grid grid-area grid-column grid-gap grid-row grid-template grid-template-areas "
    "grid-template-columns grid-template-rows height justify-content left letter-spacing line-height list-style "
    "list-style-image list-style-position list-style-type margin margin-bottom margin-left margin-right "
    "margin-top max-height max-width min-height min-width object-fit opacity order outline outline-color "
    "outline-offset outline-style outline-width overflow overflow-x overflow-y padding padding-bottom "
    "padding-left padding-right padding-top page-break-after page-break-before page-break-inside perspective "
    "pointer-events position quotes resize right src tab-size table-layout text-align text-decoration "
    "text-indent text-overflow text-shadow text-transform top transform transform-origin transition "
    "transition-delay transition-duration transition-property transition-timing-function unicode-bidi "
    "user-select vertical-align visibility white-space width word-break word-spacing word-wrap z-index zoom";

// The hyphen joins words, so names such as font-size or border-top-left-radius scan as one token.
bool isCssWordChar(char16_t c)
{
    return isWordChar(c) || c == '-';
}

// Where the first digit of a number starting at i lies, or -1. In a value a sign or a leading
// point belongs to the number (-1.5em, +2, .5em); a hyphen inside a word (x-1) does not.
qsizetype numberDigitAt(QStringView line, qsizetype i, qsizetype n, qsizetype from, bool inValue)
{
    const char16_t c = line[i].unicode();
    if (isDigit(c))
        return i;
    if (!inValue)
        return -1;
    qsizetype k = i;
    // A sign counts only at the range start or after a non-word character, and i == from also
    // keeps line[i - 1] from reading before the slice; for -1.5em, k steps over '-' and '.' and
    // the index of '1' is returned.
    if ((c == '-' || c == '+') && (i == from || !isCssWordChar(line[i - 1].unicode())))
        ++k;
    if (k < n && line[k] == QLatin1Char('.'))
        ++k;
    // A bare sign or point with no digit after it gives -1, and k > i rejects any other non-digit
    // start.
    return k > i && k < n && isDigit(line[k].unicode()) ? k : -1;
}

} // namespace

TSynCssSyn::TSynCssSyn(QObject *parent) : TSynCustomHighlighter(parent)
{
    m_color = addAttribute(QStringLiteral("ColorAttri"), clNone, clNavy, 0);
    m_comment = addAttribute(QStringLiteral("CommentAttri"), clNone, clGreen, fsItalic);
    m_key = addAttribute(QStringLiteral("KeyAttri"), clNone, 8801317, fsBold);
    m_number = addAttribute(QStringLiteral("NumberAttri"), clNone, clNavy, 0);
    m_property = addAttribute(QStringLiteral("PropertyAttri"), clNone, 0x808000, 0);
    m_space = addAttribute(QStringLiteral("SpaceAttri"));
    m_string = addAttribute(QStringLiteral("StringAttri"), clNone, clBlue, 0);
    m_symbol = addAttribute(QStringLiteral("SymbolAttri"));
    m_text = addAttribute(QStringLiteral("TextAttri"));
    m_undefProperty = addAttribute(QStringLiteral("UndefPropertyAttri"), clNone, clRed, 0);
    m_value = addAttribute(QStringLiteral("ValueAttri"), clNone, clNavy, 0);
    // Each name is stored with value 1; the word branch of highlightRange treats a lookup result
    // >= 0 as a known property.
    for (const QString &p : QString::fromLatin1(kProperties).split(QLatin1Char(' ')))
        m_properties.insert(p, 1);
}

QString TSynCssSyn::FriendlyLanguageName()
{
    return QStringLiteral("Cascading Style Sheet");
}

QString TSynCssSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynCssSyn::GetDefaultFilter() const
{
    return QStringLiteral("Cascading Stylesheets (*.css)|*.css");
}

QString TSynCssSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("css"));
}

TSynLineState TSynCssSyn::highlightLine(QStringView line, TSynLineState previous, QList<TSynToken> &tokens) const
{
    // The list is cleared here because highlightRange only appends, which lets the HTML
    // highlighter add to tokens it already holds.
    tokens.clear();
    return highlightRange(line, 0, line.size(), previous, tokens);
}

TSynLineState TSynCssSyn::highlightRange(QStringView line, qsizetype from, qsizetype to, TSynLineState previous,
                                         QList<TSynToken> &tokens) const
{
    TSynTokenWriter out(tokens);
    const qsizetype n = qMin(to, line.size());
    // The two bits can hold 3, which is no mode, so such a state starts over as a statement.
    TSynLineState mode = previous & 3;
    if (mode > Value)
        mode = Statement;
    // If both the comment and string bits are set, the comment wins and the string is dropped.
    bool comment = previous & kCommentBit;
    // The quote of a string that goes on from the line before, or none.
    QChar quote = comment || !(previous & kStringBit) ? QChar()
                  : (previous & kSingleQuoteBit) ? QLatin1Char('\'') : QLatin1Char('"');
    // Bits 8-15 give a depth of 0 to 255; the brace handlers keep it in that range so it packs
    // back unchanged.
    int depth = int((previous >> 8) & 0xFF);
    qsizetype i = from;

    // The rest of a string from j: it ends at its quote, or at the line's end, where only an escaping
    // backslash carries it on to the next line.
    auto string = [&](qsizetype j) {
        // A backslash skips the character after it, so an escaped quote does not close the string.
        while (j < n && line[j] != quote) {
            if (line[j] == QLatin1Char('\\') && j + 1 == n)
                return n;
            if (line[j] == QLatin1Char('\\'))
                ++j;
            ++j;
        }
        // Reaching the quote, or the range end with no trailing backslash, closes the string; qMin
        // keeps the result at n when no quote was found.
        quote = QChar();
        return qMin(j + 1, n);
    };

    while (i < n) {
        // A string or comment carried in from the line before, or opened earlier on this one, is
        // finished before any new token is read.
        if (!quote.isNull()) {
            const qsizetype j = string(i);
            out.add(i, j, m_string);
            i = j;
            continue;
        }
        if (comment) {
            const qsizetype end = line.first(n).indexOf(u"*/", i);
            const qsizetype j = end < 0 ? n : end + 2;
            out.add(i, j, m_comment);
            comment = end < 0;
            i = j;
            continue;
        }
        const char16_t c = line[i].unicode();
        qsizetype j = i + 1;
        if (isSpace(c)) {
            while (j < n && isSpace(line[j].unicode()))
                ++j;
            out.add(i, j, m_space);
        } else if (c == '/' && j < n && line[j] == QLatin1Char('*')) {
            comment = true;
            out.add(i, i + 2, m_comment);
            j = i + 2;
        } else if (c == '"' || c == '\'') {
            quote = QChar(c);
            j = string(j);
            out.add(i, j, m_string);
        } else if (c == '{') {
            // Depth is capped at 255 to fit its eight bits, and every opening brace starts
            // property names, nested rules included.
            depth = qMin(depth + 1, 255);
            mode = Property;
            out.add(i, j, m_symbol);
        } else if (c == '}') {
            // A stray closing brace cannot drive depth below zero; leaving the outermost block
            // returns to selectors.
            depth = qMax(depth - 1, 0);
            mode = depth > 0 ? Property : Statement;
            out.add(i, j, m_symbol);
        } else if (c == ';') {
            mode = depth > 0 ? Property : Statement;
            out.add(i, j, m_symbol);
        } else if (c == ':' && mode == Property) {
            mode = Value;
            out.add(i, j, m_symbol);
        } else if (c == '@' || (c == '!' && mode == Value)) {
            while (j < n && isCssWordChar(line[j].unicode()))
                ++j;
            out.add(i, j, j > i + 1 ? m_key : m_symbol);
        } else if (mode == Value && c == '#' && j < n && isHexDigit(line[j].unicode())) {
            while (j < n && isWordChar(line[j].unicode()))
                ++j;
            out.add(i, j, m_color);
        } else if (const qsizetype digit = numberDigitAt(line, i, n, from, mode == Value); digit >= 0) {
            j = digit;
            while (j < n && (isDigit(line[j].unicode()) || line[j] == QLatin1Char('.')))
                ++j;
            const qsizetype numberEnd = j;
            while (j < n && (isAsciiLetter(line[j].unicode()) || line[j] == QLatin1Char('%')))
                ++j;
            out.add(i, j, j > numberEnd ? m_value : m_number);
        } else if (isCssWordChar(c)) {
            while (j < n && isCssWordChar(line[j].unicode()))
                ++j;
            const QStringView word = line.mid(i, j - i);
            TSynHighlighterAttributes *a = m_text;
            // .name, #name and :name in a selector are classes, ids and pseudo-classes, not elements.
            const bool qualified = i > from && (line[i - 1] == QLatin1Char('.') || line[i - 1] == QLatin1Char('#')
                                                || line[i - 1] == QLatin1Char(':'));
            // In a block, a word followed by a colon, or by nothing up to the range end, is a
            // property name; otherwise it is a nested selector and an unqualified known tag name
            // becomes a key.
            if (mode == Property) {
                qsizetype k = j;
                while (k < n && isSpace(line[k].unicode()))
                    ++k;
                if (k >= n || line[k] == QLatin1Char(':'))
                    a = m_properties.value(word) >= 0 ? m_property : m_undefProperty;
                else if (!qualified && SynHtmlTagNames().value(word) >= 0)
                    a = m_key;
            } else if (mode == Statement && !qualified && SynHtmlTagNames().value(word) >= 0) {
                a = m_key;
            }
            out.add(i, j, a);
        } else {
            out.add(i, j, m_symbol);
        }
        i = j;
    }
    // Mode, comment bit, string bits and depth are packed back in the layout decoded at the top,
    // ready to be passed as previous for the next line.
    const TSynLineState open = quote.isNull() ? 0 : quote == QLatin1Char('"') ? kStringBit : kStringBit | kSingleQuoteBit;
    return mode | (comment ? kCommentBit : 0) | open | (TSynLineState(depth) << 8);
}
