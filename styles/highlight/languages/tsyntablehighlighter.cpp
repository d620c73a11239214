#include "styles/highlight/languages/tsyntablehighlighter.h"

#include "styles/highlight/languages/tsynsamples.h"
#include "styles/highlight/languages/tsynscan.h"

#include <QFileInfo>

#include <utility>

using namespace SynScan;

namespace {

// Line state layout: a here-document sets the top bit and keeps its interned end word in the
// low 24 bits; otherwise the low byte is the open rule (+1), then the nesting depth, the
// bracket depth and the word-region flag. A state that also holds open nestings (a string inside
// code inside a string) or a region's own closing text sets the next bit and keeps all of it
// interned in the low 24 bits.
constexpr quint32 kHereDocBit = 0x80000000u;
constexpr quint32 kNestedBit = 0x40000000u;
constexpr quint32 kWordRegionBit = 0x01000000u;
constexpr int kMaxFrames = 16;
// The closing text of a quote-like operator whose second part opens on a later line (s{a}\n{b}).
constexpr QStringView kAwaitDelimiter = u"\n";

const QStringView kOpenBrackets = u"([{<\u2039\u00AB";
const QStringView kCloseBrackets = u")]}>\u203A\u00BB";
// Here-documents opened on one line, ended one after the other on the lines below.
constexpr QChar kHereDocSeparator = u'\n';

} // namespace

// What to go back to when a nested part ends: the region around it (Resume) or, for code inside
// a region, that region once the braces are balanced (Code).
struct TSynTableHighlighter::Frame
{
    enum Kind : quint8 { Resume, Code };
    Kind kind = Resume;
    int rule = -1;
    int depth = 0;
    int closes = 1;
    int braces = 0;
    QString close; // the closing text that the region chose for itself (%(a #{b} c))
};

struct TSynTableHighlighter::Scan
{
    QStringView line;
    qsizetype from = 0;
    qsizetype n = 0;
    qsizetype i = 0;
    qsizetype firstNonSpace = 0;
    QList<TSynToken> *tokens = nullptr;
    const QVector<TSynHighlighterAttributes *> *attrs = nullptr;
    int openRule = -1;
    int depth = 0;
    int closes = 1;   // closing texts still to come (s/a/b/)
    QString dynClose; // the closing text of an open region that chose its own
    QVector<Frame> frames;
    int brackets = 0;
    bool inWordRegion = false;
    int pendingAfter = -1;
    int directiveAfterComment = -1; // a directive that a comment interrupted, to go on after it
    QString hereDocs; // the keys of the here-documents opened on this line, one per line
    struct QuoteCount
    {
        QChar quote, escape;
        qsizetype pos = 0;
        qsizetype raw = 0, unescaped = 0, run = 0; // quotes before pos, all and unescaped
        qsizetype rawTotal = 0, unescapedTotal = 0;
    } quotes; // for a soft escape
    int spaceAttr = -1;
    int prevAttr = -2; // attribute of the last token that is no blank; -2 before the first
    qsizetype prevStart = 0;
    qsizetype prevEnd = 0;

    // The rule left open at the line's end (-1: none), with its nesting depth and closings to come.
    void holdOpen(int rule, int ruleDepth, int ruleCloses)
    {
        openRule = rule;
        depth = ruleDepth;
        closes = ruleCloses;
    }

    void push(qsizetype start, qsizetype end, int attrIndex)
    {
        if (end <= start)
            return;
        if (attrIndex != spaceAttr) {
            prevAttr = attrIndex;
            prevStart = start;
            prevEnd = end;
        }
        TSynHighlighterAttributes *a = attrIndex >= 0 ? (*attrs)[attrIndex] : nullptr;
        if (!tokens->isEmpty()) {
            TSynToken &last = tokens->last();
            if (last.attr == a && last.start + last.length == start) {
                last.length += int(end - start);
                return;
            }
        }
        tokens->append(TSynToken{int(start), int(end - start), a});
    }
};

TSynTableHighlighter::TSynTableHighlighter(const QString &definitionPath, QObject *parent)
    : TSynCustomHighlighter(parent), m_def(TSynLanguageDefinition::load(definitionPath)),
      m_sampleStem(QFileInfo(definitionPath).completeBaseName())
{
    for (const TSynLanguageDefinition::Attr &a : m_def->attrs)
        m_attrs.append(addAttribute(a.name, a.background, a.foreground, a.style));
    m_rulesByFirst.resize(128);
    m_innerRules.resize(m_def->rules.size());
    for (int r = 0; r < m_def->rules.size(); ++r) {
        const TSynRule &rule = m_def->rules[r];
        if (rule.kind == TSynRule::RawString && m_rawStringRule < 0)
            m_rawStringRule = r;
        if (rule.kind != TSynRule::Region)
            continue;
        for (const QString &open : rule.region().inner)
            for (int k = 0; k < m_def->rules.size(); ++k)
                if (m_def->rules[k].kind == TSynRule::Region && m_def->rules[k].open == open) {
                    m_innerRules[r].append(k);
                    break;
                }
    }
    for (int r = 0; r < m_def->rules.size(); ++r) {
        const char16_t c = m_def->rules[r].open[0].unicode();
        if (c >= 128) {
            m_otherRules.append(r);
            continue;
        }
        m_rulesByFirst[c].append(r);
        if (m_def->caseless && isAsciiLetter(c))
            m_rulesByFirst[c ^ 0x20].append(r);
    }
    for (const QStringList *list : {&m_def->hexPrefixes, &m_def->octalPrefixes, &m_def->binaryPrefixes})
        for (const QString &p : *list)
            if (!p.isEmpty() && !isDigit(p[0].unicode())) {
                m_numberStarts += p[0];
                m_numberStarts += p[0].toLower();
                m_numberStarts += p[0].toUpper();
            }
}

QString TSynTableHighlighter::SampleSource() const
{
    return SynSampleText(m_sampleStem);
}

void TSynTableHighlighter::setExtraKeywords(const QStringList &words)
{
    m_extraKeywordList = words;
    m_extraKeywords = TSynWordTable(m_def->caseless);
    for (const QString &w : words)
        m_extraKeywords.insert(w, 1);
}

bool TSynTableHighlighter::isIdentPart(char16_t c) const
{
    return isWordChar(c) || (!m_def->identPart.isEmpty() && m_def->identPart.contains(QChar(c)));
}

bool TSynTableHighlighter::isIdentStart(char16_t c) const
{
    return isWordStart(c) || (!m_def->identStart.isEmpty() && m_def->identStart.contains(QChar(c)));
}

bool TSynTableHighlighter::regionOpen(TSynLineState state)
{
    if (state & kHereDocBit)
        return true;
    return (state & kNestedBit) || (state & 0xFFu) != 0;
}

TSynLineState TSynTableHighlighter::highlightLine(QStringView line, TSynLineState previous,
                                                  QList<TSynToken> &tokens) const
{
    tokens.clear();
    return highlightRange(line, 0, line.size(), previous, tokens);
}

