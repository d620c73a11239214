/*
 * Supplies the GW-TEL highlighter's name, filter for .gws scripts and sample text; tokenizing is
 * inherited from TSynTableHighlighter, whose constructor here is given the gws.def resource path.
 */
#include "styles/highlight/languages/tsyngwscriptsyn.h"

#include "styles/highlight/languages/tsynsamples.h"

TSynGWScriptSyn::TSynGWScriptSyn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/gws.def"), parent)
{
}

QString TSynGWScriptSyn::FriendlyLanguageName()
{
    return QStringLiteral("GW-TEL");
}

QString TSynGWScriptSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynGWScriptSyn::GetDefaultFilter() const
{
    return QStringLiteral("GW-TEL Scripts (*.gws)|*.gws");
}

QString TSynGWScriptSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("gws"));
}
