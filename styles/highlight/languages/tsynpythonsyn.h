#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The Python highlighter; its language is described by the resource python.def.
class TSynPythonSyn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynPythonSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;
};