bool TSynTableHighlighter::operandMayStart(const Scan &s) const
{
    const TSynLanguageDefinition &d = *m_def;
    if (s.prevAttr == -2)
        return true;
    // A keyword is an operator (split /,/), but not as a method name ($x->last / 10).
    if (s.prevAttr == d.keyAttr)
        return (s.prevStart < s.from + 2 || s.line.mid(s.prevStart - 2, 2) != u"->")
               && !d.valueWords.contains(s.line.mid(s.prevStart, s.prevEnd - s.prevStart).toString());
    if (s.prevAttr == d.operatorWordAttr && isWordChar(s.line[s.prevEnd - 1].unicode()))
        return true;
    if (s.prevAttr == d.identAttr || s.prevAttr == d.numberAttr || s.prevAttr == d.floatAttr
        || s.prevAttr == d.hexAttr || s.prevAttr == d.stringAttr)
        return false;
    // After an operator or an opening bracket; not after a closing one or an operand of any kind.
    const char16_t last = s.line[s.prevEnd - 1].unicode();
    if ((last == '+' || last == '-') && s.prevEnd - 2 >= s.from && s.line[s.prevEnd - 2].unicode() == last)
        return false; // i++ / 2
    return QStringView(u"(,=~!&|;{?:[+-*%<>^").contains(QChar(last));
}

bool TSynTableHighlighter::afterValue(const Scan &s) const
{
    // 1<<FLAG and f(x)<<2 shift; print $fh <<EOF and print OUT <<EOF do not.
    const TSynLanguageDefinition &d = *m_def;
    if (s.prevAttr == d.numberAttr || s.prevAttr == d.floatAttr || s.prevAttr == d.hexAttr)
        return true;
    return s.prevAttr >= 0 && (s.line[s.prevEnd - 1] == QLatin1Char(')') || s.line[s.prevEnd - 1] == QLatin1Char(']'));
}

bool TSynTableHighlighter::softEscapes(Scan &s, qsizetype at) const
{
    // 'O\'Reilly' (an escaped quote) or 'C:\' (a backslash at the end): the reading that leaves
    // the rest of the line with its quotes balanced; both or neither: the escape. The counts
    // run forward with the scan, so a line full of them is read once.
    const QStringView line = s.line.first(s.n);
    const QChar e = line[at], q = line[at + 1];
    Scan::QuoteCount &c = s.quotes;
    if (c.quote != q || c.escape != e || c.pos > at + 2) {
        c = Scan::QuoteCount{};
        c.quote = q;
        c.escape = e;
        for (qsizetype k = s.from, run = 0; k < s.n; ++k) {
            if (line[k] == q) {
                ++c.rawTotal;
                c.unescapedTotal += run % 2 == 0;
            }
            run = line[k] == e ? run + 1 : 0;
        }
        c.pos = s.from;
    }
    auto advance = [&](qsizetype to) {
        for (; c.pos < to; ++c.pos) {
            if (line[c.pos] == q) {
                ++c.raw;
                c.unescaped += c.run % 2 == 0;
            }
            c.run = line[c.pos] == e ? c.run + 1 : 0;
        }
    };
    advance(at + 2);
    const bool plain = (c.rawTotal - c.raw) % 2 == 0;
    qsizetype end = at + 2;
    const qsizetype limit = qMin(s.n, at + 4096);
    while (end < limit && line[end] != q)
        end += line[end] == e ? 2 : 1;
    if (end >= limit)
        return !plain;
    advance(end + 1);
    const bool escaped = (c.unescapedTotal - c.unescaped) % 2 == 0;
    return escaped || !plain;
}

// One line's reading of a region: the closing text it looks for and how far and how it got.
struct TSynTableHighlighter::RegionRun
{
    QString close;     // the closing text
    QString nestOpen;  // an opening text that nests: the region's own, or a quote-like's bracket
    int depth = 0;     // nestings open
    int closes = 1;    // closing texts still to come (s/a/b/)
    qsizetype j = 0;   // where the region's text ends on this line
    qsizetype commentFrom = -1; // s{a} # why: a comment before the second part
    bool closed = false;
    bool escapedEnd = false; // a final escape character carries the region over (C string continuation)
    bool cutShort = false;   // ended by the brace that closes the braces around it
    bool enterCode = false;  // code opens inside it at j
    int enter = -1;          // the rule of a region that opens inside it at j
};

void TSynTableHighlighter::continueRegion(Scan &s, int ruleIndex, int depth, int closes) const
{
    for (;;) {
        const TSynRule &r = m_def->rules[ruleIndex];
        // A region nested in another is drawn as the outermost one: ${x:-"a"} in a string is string.
        int attr = r.attr, delimAttr = r.region().delimAttr;
        for (qsizetype k = s.frames.size() - 1; k >= 0 && s.frames[k].kind == Frame::Resume; --k) {
            const TSynRule &outer = m_def->rules[s.frames[k].rule];
            attr = outer.attr;
            delimAttr = outer.region().delimAttr;
        }
        if (r.region().toEnd) {
            s.push(s.i, s.n, attr);
            s.i = s.n;
            s.holdOpen(ruleIndex, 0, 1);
            return;
        }
        RegionRun run = startRegionLine(s, r, depth, closes, attr);
        scanRegionBody(s, ruleIndex, run);
        run.j = qMin(run.j, s.n);
        if (run.enterCode || run.enter >= 0) {
            if (enterNested(s, ruleIndex, run, attr, delimAttr))
                return;
            ruleIndex = run.enter;
            depth = 0;
            closes = m_def->rules[ruleIndex].region().twice ? 2 : 1;
            continue;
        }
        pushRegionText(s, run, attr, delimAttr);
        if (!run.closed && (r.region().multiline || run.escapedEnd) && run.closes > 0) {
            s.holdOpen(ruleIndex, run.depth, run.closes);
            return;
        }
        s.dynClose.clear();
        s.holdOpen(-1, 0, 1);
        // The region around a nested one goes on after it; at the end of the line only one that
        // runs over lines stays open.
        if (!resumeOuter(s, run.closed, ruleIndex, depth, closes))
            return;
        if (!run.closed) {
            s.holdOpen(ruleIndex, depth, closes);
            return;
        }
    }
}

TSynTableHighlighter::RegionRun TSynTableHighlighter::startRegionLine(Scan &s, const TSynRule &r, int depth,
                                                                      int closes, int attr) const
{
    RegionRun run;
    run.depth = depth;
    run.closes = closes;
    const bool ownClose = r.kind == TSynRule::QuoteLike || r.kind == TSynRule::RawString;
    run.close = ownClose ? s.dynClose : r.region().close;
    if (r.region().nested)
        run.nestOpen = r.open;
    if (r.kind == TSynRule::QuoteLike && run.close.size() == 1 && kCloseBrackets.contains(run.close[0]))
        run.nestOpen = kOpenBrackets[kCloseBrackets.indexOf(run.close[0])];
    if (run.close.isEmpty()) {
        s.push(s.i, s.n, attr);
        s.i = s.n;
        run.closes = 0;
    }
    run.j = s.i;
    if (run.close == kAwaitDelimiter) {
        qsizetype k = run.j;
        switch (openSecondPart(s, k, run)) {
        case SecondPart::Awaited:
            run.j = s.n;
            break;
        case SecondPart::Word:
            run.close.clear();
            run.closed = true;
            run.j = k;
            break;
        case SecondPart::Opened:
            run.j = k;
            break;
        }
    }
    return run;
}

