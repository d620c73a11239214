#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The Perl highlighter; its language is described by the resource perl.def.
class TSynPerlSyn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynPerlSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;
};
