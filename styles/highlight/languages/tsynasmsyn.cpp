/*
 * Defines the x86 Assembly highlighter, which takes its tokens from the asm.def resource. It
 * supplies the name, the open-dialog filter and the sample text shown for it.
 */
#include "styles/highlight/languages/tsynasmsyn.h"

#include "styles/highlight/languages/tsynsamples.h"

TSynAsmSyn::TSynAsmSyn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/asm.def"), parent)
{
}

QString TSynAsmSyn::FriendlyLanguageName()
{
    return QStringLiteral("x86 Assembly");
}

QString TSynAsmSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynAsmSyn::GetDefaultFilter() const
{
    return QStringLiteral("x86 Assembly Files (*.asm)|*.asm");
}

QString TSynAsmSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("asm"));
}
