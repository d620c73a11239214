/*
 * Describes Visual Basic to the table-driven highlighter; each method here only returns a fixed
 * name, filter, resource path or sample key.
 */
#include "styles/highlight/languages/tsynvbsyn.h"

#include "styles/highlight/languages/tsynsamples.h"

// All highlighting rules come from the resource vb.def.
TSynVBSyn::TSynVBSyn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/vb.def"), parent)
{
}

QString TSynVBSyn::FriendlyLanguageName()
{
    return QStringLiteral("Visual Basic");
}

QString TSynVBSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynVBSyn::GetDefaultFilter() const
{
    return QStringLiteral("Visual Basic Files (*.bas)|*.bas");
}

QString TSynVBSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("vb"));
}
