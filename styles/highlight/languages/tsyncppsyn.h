#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The C/C++ highlighter; its language is described by the resource cpp.def.
class TSynCppSyn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynCppSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;
};
