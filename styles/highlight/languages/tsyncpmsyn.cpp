/*
 * Supplies the COAS Product Manager Report highlighter's name, file filter and sample text;
 * tokenizing is inherited from TSynTableHighlighter, whose constructor here is given the cpm.def
 * resource path.
 */
#include "styles/highlight/languages/tsyncpmsyn.h"

#include "styles/highlight/languages/tsynsamples.h"

TSynCPMSyn::TSynCPMSyn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/cpm.def"), parent)
{
}

QString TSynCPMSyn::FriendlyLanguageName()
{
    return QStringLiteral("COAS Product Manager Report");
}

QString TSynCPMSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynCPMSyn::GetDefaultFilter() const
{
    return QStringLiteral("CPM Reports (*.rdf;*.rif;*.rmf;*.rxf)|*.rdf;*.rif;*.rmf;*.rxf");
}

QString TSynCPMSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("cpm"));
}
