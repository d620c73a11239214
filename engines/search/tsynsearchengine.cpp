#include "engines/search/tsynsearchengine.h"

#include <algorithm>

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c.category() == QChar::Mark_NonSpacing;
}

// The pattern as the engine runs it over a document. \n stands for a line break of any kind:
// documents keep CR LF or CR breaks too. $ ends a line, but a final line break ends the last line
// and no line follows it: the engine's own $ would match once more at the very end, where ^ does
// not, so replacing $ would add a line that replacing ^ leaves alone.
QString documentPattern(const QString &pattern)
{
    static const QString lineEnd = QStringLiteral("(?=\\r|(?<!\\r)\\n|\\z(?<![\\r\\n]))");
    QString out;
    out.reserve(pattern.size());
    bool inClass = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'\\' && i + 1 < pattern.size()) {
            const QChar n = pattern.at(++i);
            if (n == u'Q') {
                // Quoted text up to \E is taken as it stands.
                const qsizetype e = pattern.indexOf(QLatin1String("\\E"), i + 1);
                const qsizetype stop = e < 0 ? pattern.size() : e + 2;
                out += QStringView(pattern).sliced(i - 1, stop - (i - 1));
                i = stop - 1;
            } else if (n == u'n') {
                out += inClass ? QStringLiteral("\\n\\r") : QStringLiteral("(?:\\r\\n|\\n|\\r)");
            } else {
                out += QStringView(pattern).sliced(i - 1, 2);
            }
            continue;
        }
        if (c == u'[' && !inClass) {
            inClass = true;
            out += c;
            // A ] right after [ or [^ is a member, not the end of the class.
            if (i + 1 < pattern.size() && pattern.at(i + 1) == u'^')
                out += pattern.at(++i);
            if (i + 1 < pattern.size() && pattern.at(i + 1) == u']')
                out += pattern.at(++i);
            continue;
        }
        if (c == u']')
            inClass = false;
        if (c == u'$' && !inClass) {
            out += lineEnd;
            continue;
        }
        out += c;
    }
    return out;
}

// Whether a match of the pattern may hold a CR or LF. Read from the pattern's text, so it errs
// towards yes: escapes and classes that may stand for a line break, inline options and verbs.
bool mayMatchLineBreak(QStringView pattern)
{
    // Escapes that stand for no CR or LF, or for a place only.
    static const QString harmless = QStringLiteral("wdSbBAzZGthaefVK");
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = pattern.at(i);
        if (c == u'\r' || c == u'\n')
            return true;
        if (c == u'\\' && i + 1 < n) {
            const QChar e = pattern.at(++i);
            if (!e.isLetterOrNumber() || harmless.contains(e))
                continue;
            // \N is any character but a line break; \1 to \9 repeat a group that was looked at.
            const bool nextIsDigitOrBrace = i + 1 < n && (pattern.at(i + 1).isDigit() || pattern.at(i + 1) == u'{');
            if ((e == u'N' || (e >= u'1' && e <= u'9')) && !nextIsDigitOrBrace)
                continue;
            return true;
        }
        if (c == u'(' && i + 2 < n && pattern.at(i + 1) == u'?') {
            // Inline options: (?s) lets . match line breaks.
            for (qsizetype k = i + 2; k < n && pattern.at(k).isLetter(); ++k) {
                if (pattern.at(k) == u's')
                    return true;
            }
            continue;
        }
        if (c == u'(' && i + 1 < n && pattern.at(i + 1) == u'*')
            return true; // a verb such as (*LF) changes what . matches
        if (c == u'[') {
            const bool negated = i + 1 < n && pattern.at(i + 1) == u'^';
            qsizetype k = i + (negated ? 2 : 1);
            bool excludesBreaks = false;
            // A ] right after [ or [^ is a member.
            if (k < n && pattern.at(k) == u']')
                ++k;
            for (; k < n && pattern.at(k) != u']'; ++k) {
                const QChar m = pattern.at(k);
                // A range from an escape or a control character may span CR and LF.
                const bool startsRange = m < u' ' || m == u'\\';
                if (m == u'\\' && k + 1 < n) {
                    const QChar e = pattern.at(++k);
                    if (negated && (e == u'n' || e == u's' || e == u'v'))
                        excludesBreaks = true;
                    else if (e.isLetterOrNumber() && !harmless.contains(e))
                        return true;
                } else if (m == u'[' && k + 1 < n && pattern.at(k + 1) == u':') {
                    return true; // [:space:] and the like
                } else if (m == u'\r' || m == u'\n') {
                    return true;
                }
                if (startsRange && k + 2 < n && pattern.at(k + 1) == u'-' && pattern.at(k + 2) != u']')
                    return true;
            }
            if (negated && !excludesBreaks)
                return true;
            i = k;
        }
    }
    return false;
}

} // namespace

