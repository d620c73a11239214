#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The Vrml97 highlighter; its language is described by the resource vrml.def.
class TSynVrml97Syn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynVrml97Syn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;
};
