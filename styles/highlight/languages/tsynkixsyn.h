#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The KiXtart highlighter; its language is described by the resource kix.def.
class TSynKixSyn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynKixSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;
};