bool TSynSearchEngine::setPattern(const QString &pattern, bool regex, bool matchCase, bool wholeWord)
{
    m_pattern = pattern;
    m_regex = regex;
    m_matchCase = matchCase;
    m_wholeWord = wholeWord;
    m_crossesLines = regex && mayMatchLineBreak(pattern);
    m_valid = true;
    m_error.clear();
    m_re = QRegularExpression();
    if (!regex || pattern.isEmpty())
        return true;

    // ANYCRLF: documents keep CR LF breaks, and ^ must not match between CR and LF.
    static const QString prefix = QStringLiteral("(*ANYCRLF)");
    auto compose = [&](const QString &body) {
        if (wholeWord)
            return prefix + QStringLiteral("(?<![\\w])(?:") + body + QStringLiteral(")(?![\\w])");
        return prefix + body;
    };
    QRegularExpression::PatternOptions opts = QRegularExpression::MultilineOption
                                              | QRegularExpression::UseUnicodePropertiesOption;
    if (!matchCase)
        opts |= QRegularExpression::CaseInsensitiveOption;
    m_re.setPatternOptions(opts);
    m_re.setPattern(compose(documentPattern(pattern)));
    if (!m_re.isValid()) {
        // Report the error against the pattern as the user typed it.
        m_re.setPattern(compose(pattern));
        qsizetype offset = m_re.patternErrorOffset() - prefix.size() - (wholeWord ? 12 : 0);
        offset = std::clamp<qsizetype>(offset, 0, pattern.size());
        m_error = QStringLiteral("Invalid regular expression \"%1\": %2 at position %3.")
                      .arg(pattern, m_re.errorString())
                      .arg(offset + 1);
        m_valid = false;
        return false;
    }
    m_re.optimize();
    return true;
}

bool TSynSearchEngine::isWordBoundaryMatch(const QString &text, qsizetype start, qsizetype end) const
{
    if (start > 0 && isWordChar(text.at(start - 1)))
        return false;
    if (end < text.size() && isWordChar(text.at(end)))
        return false;
    return true;
}

qsizetype TSynSearchEngine::plainIndexOf(const QString &text, qsizetype from, qsizetype to) const
{
    const Qt::CaseSensitivity cs = m_matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QStringView scope = QStringView(text).first(to);
    while (from <= to - m_pattern.size()) {
        const qsizetype at = scope.indexOf(m_pattern, from, cs);
        if (at < 0)
            return -1;
        if (!m_wholeWord || isWordBoundaryMatch(text, at, at + m_pattern.size()))
            return at;
        from = at + 1;
    }
    return -1;
}

void TSynSearchEngine::forEachMatch(const QString &text, qsizetype from, qsizetype to,
                                    const std::function<bool(const Match &)> &found) const
{
    if (m_pattern.isEmpty() || !m_valid)
        return;
    from = std::clamp<qsizetype>(from, 0, text.size());
    to = std::clamp<qsizetype>(to, from, text.size());
    if (!m_regex) {
        // One match object for all: an empty group record costs an allocation each.
        Match m;
        m.length = m_pattern.size();
        for (m.start = plainIndexOf(text, from, to); m.start >= 0; m.start = plainIndexOf(text, m.start + m.length, to)) {
            if (!found(m))
                return;
        }
        return;
    }
    QRegularExpressionMatchIterator it = m_re.globalMatch(text, from);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype s = m.capturedStart(0);
        const qsizetype e = m.capturedEnd(0);
        if (e > to) {
            if (s >= to)
                return;
            continue;
        }
        if (!found(Match{s, e - s, m}))
            return;
    }
}

