#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The Semanta Data Dictionary highlighter; its language is described by the resource sdd.def.
class TSynSDDSyn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynSDDSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;
};
