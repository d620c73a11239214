#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The Cache Object Script highlighter; its language is described by the resource cache.def.
class TSynCacheSyn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynCacheSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;
};
