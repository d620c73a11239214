#pragma once

#include "styles/highlight/languages/tsynlanguagedefinition.h"
#include "styles/highlight/languages/tsynstateintern.h"
#include "styles/highlight/tsynhighlighter.h"

#include <QSharedPointer>
#include <QVector>

// A highlighter whose language is given by a definition file (its name and file filter,
// keywords, comments, strings, numbers, directives). Most of the 36 languages are this class with
// their own file (tsyntablelanguages.h); those that need more (markup, columns) have their own
// tokenizers and may embed one of these.
class TSynTableHighlighter : public TSynCustomHighlighter
{
    Q_OBJECT
public:
    // Loads the definition at path (a resource such as ":/highlight/cpp.def") and publishes its
    // attributes in the order of the file.
    explicit TSynTableHighlighter(const QString &definitionPath, QObject *parent = nullptr);

    // The definition's name and filter; the sample samples/<definition>.txt beside it.
    QString GetFriendlyLanguageName() const override { return m_def->languageName; }
    QString GetDefaultFilter() const override { return m_def->fileFilter; }
    QString SampleSource() const override;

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
    struct RegionRun;
    enum class SecondPart { Awaited, Word, Opened };
    // A rule that opens at the scan position takes its text; one function per kind of rule.
    bool tryRule(Scan &s, int ruleIndex) const;
    bool opensHere(const Scan &s, const TSynRule &r) const;
    bool openRegion(Scan &s, int ruleIndex, qsizetype j) const;
    bool openQuoteLike(Scan &s, int ruleIndex, qsizetype j) const;
    bool openRawString(Scan &s, int ruleIndex, qsizetype j) const;
    bool openDirective(Scan &s, int ruleIndex) const;
    bool openPrefix(Scan &s, const TSynRule &r, qsizetype j) const;
    bool openCharCode(Scan &s, const TSynRule &r, qsizetype j) const;
    bool openHereDoc(Scan &s, int ruleIndex, qsizetype j) const;
    bool readEndWord(const Scan &s, const TSynHereDocOptions &o, qsizetype &j, QString &word) const;
    // What is open goes on: a region (with what nests in it), a directive, a line comment.
    void continueRegion(Scan &s, int ruleIndex, int depth, int closes = 1) const;
    RegionRun startRegionLine(Scan &s, const TSynRule &r, int depth, int closes, int attr) const;
    SecondPart openSecondPart(Scan &s, qsizetype &k, RegionRun &run) const;
    void scanRegionBody(Scan &s, int ruleIndex, RegionRun &run) const;
    bool nestedOpensAt(QStringView line, qsizetype j, const QString &code, const QVector<int> &inner,
                       RegionRun &run) const;
    bool enterNested(Scan &s, int ruleIndex, const RegionRun &run, int attr, int delimAttr) const;
    void pushRegionText(Scan &s, const RegionRun &run, int attr, int delimAttr) const;
    bool resumeOuter(Scan &s, bool closed, int &ruleIndex, int &depth, int &closes) const;
    void continueLineComment(Scan &s, int ruleIndex) const;
    void continueDirective(Scan &s, int ruleIndex) const;
    static bool endsWithBackslash(const Scan &s);
    bool softEscapes(Scan &s, qsizetype at) const;
    TSynLineState endState(const Scan &s) const;
    TSynLineState restoreState(Scan &s, TSynLineState previous) const;
    bool operandMayStart(const Scan &s) const;
    bool afterValue(const Scan &s) const;
    bool operandHere(const Scan &s, const TSynRule &r) const;
    bool escapedAt(const Scan &s, qsizetype at) const;
    bool inArithmetic(const Scan &s) const;
    bool commentOpensAt(const Scan &s, qsizetype at) const;
    // The pieces of a line: what the line before left open, code brackets, numbers, words, symbols.
    bool continueHereDoc(Scan &s, TSynLineState previous, TSynLineState &next) const;
    void continueOpenRule(Scan &s) const;
    bool codeBracket(Scan &s, char16_t c) const;
    bool scanDotWord(Scan &s) const;
    void scanSymbol(Scan &s, char16_t c) const;
    bool scanNumber(Scan &s) const;
    void scanWord(Scan &s) const;
    bool wordRegionOpensAt(const Scan &s, qsizetype j) const;
    bool isIdentPart(char16_t c) const;
    bool isIdentStart(char16_t c) const;

    QSharedPointer<const TSynLanguageDefinition> m_def;
    QString m_sampleStem;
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
