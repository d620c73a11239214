#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The JavaScript highlighter; its language is described by the resource js.def.
class TSynJScriptSyn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynJScriptSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;
};
