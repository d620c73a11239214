#pragma once

#include "styles/highlight/tsynhighlighter.h"

// Appends tokens to a line's list, joining a token to the previous one when both have the same
// attribute and touch, so runs of symbols or text stay one token.
class TSynTokenWriter
{
public:
    explicit TSynTokenWriter(QList<TSynToken> &tokens) : m_tokens(tokens) {}

    void add(qsizetype start, qsizetype end, TSynHighlighterAttributes *attr)
    {
        if (end <= start)
            return;
        if (!m_tokens.isEmpty()) {
            TSynToken &last = m_tokens.last();
            if (last.attr == attr && last.start + last.length == start) {
                last.length += int(end - start);
                return;
            }
        }
        m_tokens.append(TSynToken{int(start), int(end - start), attr});
    }
    QList<TSynToken> &tokens() { return m_tokens; }

private:
    QList<TSynToken> &m_tokens;
};
