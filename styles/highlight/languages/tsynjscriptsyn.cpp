/*
 * The table-driven base supplies all of the JavaScript tokenizing by loading the js.def resource;
 * this class adds only the display name, the *.js filter and the sample text for key 'js'.
 */
#include "styles/highlight/languages/tsynjscriptsyn.h"

#include "styles/highlight/languages/tsynsamples.h"

TSynJScriptSyn::TSynJScriptSyn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/js.def"), parent)
{
}

QString TSynJScriptSyn::FriendlyLanguageName()
{
    return QStringLiteral("JavaScript");
}

QString TSynJScriptSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynJScriptSyn::GetDefaultFilter() const
{
    return QStringLiteral("Javascript Files (*.js)|*.js");
}

QString TSynJScriptSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("js"));
}