bool TSynSearchEngine::findFirst(const QString &text, qsizetype from, qsizetype to, Match &match,
                                 bool skipEmptyAtFrom) const
{
    bool any = false;
    forEachMatch(text, from, to, [&](const Match &m) {
        if (skipEmptyAtFrom && m.length == 0 && m.start == from)
            return true;
        match = m;
        any = true;
        return false;
    });
    return any;
}

bool TSynSearchEngine::findLast(const QString &text, qsizetype from, qsizetype to, Match &match,
                                bool skipEmptyAtTo) const
{
    if (m_pattern.isEmpty() || !m_valid)
        return false;
    from = std::clamp<qsizetype>(from, 0, text.size());
    to = std::clamp<qsizetype>(to, from, text.size());
    if (!m_regex) {
        const Qt::CaseSensitivity cs = m_matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        const qsizetype len = m_pattern.size();
        const QStringView scope = QStringView(text).first(to);
        qsizetype start = to - len;
        while (start >= from) {
            const qsizetype at = scope.lastIndexOf(m_pattern, start, cs);
            if (at < from)
                return false;
            if (!m_wholeWord || isWordBoundaryMatch(text, at, at + len)) {
                match = Match{at, len, {}};
                return true;
            }
            start = at - 1;
        }
        return false;
    }
    // A regular expression cannot run backwards. The forward matches bound where the answer can
    // start: inside the last match that fits, or after a match cut off by the end of the range;
    // between those no match starts. Those places are tried from right to left, anchored.
    bool haveLast = false;
    bool skippedEmpty = false;
    Match last;
    qsizetype cutStart = -1;
    QRegularExpressionMatchIterator it = m_re.globalMatch(text, from);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype s = m.capturedStart(0);
        const qsizetype e = m.capturedEnd(0);
        if (s > to)
            break;
        // The empty match at the caret is the one found last time; the match before it (ab in
        // "ab|" for .*) is still a candidate.
        if (skipEmptyAtTo && s == to && e == s) {
            skippedEmpty = true;
            break;
        }
        if (e > to) {
            cutStart = s;
            break;
        }
        last = Match{s, e - s, m};
        haveLast = true;
    }
    // Of the candidates, the one that ends nearest before to wins; of those, the longest.
    bool any = false;
    auto consider = [&](qsizetype s) {
        const QRegularExpressionMatch m = m_re.match(text, s, QRegularExpression::NormalMatch,
                                                     QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch())
            return;
        const qsizetype e = m.capturedEnd(0);
        if (e > to || (skipEmptyAtTo && e == s && s == to))
            return;
        if (any && (e < match.start + match.length || (e == match.start + match.length && s > match.start)))
            return;
        match = Match{s, e - s, m};
        any = true;
    };
    if (haveLast) {
        // No candidate starts before the last match or ends after to: when that match ends at to it
        // wins, and the anchored tries inside a long match (.* on a long line) are not needed.
        consider(last.start);
        if (any && match.start + match.length == to)
            return true;
    }
    // Each anchored try can run to the end of a long line (.* and the like), so only the places
    // nearest the caret are tried: a match that starts further back inside a longer one is left to
    // the last forward match, and the search stays linear.
    constexpr qsizetype kMaxTries = 256;
    if (cutStart >= 0) {
        for (qsizetype s = to; s >= std::max(cutStart, to - kMaxTries); --s)
            consider(s);
    }
    if (haveLast) {
        const qsizetype end = last.start + std::max<qsizetype>(last.length, 1) - 1;
        for (qsizetype s = end; s > std::max(last.start, end - kMaxTries); --s)
            consider(s);
    }
    if (!any && skippedEmpty && to > from) {
        // Nothing before the empty match at the caret fits: look before the caret.
        return findLast(text, from, to - 1, match, false);
    }
    return any;
}

