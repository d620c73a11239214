#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The Modula 3 highlighter; its language is described by the resource m3.def.
class TSynM3Syn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynM3Syn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;
};
