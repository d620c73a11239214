/*
 * Runs find or replace over a target through TSynSearchEngine. A plain find hands off to the
 * target's findAndSelect. A replace first snapshots the text and limits matching to the range
 * searchScope gives. Forward replacing handles matches as the engine finds them and tracks how far
 * the document has shifted from the snapshot; once replace-all is chosen, the remaining matches
 * are gathered into one Splice and applied at once. Backward replacing collects every match first
 * and works from the last one, inside a single undo block.
 */
#include "engines/search/synsearchreplace.h"

#include "engines/search/searchscope.h"

#include <vector>

TSynSearchResult SearchReplace(TSynSearchTarget &target, const QString &ASearch, const QString &AReplace,
                               TSynSearchOptions options, bool regex, const TSynReplacePrompt &prompt,
                               const TSynSearchTarget::Span *keptScope)
{
    TSynSearchResult result;
    // An empty pattern returns a count of 0 and no error.
    if (ASearch.isEmpty())
        return result;
    TSynSearchEngine engine;
    if (!engine.setPattern(ASearch, regex, options & ssoMatchCase, options & ssoWholeWord)) {
        result.error = engine.errorString();
        return result;
    }
    if (!(options & ssoReplace)) {
        // Without ssoReplace at most one match is selected, so the count is 0 or 1.
        result.count = target.findAndSelect(engine, options, keptScope) ? 1 : 0;
        return result;
    }
    if (target.isReadOnly())
        return result;
    // All match offsets refer to this snapshot, not to the document that the replacements below
    // change.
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
    // Without a prompt, decide answers raReplaceAll or raReplace according to ssoReplaceAll.
    const bool asking = (options & ssoPrompt) && prompt;

    // Shows one match and asks what to do with it (or answers for the caller when not asking).
    auto decide = [&](const Match &m, qsizetype current) {
        if (!asking)
            return all ? raReplaceAll : raReplace;
        const qsizetype end = current + m.length;
        // The caret goes to the match's start when searching backward and to its end otherwise.
        target.setSelection(current, end, backward ? current : end);
        int line = 0;
        int column = 0;
        target.lineColumn(current, line, column);
        return prompt(ASearch, AReplace, line, column);
    };

    // Replacements of a replace-all go through one reused buffer.
    QString replacement;
    auto insertReplacement = [&](TSynSearchTarget::Splice &splice, const Match &m) {
        // The caller first calls keepTo(m.start), so dropping up to the match's end removes
        // exactly the matched text.
        splice.dropTo(m.start + m.length);
        replacement.resize(0);
        engine.appendReplacement(replacement, text, m);
        splice.insert(replacement);
    };

    target.beginUndoBlock();
    if (!backward) {
        // Example: replacing "ab" with "xyz" makes delta 1, so a later match at snapshot offset 10
        // is at document offset 11.
        qsizetype delta = 0; // how far the document has moved against text so far
        std::unique_ptr<TSynSearchTarget::Splice> bulk;
        qsizetype bulkStart = 0;
        engine.forEachMatch(text, scopeStart, scopeEnd, [&](const Match &m) {
            ++result.count;
            // Once the splice exists, further matches are only gathered in snapshot offsets, with
            // no prompt and no delta update.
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
                // The splice begins at this match's snapshot offset and uses delta to place it in
                // the document.
                bulk = target.splice(text, m.start, delta);
                insertReplacement(*bulk, m);
                return true;
            }
            // Only a replace-all goes on to the next match; a single replace or skip stops here.
            return all;
        });
        if (bulk) {
            // apply returns the length of the new text, so the caret lands just after the replaced
            // span.
            const qsizetype caret = bulkStart + bulk->apply();
            target.setSelection(caret, caret, caret);
        }
    } else {
        std::vector<Match> matches;
        engine.forEachMatch(text, scopeStart, scopeEnd, [&](const Match &m) {
            matches.push_back(m);
            return true;
        });
        // Working from the last match backward keeps the offsets of the earlier matches valid.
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
                // The caret at the match start lets the next backward search continue before it.
                target.setSelection(m.start, m.start, m.start);
            } else {
                const qsizetype first = matches.front().start;
                // The delta is 0 because everything from the first match onward is still
                // unchanged, so snapshot offsets match the document.
                const std::unique_ptr<TSynSearchTarget::Splice> bulk = target.splice(text, first, 0);
                for (qsizetype k = 0; k <= i; ++k) {
                    bulk->keepTo(matches[k].start);
                    insertReplacement(*bulk, matches[k]);
                }
                bulk->apply();
                target.setSelection(first, first, first);
                // Match i is already counted, so adding i counts matches 0 to i-1; with i = 2 this
                // adds 2.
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
    // skip makes the engine pass over an empty match at from (forward) or at to (backward).
    const bool skip = skipsEmptyAtCaret(selStart(), selEnd(), options, keptScope);
    TSynSearchEngine::Match m;
    if (!(backward ? engine.findLast(t, from, to, m, skip) : engine.findFirst(t, from, to, m, skip)))
        return false;
    // The caret goes to the far end in the search direction.
    setSelection(m.start, m.start + m.length, backward ? m.start : m.start + m.length);
    return true;
}

void TSynSearchTarget::collapseSelection(bool toStart)
{
    const qsizetype keep = toStart ? selStart() : selEnd();
    setSelection(keep, keep, keep);
}

namespace {

// m_cursor is the snapshot offset up to which text has been kept or dropped. The splice holds
// references to the target and the text, so both must outlive it.
class TSynStringSplice : public TSynSearchTarget::Splice
{
public:
    TSynStringSplice(TSynSearchTarget &target, const QString &text, qsizetype start, qsizetype delta)
        : m_target(target), m_text(text), m_start(start), m_cursor(start), m_delta(delta)
    {
    }
    void keepTo(qsizetype to) override
    {
        // Calls must move forward: to is at least m_cursor.
        m_out.append(QStringView(m_text).sliced(m_cursor, to - m_cursor));
        m_cursor = to;
    }
    void dropTo(qsizetype to) override { m_cursor = to; }
    void insert(QStringView replacement) override { m_out.append(replacement); }
    qsizetype apply() override
    {
        // Only the snapshot range [start, cursor), shifted by delta, is replaced; the text after
        // the cursor stays untouched.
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
