#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The AWK highlighter; its language is described by the resource awk.def.
class TSynAWKSyn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynAWKSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;
};
