#pragma once

#include "styles/highlight/languages/tsynwordtable.h"
#include "styles/highlight/tsynhighlighter.h"

// The COBOL highlighter for fixed-form source: sequence area, indicator column, areas A and B
// and the tag area past the code, at positions given by three settings (0-based columns).
class TSynCobolSyn : public TSynCustomHighlighter
{
    Q_OBJECT
    Q_PROPERTY(int AreaAStartPos READ AreaAStartPos WRITE setAreaAStartPos NOTIFY settingsChanged)
    Q_PROPERTY(int AreaBStartPos READ AreaBStartPos WRITE setAreaBStartPos NOTIFY settingsChanged)
    Q_PROPERTY(int CodeEndPos READ CodeEndPos WRITE setCodeEndPos NOTIFY settingsChanged)
public:
    explicit TSynCobolSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;

    int AreaAStartPos() const { return m_areaA; }
    void setAreaAStartPos(int pos);
    int AreaBStartPos() const { return m_areaB; }
    void setAreaBStartPos(int pos);
    int CodeEndPos() const { return m_codeEnd; }
    void setCodeEndPos(int pos);

    TSynLineState highlightLine(QStringView line, TSynLineState previous,
                                QList<TSynToken> &tokens) const override;

private:
    TSynHighlighterAttributes *m_areaAIdent, *m_boolean, *m_comment, *m_debug, *m_ident, *m_indicator,
        *m_key, *m_number, *m_preprocessor, *m_sequence, *m_space, *m_string, *m_tagArea;
    TSynWordTable m_words{true};
    int m_areaA = 7;
    int m_areaB = 11;
    int m_codeEnd = 71;
};
