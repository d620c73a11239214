/*
 * Ties the table-driven highlighter to the perl.def resource and supplies the name, file filter
 * and sample text shown for that language.
 */
#include "styles/highlight/languages/tsynperlsyn.h"

#include "styles/highlight/languages/tsynsamples.h"

TSynPerlSyn::TSynPerlSyn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/perl.def"), parent)
{
}

QString TSynPerlSyn::FriendlyLanguageName()
{
    return QStringLiteral("Perl");
}

// Delegates to the static name, so callers with or without an instance get the same text.
QString TSynPerlSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynPerlSyn::GetDefaultFilter() const
{
    return QStringLiteral("Perl Files (*.pl;*.pm;*.cgi)|*.pl;*.pm;*.cgi");
}

QString TSynPerlSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("perl"));
}
