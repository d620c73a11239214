/*
 * Describes UNIX shell scripts to the table-driven highlighter; each method here only returns a
 * fixed name, filter, resource path or sample key.
 */
#include "styles/highlight/languages/tsynunixshellscriptsyn.h"

#include "styles/highlight/languages/tsynsamples.h"

// All highlighting rules come from the resource sh.def; this class adds none of its own.
TSynUNIXShellScriptSyn::TSynUNIXShellScriptSyn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/sh.def"), parent)
{
}

QString TSynUNIXShellScriptSyn::FriendlyLanguageName()
{
    return QStringLiteral("UNIX Shell Script");
}

QString TSynUNIXShellScriptSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynUNIXShellScriptSyn::GetDefaultFilter() const
{
    return QStringLiteral("UNIX Shell Scripts (*.sh)|*.sh");
}

QString TSynUNIXShellScriptSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("sh"));
}
