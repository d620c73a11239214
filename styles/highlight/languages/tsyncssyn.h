#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The C# highlighter; its language is described by the resource cs.def.
class TSynCSSyn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynCSSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;
};
