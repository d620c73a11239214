#pragma once

#include "styles/highlight/tsynhighlighter.h"

class TSynTokenWriter;

// The TeX highlighter: control sequences, % comments, braces, brackets and $ math mode, which
// may run over several lines of one paragraph; verbatim environments and \verb text as it stands.
class TSynTeXSyn : public TSynCustomHighlighter
{
    Q_OBJECT
public:
    explicit TSynTeXSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;

    TSynLineState highlightLine(QStringView line, TSynLineState previous,
                                QList<TSynToken> &tokens) const override;

private:
    qsizetype inlineVerbatim(QStringView line, qsizetype i, qsizetype j, bool options, bool braces, bool math,
                             TSynTokenWriter &out) const;

    TSynHighlighterAttributes *m_brace, *m_bracket, *m_comment, *m_control, *m_math, *m_space, *m_text;
};
