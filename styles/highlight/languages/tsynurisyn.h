#pragma once

#include "styles/highlight/tsynhighlighter.h"

#include <QSet>

// The "Text" highlighter: plain text in which web, mail and file addresses are underlined;
// addresses marked as visited take the second attribute.
class TSynURISyn : public TSynCustomHighlighter
{
    Q_OBJECT
public:
    explicit TSynURISyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;

    TSynHighlighterAttributes *URIAttri() const { return m_uri; }
    TSynHighlighterAttributes *VisitedURIAttri() const { return m_visited; }

    // Marks an address as visited or not; editors restyle.
    void setVisited(const QString &uri, bool visited = true);
    bool isVisited(const QString &uri) const { return m_visitedUris.contains(uri); }

    TSynLineState highlightLine(QStringView line, TSynLineState previous,
                                QList<TSynToken> &tokens) const override;

    // Length of the address starting at pos of line, or 0 when none starts there.
    static qsizetype uriLengthAt(QStringView line, qsizetype pos);

private:
    TSynHighlighterAttributes *m_uri;
    TSynHighlighterAttributes *m_visited;
    QSet<QString> m_visitedUris;
};
