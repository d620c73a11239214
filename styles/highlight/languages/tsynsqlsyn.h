#pragma once

#include "styles/highlight/languages/tsyntablehighlighter.h"

// The SQL highlighter; its language is described by the resource sql.def.
class TSynSQLSyn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynSQLSyn(QObject *parent = nullptr);

    static QString FriendlyLanguageName();
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString SampleSource() const override;
};
