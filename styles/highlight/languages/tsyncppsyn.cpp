/*
 * Supplies the C/C++ highlighter's display name, file filter and sample text. Tokenizing is
 * inherited from TSynTableHighlighter, which the constructor points at the cpp.def resource that
 * describes the language.
 */
#include "styles/highlight/languages/tsyncppsyn.h"

#include "styles/highlight/languages/tsynsamples.h"

TSynCppSyn::TSynCppSyn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/cpp.def"), parent)
{
}

QString TSynCppSyn::FriendlyLanguageName()
{
    return QStringLiteral("C/C++");
}

QString TSynCppSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynCppSyn::GetDefaultFilter() const
{
    // The part before '|' is the description, and the same patterns follow it, separated by ';'.
    return QStringLiteral("C/C++ Files (*.c;*.cpp;*.cc;*.h;*.hpp;*.hh;*.cxx;*.hxx;*.cu)|*.c;*.cpp;*.cc;*.h;*.hpp;*.hh;*.cxx;*.hxx;*.cu");
}

QString TSynCppSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("cpp"));
}