TSynTableHighlighter::SecondPart TSynTableHighlighter::openSecondPart(Scan &s, qsizetype &k, RegionRun &run) const
{
    // s{a}{b}, s{a} /b/, s{a}\n{b}: the second part brings its own delimiters after blanks; a word
    // ends the region, and at the line's end or before a comment it is awaited on the next line.
    const QStringView line = s.line.first(s.n);
    while (k < s.n && isSpace(line[k].unicode()))
        ++k;
    if (k >= s.n || (line[k] == QLatin1Char('#') && m_def->commentAttr >= 0)) {
        run.close = kAwaitDelimiter.toString();
        s.dynClose = run.close;
        if (k < s.n)
            run.commentFrom = k;
        return SecondPart::Awaited;
    }
    if (isWordChar(line[k].unicode()))
        return SecondPart::Word;
    const qsizetype b = kOpenBrackets.indexOf(line[k]);
    run.close = b >= 0 ? QString(kCloseBrackets[b]) : QString(line[k]);
    run.nestOpen = b >= 0 ? QString(line[k]) : QString();
    s.dynClose = run.close;
    ++k;
    return SecondPart::Opened;
}

// Whether code (code=) or a region nested in it (inner=) opens inside a region at j.
inline bool TSynTableHighlighter::nestedOpensAt(QStringView line, qsizetype j, const QString &code,
                                               const QVector<int> &inner, RegionRun &run) const
{
    if (!code.isEmpty() && matchAt(line, j, code, m_def->caseless)) {
        run.enterCode = true;
        return true;
    }
    for (int k : inner)
        if (matchAt(line, j, m_def->rules[k].open, m_def->caseless)) {
            run.enter = k;
            return true;
        }
    return false;
}

void TSynTableHighlighter::scanRegionBody(Scan &s, int ruleIndex, RegionRun &run) const
{
    const TSynRegionOptions &o = m_def->rules[ruleIndex].region();
    const QStringView line = s.line.first(s.n);
    const bool caseless = m_def->caseless;
    const bool braced = o.braced && s.brackets > 0;
    const QVector<int> &inner = m_innerRules[ruleIndex];
    const bool mayNest = !o.code.isEmpty() || !inner.isEmpty();
    bool inClass = false;
    qsizetype j = run.j;
    while (j < s.n && !run.close.isEmpty() && !run.closed) {
        const char16_t c = line[j].unicode();
        if (o.escape && c == o.escape
            && !(o.softEscape && j + 1 < s.n && line[j + 1] == run.close[0] && !softEscapes(s, j))) {
            run.escapedEnd = j + 1 == s.n;
            j += 2;
            continue;
        }
        if (inClass) {
            inClass = c != ']';
            ++j;
            continue;
        }
        if (o.charClass && c == '[') {
            inClass = true;
            ++j;
            continue;
        }
        if (mayNest && s.frames.size() < kMaxFrames && nestedOpensAt(line, j, o.code, inner, run))
            break;
        if (braced && (c == '{' || c == '}')) {
            // {puts "a}: braces pair up whatever the quotes, so the string ends with its braces.
            if (c == '{' || run.depth > 0) {
                run.depth = c == '{' ? qMin(run.depth + 1, 255) : run.depth - 1;
            } else {
                run.closed = run.cutShort = true;
                break;
            }
            ++j;
            continue;
        }
        if (!run.nestOpen.isEmpty() && matchAt(line, j, run.nestOpen, caseless)) {
            run.depth = qMin(run.depth + 1, 255);
            j += run.nestOpen.size();
            continue;
        }
        if ((c == run.close[0].unicode() || caseless) && (!o.closeCol0 || j == s.from)
            && matchAt(line, j, run.close, caseless)) {
            if (o.doubled && matchAt(line, j + run.close.size(), run.close, caseless)) {
                j += 2 * run.close.size();
                continue;
            }
            j += run.close.size();
            if (run.depth > 0 && !braced) {
                --run.depth;
                continue;
            }
            if (--run.closes > 0) {
                if (!run.nestOpen.isEmpty()) {
                    qsizetype k = j;
                    const SecondPart part = openSecondPart(s, k, run);
                    if (part == SecondPart::Awaited) {
                        j = s.n;
                        break;
                    }
                    if (part == SecondPart::Word) {
                        run.closed = true;
                        break;
                    }
                    j = k;
                }
                continue;
            }
            run.closed = true;
            break;
        }
        ++j;
    }
    run.j = j;
}

bool TSynTableHighlighter::enterNested(Scan &s, int ruleIndex, const RegionRun &run, int attr, int delimAttr) const
{
    s.push(s.i, run.j, attr);
    Frame f;
    f.kind = run.enterCode ? Frame::Code : Frame::Resume;
    f.rule = ruleIndex;
    f.depth = run.depth;
    f.closes = run.closes;
    f.close = s.dynClose;
    s.frames.append(f);
    if (run.enterCode) {
        const TSynRegionOptions &o = m_def->rules[ruleIndex].region();
        s.push(run.j, run.j + o.code.size(), o.delimAttr >= 0 ? o.delimAttr : m_def->symbolAttr);
        s.i = run.j + o.code.size();
        s.holdOpen(-1, 0, 1);
        return true;
    }
    const TSynRule &in = m_def->rules[run.enter];
    s.push(run.j, run.j + in.open.size(), delimAttr >= 0 ? delimAttr : attr);
    s.i = run.j + in.open.size();
    return false;
}

void TSynTableHighlighter::pushRegionText(Scan &s, const RegionRun &run, int attr, int delimAttr) const
{
    if (run.commentFrom >= 0) {
        s.push(s.i, run.commentFrom, attr);
        s.push(run.commentFrom, s.n, m_def->commentAttr);
    } else if (run.closed && delimAttr >= 0 && !run.close.isEmpty() && !run.cutShort) {
        s.push(s.i, run.j - run.close.size(), attr);
        s.push(run.j - run.close.size(), run.j, delimAttr);
    } else {
        s.push(s.i, run.j, attr);
    }
    s.i = run.j;
}

bool TSynTableHighlighter::resumeOuter(Scan &s, bool closed, int &ruleIndex, int &depth, int &closes) const
{
    while (!s.frames.isEmpty() && s.frames.last().kind == Frame::Resume) {
        const Frame f = s.frames.takeLast();
        if (closed || m_def->rules[f.rule].region().multiline) {
            s.dynClose = f.close;
            ruleIndex = f.rule;
            depth = f.depth;
            closes = f.closes;
            return true;
        }
    }
    return false;
}

