#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The Fortran highlighter; its language is described by the resource fortran.def.
class TSynFortranSyn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynFortranSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;
};
