/*
 * Highlights INI text one line at a time and carries no state between lines: highlightLine ignores
 * the state passed in and always returns 0. The constructor registers the attributes.
 * highlightLine then picks a layout from the first non-blank character (comment, section header,
 * key=value pair or plain text) and writes tokens from left to right through a token writer over
 * the caller's list.
 */
#include "styles/highlight/languages/tsyninisyn.h"

#include "styles/highlight/languages/tsynsamples.h"
#include "styles/highlight/languages/tsynscan.h"
#include "styles/highlight/languages/tsyntokenwriter.h"

using namespace SynScan;

TSynIniSyn::TSynIniSyn(QObject *parent) : TSynCustomHighlighter(parent)
{
    m_comment = addAttribute(QStringLiteral("CommentAttri"), clNone, clGreen, fsItalic);
    m_key = addAttribute(QStringLiteral("KeyAttri"), clNone, 8801317, 0);
    m_number = addAttribute(QStringLiteral("NumberAttri"), clNone, clNavy, 0);
    m_section = addAttribute(QStringLiteral("SectionAttri"), clNone, clNone, fsBold);
    m_space = addAttribute(QStringLiteral("SpaceAttri"));
    m_string = addAttribute(QStringLiteral("StringAttri"), clNone, clBlue, 0);
    m_symbol = addAttribute(QStringLiteral("SymbolAttri"));
    m_text = addAttribute(QStringLiteral("TextAttri"));
}

QString TSynIniSyn::FriendlyLanguageName()
{
    return QStringLiteral("INI");
}

QString TSynIniSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynIniSyn::GetDefaultFilter() const
{
    return QStringLiteral("INI Files (*.ini)|*.ini");
}

QString TSynIniSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("ini"));
}

TSynLineState TSynIniSyn::highlightLine(QStringView line, TSynLineState, QList<TSynToken> &tokens) const
{
    tokens.clear();
    TSynTokenWriter out(tokens);
    const qsizetype n = line.size();
    // Splits [from, to) into blank runs and runs of one attribute.
    auto words = [&](qsizetype from, qsizetype to, TSynHighlighterAttributes *attr) {
        qsizetype i = from;
        while (i < to) {
            qsizetype j = i;
            const bool blank = isSpace(line[i].unicode());
            // A run grows while the blank or non-blank kind stays the same, so 'a b' gives three
            // tokens: a, a space and b.
            while (j < to && isSpace(line[j].unicode()) == blank)
                ++j;
            out.add(i, j, blank ? m_space : attr);
            i = j;
        }
    };
    qsizetype i = 0;
    while (i < n && isSpace(line[i].unicode()))
        ++i;
    out.add(0, i, m_space);
    if (i >= n)
        return 0;
    // A comment is recognised only at the first non-blank character; a ';' later in a key or value
    // stays part of that text.
    if (line[i] == QLatin1Char(';') || line[i] == QLatin1Char('#')) {
        out.add(i, n, m_comment);
        return 0;
    }
    if (line[i] == QLatin1Char('[')) {
        // Without a closing ']' the section runs to the end of the line; '[db] ;x' gives the
        // section [0,4), a space at 4 and a comment from 5.
        qsizetype close = line.indexOf(QLatin1Char(']'), i);
        const qsizetype end = close < 0 ? n : close + 1;
        out.add(i, end, m_section);
        qsizetype k = end;
        while (k < n && isSpace(line[k].unicode()))
            ++k;
        out.add(end, k, m_space);
        if (k < n && (line[k] == QLatin1Char(';') || line[k] == QLatin1Char('#')))
            out.add(k, n, m_comment);
        else
            words(k, n, m_text);
        return 0;
    }
    // The first '=' splits the key from the value, so in 'a=b=c' the key is 'a' and the value is
    // 'b=c'.
    const qsizetype eq = line.indexOf(QLatin1Char('='), i);
    if (eq < 0) {
        words(i, n, m_text);
        return 0;
    }
    words(i, eq, m_key);
    out.add(eq, eq + 1, m_symbol);
    qsizetype v = eq + 1;
    while (v < n && isSpace(line[v].unicode()))
        ++v;
    out.add(eq + 1, v, m_space);
    if (v >= n)
        return 0;
    // Trailing blanks are cut off before the value is classified; v points at a non-blank, so
    // value holds at least one character and value[0] is valid.
    qsizetype e = n;
    while (e > v && isSpace(line[e - 1].unicode()))
        --e;
    const QStringView value = line.mid(v, e - v);
    bool number = true;
    bool digit = false;
    // The value is a number when every character is a digit or '.', a sign appears only first, and
    // at least one digit occurs: '-1.5' and '1.2.3' qualify, while '-', '.' and '5-' do not.
    for (qsizetype k = 0; k < value.size() && number; ++k) {
        const char16_t c = value[k].unicode();
        digit = digit || isDigit(c);
        number = isDigit(c) || c == '.' || ((c == '-' || c == '+') && k == 0);
    }
    const QChar first = value[0];
    if (number && digit)
        out.add(v, e, m_number);
    else if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.size() > 1 && value.back() == first)
        out.add(v, e, m_string);
    else
        words(v, e, m_text);
    out.add(e, n, m_space);
    return 0;
}
