#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The MS-DOS Batch highlighter; its language is described by the resource bat.def.
class TSynBatSyn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynBatSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;
};
