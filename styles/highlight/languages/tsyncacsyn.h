#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The CA-Clipper highlighter; its language is described by the resource cac.def.
class TSynCACSyn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynCACSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;
};
