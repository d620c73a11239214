/*
 * Tcl/Tk highlighting runs on the table engine with the tcl.def resource, but its name, file
 * filter and sample are fixed here rather than read from that definition.
 */
#include "styles/highlight/languages/tsyntcltksyn.h"

#include "styles/highlight/languages/tsynsamples.h"

TSynTclTkSyn::TSynTclTkSyn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/tcl.def"), parent)
{
}

QString TSynTclTkSyn::FriendlyLanguageName()
{
    return QStringLiteral("Tcl/Tk");
}

QString TSynTclTkSyn::GetFriendlyLanguageName() const
{
    // Shares the static name, which callers can read without an instance.
    return FriendlyLanguageName();
}

QString TSynTclTkSyn::GetDefaultFilter() const
{
    return QStringLiteral("Tcl/Tk Files (*.tcl)|*.tcl");
}

QString TSynTclTkSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("tcl"));
}
