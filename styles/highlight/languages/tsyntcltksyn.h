#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The Tcl/Tk highlighter; its language is described by the resource tcl.def.
class TSynTclTkSyn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynTclTkSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;
};
