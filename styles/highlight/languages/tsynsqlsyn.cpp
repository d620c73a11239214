/*
 * Ties the table-driven highlighter to the sql.def resource and supplies the name, file filter and
 * sample text shown for that language.
 */
#include "styles/highlight/languages/tsynsqlsyn.h"

#include "styles/highlight/languages/tsynsamples.h"

TSynSQLSyn::TSynSQLSyn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/sql.def"), parent)
{
}

QString TSynSQLSyn::FriendlyLanguageName()
{
    return QStringLiteral("SQL");
}

QString TSynSQLSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

// The single mask follows the bar after its description.
QString TSynSQLSyn::GetDefaultFilter() const
{
    return QStringLiteral("SQL Files (*.sql)|*.sql");
}

QString TSynSQLSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("sql"));
}
