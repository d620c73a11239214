#pragma once

#include "styles/highlight/tsynhighlighter.h"

// The XML highlighter: elements, attributes and namespace declarations with their values,
// entity references, comments, CDATA sections, processing instructions and document types,
// each of which may run over several lines.
class TSynXMLSyn : public TSynCustomHighlighter
{
    Q_OBJECT
    Q_PROPERTY(bool WantBracesParsed READ WantBracesParsed WRITE setWantBracesParsed NOTIFY settingsChanged)
public:
    explicit TSynXMLSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;

    // Whether { and } in text and attribute values stand out as symbols (template expressions).
    bool WantBracesParsed() const { return m_wantBraces; }
    void setWantBracesParsed(bool want);

    TSynLineState highlightLine(QStringView line, TSynLineState previous,
                                QList<TSynToken> &tokens) const override;

private:
    TSynHighlighterAttributes *m_attribute, *m_attributeValue, *m_cdata, *m_comment, *m_docType, *m_element,
        *m_entityRef, *m_nsAttribute, *m_nsAttributeValue, *m_pi, *m_space, *m_symbol, *m_text;
    bool m_wantBraces = false;
};
