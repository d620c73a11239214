#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The Object Pascal highlighter; its language is described by the resource pas.def.
class TSynPasSyn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynPasSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;
};