bool TSynTableHighlighter::commentOpensAt(const Scan &s, qsizetype at) const
{
    const char16_t c = s.line[at].unicode();
    if (c >= 128)
        return false;
    const QStringView line = s.line.first(s.n);
    for (int r : m_rulesByFirst[c]) {
        const TSynRule &rule = m_def->rules[r];
        const bool comment = rule.kind == TSynRule::LineComment
                             || (rule.kind == TSynRule::Region && rule.attr == m_def->commentAttr);
        if (!comment || rule.opening.bol || rule.opening.col0 || !matchAt(line, at, rule.open, m_def->caseless))
            continue;
        const qsizetype j = at + rule.open.size();
        if (rule.opening.word && j < s.n && isIdentPart(s.line[j].unicode()))
            continue;
        return true;
    }
    return false;
}

void TSynTableHighlighter::continueDirective(Scan &s, int ruleIndex) const
{
    // A comment after a directive shows as a comment; a quoted name is not searched for one.
    bool quoted = false;
    for (qsizetype k = s.i; k < s.n; ++k) {
        const char16_t ch = s.line[k].unicode();
        if (quoted) {
            if (ch == '\\')
                ++k;
            else if (ch == '"')
                quoted = false;
        } else if (ch == '"') {
            quoted = true;
        } else if ((k > s.i || !s.line.mid(k).startsWith(m_def->rules[ruleIndex].open)) && commentOpensAt(s, k)) {
            if (k > s.i)
                s.push(s.i, k, m_def->rules[ruleIndex].attr);
            s.i = k;
            s.openRule = -1;
            s.directiveAfterComment = ruleIndex;
            return;
        }
    }
    s.push(s.i, s.n, m_def->rules[ruleIndex].attr);
    s.openRule = endsWithBackslash(s) ? ruleIndex : -1;
    s.i = s.n;
}

void TSynTableHighlighter::continueLineComment(Scan &s, int ruleIndex) const
{
    s.push(s.i, s.n, m_def->rules[ruleIndex].attr);
    s.openRule = m_def->rules[ruleIndex].lineComment().continued && endsWithBackslash(s) ? ruleIndex : -1;
    s.i = s.n;
}

bool TSynTableHighlighter::endsWithBackslash(const Scan &s)
{
    qsizetype last = s.n - 1;
    while (last >= s.i && isSpace(s.line[last].unicode()))
        --last;
    return last >= s.i && s.line[last] == QLatin1Char('\\');
}

bool TSynTableHighlighter::escapedAt(const Scan &s, qsizetype at) const
{
    const QChar e = m_def->escapeChar;
    if (e.isNull())
        return false;
    qsizetype k = at - 1;
    while (k >= s.from && s.line[k] == e)
        --k;
    return (at - 1 - k) % 2 == 1;
}

bool TSynTableHighlighter::inArithmetic(const Scan &s) const
{
    // (( x << 2 )), $(( 1 << n )) and let x<<=2 shift.
    int open = 0;
    for (qsizetype k = s.from; k + 1 < s.i; ++k) {
        const QChar c = s.line[k];
        if ((c == QLatin1Char('(') || c == QLatin1Char(')')) && s.line[k + 1] == c) {
            open = c == QLatin1Char('(') ? open + 1 : qMax(open - 1, 0);
            ++k;
        }
    }
    if (open > 0)
        return true;
    const QStringView head = s.line.mid(s.firstNonSpace, s.i - s.firstNonSpace);
    return head.startsWith(u"let") && head.size() > 3 && isSpace(head[3].unicode());
}

bool TSynTableHighlighter::operandHere(const Scan &s, const TSynRule &r) const
{
    if (r.kind == TSynRule::HereDoc && afterValue(s))
        return false;
    if (r.kind == TSynRule::HereDoc ? !r.opening.argSpace : operandMayStart(s))
        return true;
    if (r.kind == TSynRule::HereDoc && operandMayStart(s))
        return true;
    if (!r.opening.argSpace || s.prevAttr < 0)
        return false;
    // A command's argument: puts <<EOS, split /,/, p %w(a) after a name, with a blank before
    // the opener and none after it; a + b, x / 2 and @v <<2 stay operators.
    const char16_t first = s.line[s.prevStart].unicode();
    if (!isIdentStart(first) || !isIdentPart(s.line[s.prevEnd - 1].unicode()) || s.prevAttr == m_def->keyAttr)
        return false;
    const qsizetype after = s.i + r.open.size();
    return s.prevEnd < s.i && isSpace(s.line[s.i - 1].unicode()) && after < s.n && !isSpace(s.line[after].unicode())
           && s.line[after] != QLatin1Char('='); // n /= 2
}

bool TSynTableHighlighter::opensHere(const Scan &s, const TSynRule &r) const
{
    const TSynRuleOpening &at = r.opening;
    if (at.col0 && s.i != s.from)
        return false;
    if (at.bol && s.i > s.firstNonSpace)
        return false;
    if (at.wordStart && s.i > s.from && isIdentPart(s.line[s.i - 1].unicode()))
        return false;
    if (at.leadSet && s.i > s.from
        && ((!isSpace(s.line[s.i - 1].unicode()) && !at.lead.contains(s.line[s.i - 1])) || escapedAt(s, s.i - 1)))
        return false;
    if (!matchAt(s.line.first(s.n), s.i, r.open, m_def->caseless))
        return false;
    if (at.afterOperator && !operandHere(s, r))
        return false;
    const qsizetype j = s.i + r.open.size();
    if (at.word && j < s.n && isIdentPart(s.line[j].unicode()))
        return false;
    if (!at.nextNot.isEmpty() && j < s.n && at.nextNot.contains(s.line[j]))
        return false;
    if (at.wordNext && (j >= s.n || !isAsciiLetter(s.line[j].unicode())))
        return false;
    if (!at.then.isEmpty()) {
        qsizetype k = j;
        while (k < s.n && isSpace(s.line[k].unicode()))
            ++k;
        if (k >= s.n || !at.then.contains(s.line[k]))
            return false;
    }
    return at.notAfter.isEmpty() || s.prevAttr < 0
           || !at.notAfter.contains(s.line.mid(s.prevStart, s.prevEnd - s.prevStart).toString());
}

bool TSynTableHighlighter::tryRule(Scan &s, int ruleIndex) const
{
    const TSynRule &r = m_def->rules[ruleIndex];
    if (!opensHere(s, r))
        return false;
    const qsizetype j = s.i + r.open.size();
    switch (r.kind) {
    case TSynRule::LineComment:
        continueLineComment(s, ruleIndex);
        return true;
    case TSynRule::Region:
        return openRegion(s, ruleIndex, j);
    case TSynRule::QuoteLike:
        return openQuoteLike(s, ruleIndex, j);
    case TSynRule::RawString:
        return openRawString(s, ruleIndex, j);
    case TSynRule::Directive:
        return openDirective(s, ruleIndex);
    case TSynRule::Prefix:
        return openPrefix(s, r, j);
    case TSynRule::CharCode:
        return openCharCode(s, r, j);
    case TSynRule::HereDoc:
        return openHereDoc(s, ruleIndex, j);
    }
    return false;
}

