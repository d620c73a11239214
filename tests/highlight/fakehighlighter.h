/*
 * Supplies a test highlighter with two attributes, built in the constructor and held in public
 * fields so tests can compare token attributes by pointer. highlightLine splits a line into letter
 * runs, comment spans and other runs. The returned state is 1 while a brace comment is still open
 * and 0 otherwise, and the caller passes it back as previous for the next line.
 */
#pragma once

#include "styles/highlight/tsynhighlighter.h"

// A highlighter with a given name and filter whose tokenizer marks words as keywords and
// carries an open "{ ... }" comment from line to line; enough to drive the lookup and the adapter.
class TFakeHighlighter : public TSynCustomHighlighter
{
    Q_OBJECT
public:
    TFakeHighlighter(const QString &name, const QString &filter, QObject *parent = nullptr)
        : TSynCustomHighlighter(parent), m_name(name), m_filter(filter)
    {
        key = addAttribute(QStringLiteral("KeyAttri"), clNone, clBlue, fsBold);
        comment = addAttribute(QStringLiteral("CommentAttri"), clNone, clGreen, fsItalic);
    }

    QString GetFriendlyLanguageName() const override { return m_name; }
    QString GetDefaultFilter() const override { return m_filter; }

    TSynLineState highlightLine(QStringView line, TSynLineState previous,
                                QList<TSynToken> &tokens) const override
    {
        // Counts every tokenizer call so tests can see how many lines were restyled; it is mutable
        // because highlightLine is const.
        ++calls;
        int i = 0;
        const int n = int(line.size());
        // State 1 means the line starts inside a comment. For example, "a{b" yields keyword "a"
        // and comment "{b" and returns 1, so the next line "c}d" yields comment "c}" and then
        // keyword "d".
        bool inComment = previous == 1;
        while (i < n) {
            const int start = i;
            if (inComment) {
                while (i < n && line[i] != u'}')
                    ++i;
                if (i < n) {
                    ++i;
                    inComment = false;
                }
                tokens.append({start, i - start, comment});
            } else if (line[i] == u'{') {
                // There is no advance here. The next pass enters the comment branch at the brace,
                // so the brace itself falls inside the comment token.
                inComment = true;
            } else if (line[i].isLetter()) {
                while (i < n && line[i].isLetter())
                    ++i;
                tokens.append({start, i - start, key});
            } else {
                // Any other characters run up to the next letter or brace and get a null
                // attribute.
                while (i < n && !line[i].isLetter() && line[i] != u'{')
                    ++i;
                tokens.append({start, i - start, nullptr});
            }
        }
        return inComment ? 1 : 0;
    }

    TSynHighlighterAttributes *key = nullptr;
    TSynHighlighterAttributes *comment = nullptr;
    mutable int calls = 0;

private:
    QString m_name;
    QString m_filter;
};
