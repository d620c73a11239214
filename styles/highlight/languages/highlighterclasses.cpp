#include "styles/highlight/languages/highlighterclasses.h"

QStringList HighlighterClassNames()
{
    static const QStringList names = {
        QStringLiteral("TSynCppSyn"),
        QStringLiteral("TSynEiffelSyn"),
        QStringLiteral("TSynFortranSyn"),
        QStringLiteral("TSynGeneralSyn"),
        QStringLiteral("TSynJavaSyn"),
        QStringLiteral("TSynM3Syn"),
        QStringLiteral("TSynPasSyn"),
        QStringLiteral("TSynVBSyn"),
        QStringLiteral("TSynCobolSyn"),
        QStringLiteral("TSynCSSyn"),
        QStringLiteral("TSynCssSyn"),
        QStringLiteral("TSynHTMLSyn"),
        QStringLiteral("TSynJScriptSyn"),
        QStringLiteral("TSynPHPSyn"),
        QStringLiteral("TSynVBScriptSyn"),
        QStringLiteral("TSynXMLSyn"),
        QStringLiteral("TSynVrml97Syn"),
        QStringLiteral("TSynAWKSyn"),
        QStringLiteral("TSynBatSyn"),
        QStringLiteral("TSynKixSyn"),
        QStringLiteral("TSynPerlSyn"),
        QStringLiteral("TSynPythonSyn"),
        QStringLiteral("TSynTclTkSyn"),
        QStringLiteral("TSynGWScriptSyn"),
        QStringLiteral("TSynRubySyn"),
        QStringLiteral("TSynUNIXShellScriptSyn"),
        QStringLiteral("TSynCACSyn"),
        QStringLiteral("TSynCacheSyn"),
        QStringLiteral("TSynSQLSyn"),
        QStringLiteral("TSynSDDSyn"),
        QStringLiteral("TSynAsmSyn"),
        QStringLiteral("TSynIniSyn"),
        QStringLiteral("TSynDfmSyn"),
        QStringLiteral("TSynTeXSyn"),
        QStringLiteral("TSynCPMSyn"),
        QStringLiteral("TSynURISyn"),
    };
    return names;
}
