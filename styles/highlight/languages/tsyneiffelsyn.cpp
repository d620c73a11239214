/*
 * Supplies the Eiffel highlighter's name, filter for .e and .ace files and sample text; tokenizing
 * is inherited from TSynTableHighlighter, constructed here with the eiffel.def resource.
 */
#include "styles/highlight/languages/tsyneiffelsyn.h"

#include "styles/highlight/languages/tsynsamples.h"

TSynEiffelSyn::TSynEiffelSyn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/eiffel.def"), parent)
{
}

QString TSynEiffelSyn::FriendlyLanguageName()
{
    return QStringLiteral("Eiffel");
}

QString TSynEiffelSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynEiffelSyn::GetDefaultFilter() const
{
    return QStringLiteral("Eiffel (*.e;*.ace)|*.e;*.ace");
}

QString TSynEiffelSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("eiffel"));
}
