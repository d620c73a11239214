/*
 * Supplies the Borland Forms highlighter's name, filter for .dfm and .xfm files and sample text;
 * tokenizing is inherited from TSynTableHighlighter, built on the dfm.def resource.
 */
#include "styles/highlight/languages/tsyndfmsyn.h"

#include "styles/highlight/languages/tsynsamples.h"

TSynDfmSyn::TSynDfmSyn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/dfm.def"), parent)
{
}

QString TSynDfmSyn::FriendlyLanguageName()
{
    return QStringLiteral("Borland Forms");
}

QString TSynDfmSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynDfmSyn::GetDefaultFilter() const
{
    return QStringLiteral("Borland Form Files (*.dfm;*.xfm)|*.dfm;*.xfm");
}

QString TSynDfmSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("dfm"));
}
