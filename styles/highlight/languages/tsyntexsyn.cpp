#include "styles/highlight/languages/tsyntexsyn.h"

#include "styles/highlight/languages/tsynsamples.h"
#include "styles/highlight/languages/tsynscan.h"
#include "styles/highlight/languages/tsyntokenwriter.h"

using namespace SynScan;

namespace {

// State: bits 0-3 the mode. In math, bits 8-23 count the braces opened since the math began: the
// math ends with the group it began in, as TeX allows no other nesting. In a verbatim
// environment, bits 8-15 say which one, so that only its own end closes it.
enum Mode : TSynLineState { Text = 0, InlineMath = 1, DisplayMath = 2, Verbatim = 3 };
constexpr TSynLineState kMaxDepth = 0xFFFF;

TSynLineState mathState(TSynLineState mode, TSynLineState depth)
{
    return mode | (qMin(depth, kMaxDepth) << 8);
}

// How the body of a verbatim-like environment reads: as text, as a comment (skipped by TeX), or
// as in alltt, where control sequences and braces keep their meaning but $ and % are text.
enum class Body { Text, Comment, AllTT };

struct VerbatimEnvironment
{
    QStringView name;
    Body body;
};

// The environments of LaTeX and its common packages whose bodies TeX does not read as markup.
constexpr VerbatimEnvironment kVerbatim[] = {
    {u"verbatim", Body::Text},     {u"verbatim*", Body::Text},    {u"Verbatim", Body::Text},
    {u"Verbatim*", Body::Text},    {u"BVerbatim", Body::Text},    {u"BVerbatim*", Body::Text},
    {u"LVerbatim", Body::Text},    {u"LVerbatim*", Body::Text},   {u"SaveVerbatim", Body::Text},
    {u"VerbatimOut", Body::Text},  {u"lstlisting", Body::Text},   {u"minted", Body::Text},
    {u"filecontents", Body::Text}, {u"filecontents*", Body::Text}, {u"spverbatim", Body::Text},
    {u"boxedverbatim", Body::Text}, {u"verbatimtab", Body::Text}, {u"verbatimwrite", Body::Text},
    {u"comment", Body::Comment},   {u"alltt", Body::AllTT},
};
constexpr TSynLineState kVerbatimCount = sizeof(kVerbatim) / sizeof(kVerbatim[0]);

qsizetype verbatimIndex(QStringView name)
{
    for (qsizetype k = 0; k < qsizetype(kVerbatimCount); ++k)
        if (kVerbatim[k].name == name)
            return k;
    return -1;
}

// The end of a control sequence starting at the backslash at i: a run of letters, or one character.
qsizetype controlEnd(QStringView line, qsizetype i)
{
    const qsizetype n = line.size();
    qsizetype j = i + 1;
    if (j < n && isAsciiLetter(line[j].unicode())) {
        while (j < n && isAsciiLetter(line[j].unicode()))
            ++j;
    } else if (j < n) {
        ++j;
    }
    return j;
}

qsizetype skipBlanks(QStringView line, qsizetype j)
{
    while (j < line.size() && (line[j] == QLatin1Char(' ') || line[j] == QLatin1Char('\t')))
        ++j;
    return j;
}

// Where \end{name} begins from pos on (blanks may stand before the brace), or the line's end.
qsizetype findVerbatimEnd(QStringView line, qsizetype pos, QStringView name)
{
    for (qsizetype at = line.indexOf(u"\\end", pos); at >= 0; at = line.indexOf(u"\\end", at + 1)) {
        const qsizetype open = skipBlanks(line, at + 4);
        if (open < line.size() && line[open] == QLatin1Char('{') && line.mid(open + 1).startsWith(name)
            && open + 1 + name.size() < line.size() && line[open + 1 + name.size()] == QLatin1Char('}'))
            return at;
    }
    return line.size();
}

// The primitives that read a number next, and so a character code after `.
bool takesNumber(QStringView name)
{
    static constexpr QStringView names[] = {u"catcode", u"lccode",  u"uccode",     u"sfcode",
                                            u"mathcode", u"delcode", u"char",       u"chardef",
                                            u"mathchardef", u"number", u"romannumeral"};
    for (QStringView n : names)
        if (n == name)
            return true;
    return false;
}

bool isBlankLine(QStringView line)
{
    for (QChar c : line)
        if (!isSpace(c.unicode()))
            return false;
    return true;
}

} // namespace

