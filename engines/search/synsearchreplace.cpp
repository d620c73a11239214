#include "engines/search/synsearchreplace.h"

#include "engines/search/synpiecesearch.h"
#include "platform/editorcontrol/tsynedit.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c.category() == QChar::Mark_NonSpacing;
}

// The part of a text of the given length that a search covers: the selection when searching in it,
// otherwise from the caret in the search's direction or, for the entire scope, all of it. A kept
// scope takes the place of both, and the search goes on past the selection (the match found last).
void searchScope(qsizetype length, qsizetype selStart, qsizetype selEnd, qsizetype caret,
                 TSynSearchOptions options, const TSynSearchTarget::Span *kept, qsizetype &from, qsizetype &to)
{
    from = 0;
    to = length;
    selStart = std::clamp<qsizetype>(selStart, 0, length);
    selEnd = std::clamp<qsizetype>(selEnd, selStart, length);
    if (kept) {
        from = std::clamp<qsizetype>(kept->start, 0, length);
        to = std::clamp<qsizetype>(kept->end, from, length);
        if (options & ssoEntireScope)
            return;
        if (options & ssoBackwards)
            to = std::clamp(selStart, from, to);
        else
            from = std::clamp(selEnd, from, to);
    } else if ((options & ssoSelectedOnly) && selStart != selEnd) {
        // The whole selection is searched: the caret sits at one of its ends.
        from = selStart;
        to = selEnd;
    } else if (!(options & ssoEntireScope)) {
        caret = std::clamp<qsizetype>(caret, 0, length);
        if (options & ssoBackwards)
            to = caret;
        else
            from = caret;
    }
}

