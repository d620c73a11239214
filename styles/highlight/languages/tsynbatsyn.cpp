/*
 * Defines the MS-DOS Batch highlighter, which takes its tokens from bat.def. It supplies the name,
 * the sample text and a filter whose masks cover both .bat and .cmd.
 */
#include "styles/highlight/languages/tsynbatsyn.h"

#include "styles/highlight/languages/tsynsamples.h"

TSynBatSyn::TSynBatSyn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/bat.def"), parent)
{
}

QString TSynBatSyn::FriendlyLanguageName()
{
    return QStringLiteral("MS-DOS Batch");
}

QString TSynBatSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynBatSyn::GetDefaultFilter() const
{
    return QStringLiteral("MS-DOS Batch Files (*.bat;*.cmd)|*.bat;*.cmd");
}

QString TSynBatSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("bat"));
}
