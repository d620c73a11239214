/*
 * Ties the table-driven highlighter to the pas.def resource and supplies the name, file filter and
 * sample text shown for that language.
 */
#include "styles/highlight/languages/tsynpassyn.h"

#include "styles/highlight/languages/tsynsamples.h"

TSynPasSyn::TSynPasSyn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/pas.def"), parent)
{
}

QString TSynPasSyn::FriendlyLanguageName()
{
    return QStringLiteral("Object Pascal");
}

QString TSynPasSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynPasSyn::GetDefaultFilter() const
{
    // The description lists the five masks, and the same masks follow the bar separated by
    // semicolons.
    return QStringLiteral("Pascal Files (*.pas;*.pp;*.dpr;*.dpk;*.inc)|*.pas;*.pp;*.dpr;*.dpk;*.inc");
}

QString TSynPasSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("pas"));
}