// From the caret, an empty match right at the caret is the one found last time: a search moves past it.
bool skipsEmptyAtCaret(qsizetype selStart, qsizetype selEnd, TSynSearchOptions options,
                       const TSynSearchTarget::Span *kept)
{
    if (options & ssoEntireScope)
        return false;
    if ((options & ssoSelectedOnly) && !kept)
        return selStart == selEnd;
    return true;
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

TSynSearchResult SearchReplace(TSynSearchTarget &target, const QString &ASearch, const QString &AReplace,
                               TSynSearchOptions options, bool regex, const TSynReplacePrompt &prompt,
                               const TSynSearchTarget::Span *keptScope)
{
    TSynSearchResult result;
    if (ASearch.isEmpty())
        return result;
    TSynSearchEngine engine;
    if (!engine.setPattern(ASearch, regex, options & ssoMatchCase, options & ssoWholeWord)) {
        result.error = engine.errorString();
        return result;
    }
    if (!(options & ssoReplace)) {
        result.count = target.findAndSelect(engine, options, keptScope) ? 1 : 0;
        return result;
    }
    if (target.isReadOnly())
        return result;
    const QString text = target.text();
    const bool backward = options & ssoBackwards;
    qsizetype scopeStart = 0;
    qsizetype scopeEnd = 0;
    TSynSearchTarget::Span kept;
    if (keptScope)
        kept = target.textSpan(*keptScope);
    searchScope(text.size(), target.selStart(), target.selEnd(), target.caretPos(), options,
                keptScope ? &kept : nullptr, scopeStart, scopeEnd);

    using Match = TSynSearchEngine::Match;

    engine.setReplacement(AReplace);
    const bool all = options & ssoReplaceAll;
    const bool asking = (options & ssoPrompt) && prompt;

    // Shows one match and asks what to do with it (or answers for the caller when not asking).
    auto decide = [&](const Match &m, qsizetype current) {
        if (!asking)
            return all ? raReplaceAll : raReplace;
        const qsizetype end = current + m.length;
        target.setSelection(current, end, backward ? current : end);
        int line = 0;
        int column = 0;
        target.lineColumn(current, line, column);
        return prompt(ASearch, AReplace, line, column);
    };

    // Replacements of a replace-all go through one reused buffer.
    QString replacement;
    auto insertReplacement = [&](TSynSearchTarget::Splice &splice, const Match &m) {
        splice.dropTo(m.start + m.length);
        replacement.resize(0);
        engine.appendReplacement(replacement, text, m);
        splice.insert(replacement);
    };

    target.beginUndoBlock();
    if (!backward) {
        qsizetype delta = 0; // how far the document has moved against text so far
        std::unique_ptr<TSynSearchTarget::Splice> bulk;
        qsizetype bulkStart = 0;
        engine.forEachMatch(text, scopeStart, scopeEnd, [&](const Match &m) {
            ++result.count;
            if (bulk) {
                bulk->keepTo(m.start);
                insertReplacement(*bulk, m);
                return true;
            }
            const qsizetype current = m.start + delta;
            switch (decide(m, current)) {
            case raCancel:
                return false;
            case raSkip:
                --result.count;
                break;
            case raReplace: {
                const QString r = engine.replacementFor(text, m);
                target.replaceRange(current, current + m.length, r);
                target.setSelection(current + r.size(), current + r.size(), current + r.size());
                delta += r.size() - m.length;
                break;
            }
            case raReplaceAll:
                bulkStart = current;
                bulk = target.splice(text, m.start, delta);
                insertReplacement(*bulk, m);
                return true;
            }
            return all;
        });
        if (bulk) {
            const qsizetype caret = bulkStart + bulk->apply();
            target.setSelection(caret, caret, caret);
        }
    } else {
        std::vector<Match> matches;
        engine.forEachMatch(text, scopeStart, scopeEnd, [&](const Match &m) {
            matches.push_back(m);
            return true;
        });
        for (qsizetype i = qsizetype(matches.size()) - 1; i >= 0; --i) {
            const Match &m = matches[i];
            ++result.count;
            // Matches before this one have not moved: replacements happen behind them.
            const TSynReplaceAction action = decide(m, m.start);
            if (action == raCancel)
                break;
            if (action == raSkip) {
                --result.count;
            } else if (action == raReplace) {
                const QString r = engine.replacementFor(text, m);
                target.replaceRange(m.start, m.start + m.length, r);
                target.setSelection(m.start, m.start, m.start);
            } else {
                const qsizetype first = matches.front().start;
                const std::unique_ptr<TSynSearchTarget::Splice> bulk = target.splice(text, first, 0);
                for (qsizetype k = 0; k <= i; ++k) {
                    bulk->keepTo(matches[k].start);
                    insertReplacement(*bulk, matches[k]);
                }
                bulk->apply();
                target.setSelection(first, first, first);
                result.count += int(i);
                break;
            }
            if (!all)
                break;
        }
    }
    target.endUndoBlock();
    return result;
}

bool TSynSearchTarget::findAndSelect(const TSynSearchEngine &engine, TSynSearchOptions options,
                                     const Span *keptScope)
{
    const QString t = text();
    qsizetype from = 0;
    qsizetype to = 0;
    searchScope(t.size(), selStart(), selEnd(), caretPos(), options, keptScope, from, to);
    const bool backward = options & ssoBackwards;
    const bool skip = skipsEmptyAtCaret(selStart(), selEnd(), options, keptScope);
    TSynSearchEngine::Match m;
    if (!(backward ? engine.findLast(t, from, to, m, skip) : engine.findFirst(t, from, to, m, skip)))
        return false;
    setSelection(m.start, m.start + m.length, backward ? m.start : m.start + m.length);
    return true;
}

void TSynSearchTarget::collapseSelection(bool toStart)
{
    const qsizetype keep = toStart ? selStart() : selEnd();
    setSelection(keep, keep, keep);
}

namespace {

class TSynStringSplice : public TSynSearchTarget::Splice
{
public:
    TSynStringSplice(TSynSearchTarget &target, const QString &text, qsizetype start, qsizetype delta)
        : m_target(target), m_text(text), m_start(start), m_cursor(start), m_delta(delta)
    {
    }
    void keepTo(qsizetype to) override
    {
        m_out.append(QStringView(m_text).sliced(m_cursor, to - m_cursor));
        m_cursor = to;
    }
    void dropTo(qsizetype to) override { m_cursor = to; }
    void insert(QStringView replacement) override { m_out.append(replacement); }
    qsizetype apply() override
    {
        m_target.replaceRange(m_start + m_delta, m_cursor + m_delta, m_out);
        return m_out.size();
    }

private:
    TSynSearchTarget &m_target;
    const QString &m_text;
    qsizetype m_start;
    qsizetype m_cursor;
    qsizetype m_delta;
    QString m_out;
};

} // namespace

std::unique_ptr<TSynSearchTarget::Splice> TSynSearchTarget::splice(const QString &text, qsizetype start,
                                                                   qsizetype delta)
{
    return std::make_unique<TSynStringSplice>(*this, text, start, delta);
}

namespace {

// Scintilla counts in UTF-8 bytes, the search in UTF-16 units. In valid UTF-8 both count the same
// characters, so a position is converted by walking from the nearest known point (the start, the
// end, the last position converted); prompting through a document moves forward and each walk is
// short. Only text with invalid bytes, which the decoder and the control count differently, uses
// the control's line character index.
class TSynEditSearchTarget : public TSynSearchTarget
{
public:
    explicit TSynEditSearchTarget(TSynEdit *editor) : m_ed(editor) {}
    ~TSynEditSearchTarget() override
    {
        if (m_indexed)
            m_ed->SendScintilla(QsciScintillaBase::SCI_RELEASELINECHARACTERINDEX,
                                QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16);
    }

    QString text() const override
    {
        const QByteArrayView bytes = m_ed->textUtf8View();
        // A U+FEFF at the start is text here, not a mark to drop; a sequence cut short at the end is
        // an error like any other, not a wait for more.
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
        QString t = decoder.decode(bytes);
        m_ascii = t.size() == bytes.size();
        m_walk = !decoder.hasError();
        m_asciiKnown = true;
        m_end = {t.size(), bytes.size()};
        m_near = {0, 0};
        return t;
    }
    qsizetype selStart() const override { return toUtf16(send(QsciScintillaBase::SCI_GETSELECTIONSTART)); }
    qsizetype selEnd() const override { return toUtf16(send(QsciScintillaBase::SCI_GETSELECTIONEND)); }
    qsizetype caretPos() const override { return toUtf16(send(QsciScintillaBase::SCI_GETCURRENTPOS)); }
    void setSelection(qsizetype start, qsizetype end, qsizetype caret) override
    {
        const long anchor = toByte(caret == start ? end : start);
        m_ed->SendScintilla(QsciScintillaBase::SCI_SETSEL, anchor, toByte(caret));
    }
    void replaceRange(qsizetype start, qsizetype end, const QString &with) override
    {
        const QByteArray utf8 = with.toUtf8();
        const long from = toByte(start);
        const long to = toByte(end);
        m_ed->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, from, to);
        m_ed->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, (unsigned long)utf8.size(), utf8.constData());
        replaced({start, from}, {end - start, to - from}, {with.size(), utf8.size()});
    }
    void beginUndoBlock() override { m_ed->SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION); }
    void endUndoBlock() override { m_ed->SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION); }
    void lineColumn(qsizetype pos, int &line, int &column) const override
    {
        const long byte = toByte(pos);
        const long l = send(QsciScintillaBase::SCI_LINEFROMPOSITION, byte);
        const long lineStart = send(QsciScintillaBase::SCI_POSITIONFROMLINE, l);
        line = int(l) + 1;
        column = int(ascii() ? byte - lineStart
                             : m_ed->SendScintilla(QsciScintillaBase::SCI_COUNTCODEUNITS, lineStart, byte)) + 1;
    }
    bool isReadOnly() const override { return m_ed->isReadOnly(); }

    // In bytes: neither the whole text nor the line character index is needed.
    Span selection() const override
    {
        return {send(QsciScintillaBase::SCI_GETSELECTIONSTART), send(QsciScintillaBase::SCI_GETSELECTIONEND)};
    }
    qsizetype length() const override { return m_ed->lengthUtf8(); }
    Span textSpan(Span span) const override
    {
        const qsizetype bytes = length();
        return {toUtf16(long(std::clamp<qsizetype>(span.start, 0, bytes))),
                toUtf16(long(std::clamp<qsizetype>(span.end, 0, bytes)))};
    }

    bool findAndSelect(const TSynSearchEngine &engine, TSynSearchOptions options, const Span *keptScope) override
    {
        const qsizetype length = m_ed->lengthUtf8();
        const qsizetype selStart = send(QsciScintillaBase::SCI_GETSELECTIONSTART);
        const qsizetype selEnd = send(QsciScintillaBase::SCI_GETSELECTIONEND);
        qsizetype from = 0;
        qsizetype to = 0;
        searchScope(length, selStart, selEnd, send(QsciScintillaBase::SCI_GETCURRENTPOS), options, keptScope, from,
                    to);
        const bool skip = skipsEmptyAtCaret(selStart, selEnd, options, keptScope);
        const TSynPieceSearch search(engine, length, [this](qsizetype start, qsizetype end) {
            return m_ed->textRangeUtf8(start, end);
        });
        qsizetype start = 0;
        qsizetype end = 0;
        const bool backward = options & ssoBackwards;
        if (!(backward ? search.findLast(from, to, start, end, skip) : search.findFirst(from, to, start, end, skip)))
            return false;
        m_ed->SendScintilla(QsciScintillaBase::SCI_SETSEL, long(backward ? end : start), long(backward ? start : end));
        return true;
    }
    void collapseSelection(bool toStart) override
    {
        const long keep = send(toStart ? QsciScintillaBase::SCI_GETSELECTIONSTART : QsciScintillaBase::SCI_GETSELECTIONEND);
        m_ed->SendScintilla(QsciScintillaBase::SCI_SETSEL, keep, keep);
    }

    // The kept text is copied from the document's own bytes, so nothing is converted twice.
    std::unique_ptr<Splice> splice(const QString &text, qsizetype start, qsizetype delta) override;

