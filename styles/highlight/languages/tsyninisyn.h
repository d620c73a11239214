/*
 * Declares the INI highlighter, which keeps its attributes as private members set up in its
 * constructor and overrides the base's naming, file filter, sample text and per-line tokenizing
 * hooks.
 */
#pragma once

#include "styles/highlight/tsynhighlighter.h"

// The INI highlighter: [sections], key=value lines and ; or # comments.
class TSynIniSyn : public TSynCustomHighlighter
{
    Q_OBJECT
public:
    explicit TSynIniSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;

    TSynLineState highlightLine(QStringView line, TSynLineState previous,
                                QList<TSynToken> &tokens) const override;

private:
    TSynHighlighterAttributes *m_comment, *m_key, *m_number, *m_section, *m_space, *m_string,
        *m_symbol, *m_text;
};
