/*
 * Ties the table-driven highlighter to the python.def resource and supplies the name, file filter
 * and sample text shown for that language.
 */
#include "styles/highlight/languages/tsynpythonsyn.h"

#include "styles/highlight/languages/tsynsamples.h"

TSynPythonSyn::TSynPythonSyn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/python.def"), parent)
{
}

QString TSynPythonSyn::FriendlyLanguageName()
{
    return QStringLiteral("Python");
}

QString TSynPythonSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynPythonSyn::GetDefaultFilter() const
{
    // The description comes before the bar and the mask after it, as the definition's filter
    // statement expects.
    return QStringLiteral("Python Files (*.py)|*.py");
}

QString TSynPythonSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("python"));
}