bool TSynTableHighlighter::openRegion(Scan &s, int ruleIndex, qsizetype j) const
{
    const TSynRule &r = m_def->rules[ruleIndex];
    const TSynRegionOptions &o = r.region();
    s.push(s.i, j, o.delimAttr >= 0 ? o.delimAttr : r.attr);
    s.i = j;
    continueRegion(s, ruleIndex, 0, o.twice ? 2 : 1);
    return true;
}

bool TSynTableHighlighter::openQuoteLike(Scan &s, int ruleIndex, qsizetype j) const
{
    // q{...}, qw(...), s,a,b, tr[a][b]: any mark right after the word is the delimiter, but not
    // where the word is a hash key ($h{s}, s => 1), a method (->s) or a name (x::s, -s file test).
    const TSynRule &r = m_def->rules[ruleIndex];
    const TSynRegionOptions &o = r.region();
    if (j >= s.n)
        return false;
    if (isSpace(s.line[j].unicode())) {
        // qw (a b): after blanks only a bracket opens it.
        while (j < s.n && isSpace(s.line[j].unicode()))
            ++j;
        if (j >= s.n || !QStringView(u"([{").contains(s.line[j]))
            return false;
    }
    const char16_t d = s.line[j].unicode();
    if (isSpace(d) || isWordChar(d) || QChar::isSurrogate(d) || kCloseBrackets.contains(QChar(d))
        || (d == '=' && j + 1 < s.n && (s.line[j + 1] == QLatin1Char('>') || s.line[j + 1] == QLatin1Char('=')))
        || (d == ',' && j + 1 < s.n && s.line[j + 1] == QLatin1Char(' ')))
        return false;
    // m;a;x is a match, but s; and y; end a statement unless their delimiters follow.
    if (d == ';' && s.line.mid(j + 1).count(QLatin1Char(';')) < (o.twice ? 2 : 1))
        return false;
    if (s.i > s.from) {
        // $q{x}, %s, &y and *tr are names where the quote-like is a word; %(x) after *, & or - is not.
        const char16_t before = s.line[s.i - 1].unicode();
        const bool word = isWordChar(r.open[0].unicode());
        if (isIdentPart(before) || (word && QStringView(u"->$@%&*:").contains(QChar(before))) || before == ':')
            return false;
    }
    const qsizetype b = kOpenBrackets.indexOf(QChar(d));
    s.dynClose = b >= 0 ? QString(kCloseBrackets[b]) : QString(QChar(d));
    if (!o.suffix.isNull())
        s.dynClose += o.suffix; // q'[it's]'
    s.push(s.i, j + 1, r.attr);
    s.i = j + 1;
    continueRegion(s, ruleIndex, 0, o.twice ? 2 : 1);
    return true;
}

bool TSynTableHighlighter::openRawString(Scan &s, int ruleIndex, qsizetype j) const
{
    // R"delim( ... )delim": up to 16 characters of delimiter, no blanks, brackets or backslash.
    qsizetype k = j;
    while (k < s.n && k - j <= 16 && s.line[k] != QLatin1Char('(')) {
        const char16_t c = s.line[k].unicode();
        if (isSpace(c) || c == ')' || c == '\\' || c == '"')
            return false;
        ++k;
    }
    if (k >= s.n || s.line[k] != QLatin1Char('(') || k - j > 16)
        return false;
    s.dynClose = QLatin1Char(')') + s.line.mid(j, k - j).toString() + QLatin1Char('"');
    s.push(s.i, k + 1, m_def->rules[ruleIndex].attr);
    s.i = k + 1;
    continueRegion(s, ruleIndex, 0, 1);
    return true;
}

bool TSynTableHighlighter::openDirective(Scan &s, int ruleIndex) const
{
    if (!m_directivesEnabled)
        return false;
    continueDirective(s, ruleIndex);
    return true;
}

bool TSynTableHighlighter::openPrefix(Scan &s, const TSynRule &r, qsizetype j) const
{
    const TSynPrefixOptions &o = r.prefix();
    if (o.singleOnly) {
        // ?a, ?", ?\n: one character (or an escape and its character) and no more.
        if (j + 1 < s.n && o.escape && s.line[j] == QChar(o.escape))
            j += 2;
        else if (j < s.n && o.single.contains(s.line[j]))
            ++j;
        else
            return false;
    } else if (j < s.n && !o.single.isEmpty() && o.single.contains(s.line[j])) {
        ++j;
    } else {
        while (j < s.n && isIdentPart(s.line[j].unicode()))
            ++j;
        if (j == s.i + r.open.size())
            return false;
        if (!o.suffix.isNull() && j < s.n && s.line[j] == o.suffix)
            ++j;
    }
    s.push(s.i, j, r.attr);
    s.i = j;
    return true;
}

bool TSynTableHighlighter::openCharCode(Scan &s, const TSynRule &r, qsizetype j) const
{
    if (j < s.n && isDigit(s.line[j].unicode())) {
        while (j < s.n && isDigit(s.line[j].unicode()))
            ++j;
    } else if (j + 1 < s.n && s.line[j] == QLatin1Char('$') && isHexDigit(s.line[j + 1].unicode())) {
        ++j;
        while (j < s.n && isHexDigit(s.line[j].unicode()))
            ++j;
    } else {
        return false;
    }
    s.push(s.i, j, r.attr);
    s.i = j;
    return true;
}

bool TSynTableHighlighter::openHereDoc(Scan &s, int ruleIndex, qsizetype j) const
{
    const TSynRule &r = m_def->rules[ruleIndex];
    const TSynHereDocOptions &o = r.hereDoc();
    // <<< around a << opener is a here-string, not a here-document.
    if ((j < s.n && s.line[j] == r.open.back()) || (s.i > s.from && s.line[s.i - 1] == r.open.front()))
        return false;
    if (o.arith && inArithmetic(s))
        return false;
    QChar flag = o.looseEnd ? QLatin1Char('+') : QLatin1Char('=');
    if (j < s.n && (s.line[j] == QLatin1Char('-') || s.line[j] == QLatin1Char('~'))) {
        if (!o.looseEnd)
            flag = QLatin1Char('~');
        ++j;
    }
    QString word;
    if (!readEndWord(s, o, j, word))
        return false;
    s.push(s.i, j, r.attr);
    s.i = j;
    if (word.size() < 1024 && s.hereDocs.size() < 4096) {
        if (!s.hereDocs.isEmpty())
            s.hereDocs += kHereDocSeparator;
        s.hereDocs += QString::number(ruleIndex) + flag + word;
    }
    return true;
}