private:
    friend class TSynEditSplice;

    struct Point
    {
        qsizetype utf16 = 0;
        qsizetype byte = 0;
    };

    // A span at `at` of `removed` units and bytes now holds `added` ones; what replaces is valid UTF-8,
    // so the known points stay exact.
    void replaced(Point at, Point removed, Point added) const
    {
        m_end = {m_end.utf16 + added.utf16 - removed.utf16, m_end.byte + added.byte - removed.byte};
        m_near = {at.utf16 + added.utf16, at.byte + added.byte};
        if (m_ascii && added.utf16 != added.byte)
            m_ascii = false;
    }

    bool ascii() const
    {
        if (!m_asciiKnown)
            text();
        return m_ascii;
    }
    void ensureIndex() const
    {
        if (m_indexed)
            return;
        m_ed->SendScintilla(QsciScintillaBase::SCI_ALLOCATELINECHARACTERINDEX,
                            QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16);
        m_indexed = true;
    }
    long send(unsigned int msg, unsigned long w = 0) const
    {
        return m_ed->SendScintilla(msg, w, long(msg == QsciScintillaBase::SCI_LINEFROMINDEXPOSITION
                                                        || msg == QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE
                                                    ? QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16
                                                    : 0));
    }
    // The known point nearest to a position, measured in UTF-16 units or in bytes.
    Point nearest(qsizetype at, qsizetype Point::*unit) const
    {
        Point best;
        for (const Point &p : {m_end, m_near}) {
            if (std::abs(p.*unit - at) < std::abs(best.*unit - at))
                best = p;
        }
        return best;
    }
    long toByte(qsizetype utf16) const
    {
        if (ascii())
            return long(utf16);
        if (m_walk) {
            const Point from = nearest(utf16, &Point::utf16);
            const long byte = utf16 == from.utf16
                                  ? long(from.byte)
                                  : m_ed->SendScintilla(QsciScintillaBase::SCI_POSITIONRELATIVECODEUNITS,
                                                        long(from.byte), long(utf16 - from.utf16));
            m_near = {utf16, byte};
            return byte;
        }
        ensureIndex();
        const long line = send(QsciScintillaBase::SCI_LINEFROMINDEXPOSITION, utf16);
        const long lineByte = send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
        const long lineUtf16 = send(QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, line);
        return m_ed->SendScintilla(QsciScintillaBase::SCI_POSITIONRELATIVECODEUNITS, lineByte,
                                   long(utf16 - lineUtf16));
    }
    qsizetype toUtf16(long byte) const
    {
        if (ascii())
            return byte;
        if (m_walk) {
            const Point from = nearest(byte, &Point::byte);
            const qsizetype units = m_ed->SendScintilla(QsciScintillaBase::SCI_COUNTCODEUNITS,
                                                        long(std::min<qsizetype>(from.byte, byte)),
                                                        long(std::max<qsizetype>(from.byte, byte)));
            const qsizetype utf16 = byte < from.byte ? from.utf16 - units : from.utf16 + units;
            m_near = {utf16, byte};
            return utf16;
        }
        ensureIndex();
        const long line = send(QsciScintillaBase::SCI_LINEFROMPOSITION, byte);
        const long lineByte = send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
        return send(QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, line)
               + m_ed->SendScintilla(QsciScintillaBase::SCI_COUNTCODEUNITS, lineByte, byte);
    }

    TSynEdit *m_ed;
    mutable bool m_indexed = false;
    mutable bool m_ascii = false;
    mutable bool m_asciiKnown = false;
    mutable bool m_walk = true;
    mutable Point m_end;  // the end of the document
    mutable Point m_near; // the position converted last
};

