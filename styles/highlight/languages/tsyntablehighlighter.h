#pragma once

#include "styles/highlight/languages/tsynlanguagedefinition.h"
#include "styles/highlight/languages/tsynstateintern.h"
#include "styles/highlight/tsynhighlighter.h"

#include <QSharedPointer>
#include <QVector>

// A highlighter whose language is given by a definition file (keywords, comments, strings,
// numbers, directives). Most of the 36 languages are this class with their own file; those
// that need more (markup, columns) have their own tokenizers and may embed one of these.
class TSynTableHighlighter : public TSynCustomHighlighter
{
    Q_OBJECT
public:
    // Loads the definition at path (a resource such as ":/highlight/cpp.def") and publishes its
    // attributes in the order of the file.
    explicit TSynTableHighlighter(const QString &definitionPath, QObject *parent = nullptr);

    const TSynLanguageDefinition &definition() const { return *m_def; }
    // The attribute of a definition index (nullptr for -1).
    TSynHighlighterAttributes *attr(int index) const
    {
        return index >= 0 && index < m_attrs.size() ? m_attrs[index] : nullptr;
    }

    TSynLineState highlightLine(QStringView line, TSynLineState previous,
                                QList<TSynToken> &tokens) const override;

    // Appends the tokens of line[from, to) to tokens; the state carries as for a whole line.
    // Used by the markup highlighters for embedded script and style.
    TSynLineState highlightRange(QStringView line, qsizetype from, qsizetype to, TSynLineState previous,
                                 QList<TSynToken> &tokens) const;

protected:
    // Whether a line ending in this state ends inside a string, comment or other region.
    static bool regionOpen(TSynLineState state);
    // Switches the directive rules on or off (a language whose preprocessor is optional).
    void setDirectivesEnabled(bool enabled) { m_directivesEnabled = enabled; }
    // Words coloured as keywords beyond those of the definition (a language whose words the user sets).
    void setExtraKeywords(const QStringList &words);
    QStringList extraKeywords() const { return m_extraKeywordList; }
    bool directivesEnabled() const { return m_directivesEnabled; }

private:
    struct Scan;
    struct Frame;
    bool tryRule(Scan &s, int ruleIndex) const;
    void continueRegion(Scan &s, int ruleIndex, int depth, int closes = 1) const;
    void continueLineComment(Scan &s, int ruleIndex) const;
    bool softEscapes(Scan &s, qsizetype at) const;
    bool openQuoteLike(Scan &s, int ruleIndex, qsizetype j) const;
    bool openRawString(Scan &s, int ruleIndex, qsizetype j) const;
    TSynLineState endState(const Scan &s) const;
    TSynLineState restoreState(Scan &s, TSynLineState previous) const;
    bool operandMayStart(const Scan &s) const;
    bool afterValue(const Scan &s) const;
    bool operandHere(const Scan &s, const TSynRule &r) const;
    bool escapedAt(const Scan &s, qsizetype at) const;
    bool inArithmetic(const Scan &s) const;
    void continueDirective(Scan &s, int ruleIndex) const;
    bool commentOpensAt(const Scan &s, qsizetype at) const;
    bool scanNumber(Scan &s) const;
    void scanWord(Scan &s) const;
    bool wordRegionOpensAt(const Scan &s, qsizetype j) const;
    bool isIdentPart(char16_t c) const;
    bool isIdentStart(char16_t c) const;

    QSharedPointer<const TSynLanguageDefinition> m_def;
    QVector<TSynHighlighterAttributes *> m_attrs;
    QVector<QVector<int>> m_rulesByFirst; // ASCII first character -> rule indexes
    QVector<int> m_otherRules;            // rules opening with a character above ASCII
    QString m_numberStarts;               // first characters of number prefixes
    bool m_directivesEnabled = true;
    TSynWordTable m_extraKeywords;
    QStringList m_extraKeywordList;
    QVector<QVector<int>> m_innerRules;   // per rule: the rules that nest inside it
    int m_rawStringRule = -1;
    mutable TSynStateIntern m_hereDocs;
    mutable TSynStateIntern m_nestedStates; // states with open nestings or a delimiter of their own
};
