/*
 * Wraps the general.def table highlighter with two settings, directive detection and user
 * keywords; directive detection starts off.
 */
#include "styles/highlight/languages/tsyngeneralsyn.h"

TSynGeneralSyn::TSynGeneralSyn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/general.def"), parent)
{
    setDirectivesEnabled(false);
}

void TSynGeneralSyn::setDetectPreprocessor(bool detect)
{
    // Unchanged values return early, so settingsChanged fires only on a real change.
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