// Copies the kept runs from the document's UTF-8, walked from the splice's start in UTF-16 units.
class TSynEditSplice : public TSynSearchTarget::Splice
{
public:
    TSynEditSplice(const TSynEditSearchTarget &target, qsizetype start, qsizetype delta)
        : m_target(target), m_start(start + delta), m_cursor(start)
    {
        m_startByte = target.toByte(m_start);
        m_byte = m_startByte;
        m_bytes = target.m_ed->textUtf8View();
        m_out.reserve(m_bytes.size() - m_startByte);
    }
    void keepTo(qsizetype to) override
    {
        const qsizetype from = m_byte;
        m_units += to - m_cursor;
        walk(to);
        m_out.append(m_bytes.sliced(from, m_byte - from));
    }
    void dropTo(qsizetype to) override { walk(to); }
    void insert(QStringView replacement) override
    {
        m_units += replacement.size();
        if (replacement.isEmpty())
            return;
        // A replacement without groups is the same every time: encoded once.
        if (m_first.isNull()) {
            m_first = replacement.toString();
            m_firstUtf8 = m_first.toUtf8();
        }
        if (replacement == m_first) {
            m_out.append(m_firstUtf8);
            return;
        }
        const qsizetype at = m_out.size();
        m_out.resize(at + m_encoder.requiredSpace(replacement.size()));
        char *end = m_encoder.appendToBuffer(m_out.data() + at, replacement);
        m_out.resize(end - m_out.constData());
    }
    qsizetype apply() override
    {
        TSynEdit *ed = m_target.m_ed;
        const TSynEdit::WrapPause pause(ed);
        ed->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, long(m_startByte), long(m_byte));
        ed->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, (unsigned long)m_out.size(), m_out.constData());
        m_target.replaced({m_start, m_startByte}, {m_walked, m_byte - m_startByte}, {m_units, m_out.size()});
        return m_units;
    }

