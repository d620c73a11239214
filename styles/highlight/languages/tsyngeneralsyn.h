#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The General highlighter; its language is described by the resource general.def.
class TSynGeneralSyn : public TSynTableHighlighter
{
    Q_OBJECT
    Q_PROPERTY(bool DetectPreprocessor READ DetectPreprocessor WRITE setDetectPreprocessor NOTIFY settingsChanged)
    Q_PROPERTY(QStringList KeyWords READ KeyWords WRITE setKeyWords NOTIFY settingsChanged)
public:
    explicit TSynGeneralSyn(QObject *parent = nullptr);

    // Whether a line starting with # is coloured as a preprocessor line.
    bool DetectPreprocessor() const { return directivesEnabled(); }
    void setDetectPreprocessor(bool detect);
    // The words coloured as keywords; the language has none of its own.
    QStringList KeyWords() const { return extraKeywords(); }
    void setKeyWords(const QStringList &words);
};
