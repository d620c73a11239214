#pragma once

#include "styles/highlight/tsynhighlighter.h"

#include <QHash>
#include <memory>

class TSynJScriptSyn;
class TSynCssSyn;

// The HTML highlighter: known and unknown tags, attribute names and values, character
// references, comments; script and style elements are tokenized by embedded JavaScript and
// style-sheet tokenizers whose tokens take this highlighter's attributes.
class TSynHTMLSyn : public TSynCustomHighlighter
{
    Q_OBJECT
public:
    explicit TSynHTMLSyn(QObject *parent = nullptr);
    ~TSynHTMLSyn() override;

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;

    TSynLineState highlightLine(QStringView line, TSynLineState previous,
                                QList<TSynToken> &tokens) const override;
    // Appends the tokens of line[from, to); used for markup around PHP code.
    TSynLineState highlightRange(QStringView line, qsizetype from, qsizetype to, TSynLineState previous,
                                 QList<TSynToken> &tokens) const;

private:
    void addEmbedded(QList<TSynToken> &tokens, qsizetype firstNew) const;

    TSynHighlighterAttributes *m_and, *m_comment, *m_identifier, *m_key, *m_space, *m_symbol, *m_text,
        *m_undefKey, *m_value;
    // Not children: the embedded tokenizers are no highlighters of the module.
    std::unique_ptr<TSynJScriptSyn> m_script;
    std::unique_ptr<TSynCssSyn> m_style;
    QHash<const TSynHighlighterAttributes *, TSynHighlighterAttributes *> m_embeddedMap;
};