private:
    // Moves to the UTF-16 position `to` of the original text; valid UTF-8 has a character at every step.
    void walk(qsizetype to)
    {
        qsizetype units = to - m_cursor;
        m_walked += units;
        m_cursor = to;
        const uchar *p = reinterpret_cast<const uchar *>(m_bytes.data());
        const qsizetype end = m_bytes.size();
        qsizetype b = m_byte;
        while (units > 0 && b < end) {
            if (units >= 8 && b + 8 <= end) {
                quint64 word;
                std::memcpy(&word, p + b, 8);
                if (!(word & 0x8080808080808080ull)) {
                    b += 8;
                    units -= 8;
                    continue;
                }
            }
            const uchar c = p[b];
            b += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            units -= c < 0xF0 ? 1 : 2;
        }
        m_byte = std::min(b, end);
    }

    const TSynEditSearchTarget &m_target;
    qsizetype m_start;  // in the document, UTF-16 units
    qsizetype m_cursor; // in the original text, UTF-16 units
    qsizetype m_startByte = 0;
    qsizetype m_byte = 0;   // the document's byte at m_cursor
    qsizetype m_walked = 0; // UTF-16 units of the document replaced
    qsizetype m_units = 0;  // UTF-16 units of the new text
    QByteArrayView m_bytes;
    QByteArray m_out;
    QString m_first;
    QByteArray m_firstUtf8;
    QStringEncoder m_encoder{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
};

std::unique_ptr<TSynSearchTarget::Splice> TSynEditSearchTarget::splice(const QString &text, qsizetype start,
                                                                       qsizetype delta)
{
    if (!ascii() && !m_walk)
        return TSynSearchTarget::splice(text, start, delta);
    return std::make_unique<TSynEditSplice>(*this, start, delta);
}

} // namespace

std::unique_ptr<TSynSearchTarget> CreateSearchTarget(TSynEdit *editor)
{
    return std::make_unique<TSynEditSearchTarget>(editor);
}

TSynSearchResult SearchReplace(TSynEdit *editor, const QString &ASearch, const QString &AReplace,
                               TSynSearchOptions options, bool regex, const TSynReplacePrompt &prompt)
{
    if (!editor)
        return {};
    TSynEditSearchTarget target(editor);
    return SearchReplace(target, ASearch, AReplace, options, regex, prompt);
}
