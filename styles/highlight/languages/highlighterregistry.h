#pragma once

// The program's highlighters, in the holder's component order (components 0 to 34, then 39):
// TABLE(component, class, definition) for a language that its definition file describes alone
// (resources/highlight/<definition>.def gives its name, file filter and tokens; its sample is
// resources/highlight/samples/<definition>.txt; the class is declared in tsyntablelanguages.h);
// CODED(component, class) for one with a tokenizer of its own in tsyn<name>syn.h.
// The holder's members, the factory and the list of class names all follow this table.
#define TSYN_HIGHLIGHTERS(TABLE, CODED)                  \
    TABLE(SynCpp, TSynCppSyn, cpp)                       \
    TABLE(SynEiffel, TSynEiffelSyn, eiffel)              \
    TABLE(SynFortran, TSynFortranSyn, fortran)           \
    CODED(SynGeneral, TSynGeneralSyn)                    \
    TABLE(SynJava, TSynJavaSyn, java)                    \
    TABLE(SynM3, TSynM3Syn, m3)                          \
    TABLE(SynPas, TSynPasSyn, pas)                       \
    TABLE(SynVB, TSynVBSyn, vb)                          \
    CODED(SynCobol, TSynCobolSyn)                        \
    TABLE(SynCSharp, TSynCSSyn, cs)                      \
    CODED(SynCSS, TSynCssSyn)                            \
    CODED(SynHTML, TSynHTMLSyn)                          \
    TABLE(SynJScript, TSynJScriptSyn, js)                \
    CODED(SynPHP, TSynPHPSyn)                            \
    TABLE(SynVBScript, TSynVBScriptSyn, vbs)             \
    CODED(SynXML, TSynXMLSyn)                            \
    TABLE(SynVrml, TSynVrml97Syn, vrml)                  \
    TABLE(SynAWK, TSynAWKSyn, awk)                       \
    TABLE(SynBat, TSynBatSyn, bat)                       \
    TABLE(SynKix, TSynKixSyn, kix)                       \
    TABLE(SynPerl, TSynPerlSyn, perl)                    \
    TABLE(SynPython, TSynPythonSyn, python)              \
    TABLE(SynTclTk, TSynTclTkSyn, tcl)                   \
    TABLE(SynGWS, TSynGWScriptSyn, gws)                  \
    TABLE(SynRuby, TSynRubySyn, ruby)                    \
    TABLE(SynUNIX, TSynUNIXShellScriptSyn, sh)           \
    TABLE(SynCAC, TSynCACSyn, cac)                       \
    TABLE(SynCache, TSynCacheSyn, cache)                 \
    TABLE(SynSQL, TSynSQLSyn, sql)                       \
    TABLE(SynSDD, TSynSDDSyn, sdd)                       \
    TABLE(SynAsm, TSynAsmSyn, asm)                       \
    CODED(SynIni, TSynIniSyn)                            \
    TABLE(SynDfm, TSynDfmSyn, dfm)                       \
    CODED(SynTeX, TSynTeXSyn)                            \
    TABLE(SynCPM, TSynCPMSyn, cpm)                       \
    CODED(URISyn, TSynURISyn)