bool TSynTableHighlighter::readEndWord(const Scan &s, const TSynHereDocOptions &o, qsizetype &j, QString &word) const
{
    qsizetype k = j;
    while (k < s.n && s.line[k] == QLatin1Char(' '))
        ++k;
    const bool quoted = k < s.n && (s.line[k] == QLatin1Char('\'') || s.line[k] == QLatin1Char('"')
                                    || (s.line[k] == QLatin1Char('`') && !o.anyWord));
    if (quoted && k != j && !o.spaced && !o.spacedQuote)
        return false; // x << "text" appends
    if (quoted) {
        const QChar quote = s.line[k];
        qsizetype e = k + 1;
        while (e < s.n && s.line[e] != quote)
            ++e;
        if (e >= s.n || e == k + 1)
            return false;
        word = s.line.mid(k + 1, e - k - 1).toString();
        j = e + 1;
        return true;
    }
    if (o.spaced && k < s.n && s.line[k] == QLatin1Char('\\'))
        ++k; // <<\EOF quotes the end word as well
    if ((k != j && !o.spaced) || k >= s.n)
        return false;
    qsizetype e = k;
    if (o.anyWord) {
        // A shell word ends at a blank or an operator; <<2 and <<= 1 are shifts in arithmetic.
        while (e < s.n && !isSpace(s.line[e].unicode()) && !QStringView(u";&|()<>\"'`").contains(s.line[e]))
            ++e;
        if (e == k || isDigit(s.line[k].unicode()) || (e == k + 1 && s.line[k] == QLatin1Char('=')))
            return false;
    } else {
        if (!isIdentStart(s.line[k].unicode()))
            return false;
        while (e < s.n && isIdentPart(s.line[e].unicode()))
            ++e;
    }
    word = s.line.mid(k, e - k).toString();
    j = e;
    return true;
}

bool TSynTableHighlighter::scanNumber(Scan &s) const
{
    const QStringView line = s.line.first(s.n);
    const qsizetype i = s.i;
    const char16_t c = line[i].unicode();
    // Digits with their separators: "_" anywhere, a language's own ("'") only between two digits,
    // so that 1'000 stays one number instead of opening a character literal.
    auto skipDigits = [&](qsizetype j, auto digitTest) {
        while (j < s.n) {
            const char16_t d = line[j].unicode();
            if (digitTest(d) || d == '_'
                || (j + 1 < s.n && m_def->digitSeparators.contains(QChar(d)) && digitTest(line[j + 1].unicode())))
                ++j;
            else
                break;
        }
        return j;
    };
    auto prefixed = [&](const QStringList &prefixes, auto digitTest, int attrIndex) {
        for (const QString &p : prefixes) {
            if (matchAt(line, i, p, true) && i + p.size() < s.n && digitTest(line[i + p.size()].unicode())) {
                qsizetype j = skipDigits(i + p.size(), digitTest);
                while (j < s.n && isWordChar(line[j].unicode()))
                    ++j;
                s.push(i, j, s.inWordRegion ? m_def->wordRegionAttr : attrIndex);
                s.i = j;
                return true;
            }
        }
        return false;
    };
    if (prefixed(m_def->hexPrefixes, isHexDigit, m_def->hexAttr)
        || prefixed(m_def->octalPrefixes, [](char16_t d) { return d >= '0' && d <= '7'; }, m_def->octalAttr)
        || prefixed(m_def->binaryPrefixes, [](char16_t d) { return d == '0' || d == '1'; }, m_def->numberAttr))
        return true;
    // ".5" is a number, but not the end of a range "1..5".
    if (!isDigit(c) && !(c == '.' && i + 1 < s.n && isDigit(line[i + 1].unicode())
                         && (i == s.from || line[i - 1] != QLatin1Char('.'))))
        return false;

    const auto decimal = [](char16_t d) { return isDigit(d); };
    qsizetype j = skipDigits(i, decimal);
    bool isFloat = false;
    if (j + 1 < s.n && line[j] == QLatin1Char('.') && isDigit(line[j + 1].unicode())) {
        isFloat = true;
        j = skipDigits(j + 1, decimal);
    }
    const qsizetype mantissaEnd = j;
    if (j < s.n && (line[j] == QLatin1Char('e') || line[j] == QLatin1Char('E'))) {
        qsizetype k = j + 1;
        if (k < s.n && (line[k] == QLatin1Char('+') || line[k] == QLatin1Char('-')))
            ++k;
        if (k < s.n && isDigit(line[k].unicode())) {
            isFloat = true;
            j = skipDigits(k, decimal);
        }
    }
    while (j < s.n && isWordChar(line[j].unicode()))
        ++j;

    int attrIndex = isFloat ? m_def->floatAttr : m_def->numberAttr;
    if (m_def->hexSuffix && !isFloat && (line[j - 1] == QLatin1Char('h') || line[j - 1] == QLatin1Char('H'))) {
        bool allHex = j - 1 > i;
        for (qsizetype k = i; k < j - 1 && allHex; ++k)
            allHex = isHexDigit(line[k].unicode());
        if (allHex)
            attrIndex = m_def->hexAttr;
    } else if (m_def->leadingZeroOctal && !isFloat && c == '0' && mantissaEnd - i > 1) {
        bool allOctal = true;
        for (qsizetype k = i; k < mantissaEnd && allOctal; ++k)
            allOctal = (line[k] >= QLatin1Char('0') && line[k] <= QLatin1Char('7')) || m_def->digitSeparators.contains(line[k]);
        if (allOctal)
            attrIndex = m_def->octalAttr;
    }
    s.push(i, j, s.inWordRegion ? m_def->wordRegionAttr : attrIndex);
    s.i = j;
    return true;
}

bool TSynTableHighlighter::wordRegionOpensAt(const Scan &s, qsizetype j) const
{
    // __asm { ... } is a block, __asm ("name") a symbol's name and __asm__ volatile (...) a statement.
    const QChar before = m_def->wordRegionBefore;
    if (before.isNull())
        return true;
    while (j < s.n && isSpace(s.line[j].unicode()))
        ++j;
    return j >= s.n || s.line[j] == before;
}

