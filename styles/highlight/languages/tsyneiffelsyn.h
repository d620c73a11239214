#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The Eiffel highlighter; its language is described by the resource eiffel.def.
class TSynEiffelSyn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynEiffelSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;
};