TSynTeXSyn::TSynTeXSyn(QObject *parent) : TSynCustomHighlighter(parent)
{
    m_brace = addAttribute(QStringLiteral("BraceAttri"), clNone, 0x800080, 0);
    m_bracket = addAttribute(QStringLiteral("BracketAttri"), clNone, 0x800080, 0);
    m_comment = addAttribute(QStringLiteral("CommentAttri"), clNone, clGreen, fsItalic);
    m_control = addAttribute(QStringLiteral("ControlSequenceAttri"), clNone, clBlue, 0);
    m_math = addAttribute(QStringLiteral("MathmodeAttri"), clNone, 0x808000, 0);
    m_space = addAttribute(QStringLiteral("SpaceAttri"));
    m_text = addAttribute(QStringLiteral("TextAttri"));
}

QString TSynTeXSyn::FriendlyLanguageName()
{
    return QStringLiteral("TeX");
}

QString TSynTeXSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynTeXSyn::GetDefaultFilter() const
{
    return QStringLiteral("TeX Files (*.tex)|*.tex");
}

QString TSynTeXSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("tex"));
}

TSynLineState TSynTeXSyn::highlightLine(QStringView line, TSynLineState previous,
                                        QList<TSynToken> &tokens) const
{
    tokens.clear();
    TSynTokenWriter out(tokens);
    TSynLineState mode = previous & 0xF;
    TSynLineState depth = (previous >> 8) & kMaxDepth;
    if (mode > Verbatim || (mode == Verbatim && depth >= kVerbatimCount))
        mode = Text, depth = 0;
    // A blank line ends the paragraph, and TeX ends an open formula with it.
    if ((mode == InlineMath || mode == DisplayMath) && isBlankLine(line))
        mode = Text, depth = 0;
    const qsizetype n = line.size();
    qsizetype i = 0;
    // Where the body of the current verbatim-like environment stops on this line.
    qsizetype verbatimStop = -1;
    // Between \def\name and its {, the parameter text: a $ there delimits an argument.
    bool parameterText = false;
    // Whether the last token asks for a number (\catcode, =), where ` takes the next character as
    // its code (\catcode`$=3), so that character opens nothing.
    bool numberContext = false;

    auto enterVerbatim = [&](qsizetype index) {
        mode = Verbatim;
        depth = TSynLineState(index);
        verbatimStop = findVerbatimEnd(line, i, kVerbatim[index].name);
    };
    if (mode == Verbatim)
        enterVerbatim(qsizetype(depth));

    while (i < n) {
        const Body body = mode == Verbatim ? kVerbatim[depth].body : Body::Text;
        if (mode == Verbatim && i == verbatimStop) {
            // \end{name}: the environment is over.
            const qsizetype open = skipBlanks(line, i + 4);
            const qsizetype close = line.indexOf(QLatin1Char('}'), open);
            out.add(i, i + 4, m_control);
            out.add(i + 4, open, m_space);
            out.add(open, open + 1, m_brace);
            out.add(open + 1, close, m_text);
            out.add(close, close + 1, m_brace);
            i = close + 1;
            mode = Text;
            depth = 0;
            continue;
        }
        if (mode == Verbatim && body != Body::AllTT) {
            out.add(i, verbatimStop, body == Body::Comment ? m_comment : m_text);
            i = verbatimStop;
            continue;
        }
        const qsizetype stop = mode == Verbatim ? verbatimStop : n;
        const char16_t c = line[i].unicode();
        const bool math = mode == InlineMath || mode == DisplayMath;
        const bool afterNumberContext = numberContext;
        numberContext = (c == '=') || (isSpace(c) && numberContext);
        if (c == '`' && afterNumberContext && i + 1 < stop && line[i + 1] != QLatin1Char('\\')
            && line[i + 1] != QLatin1Char('%')) {
            out.add(i, i + 2, math ? m_math : m_text);
            i += 2;
        } else if (isSpace(c)) {
            qsizetype j = i + 1;
            while (j < stop && isSpace(line[j].unicode()))
                ++j;
            out.add(i, j, m_space);
            i = j;
        } else if (c == '%' && mode != Verbatim) {
            out.add(i, n, m_comment);
            i = n;
        } else if (c == '\\') {
            const qsizetype j = qMin(controlEnd(line, i), stop);
            const QStringView name = line.mid(i + 1, j - i - 1);
            if (name == u"par" && math) {
                // A paragraph break ends the formula, as a blank line does.
                mode = Text;
                depth = 0;
                out.add(i, j, m_control);
                i = j;
            } else if (name == u"verb" || name == u"Verb" || name == u"lstinline") {
                i = inlineVerbatim(line.first(stop), i, j, name != u"verb", name == u"lstinline", math, out);
            } else if (name == u"begin" && mode == Text) {
                out.add(i, j, m_control);
                i = j;
                // \begin{name} of an environment whose body is not markup.
                const qsizetype open = skipBlanks(line, j);
                const qsizetype close = open < n && line[open] == QLatin1Char('{') ? line.indexOf(QLatin1Char('}'), open) : -1;
                const qsizetype index = close < 0 ? -1 : verbatimIndex(line.mid(open + 1, close - open - 1));
                // An environment in a macro's argument or body ({\begin{verbatim}}) is no verbatim
                // text there: LaTeX reads none in an argument.
                const qsizetype after = close < 0 ? n : skipBlanks(line, close + 1);
                if (index >= 0 && !(after < n && line[after] == QLatin1Char('}'))) {
                    out.add(j, open, m_space);
                    out.add(open, open + 1, m_brace);
                    out.add(open + 1, close, m_text);
                    out.add(close, close + 1, m_brace);
                    i = close + 1;
                    enterVerbatim(index);
                }
            } else {
                numberContext = takesNumber(name);
                parameterText = parameterText || name == u"def" || name == u"edef" || name == u"gdef" || name == u"xdef";
                out.add(i, j, math ? m_math : m_control);
                i = j;
            }
        } else if (c == '$' && (mode == Verbatim || parameterText)) {
            out.add(i, i + 1, m_text);
            ++i;
        } else if (c == '$') {
            // $ opens or closes inline math, $$ display math; inside inline math a $ closes it.
            // Within braces opened inside the math a $ belongs to a box's own formula.
            const bool dbl = i + 1 < n && line[i + 1] == QLatin1Char('$') && mode != InlineMath;
            const qsizetype j = i + (dbl ? 2 : 1);
            if (mode == Text) {
                mode = dbl ? DisplayMath : InlineMath;
                depth = 0;
            } else if (depth == 0 && (mode == InlineMath || dbl)) {
                mode = Text;
            }
            out.add(i, j, m_math);
            i = j;
        } else if (math && c == '{') {
            parameterText = false;
            ++depth;
            out.add(i, i + 1, m_math);
            ++i;
        } else if (math && c == '}' && depth == 0) {
            // The group the formula began in closes, and the formula with it.
            mode = Text;
            out.add(i, i + 1, m_brace);
            ++i;
        } else if (math) {
            if (c == '}')
                --depth;
            out.add(i, i + 1, m_math);
            ++i;
        } else if (c == '{' || c == '}') {
            parameterText = false;
            out.add(i, i + 1, m_brace);
            ++i;
        } else if (c == '[' || c == ']') {
            out.add(i, i + 1, m_bracket);
            ++i;
        } else {
            out.add(i, i + 1, m_text);
            ++i;
        }
    }
    if (mode == InlineMath || mode == DisplayMath)
        return mathState(mode, depth);
    return mode == Verbatim ? (Verbatim | (depth << 8)) : Text;
}

qsizetype TSynTeXSyn::inlineVerbatim(QStringView line, qsizetype i, qsizetype j, bool options, bool braces,
                                     bool math, TSynTokenWriter &out) const
{
    // \verb*|text|, \Verb[options]|text|, \lstinline[options]{text}: the text is read as it stands,
    // up to the same delimiter on the same line (LaTeX stops it at the end of the line).
    const qsizetype n = line.size();
    if (j < n && line[j] == QLatin1Char('*'))
        ++j;
    out.add(i, j, math ? m_math : m_control);
    if (options && j < n && line[j] == QLatin1Char('[')) {
        const qsizetype close = line.indexOf(QLatin1Char(']'), j);
        if (close > 0) {
            out.add(j, j + 1, m_bracket);
            out.add(j + 1, close, m_text);
            out.add(close, close + 1, m_bracket);
            j = close + 1;
        }
    }
    if (j >= n)
        return n;
    const QChar delimiter = braces && line[j] == QLatin1Char('{') ? QLatin1Char('}') : line[j];
    qsizetype end = line.indexOf(delimiter, j + 1);
    end = end < 0 ? n : end + 1;
    out.add(j, end, m_text);
    return end;
}