TSynSearchEngine::PieceAnswer TSynSearchEngine::findInPiece(const QString &piece, qsizetype from, qsizetype to,
                                                            bool more, Match &match, bool skipEmptyAtFrom) const
{
    if (m_pattern.isEmpty() || !m_valid)
        return paNone;
    from = std::clamp<qsizetype>(from, 0, piece.size());
    to = std::clamp<qsizetype>(to, from, piece.size());
    if (!m_regex) {
        const qsizetype len = m_pattern.size();
        const qsizetype at = plainIndexOf(piece, from, to);
        if (at < 0)
            return paNone;
        // A whole word must not go on after the piece.
        if (more && m_wholeWord && at + len == piece.size())
            return paNeedMore;
        match = Match{at, len, {}};
        return paFound;
    }
    // A hard partial match tells that some start could still match once more text is seen.
    const auto type = more ? QRegularExpression::PartialPreferFirstMatch : QRegularExpression::NormalMatch;
    for (qsizetype start = from; start <= to;) {
        const QRegularExpressionMatch m = m_re.match(piece, start, type);
        if (m.hasPartialMatch())
            return paNeedMore;
        if (!m.hasMatch())
            return paNone;
        const qsizetype s = m.capturedStart(0);
        const qsizetype e = m.capturedEnd(0);
        if (skipEmptyAtFrom && s == from && e == s) {
            // Past the empty match by one character; a line break of CR LF counts as one.
            const bool pair = s + 1 < piece.size()
                              && ((piece.at(s) == u'\r' && piece.at(s + 1) == u'\n') || piece.at(s).isHighSurrogate());
            start = s + (pair ? 2 : 1);
            continue;
        }
        if (e <= to) {
            match = Match{s, e - s, m};
            return paFound;
        }
        if (s >= to)
            return paNone;
        start = e > s ? e : e + 1;
    }
    return paNone;
}

void TSynSearchEngine::setReplacement(const QString &replacement)
{
    m_replacement = replacement;
    m_pieces.clear();
    m_replacementUsesGroups = false;
    if (!m_regex) {
        m_pieces.append(Piece{-1, replacement});
        return;
    }
    QString literal;
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement.at(i);
        if (c == u'$' && i + 1 < replacement.size()) {
            // Perl's $1 and $& name groups as well.
            const QChar n = replacement.at(i + 1);
            if ((n.isDigit() && n.unicode() <= '9') || n == u'&') {
                ++i;
                if (!literal.isEmpty())
                    m_pieces.append(Piece{-1, literal});
                literal.clear();
                m_pieces.append(Piece{n == u'&' ? 0 : n.unicode() - '0', {}});
                m_replacementUsesGroups = true;
                continue;
            }
        }
        if (c != u'\\' || i + 1 == replacement.size()) {
            literal += c;
            continue;
        }
        const QChar n = replacement.at(++i);
        if (n.isDigit() && n.unicode() <= '9') {
            if (!literal.isEmpty())
                m_pieces.append(Piece{-1, literal});
            literal.clear();
            m_pieces.append(Piece{n.unicode() - '0', {}});
            m_replacementUsesGroups = true;
        } else if (n == u'n') {
            literal += u'\n';
        } else if (n == u'r') {
            literal += u'\r';
        } else if (n == u't') {
            literal += u'\t';
        } else {
            literal += n; // \\ and any other escaped character stand for themselves
        }
    }
    if (!literal.isEmpty() || m_pieces.isEmpty())
        m_pieces.append(Piece{-1, literal});
}

void TSynSearchEngine::appendReplacement(QString &out, const QString &text, const Match &match) const
{
    if (!m_replacementUsesGroups) {
        for (const Piece &p : m_pieces)
            out += p.text;
        return;
    }
    Q_UNUSED(text);
    const QRegularExpressionMatch &m = match.groups;
    for (const Piece &p : m_pieces) {
        if (p.group < 0)
            out += p.text;
        else if (m.hasMatch() && p.group <= m.lastCapturedIndex())
            out += m.capturedView(p.group);
    }
}

QString TSynSearchEngine::replacementFor(const QString &text, const Match &match) const
{
    QString out;
    appendReplacement(out, text, match);
    return out;
}