void TSynTableHighlighter::scanWord(Scan &s) const
{
    const qsizetype i = s.i;
    qsizetype j = i + 1;
    while (j < s.n && isIdentPart(s.line[j].unicode()))
        ++j;
    const QStringView word = s.line.mid(i, j - i);
    const TSynLanguageDefinition &d = *m_def;

    if (m_rawStringRule >= 0 && j < s.n && s.line[j] == QLatin1Char('"') && word.size() >= 2 && word.size() <= 3
        && word.back() == QLatin1Char('R') && d.stringPrefixes.contains(word.chopped(1).toString().toLower())) {
        // u8R"(...)": the prefix, then the raw string's own rule at the R.
        s.push(i, j - 1, d.rules[m_rawStringRule].attr);
        s.i = j - 1;
        return;
    }
    if (!d.stringPrefixes.isEmpty() && j < s.n
        && (s.line[j] == QLatin1Char('"') || s.line[j] == QLatin1Char('\'')) && word.size() <= 3
        && d.stringPrefixes.contains(word.toString().toLower())) {
        for (int r : m_rulesByFirst[s.line[j].unicode()]) {
            const TSynRule &rule = d.rules[r];
            if (rule.kind == TSynRule::Region && !rule.opening.bol && matchAt(s.line.first(s.n), j, rule.open, d.caseless)) {
                s.push(i, j, rule.region().delimAttr >= 0 ? rule.region().delimAttr : rule.attr);
                s.i = j;
                return; // the region itself is taken by the next round
            }
        }
    }

    int attrIndex;
    auto same = [&](const QString &w) {
        return word.compare(w, d.caseless ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
    };
    if (s.inWordRegion) {
        if (same(d.wordRegionClose)) {
            s.inWordRegion = false;
            attrIndex = d.keyAttr;
        } else {
            attrIndex = d.wordRegionAttr;
        }
    } else if (d.wordRegionAttr >= 0 && same(d.wordRegionOpen) && wordRegionOpensAt(s, j)) {
        s.inWordRegion = true;
        attrIndex = d.keyAttr;
    } else if (d.labelAttr >= 0 && i == 0) {
        attrIndex = d.labelAttr;
    } else if (s.pendingAfter >= 0) {
        attrIndex = s.pendingAfter;
    } else {
        attrIndex = d.words.value(word);
        if (attrIndex < 0 && !m_extraKeywords.isEmpty() && m_extraKeywords.value(word) >= 0)
            attrIndex = d.keyAttr;
        if (attrIndex < 0)
            attrIndex = d.identAttr;
    }
    s.pendingAfter = d.afterWords.isEmpty() ? -1 : d.afterWords.value(word);
    s.push(i, j, attrIndex);
    s.i = j;
}

TSynLineState TSynTableHighlighter::highlightRange(QStringView line, qsizetype from, qsizetype to,
                                                   TSynLineState previous, QList<TSynToken> &tokens) const
{
    Scan s;
    s.line = line;
    s.from = from;
    s.n = qMin(to, line.size());
    s.i = from;
    s.tokens = &tokens;
    s.attrs = &m_attrs;
    const TSynLanguageDefinition &d = *m_def;
    s.spaceAttr = d.spaceAttr;

    if (previous & kHereDocBit) {
        TSynLineState next;
        if (continueHereDoc(s, previous, next))
            return next;
        previous = 0;
    }

    previous = restoreState(s, previous);
    s.openRule = int(previous & 0xFF) - 1;
    s.depth = int((previous >> 8) & 0xFF);
    s.brackets = int((previous >> 16) & 0xFF);
    s.inWordRegion = previous & kWordRegionBit;
    if (s.openRule >= d.rules.size())
        s.openRule = -1;

    s.firstNonSpace = from;
    while (s.firstNonSpace < s.n && isSpace(line[s.firstNonSpace].unicode()))
        ++s.firstNonSpace;

    if (s.openRule >= 0)
        continueOpenRule(s);

    while (s.i < s.n) {
        const char16_t c = line[s.i].unicode();
        if (isSpace(c)) {
            qsizetype j = s.i + 1;
            while (j < s.n && isSpace(line[j].unicode()))
                ++j;
            s.push(s.i, j, d.spaceAttr);
            s.i = j;
            continue;
        }
        if (!s.frames.isEmpty() && s.frames.last().kind == Frame::Code && codeBracket(s, c)) {
            if (s.openRule >= 0)
                break;
            continue;
        }
        if (!d.escapeChar.isNull() && c == d.escapeChar.unicode() && s.i + 1 < s.n) {
            s.pendingAfter = -1;
            s.push(s.i, s.i + 2, d.escapeAttr);
            s.i += 2;
            continue;
        }
        if (!m_numberStarts.isEmpty() && m_numberStarts.contains(QChar(c)) && scanNumber(s))
            continue;
        bool matched = false;
        for (int r : (c < 128 ? m_rulesByFirst[c] : m_otherRules))
            if ((matched = tryRule(s, r)))
                break;
        if (matched) {
            if (s.openRule >= 0)
                break;
            if (s.directiveAfterComment >= 0) {
                // #define A 1 /* one */ \ : the directive goes on after its comment.
                const int directive = std::exchange(s.directiveAfterComment, -1);
                if (s.i < s.n) {
                    continueDirective(s, directive);
                    if (s.openRule >= 0)
                        break;
                }
            }
            continue;
        }
        if (c == '.' && d.dotWords && scanDotWord(s))
            continue;
        if ((isDigit(c) || c == '.') && scanNumber(s)) {
            s.pendingAfter = -1;
            continue;
        }
        if (isIdentStart(c)) {
            scanWord(s);
            continue;
        }
        scanSymbol(s, c);
    }

    if (!s.hereDocs.isEmpty())
        return kHereDocBit | (m_hereDocs.intern(s.hereDocs) & 0xFFFFFFu);
    return endState(s);
}

bool TSynTableHighlighter::continueHereDoc(Scan &s, TSynLineState previous, TSynLineState &next) const
{
    // The key is the rule index, '=' (exact end line), '~' (end word may be indented) or '+'
    // (indented and followed by other text), then the end word.
    const TSynLanguageDefinition &d = *m_def;
    const QString keys = m_hereDocs.text(previous & 0xFFFFFFu);
    const qsizetype nextKey = keys.indexOf(kHereDocSeparator);
    const QString key = nextKey < 0 ? keys : keys.left(nextKey);
    int sep = 0;
    while (sep < key.size() && key[sep].isDigit())
        ++sep;
    const int ruleIndex = key.left(sep).toInt();
    if (sep == 0 || sep >= key.size() || ruleIndex >= d.rules.size())
        return false;
    const QStringView end = QStringView(key).mid(sep + 1);
    const QChar flag = key[sep];
    QStringView body = s.line.mid(s.from, s.n - s.from);
    // A carriage return left over from a foreign line break does not hide the end word.
    while (!body.isEmpty() && body.back() == QLatin1Char('\r'))
        body.chop(1);
    bool last;
    if (flag == QLatin1Char('+')) {
        body = body.trimmed();
        last = body.startsWith(end) && (body.size() == end.size() || !isIdentPart(body[end.size()].unicode()));
    } else {
        last = (flag == QLatin1Char('~') ? body.trimmed() : body) == end;
    }
    s.push(s.from, s.n, d.rules[ruleIndex].attr);
    if (!last)
        next = previous;
    else // print <<A, <<B: the next one starts on the line after the first one's end.
        next = nextKey < 0 ? 0 : kHereDocBit | (m_hereDocs.intern(keys.mid(nextKey + 1)) & 0xFFFFFFu);
    return true;
}

void TSynTableHighlighter::continueOpenRule(Scan &s) const
{
    const int rule = s.openRule;
    switch (m_def->rules[rule].kind) {
    case TSynRule::Directive:
        if (m_directivesEnabled)
            continueDirective(s, rule);
        else
            s.openRule = -1;
        break;
    case TSynRule::Region:
    case TSynRule::QuoteLike:
    case TSynRule::RawString:
        continueRegion(s, rule, s.depth, s.closes);
        break;
    case TSynRule::LineComment:
        continueLineComment(s, rule);
        break;
    default:
        s.openRule = -1;
    }
}

bool TSynTableHighlighter::codeBracket(Scan &s, char16_t c) const
{
    // Code inside a region: its brackets are counted, and the closing one goes back into the region.
    const char16_t codeOpen = m_def->rules[s.frames.last().rule].region().code.back().unicode();
    const char16_t codeClose = codeOpen == '(' ? ')' : codeOpen == '[' ? ']' : '}';
    if (c != codeOpen && c != codeClose)
        return false;
    Frame &f = s.frames.last();
    if (c == codeOpen) {
        f.braces = qMin(f.braces + 1, 255);
        return false;
    }
    if (f.braces > 0) {
        --f.braces;
        return false;
    }
    const Frame back = s.frames.takeLast();
    s.dynClose = back.close;
    const int delim = m_def->rules[back.rule].region().delimAttr;
    s.pendingAfter = -1;
    s.push(s.i, s.i + 1, delim >= 0 ? delim : m_def->symbolAttr);
    ++s.i;
    continueRegion(s, back.rule, back.depth, back.closes);
    return true;
}

bool TSynTableHighlighter::scanDotWord(Scan &s) const
{
    // Dotted operators and constants (.GT., .TRUE.) when the word tables know them.
    const QStringView line = s.line.first(s.n);
    qsizetype k = s.i + 1;
    while (k < s.n && k - s.i <= 32 && isAsciiLetter(line[k].unicode()))
        ++k;
    const int a = k > s.i + 1 && k < s.n && line[k] == QLatin1Char('.') ? m_def->words.value(line.mid(s.i, k + 1 - s.i)) : -1;
    if (a < 0)
        return false;
    s.pendingAfter = -1;
    s.push(s.i, k + 1, a);
    s.i = k + 1;
    return true;
}

void TSynTableHighlighter::scanSymbol(Scan &s, char16_t c) const
{
    const TSynLanguageDefinition &d = *m_def;
    s.pendingAfter = -1;
    int attrIndex = d.symbolAttr;
    if (d.braceDepth && (c == '{' || c == '}'))
        s.brackets = c == '{' ? qMin(s.brackets + 1, 255) : qMax(s.brackets - 1, 0);
    if (d.bracketAttr >= 0 && (c == '(' || c == '[' || c == '{')) {
        s.brackets = qMin(s.brackets + 1, 255);
        attrIndex = d.bracketAttr;
    } else if (d.bracketAttr >= 0 && (c == ')' || c == ']' || c == '}')) {
        attrIndex = s.brackets > 0 ? d.bracketAttr : d.unbalancedAttr;
        s.brackets = qMax(s.brackets - 1, 0);
    } else if (c >= 0x80) {
        if (d.nonAsciiAttr >= 0)
            attrIndex = d.nonAsciiAttr;
    } else if (!d.charClassChars.isEmpty()) {
        const qsizetype k = d.charClassChars.indexOf(QChar(c));
        if (k >= 0)
            attrIndex = d.charClassAttrs[k];
    }
    if (s.inWordRegion) {
        if (d.wordRegionClose.size() == 1 && d.wordRegionClose[0] == QChar(c))
            s.inWordRegion = false;
        else
            attrIndex = d.wordRegionAttr;
    }
    s.push(s.i, s.i + 1, attrIndex);
    ++s.i;
}

TSynLineState TSynTableHighlighter::endState(const Scan &s) const
{
    quint32 state = quint32(s.openRule + 1) & 0xFF;
    state |= quint32(s.depth & 0xFF) << 8;
    state |= quint32(s.brackets & 0xFF) << 16;
    if (s.inWordRegion)
        state |= kWordRegionBit;
    const bool ownClose = s.openRule >= 0 && !s.dynClose.isEmpty();
    if (s.frames.isEmpty() && !ownClose && (s.openRule < 0 || s.closes <= 1))
        return state;
    // base/closes/kind.rule.depth.closes.braces/...|then the own closing texts, of the open
    // region and of each frame, each as its length, a comma and the text
    QString key = QString::number(state) + QLatin1Char('/') + QString::number(s.openRule >= 0 ? s.closes : 1);
    for (const Frame &f : s.frames)
        key += QStringLiteral("/%1.%2.%3.%4.%5").arg(int(f.kind)).arg(f.rule).arg(f.depth).arg(f.closes).arg(f.braces);
    key += QLatin1Char('|');
    const QString top = ownClose ? s.dynClose : QString();
    key += QString::number(top.size()) + QLatin1Char(',') + top;
    for (const Frame &f : s.frames)
        key += QString::number(f.close.size()) + QLatin1Char(',') + f.close;
    return kNestedBit | (m_nestedStates.intern(key) & 0xFFFFFFu);
}

TSynLineState TSynTableHighlighter::restoreState(Scan &s, TSynLineState previous) const
{
    if (!(previous & kNestedBit) || (previous & kHereDocBit))
        return previous;
    const QString key = m_nestedStates.text(previous & 0xFFFFFFu);
    const qsizetype bar = key.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return 0;
    const QStringList parts = key.left(bar).split(QLatin1Char('/'));
    if (parts.size() < 2)
        return 0;
    s.closes = qBound(1, parts[1].toInt(), 2);
    QStringList closings;
    for (qsizetype at = bar + 1; at < key.size();) {
        const qsizetype comma = key.indexOf(QLatin1Char(','), at);
        const qsizetype len = comma < 0 ? -1 : QStringView(key).mid(at, comma - at).toInt();
        if (len < 0 || comma + 1 + len > key.size())
            return 0;
        closings << key.mid(comma + 1, len);
        at = comma + 1 + len;
    }
    if (closings.size() != parts.size() - 1)
        return 0;
    s.dynClose = closings[0];
    for (qsizetype k = 2; k < parts.size(); ++k) {
        const QStringList v = parts[k].split(QLatin1Char('.'));
        if (v.size() != 5) {
            s.frames.clear();
            s.dynClose.clear();
            return 0;
        }
        Frame f;
        f.kind = v[0] == QLatin1String("1") ? Frame::Code : Frame::Resume;
        f.rule = v[1].toInt();
        f.depth = v[2].toInt();
        f.closes = v[3].toInt();
        f.braces = v[4].toInt();
        f.close = closings[k - 1];
        if (f.rule < 0 || f.rule >= m_def->rules.size() || !m_def->rules[f.rule].isRegion()) {
            s.frames.clear();
            s.dynClose.clear();
            return 0;
        }
        s.frames.append(f);
    }
    return parts[0].toUInt() & ~(kHereDocBit | kNestedBit);
}
