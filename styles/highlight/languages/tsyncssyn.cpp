/*
 * Supplies the C# highlighter's name, filter for .cs files and sample text; tokenizing is
 * inherited from TSynTableHighlighter, constructed here with the cs.def resource.
 */
#include "styles/highlight/languages/tsyncssyn.h"

#include "styles/highlight/languages/tsynsamples.h"

TSynCSSyn::TSynCSSyn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/cs.def"), parent)
{
}

QString TSynCSSyn::FriendlyLanguageName()
{
    return QStringLiteral("C#");
}

QString TSynCSSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynCSSyn::GetDefaultFilter() const
{
    return QStringLiteral("C# Files (*.cs)|*.cs");
}

QString TSynCSSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("cs"));
}
