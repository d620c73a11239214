/*
 * Ties the table-driven highlighter to the sdd.def resource and supplies the name, file filter and
 * sample text shown for that language.
 */
#include "styles/highlight/languages/tsynsddsyn.h"

#include "styles/highlight/languages/tsynsamples.h"

TSynSDDSyn::TSynSDDSyn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/sdd.def"), parent)
{
}

// A static function, so the name can be read without constructing a highlighter.
QString TSynSDDSyn::FriendlyLanguageName()
{
    return QStringLiteral("Semanta Data Dictionary");
}

QString TSynSDDSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynSDDSyn::GetDefaultFilter() const
{
    return QStringLiteral("Semanta DD Files (*.sdd)|*.sdd");
}

QString TSynSDDSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("sdd"));
}
