#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The GW-TEL highlighter; its language is described by the resource gws.def.
class TSynGWScriptSyn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynGWScriptSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;
};
