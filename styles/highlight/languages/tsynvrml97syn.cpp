/*
 * Describes Vrml97 to the table-driven highlighter; each method here only returns a fixed name,
 * filter, resource path or sample key.
 */
#include "styles/highlight/languages/tsynvrml97syn.h"

#include "styles/highlight/languages/tsynsamples.h"

TSynVrml97Syn::TSynVrml97Syn(QObject *parent) : TSynTableHighlighter(QStringLiteral(":/highlight/vrml.def"), parent)
{
}

QString TSynVrml97Syn::FriendlyLanguageName()
{
    return QStringLiteral("Vrml97");
}

QString TSynVrml97Syn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynVrml97Syn::GetDefaultFilter() const
{
    // Both the VRML and the X3D extensions select this one highlighter.
    return QStringLiteral("Vrml97/X3D World (*.wrl;*.wrml;*.vrl;*.vrml;*.x3d)|*.wrl;*.wrml;*.vrl;*.vrml;*.x3d");
}

QString TSynVrml97Syn::SampleSource() const
{
    return SynSampleText(QStringLiteral("vrml"));
}
