#include "styles/highlight/languages/tsyngeneralsyn.h"

#include "styles/highlight/languages/tsynsamples.h"

TSynGeneralSyn::TSynGeneralSyn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/general.def"), parent)
{
    setDirectivesEnabled(false);
}

QString TSynGeneralSyn::FriendlyLanguageName()
{
    return QStringLiteral("General");
}

QString TSynGeneralSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynGeneralSyn::GetDefaultFilter() const
{
    return QString();
}

QString TSynGeneralSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("general"));
}

void TSynGeneralSyn::setDetectPreprocessor(bool detect)
{
    if (detect == directivesEnabled())
        return;
    setDirectivesEnabled(detect);
    emit settingsChanged();
}

void TSynGeneralSyn::setKeyWords(const QStringList &words)
{
    if (words == extraKeywords())
        return;
    setExtraKeywords(words);
    emit settingsChanged();
}
