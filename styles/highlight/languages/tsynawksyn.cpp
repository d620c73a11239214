/*
 * Defines the AWK highlighter, which takes its tokens from the awk.def resource. It supplies the
 * name, the open-dialog filter and the sample text shown for it.
 */
#include "styles/highlight/languages/tsynawksyn.h"

#include "styles/highlight/languages/tsynsamples.h"

TSynAWKSyn::TSynAWKSyn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/awk.def"), parent)
{
}

QString TSynAWKSyn::FriendlyLanguageName()
{
    return QStringLiteral("AWK");
}

QString TSynAWKSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynAWKSyn::GetDefaultFilter() const
{
    return QStringLiteral("AWK Scripts (*.awk)|*.awk");
}

QString TSynAWKSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("awk"));
}
