#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The MS VBScript highlighter; its language is described by the resource vbs.def.
class TSynVBScriptSyn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynVBScriptSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;
};
