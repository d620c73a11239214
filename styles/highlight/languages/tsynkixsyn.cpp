/*
 * The table-driven base supplies all of the KiXtart tokenizing by loading the kix.def resource;
 * this class adds only the display name, the *.kix filter and the sample text for key 'kix'.
 */
#include "styles/highlight/languages/tsynkixsyn.h"

#include "styles/highlight/languages/tsynsamples.h"

TSynKixSyn::TSynKixSyn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/kix.def"), parent)
{
}

QString TSynKixSyn::FriendlyLanguageName()
{
    return QStringLiteral("KiXtart");
}

QString TSynKixSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynKixSyn::GetDefaultFilter() const
{
    return QStringLiteral("KiXtart Scripts (*.kix)|*.kix");
}

QString TSynKixSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("kix"));
}
