#pragma once

#include "styles/highlight/languages/tsynwordtable.h"
#include "styles/highlight/tsynhighlighter.h"

// The style sheet highlighter: selectors, at-rules, known and unknown property names, values,
// colours and numbers, comments across lines and nested blocks.
class TSynCssSyn : public TSynCustomHighlighter
{
    Q_OBJECT
public:
    explicit TSynCssSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;

    TSynLineState highlightLine(QStringView line, TSynLineState previous,
                                QList<TSynToken> &tokens) const override;
    // Appends the tokens of line[from, to); used for style sheets inside HTML.
    TSynLineState highlightRange(QStringView line, qsizetype from, qsizetype to, TSynLineState previous,
                                 QList<TSynToken> &tokens) const;

private:
    TSynHighlighterAttributes *m_color, *m_comment, *m_key, *m_number, *m_property, *m_space, *m_string,
        *m_symbol, *m_text, *m_undefProperty, *m_value;
    TSynWordTable m_properties{true};
};
