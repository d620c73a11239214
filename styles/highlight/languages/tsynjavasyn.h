#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The Java highlighter; its language is described by the resource java.def.
class TSynJavaSyn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynJavaSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;
};
