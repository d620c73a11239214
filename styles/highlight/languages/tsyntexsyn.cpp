#include "styles/highlight/languages/tsyntexsyn.h"

#include "styles/highlight/languages/tsynsamples.h"
#include "styles/highlight/languages/tsynscan.h"
#include "styles/highlight/languages/tsyntokenwriter.h"

using namespace SynScan;

namespace {
enum : TSynLineState { Text = 0, InlineMath = 1, DisplayMath = 2 };
}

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
    TSynLineState state = previous <= DisplayMath ? previous : Text;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = line[i].unicode();
        const bool math = state != Text;
        if (isSpace(c)) {
            qsizetype j = i + 1;
            while (j < n && isSpace(line[j].unicode()))
                ++j;
            out.add(i, j, m_space);
            i = j;
        } else if (c == '%') {
            out.add(i, n, m_comment);
            i = n;
        } else if (c == '\\') {
            qsizetype j = i + 1;
            if (j < n && isAsciiLetter(line[j].unicode())) {
                while (j < n && isAsciiLetter(line[j].unicode()))
                    ++j;
            } else if (j < n) {
                ++j;
            }
            out.add(i, j, math ? m_math : m_control);
            i = j;
        } else if (c == '$') {
            // $ opens or closes inline math, $$ display math; inside inline math a $ closes it.
            const bool dbl = i + 1 < n && line[i + 1] == QLatin1Char('$') && state != InlineMath;
            const qsizetype j = i + (dbl ? 2 : 1);
            if (state == Text)
                state = dbl ? DisplayMath : InlineMath;
            else if (state == InlineMath || dbl)
                state = Text;
            out.add(i, j, m_math);
            i = j;
        } else if (math) {
            out.add(i, i + 1, m_math);
            ++i;
        } else if (c == '{' || c == '}') {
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
    return state;
}
