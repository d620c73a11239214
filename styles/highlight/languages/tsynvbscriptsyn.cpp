/*
 * Describes MS VBScript to the table-driven highlighter; each method here only returns a fixed
 * name, filter, resource path or sample key.
 */
#include "styles/highlight/languages/tsynvbscriptsyn.h"

#include "styles/highlight/languages/tsynsamples.h"

// All highlighting rules come from the resource vbs.def.
TSynVBScriptSyn::TSynVBScriptSyn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/vbs.def"), parent)
{
}

QString TSynVBScriptSyn::FriendlyLanguageName()
{
    return QStringLiteral("MS VBScript");
}

QString TSynVBScriptSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynVBScriptSyn::GetDefaultFilter() const
{
    return QStringLiteral("VBScript Files (*.vbs)|*.vbs");
}

QString TSynVBScriptSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("vbs"));
}
