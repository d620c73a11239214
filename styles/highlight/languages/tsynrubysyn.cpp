/*
 * Ties the table-driven highlighter to the ruby.def resource and supplies the name, file filter
 * and sample text shown for that language.
 */
#include "styles/highlight/languages/tsynrubysyn.h"

#include "styles/highlight/languages/tsynsamples.h"

TSynRubySyn::TSynRubySyn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/ruby.def"), parent)
{
}

QString TSynRubySyn::FriendlyLanguageName()
{
    return QStringLiteral("Ruby");
}

QString TSynRubySyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynRubySyn::GetDefaultFilter() const
{
    return QStringLiteral("Ruby Files (*.rb;*.rbw)|*.rb;*.rbw");
}

// The sample is read from the resource samples/ruby.txt, and the text is empty when that resource
// is absent.
QString TSynRubySyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("ruby"));
}
