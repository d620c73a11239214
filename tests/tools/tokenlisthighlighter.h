/*
 * A test highlighter that ignores the line text and returns whatever tokens the test stored in
 * m_tokens, including faulty ones, with one bold blue keyword attribute.
 */
#pragma once

#include "styles/highlight/tsynhighlighter.h"

#include <functional>

// A highlighter whose tokens a test hands in, faulty ones included.
class TTokenListHighlighter : public TSynCustomHighlighter
{
    Q_OBJECT
public:
    explicit TTokenListHighlighter(QObject *parent = nullptr) : TSynCustomHighlighter(parent)
    {
        // key lets a test build tokens that point at this attribute.
        key = addAttribute(QStringLiteral("KeyAttri"), clNone, clBlue, fsBold);
    }

    QString GetFriendlyLanguageName() const override { return QStringLiteral("Tokens"); }
    QString GetDefaultFilter() const override { return QStringLiteral("Tokens (*.tok)|*.tok"); }

    TSynLineState highlightLine(QStringView, TSynLineState, QList<TSynToken> &tokens) const override
    {
        tokens = m_tokens;
        // Every line ends in state 0, so no state passes from one line to the next.
        return 0;
    }

    TSynHighlighterAttributes *key = nullptr;
    QList<TSynToken> m_tokens;
};
