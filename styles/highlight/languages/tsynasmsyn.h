#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The x86 Assembly highlighter; its language is described by the resource asm.def.
class TSynAsmSyn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynAsmSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;
};
