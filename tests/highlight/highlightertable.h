#pragma once

// The 36 highlighter components of the holder as users and stored files see them:
// component, class, friendly name, place in the sorted list (1 = first), filter description, masks.
struct HighlighterRow
{
    const char *component;
    const char *className;
    // The name that lookup, sorting and override files go by.
    const char *name;
    // 1-based index into sortedHighlighterNames; each value from 1 to 36 appears exactly once.
    int place;
    // Empty only for General, which then gets no filter entry.
    const char *description;
    // Semicolon-separated '*.ext' masks; '*.inc' occurs in four rows, and every other mask occurs
    // in one.
    const char *masks;
};

// The rows are not in sorted order, so collection must sort them; place records where each one
// lands.
inline constexpr HighlighterRow highlighterTable[36] = {
    {"SynCpp", "TSynCppSyn", "C/C++", 4, "C/C++ Files (*.c;*.cpp;*.cc;*.h;*.hpp;*.hh;*.cxx;*.hxx;*.cu)", "*.c;*.cpp;*.cc;*.h;*.hpp;*.hh;*.cxx;*.hxx;*.cu"},
    {"SynEiffel", "TSynEiffelSyn", "Eiffel", 10, "Eiffel (*.e;*.ace)", "*.e;*.ace"},
    {"SynFortran", "TSynFortranSyn", "Fortran", 11, "Fortran Files (*.for)", "*.for"},
    {"SynGeneral", "TSynGeneralSyn", "General", 12, "", ""},
    {"SynJava", "TSynJavaSyn", "Java", 16, "Java Files (*.java)", "*.java"},
    {"SynM3", "TSynM3Syn", "Modula 3", 19, "Modula-3 Files (*.m3)", "*.m3"},
    {"SynPas", "TSynPasSyn", "Object Pascal", 22, "Pascal Files (*.pas;*.pp;*.dpr;*.dpk;*.inc)", "*.pas;*.pp;*.dpr;*.dpk;*.inc"},
    {"SynVB", "TSynVBSyn", "Visual Basic", 33, "Visual Basic Files (*.bas)", "*.bas"},
    {"SynCobol", "TSynCobolSyn", "COBOL", 9, "COBOL Files (*.cbl;*.cob)", "*.cbl;*.cob"},
    {"SynCSharp", "TSynCSSyn", "C#", 3, "C# Files (*.cs)", "*.cs"},
    {"SynCSS", "TSynCssSyn", "Cascading Style Sheet", 7, "Cascading Stylesheets (*.css)", "*.css"},
    {"SynHTML", "TSynHTMLSyn", "HTML", 14, "HTML Documents (*.htm;*.html)", "*.htm;*.html"},
    {"SynJScript", "TSynJScriptSyn", "JavaScript", 17, "Javascript Files (*.js)", "*.js"},
    {"SynPHP", "TSynPHPSyn", "PHP", 24, "PHP Files (*.php;*.php3;*.phtml;*.inc)", "*.php;*.php3;*.phtml;*.inc"},
    {"SynVBScript", "TSynVBScriptSyn", "MS VBScript", 20, "VBScript Files (*.vbs)", "*.vbs"},
    {"SynXML", "TSynXMLSyn", "XML", 36, "XML Files (*.xml;*.xsd;*.xsl;*.xslt;*.dtd)", "*.xml;*.xsd;*.xsl;*.xslt;*.dtd"},
    {"SynVrml", "TSynVrml97Syn", "Vrml97", 34, "Vrml97/X3D World (*.wrl;*.wrml;*.vrl;*.vrml;*.x3d)", "*.wrl;*.wrml;*.vrl;*.vrml;*.x3d"},
    {"SynAWK", "TSynAWKSyn", "AWK", 1, "AWK Scripts (*.awk)", "*.awk"},
    {"SynBat", "TSynBatSyn", "MS-DOS Batch", 21, "MS-DOS Batch Files (*.bat;*.cmd)", "*.bat;*.cmd"},
    {"SynKix", "TSynKixSyn", "KiXtart", 18, "KiXtart Scripts (*.kix)", "*.kix"},
    {"SynPerl", "TSynPerlSyn", "Perl", 23, "Perl Files (*.pl;*.pm;*.cgi)", "*.pl;*.pm;*.cgi"},
    {"SynPython", "TSynPythonSyn", "Python", 25, "Python Files (*.py)", "*.py"},
    {"SynTclTk", "TSynTclTkSyn", "Tcl/Tk", 29, "Tcl/Tk Files (*.tcl)", "*.tcl"},
    {"SynGWS", "TSynGWScriptSyn", "GW-TEL", 13, "GW-TEL Scripts (*.gws)", "*.gws"},
    {"SynRuby", "TSynRubySyn", "Ruby", 26, "Ruby Files (*.rb;*.rbw)", "*.rb;*.rbw"},
    {"SynUNIX", "TSynUNIXShellScriptSyn", "UNIX Shell Script", 32, "UNIX Shell Scripts (*.sh)", "*.sh"},
    {"SynCAC", "TSynCACSyn", "CA-Clipper", 6, "CA-Clipper Files (*.prg;*.ch;*.inc)", "*.prg;*.ch;*.inc"},
    {"SynCache", "TSynCacheSyn", "Cache Object Script", 5, "Cache Files (*.mac;*.inc;*.int)", "*.mac;*.inc;*.int"},
    {"SynSQL", "TSynSQLSyn", "SQL", 28, "SQL Files (*.sql)", "*.sql"},
    {"SynSDD", "TSynSDDSyn", "Semanta Data Dictionary", 27, "Semanta DD Files (*.sdd)", "*.sdd"},
    {"SynAsm", "TSynAsmSyn", "x86 Assembly", 35, "x86 Assembly Files (*.asm)", "*.asm"},
    {"SynIni", "TSynIniSyn", "INI", 15, "INI Files (*.ini)", "*.ini"},
    {"SynDfm", "TSynDfmSyn", "Borland Forms", 2, "Borland Form Files (*.dfm;*.xfm)", "*.dfm;*.xfm"},
    {"SynTeX", "TSynTeXSyn", "TeX", 30, "TeX Files (*.tex)", "*.tex"},
    {"SynCPM", "TSynCPMSyn", "COAS Product Manager Report", 8, "CPM Reports (*.rdf;*.rif;*.rmf;*.rxf)", "*.rdf;*.rif;*.rmf;*.rxf"},
    {"URISyn", "TSynURISyn", "Text", 31, "Text Files (*.txt)", "*.txt"},
};

// The order under CompareHighlighterNames: 'Cache Object Script' precedes 'CA-Clipper' because
// hyphens are skipped, 'MS VBScript' precedes 'MS-DOS Batch' because a blank sorts before a
// letter, and 'x86 Assembly' precedes 'XML' because case is ignored and digits sort before
// letters.
inline constexpr const char *sortedHighlighterNames[36] = {
    "AWK", "Borland Forms", "C#", "C/C++", "Cache Object Script", "CA-Clipper",
    "Cascading Style Sheet", "COAS Product Manager Report", "COBOL", "Eiffel", "Fortran", "General",
    "GW-TEL", "HTML", "INI", "Java", "JavaScript", "KiXtart", "Modula 3", "MS VBScript",
    "MS-DOS Batch", "Object Pascal", "Perl", "PHP", "Python", "Ruby", "Semanta Data Dictionary",
    "SQL", "Tcl/Tk", "TeX", "Text", "UNIX Shell Script", "Visual Basic", "Vrml97", "x86 Assembly",
    "XML"};
