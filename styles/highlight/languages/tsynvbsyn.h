#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The Visual Basic highlighter; its language is described by the resource vb.def.
class TSynVBSyn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynVBSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;
};
