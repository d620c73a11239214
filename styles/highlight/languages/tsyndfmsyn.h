#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The Borland Forms highlighter; its language is described by the resource dfm.def.
class TSynDfmSyn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynDfmSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;
};
