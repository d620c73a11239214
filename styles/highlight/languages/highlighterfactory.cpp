#include "styles/highlight/languages/highlighterfactory.h"

#include "styles/highlight/languages/tsynawksyn.h"
#include "styles/highlight/languages/tsynasmsyn.h"
#include "styles/highlight/languages/tsynbatsyn.h"
#include "styles/highlight/languages/tsyncacsyn.h"
#include "styles/highlight/languages/tsyncpmsyn.h"
#include "styles/highlight/languages/tsyncssyn.h"
#include "styles/highlight/languages/tsyncachesyn.h"
#include "styles/highlight/languages/tsyncobolsyn.h"
#include "styles/highlight/languages/tsyncppsyn.h"
#include "styles/highlight/languages/tsyncsssyn.h"
#include "styles/highlight/languages/tsyndfmsyn.h"
#include "styles/highlight/languages/tsyneiffelsyn.h"
#include "styles/highlight/languages/tsynfortransyn.h"
#include "styles/highlight/languages/tsyngwscriptsyn.h"
#include "styles/highlight/languages/tsyngeneralsyn.h"
#include "styles/highlight/languages/tsynhtmlsyn.h"
#include "styles/highlight/languages/tsyninisyn.h"
#include "styles/highlight/languages/tsynjscriptsyn.h"
#include "styles/highlight/languages/tsynjavasyn.h"
#include "styles/highlight/languages/tsynkixsyn.h"
#include "styles/highlight/languages/tsynm3syn.h"
#include "styles/highlight/languages/tsynphpsyn.h"
#include "styles/highlight/languages/tsynpassyn.h"
#include "styles/highlight/languages/tsynperlsyn.h"
#include "styles/highlight/languages/tsynpythonsyn.h"
#include "styles/highlight/languages/tsynrubysyn.h"
#include "styles/highlight/languages/tsynsddsyn.h"
#include "styles/highlight/languages/tsynsqlsyn.h"
#include "styles/highlight/languages/tsyntcltksyn.h"
#include "styles/highlight/languages/tsyntexsyn.h"
#include "styles/highlight/languages/tsynunixshellscriptsyn.h"
#include "styles/highlight/languages/tsynurisyn.h"
#include "styles/highlight/languages/tsynvbscriptsyn.h"
#include "styles/highlight/languages/tsynvbsyn.h"
#include "styles/highlight/languages/tsynvrml97syn.h"
#include "styles/highlight/languages/tsynxmlsyn.h"

#include <QHash>

namespace {

using Maker = TSynCustomHighlighter *(*)(QObject *);

const QHash<QString, Maker> &makers()
{
    static const QHash<QString, Maker> table = {
        {"TSynCppSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynCppSyn(o); }},
        {"TSynEiffelSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynEiffelSyn(o); }},
        {"TSynFortranSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynFortranSyn(o); }},
        {"TSynGeneralSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynGeneralSyn(o); }},
        {"TSynJavaSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynJavaSyn(o); }},
        {"TSynM3Syn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynM3Syn(o); }},
        {"TSynPasSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynPasSyn(o); }},
        {"TSynVBSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynVBSyn(o); }},
        {"TSynCobolSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynCobolSyn(o); }},
        {"TSynCSSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynCSSyn(o); }},
        {"TSynCssSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynCssSyn(o); }},
        {"TSynHTMLSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynHTMLSyn(o); }},
        {"TSynJScriptSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynJScriptSyn(o); }},
        {"TSynPHPSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynPHPSyn(o); }},
        {"TSynVBScriptSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynVBScriptSyn(o); }},
        {"TSynXMLSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynXMLSyn(o); }},
        {"TSynVrml97Syn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynVrml97Syn(o); }},
        {"TSynAWKSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynAWKSyn(o); }},
        {"TSynBatSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynBatSyn(o); }},
        {"TSynKixSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynKixSyn(o); }},
        {"TSynPerlSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynPerlSyn(o); }},
        {"TSynPythonSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynPythonSyn(o); }},
        {"TSynTclTkSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynTclTkSyn(o); }},
        {"TSynGWScriptSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynGWScriptSyn(o); }},
        {"TSynRubySyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynRubySyn(o); }},
        {"TSynUNIXShellScriptSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynUNIXShellScriptSyn(o); }},
        {"TSynCACSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynCACSyn(o); }},
        {"TSynCacheSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynCacheSyn(o); }},
        {"TSynSQLSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynSQLSyn(o); }},
        {"TSynSDDSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynSDDSyn(o); }},
        {"TSynAsmSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynAsmSyn(o); }},
        {"TSynIniSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynIniSyn(o); }},
        {"TSynDfmSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynDfmSyn(o); }},
        {"TSynTeXSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynTeXSyn(o); }},
        {"TSynCPMSyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynCPMSyn(o); }},
        {"TSynURISyn", [](QObject *o) -> TSynCustomHighlighter * { return new TSynURISyn(o); }},
    };
    return table;
}

} // namespace

TSynCustomHighlighter *CreateHighlighter(const QString &className, QObject *owner)
{
    const Maker make = makers().value(className);
    return make ? make(owner) : nullptr;
}
