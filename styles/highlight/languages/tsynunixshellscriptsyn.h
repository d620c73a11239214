#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The UNIX Shell Script highlighter; its language is described by the resource sh.def.
class TSynUNIXShellScriptSyn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynUNIXShellScriptSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;
};
