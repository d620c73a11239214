/*
 * Defines the CA-Clipper highlighter, which takes its tokens from cac.def. Its .inc mask is also
 * in the Cache filter, so a mask lookup for .inc returns whichever of the two comes first in the
 * list.
 */
#include "styles/highlight/languages/tsyncacsyn.h"

#include "styles/highlight/languages/tsynsamples.h"

TSynCACSyn::TSynCACSyn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/cac.def"), parent)
{
}

QString TSynCACSyn::FriendlyLanguageName()
{
    return QStringLiteral("CA-Clipper");
}

QString TSynCACSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynCACSyn::GetDefaultFilter() const
{
    return QStringLiteral("CA-Clipper Files (*.prg;*.ch;*.inc)|*.prg;*.ch;*.inc");
}

QString TSynCACSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("cac"));
}
