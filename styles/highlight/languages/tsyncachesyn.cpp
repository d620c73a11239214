/*
 * Defines the Cache Object Script highlighter, which takes its tokens from cache.def. Its .inc
 * mask is also in the CA-Clipper filter, so a mask lookup for .inc returns whichever of the two
 * comes first in the list.
 */
#include "styles/highlight/languages/tsyncachesyn.h"

#include "styles/highlight/languages/tsynsamples.h"

TSynCacheSyn::TSynCacheSyn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/cache.def"), parent)
{
}

QString TSynCacheSyn::FriendlyLanguageName()
{
    return QStringLiteral("Cache Object Script");
}

QString TSynCacheSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynCacheSyn::GetDefaultFilter() const
{
    return QStringLiteral("Cache Files (*.mac;*.inc;*.int)|*.mac;*.inc;*.int");
}

QString TSynCacheSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("cache"));
}
