/*
 * The table-driven base supplies all of the Java tokenizing by loading the java.def resource; this
 * class adds only the display name, the file filter and the sample text for key 'java'.
 */
#include "styles/highlight/languages/tsynjavasyn.h"

#include "styles/highlight/languages/tsynsamples.h"

TSynJavaSyn::TSynJavaSyn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/java.def"), parent)
{
}

QString TSynJavaSyn::FriendlyLanguageName()
{
    return QStringLiteral("Java");
}

QString TSynJavaSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynJavaSyn::GetDefaultFilter() const
{
    return QStringLiteral("Java Files (*.java)|*.java");
}

QString TSynJavaSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("java"));
}
