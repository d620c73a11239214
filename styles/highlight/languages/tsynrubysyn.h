#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The Ruby highlighter; its language is described by the resource ruby.def.
class TSynRubySyn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynRubySyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;
};
