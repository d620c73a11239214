/*
 * Supplies the Fortran highlighter's name, filter for .for files and sample text; tokenizing is
 * inherited from TSynTableHighlighter, whose constructor here is given the fortran.def resource
 * path.
 */
#include "styles/highlight/languages/tsynfortransyn.h"

#include "styles/highlight/languages/tsynsamples.h"

TSynFortranSyn::TSynFortranSyn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/fortran.def"), parent)
{
}

QString TSynFortranSyn::FriendlyLanguageName()
{
    return QStringLiteral("Fortran");
}

QString TSynFortranSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynFortranSyn::GetDefaultFilter() const
{
    return QStringLiteral("Fortran Files (*.for)|*.for");
}

QString TSynFortranSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("fortran"));
}
