/*
 * Ties the table-driven highlighter to the m3.def resource and supplies the name, file filter and
 * sample text shown for that language.
 */
#include "styles/highlight/languages/tsynm3syn.h"

#include "styles/highlight/languages/tsynsamples.h"

TSynM3Syn::TSynM3Syn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/m3.def"), parent)
{
}

QString TSynM3Syn::FriendlyLanguageName()
{
    return QStringLiteral("Modula 3");
}

QString TSynM3Syn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynM3Syn::GetDefaultFilter() const
{
    return QStringLiteral("Modula-3 Files (*.m3)|*.m3");
}

QString TSynM3Syn::SampleSource() const
{
    // The stem is the one the base class derives from the definition path.
    return SynSampleText(QStringLiteral("m3"));
}
