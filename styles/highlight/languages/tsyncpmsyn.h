#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The COAS Product Manager Report highlighter; its language is described by the resource cpm.def.
class TSynCPMSyn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynCPMSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;
};
