/*
 * Exercises every highlighter class created by name through the factory. It checks that language
 * definitions load and that bad ones report errors with line numbers. It checks class names,
 * friendly names and filters against the highlighter table, the attributes each class publishes,
 * starting colours, and that changed settings alter highlighting with one settingsChanged signal.
 * Most checks go through attrOf, which runs highlightLine over the lines in order, carrying the
 * returned state forward, then finds the token covering a piece of the last line. That makes
 * multi-line constructs testable with short inline texts.
 */
#include "tokendump.h"

#include "tests/highlight/highlightertable.h"

#include "styles/highlight/languages/highlighterclasses.h"
#include "styles/highlight/languages/highlighterfactory.h"
#include "styles/highlight/languages/tsynlanguagedefinition.h"
#include "styles/highlight/languages/tsynurisyn.h"
#include "styles/highlight/tsynhighlighter.h"

#include <QDir>
#include <QObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using HighlighterPtr = std::unique_ptr<TSynCustomHighlighter>;

namespace {

HighlighterPtr make(const QString &className)
{
    // No parent is given, so the unique_ptr owns the highlighter; an unknown class name yields a
    // null pointer, which callers check with QVERIFY.
    return HighlighterPtr(CreateHighlighter(className, nullptr));
}

// The attribute an exact piece of text got on the given line of text (after the lines before it).
QString attrOf(const TSynCustomHighlighter &h, const QStringList &lines, int lineIndex, const QString &piece)
{
    // The first line starts from state 0; each call returns the state for the next line, so
    // comments, strings and here-documents opened earlier carry into lineIndex.
    TSynLineState state = 0;
    QList<TSynToken> tokens;
    // Every line up to and including lineIndex is run, and the search below uses the tokens left
    // by the last call, those of lineIndex.
    for (int n = 0; n <= lineIndex; ++n)
        state = h.highlightLine(lines[n], state, tokens);
    const QString &line = lines[lineIndex];
    // Only the first occurrence of the piece is looked at; in "echo a#b # note" the piece "a" is
    // found at index 5, inside "a#b".
    const qsizetype at = line.indexOf(piece);
    if (at < 0)
        return QStringLiteral("<piece not in line>");
    // The piece must lie wholly inside one token: start at or after the token's start and end at
    // or before its end. A token without an attribute gives "-".
    for (const TSynToken &t : tokens)
        if (t.start <= at && at + piece.size() <= t.start + t.length)
            return t.attr ? t.attr->Name() : QStringLiteral("-");
    // Some settingsNotify rows expect this text as the attribute after a change, where the change
    // breaks a word into several tokens.
    return QStringLiteral("<split over tokens>");
}

} // namespace

// Each private slot is a QtTest test function; a slot ending in _data supplies the rows for the
// slot of the same name.
class HighlightersTest : public QObject
{
    Q_OBJECT
private slots:
    void definitionsLoad_data();
    void definitionsLoad();
    void definitionErrors_data();
    void definitionErrors();
    void namesAndFilters_data();
    void namesAndFilters();
    void publishedAttributes_data();
    void publishedAttributes();
    void initialSettings();
    void settingsNotify_data();
    void settingsNotify();
    void pascalSampleShowsEveryElement();
    void tokenKinds_data();
    void tokenKinds();
    void reservedWords_data();
    void reservedWords();
    void unknownClassGivesNothing();
    void visitedUri();
};

void HighlightersTest::definitionsLoad_data()
{
    QTest::addColumn<QString>("path");
    // Only files ending in .def under the :/highlight resource prefix are taken, one row each.
    const QStringList files = QDir(QStringLiteral(":/highlight")).entryList({QStringLiteral("*.def")});
    // At least 28 definitions must be found, so a missing or empty resource fails here instead of
    // passing with no rows.
    QVERIFY(files.size() >= 28);
    for (const QString &f : files)
        QTest::newRow(qPrintable(f)) << QStringLiteral(":/highlight/") + f;
}

void HighlightersTest::definitionsLoad()
{
    QFETCH(QString, path);
    const auto def = TSynLanguageDefinition::load(path);
    // A load that failed shows its error text in the failure message.
    QVERIFY2(def->errorString().isEmpty(), qPrintable(def->errorString()));
    QVERIFY(!def->attrs.isEmpty());
    // A definition may work by rules, by word lists or by both, but not with neither.
    QVERIFY(!def->rules.isEmpty() || !def->words.isEmpty());
    // spaceAttr is an index; a negative value would mean no attribute was chosen for blanks.
    QVERIFY(def->spaceAttr >= 0);
    QVERIFY(!def->languageName.isEmpty());
}

void HighlightersTest::definitionErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown attribute") << "attr KeyAttri\nwords NoSuchAttri if" << "line 2: unknown attribute NoSuchAttri";
    QTest::newRow("unknown rule") << "attr KeyAttri\nfrobnicate x" << "line 2: unknown rule frobnicate";
    QTest::newRow("attribute twice") << "attr KeyAttri\nattr KeyAttri" << "line 2: attribute KeyAttri twice";
    QTest::newRow("bad colour") << "attr KeyAttri fg=clMauve" << "line 1: bad colour fg=clMauve";
    // A nested region must have a closing text, so EOL as the end is refused.
    QTest::newRow("nested to end of line") << "attr C\nregion ( EOL C nested" << "line 2: a nested region needs a closing text";
    // A region running to the end of the text cannot hold a nested region.
    QTest::newRow("nested to end of text") << "attr C\nregion ( EOF C nested" << "line 2: a region to the end of the text holds nothing";
    // The after= option belongs to other rules, so a wordregion refuses it.
    QTest::newRow("word region option") << "attr A\nwordregion asm end A after=x" << "line 2: bad wordregion option after=x";
    // looseend is not an option of a region, so the rule is refused even though the option exists
    // for other kinds of rules.
    QTest::newRow("option of another kind of rule") << "attr S\nregion \" \" S looseend" << "line 2: bad rule option looseend";
    QTest::newRow("name without text") << "attr A\nname " << "line 2: name without text";
    // A single= option is refused on a region as well.
    QTest::newRow("prefix option on a region") << "attr S\nregion ' ' S single=x" << "line 2: bad rule option single=x";
}

void HighlightersTest::definitionErrors()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    // parse takes the text itself, unlike load, which reads a path.
    QCOMPARE(TSynLanguageDefinition::parse(text)->errorString(), error);
}

void HighlightersTest::namesAndFilters_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("friendly");
    QTest::addColumn<QString>("filter");
    QStringList seen;
    for (const HighlighterRow &r : highlighterTable) {
        const QString description = QString::fromUtf8(r.description);
        // The filter is the description, a bar, then the masks, e.g. description "D" and masks
        // "*.x" give "D|*.x". A row with no description expects an empty filter.
        const QString filter = description.isEmpty() ? QString() : description + u'|' + QString::fromUtf8(r.masks);
        // The class name doubles as the row name, so a failure names the highlighter.
        QTest::newRow(r.className) << QString::fromUtf8(r.className) << QString::fromUtf8(r.name) << filter;
        seen << QString::fromUtf8(r.className);
    }
    // HighlighterClassNames must list the same classes as the table, in the same order.
    QCOMPARE(HighlighterClassNames(), seen);
}

void HighlightersTest::namesAndFilters()
{
    QFETCH(QString, className);
    QFETCH(QString, friendly);
    QFETCH(QString, filter);
    HighlighterPtr h = make(className);
    QVERIFY(h);
    // The created object's own class name must be the one asked for, so the factory never returns
    // a different class for a name.
    QCOMPARE(QString::fromLatin1(h->metaObject()->className()), className);
    QCOMPARE(h->GetFriendlyLanguageName(), friendly);
    // GetDefaultFilter and DefaultFilter must both give the table's filter.
    QCOMPARE(h->GetDefaultFilter(), filter);
    QCOMPARE(h->DefaultFilter(), filter);
    QVERIFY(!h->SampleSource().isEmpty());
    // Every line of the class's sample source goes through CheckTokenCover, which must report
    // nothing.
    QCOMPARE(CheckTokenCover(*h, h->SampleSource().split(QLatin1Char('\n'))), QString());
}

void HighlightersTest::publishedAttributes_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("required");
    // The attributes almost every highlighter must publish; a row removes those a language lacks
    // and adds its own.
    const QStringList base = {"CommentAttri", "IdentifierAttri", "KeyAttri", "NumberAttri",
                              "SpaceAttri", "StringAttri", "SymbolAttri"};
    // A row's required list is base minus the without list, followed by the extra names.
    auto row = [&](const char *cls, QStringList without, QStringList extra) {
        QStringList names;
        for (const QString &b : base)
            if (!without.contains(b))
                names << b;
        QTest::newRow(cls) << QString::fromLatin1(cls) << names + extra;
    };
    // Passing base as the without list leaves only the extra names, so the URI highlighter needs
    // only its two link attributes.
    row("TSynURISyn", base, {"URIAttri", "VisitedURIAttri"});
    row("TSynGeneralSyn", {}, {"PreprocessorAttri"});
    row("TSynPasSyn", {}, {"AsmAttri", "CharAttri", "DirectiveAttri", "FloatAttri", "HexAttri"});
    row("TSynCPMSyn", {}, {"SpecialVarAttri", "VariableAttri", "SQLKeyAttri", "SystemAttri"});
    // TeX keeps only CommentAttri and SpaceAttri from base.
    row("TSynTeXSyn", {"IdentifierAttri", "KeyAttri", "NumberAttri", "StringAttri", "SymbolAttri"},
        {"BracketAttri", "TextAttri", "ControlSequenceAttri", "MathmodeAttri", "BraceAttri"});
    row("TSynDfmSyn", {}, {});
    // The INI highlighter has no IdentifierAttri; it names sections and plain text instead.
    row("TSynIniSyn", {"IdentifierAttri"}, {"SectionAttri", "TextAttri"});
    row("TSynAsmSyn", {}, {});
    row("TSynSDDSyn", {"StringAttri"}, {"DatatypeAttri"});
    row("TSynSQLSyn", {}, {"TableNameAttri", "DataTypeAttri", "SQLPlusAttri", "PLSQLAttri", "FunctionAttri",
                           "ConditionalCommentAttri", "DelimitedIdentifierAttri", "DefaultPackageAttri",
                           "ExceptionAttri", "VariableAttri"});
    row("TSynCacheSyn", {}, {"UserFunctionAttri", "FunctionAttri", "EmbededSQLandHTMLAttri", "EmbededTextAttri",
                             "LabelAttri", "IndirectAttri", "MacroAttri", "PreprocesorAttri", "ClassAttri"});
    row("TSynCACSyn", {"SymbolAttri"}, {"DirecAttri", "OperatorAttri"});
    row("TSynUNIXShellScriptSyn", {}, {"SecondKeyAttri", "VarAttri"});
    row("TSynRubySyn", {}, {"SecondKeyAttri"});
    row("TSynGWScriptSyn", {}, {"InvalidAttri"});
    row("TSynTclTkSyn", {}, {"SecondKeyAttri", "TixKeyAttri", "WidgetKeyAttri", "OptionsAttri", "VariableAttri", "PathAttri"});
    row("TSynPythonSyn", {}, {"ClassNameAttri", "FunctionNameAttri", "MatchingBraceAttri", "UnbalancedBraceAttri",
                              "CodeCommentAttri", "NonKeyAttri", "ErrorAttri", "SystemAttri", "FloatAttri", "HexAttri",
                              "OctalAttri", "MultiLineStringAttri", "DocStringAttri"});
    row("TSynPerlSyn", {}, {"VariableAttri", "PragmaAttri", "InvalidAttri", "OperatorAttri"});
    row("TSynKixSyn", {}, {"VariableAttri", "MiscellaneousAttri"});
    row("TSynBatSyn", {"StringAttri", "SymbolAttri"}, {"VariableAttri"});
    row("TSynAWKSyn", {}, {"InterFuncAttri", "SysVarAttri"});
    row("TSynVrml97Syn", {"KeyAttri"},
        {"NonReservedKeyAttri", "EcmaScriptKeyAttri", "EcmaScriptEventAttri", "VrmlAppearanceAttri",
         "VrmlAttributeAttri", "VrmlDefinitionAttri", "VrmlEventAttri", "VrmlGroupingAttri", "VrmlInterpolatorAttri",
         "VrmlLightAttri", "VrmlNodeAttri", "VrmlParameterAttri", "VrmlprotoAttri", "VrmlSensorAttri", "VrmlShapeAttri",
         "VrmlShape_HintAttri", "VrmlTime_dependentAttri", "VrmlViewpointAttri", "VrmlWorldInfoAttri",
         "X3DDocTypeAttri", "X3DHeaderAttri"});
    // XML drops four base attributes; its tags, attributes and values have their own attributes.
    row("TSynXMLSyn", {"IdentifierAttri", "KeyAttri", "NumberAttri", "StringAttri"},
        {"CDATAAttri", "ElementAttri", "TextAttri", "DocTypeAttri", "ProcessingInstructionAttri", "AttributeValueAttri",
         "NamespaceAttributeValueAttri", "AttributeAttri", "NamespaceAttributeAttri", "EntityRefAttri"});
    row("TSynPHPSyn", {}, {"VariableAttri"});
    row("TSynHTMLSyn", {"NumberAttri", "StringAttri"}, {"AndAttri", "TextAttri", "UndefKeyAttri", "ValueAttri"});
    row("TSynCssSyn", {"IdentifierAttri"}, {"UndefPropertyAttri", "PropertyAttri", "ValueAttri", "ColorAttri", "TextAttri"});
    row("TSynCSSyn", {}, {"AsmAttri", "InvalidAttri", "DirecAttri"});
    row("TSynCobolSyn", {"SymbolAttri"}, {"AreaAIdentifierAttri", "TagAreaAttri", "SequenceAttri", "BooleanAttri",
                                          "DebugLinesAttri", "IndicatorAttri", "PreprocessorAttri"});
    row("TSynVBSyn", {}, {});
    row("TSynVBScriptSyn", {}, {});
    row("TSynM3Syn", {}, {"ReservedAttri", "PragmaAttri", "SyntaxErrorAttri"});
    row("TSynJavaSyn", {}, {"DocumentAttri", "InvalidAttri"});
    row("TSynJScriptSyn", {}, {"EventAttri", "NonReservedKeyAttri"});
    row("TSynCppSyn", {}, {"AsmAttri", "CharAttri", "DirecAttri", "FloatAttri", "HexAttri", "OctalAttri", "InvalidAttri"});
    row("TSynEiffelSyn", {"NumberAttri", "SymbolAttri"},
        {"BasicTypesAttri", "LaceAttri", "PredefinedAttri", "ResultValueAttri", "OperatorAndSymbolsAttri"});
    // An empty row still requires all seven base attributes.
    row("TSynFortranSyn", {}, {});
}

void HighlightersTest::publishedAttributes()
{
    QFETCH(QString, className);
    QFETCH(QStringList, required);
    HighlighterPtr h = make(className);
    QVERIFY(h);
    QStringList published;
    for (const TSynHighlighterAttributes *a : h->Attributes())
        published << a->Name();
    // removeDuplicates returns how many names it removed, so 0 means no attribute name is
    // published twice.
    QCOMPARE(published.removeDuplicates(), 0);
    for (const QString &name : required)
        QVERIFY2(published.contains(name), qPrintable(className + QStringLiteral(" lacks ") + name));
    // An attribute that a style would not reach must not be published where the map leaves it out.
    for (const char *b : {"KeyAttri", "IdentifierAttri", "NumberAttri", "StringAttri", "SymbolAttri"})
        if (!required.contains(QLatin1String(b)))
            QVERIFY2(!published.contains(QLatin1String(b)), qPrintable(className + QStringLiteral(" publishes ") + b));
    // The same order on every instance.
    HighlighterPtr again = make(className);
    // A second instance must publish the same names at the same positions; this reads by index
    // from the second instance, so that instance must have at least as many attributes.
    for (int i = 0; i < published.size(); ++i)
        QCOMPARE(again->Attributes().at(i)->Name(), published.at(i));
}

void HighlightersTest::initialSettings()
{
    for (const QString &cls : HighlighterClassNames()) {
        HighlighterPtr h = make(cls);
        // These four classes publish no KeyAttri, matching their publishedAttributes rows.
        const bool noKey = cls == u"TSynXMLSyn" || cls == u"TSynVrml97Syn" || cls == u"TSynTeXSyn" || cls == u"TSynURISyn";
        TSynHighlighterAttributes *key = h->attribute(u"KeyAttri");
        QCOMPARE(key != nullptr, !noKey);
        if (key)
            QVERIFY2(key->Foreground() == 8801317, qPrintable(cls));
    }
    // Vrml has no KeyAttri, and its IdentifierAttri starts with that same foreground.
    QCOMPARE(make(QStringLiteral("TSynVrml97Syn"))->attribute(u"IdentifierAttri")->Foreground(), TColor(8801317));
    HighlighterPtr pas = make(QStringLiteral("TSynPasSyn"));
    QCOMPARE(pas->attribute(u"CommentAttri")->Foreground(), clGreen);
    QCOMPARE(pas->attribute(u"DirectiveAttri")->Foreground(), clMaroon);
    // DetectPreprocessor starts off, so "#define" is not highlighted as a directive until it is
    // set; the settingsNotify row relies on this.
    QCOMPARE(make(QStringLiteral("TSynGeneralSyn"))->property("DetectPreprocessor"), QVariant(false));
    HighlighterPtr cobol = make(QStringLiteral("TSynCobolSyn"));
    // The COBOL column settings start at 7, 11 and 71; the settingsNotify rows move them to change
    // how a line splits.
    QCOMPARE(cobol->property("AreaAStartPos"), QVariant(7));
    QCOMPARE(cobol->property("AreaBStartPos"), QVariant(11));
    QCOMPARE(cobol->property("CodeEndPos"), QVariant(71));
    // WantBracesParsed starts off, so braces in XML text stay text; the settingsNotify row relies
    // on this.
    QCOMPARE(make(QStringLiteral("TSynXMLSyn"))->property("WantBracesParsed"), QVariant(false));
    HighlighterPtr tcl = make(QStringLiteral("TSynTclTkSyn"));
    // These Tcl attributes start with clNone for both colours.
    for (const char16_t *name : {u"OptionsAttri", u"PathAttri", u"VariableAttri"}) {
        QCOMPARE(tcl->attribute(name)->Background(), clNone);
        QCOMPARE(tcl->attribute(name)->Foreground(), clNone);
    }
    TSynURISyn uri;
    // Both URI attributes must start with the underline bit set, whatever other style bits they
    // carry.
    QVERIFY(uri.URIAttri()->Style() & fsUnderline);
    QVERIFY(uri.VisitedURIAttri()->Style() & fsUnderline);
}

void HighlightersTest::settingsNotify_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    // line is one line highlighted alone; piece is looked up in it before the setting is changed
    // and again after.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("piece");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // With DetectPreprocessor on, "define" after "#" becomes PreprocessorAttri instead of
    // IdentifierAttri.
    QTest::newRow("General preprocessor") << "TSynGeneralSyn" << "DetectPreprocessor" << QVariant(true)
                                          << "#define X" << "define" << "IdentifierAttri" << "PreprocessorAttri";
    // The KeyWords list makes "begin" a keyword only once it is set.
    QTest::newRow("General keywords") << "TSynGeneralSyn" << "KeyWords" << QVariant(QStringList{QStringLiteral("begin")})
                                      << "x begin" << "begin" << "IdentifierAttri" << "KeyAttri";
    // Moving area A to column 1 puts the start of the line in area A, so the sequence number
    // "000100" is no longer one token.
    QTest::newRow("COBOL area A") << "TSynCobolSyn" << "AreaAStartPos" << QVariant(1)
                                  << "000100 DISPLAY X." << "000100" << "SequenceAttri" << "<split over tokens>";
    // Moving area B to column 20 leaves "PARA-NAME" (column 12) in area A, so it becomes an area A
    // identifier.
    QTest::newRow("COBOL area B") << "TSynCobolSyn" << "AreaBStartPos" << QVariant(20)
                                  << "000100     PARA-NAME." << "PARA-NAME" << "IdentifierAttri" << "AreaAIdentifierAttri";
    // Ending the code at column 12 cuts "DISPLAY" after its first letter, so the piece spans two
    // tokens.
    QTest::newRow("COBOL code end") << "TSynCobolSyn" << "CodeEndPos" << QVariant(12)
                                    << "000100     DISPLAY X." << "DISPLAY" << "KeyAttri" << "<split over tokens>";
    // With WantBracesParsed on, "{" inside element text becomes SymbolAttri instead of TextAttri.
    QTest::newRow("XML braces") << "TSynXMLSyn" << "WantBracesParsed" << QVariant(true)
                                << "<a>x {y}</a>" << "{" << "TextAttri" << "SymbolAttri";
}

void HighlightersTest::settingsNotify()
{
    QFETCH(QString, className);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(QString, line);
    QFETCH(QString, piece);
    QFETCH(QString, before);
    QFETCH(QString, after);
    HighlighterPtr h = make(className);
    QSignalSpy spy(h.get(), &TSynCustomHighlighter::settingsChanged);
    const QByteArray name = property.toLatin1();
    // The before value is taken on a fresh instance, so it shows the default setting.
    QCOMPARE(attrOf(*h, {line}, 0, piece), before);
    // setProperty must succeed and send settingsChanged exactly once.
    QVERIFY(h->setProperty(name.constData(), value));
    QCOMPARE(spy.count(), 1);
    // Setting the same value again must succeed but send no second signal.
    QVERIFY(h->setProperty(name.constData(), value));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(h->property(name.constData()), value);
    // The new setting must change highlighting at once, with no other call in between.
    QCOMPARE(attrOf(*h, {line}, 0, piece), after);
}

void HighlightersTest::pascalSampleShowsEveryElement()
{
    HighlighterPtr pas = make(QStringLiteral("TSynPasSyn"));
    QSet<QString> used;
    // The state is carried from line to line, as in attrOf, so multi-line parts of the sample get
    // their real attributes.
    TSynLineState state = 0;
    QList<TSynToken> tokens;
    for (const QString &line : pas->SampleSource().split(QLatin1Char('\n'))) {
        state = pas->highlightLine(line, state, tokens);
        for (const TSynToken &t : tokens)
            if (t.attr)
                used.insert(t.attr->Name());
    }
    // The sample must show all twelve Pascal attributes at least once.
    for (const char *name : {"AsmAttri", "KeyAttri", "CommentAttri", "CharAttri", "IdentifierAttri", "DirectiveAttri",
                             "FloatAttri", "HexAttri", "NumberAttri", "SpaceAttri", "StringAttri", "SymbolAttri"})
        QVERIFY2(used.contains(QString::fromLatin1(name)), name);
    const QString sample = pas->SampleSource();
    // The sample must also contain a character code, a compiler directive and a hex number, the
    // same constructs the Pascal tokenKinds rows test.
    QVERIFY(sample.contains(QLatin1String("#65")));
    QVERIFY(sample.contains(QLatin1String("{$R+}")));
    QVERIFY(sample.contains(QLatin1String("$FF")));
}

void HighlightersTest::tokenKinds_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("piece");
    QTest::addColumn<QString>("attr");
    // The last line of text is looked at; the lines before it set the state.
    QTest::newRow("pas directive") << "TSynPasSyn" << "x := 1; {$R+}" << "{$R+}" << "DirectiveAttri";
    QTest::newRow("pas char code") << "TSynPasSyn" << "s := #65;" << "#65" << "CharAttri";
    QTest::newRow("pas hex") << "TSynPasSyn" << "x := $FF;" << "$FF" << "HexAttri";
    QTest::newRow("pas float") << "TSynPasSyn" << "x := 3.14;" << "3.14" << "FloatAttri";
    // In "1..10" the dots are a range, so "10" stays a plain number and is not read as part of a
    // float.
    QTest::newRow("pas range is no float") << "TSynPasSyn" << "a: array[1..10]" << "10" << "NumberAttri";
    // An unclosed brace comment runs into the next line, where "still" is still comment.
    QTest::newRow("pas comment over lines") << "TSynPasSyn" << "{ open\nstill comment } begin" << "still" << "CommentAttri";
    // After the comment closes on the second line, "begin" goes back to being a keyword.
    QTest::newRow("pas after comment") << "TSynPasSyn" << "{ open\nstill comment } begin" << "begin" << "KeyAttri";
    QTest::newRow("pas case ignored") << "TSynPasSyn" << "BEGIN" << "BEGIN" << "KeyAttri";
    // "end" closes the asm block and is itself a keyword, not assembler.
    QTest::newRow("pas asm block") << "TSynPasSyn" << "asm\n  MOV AX,1\nend;" << "end" << "KeyAttri";
    QTest::newRow("pas inside asm") << "TSynPasSyn" << "asm\n  MOV AX,1" << "MOV" << "AsmAttri";
    // Two quotes inside a Pascal string stand for one quote, so "'it''s'" is one string token.
    QTest::newRow("pas doubled quote") << "TSynPasSyn" << "s := 'it''s';" << "'it''s'" << "StringAttri";
    QTest::newRow("cpp octal") << "TSynCppSyn" << "int m = 0755;" << "0755" << "OctalAttri";
    QTest::newRow("cpp hex") << "TSynCppSyn" << "int m = 0xFFu;" << "0xFFu" << "HexAttri";
    // A trailing backslash carries the directive into the next line.
    QTest::newRow("cpp directive continued") << "TSynCppSyn" << "#define A \\\n  (1 + 2)" << "(1 + 2)" << "DirecAttri";
    // A trailing backslash also carries a string into the next line, so the text "def\"" there is
    // still string.
    QTest::newRow("cpp string continued") << "TSynCppSyn" << "s = \"abc\\\ndef\"; x" << "def\"" << "StringAttri";
    // Without the backslash the string ends at the line's end, and "def" on the next line is an
    // identifier.
    QTest::newRow("cpp string not continued") << "TSynCppSyn" << "s = \"abc\ndef\"; x" << "def" << "IdentifierAttri";
    QTest::newRow("cpp case matters") << "TSynCppSyn" << "Int x;" << "Int" << "IdentifierAttri";
    // A raw string opened on one line continues until ')"' on the next.
    QTest::newRow("cpp raw string") << "TSynCppSyn" << "auto s = R\"(a\nb)\";" << "b)\"" << "StringAttri";
    // Single quotes between digits are separators, so "1'000'000" is one number and opens no
    // character literal.
    QTest::newRow("cpp digit separators") << "TSynCppSyn" << "int n = 1'000'000; x" << "1'000'000" << "NumberAttri";
    QTest::newRow("cpp hex separator") << "TSynCppSyn" << "int n = 0xFF'FF;" << "0xFF'FF" << "HexAttri";
    // After the separated number ends, "x" must be an identifier, showing the quote opened
    // nothing.
    QTest::newRow("cpp after separated number") << "TSynCppSyn" << "int n = 1'000; x" << "x" << "IdentifierAttri";
    QTest::newRow("cpp comment after directive") << "TSynCppSyn" << "#include <a.h> // why" << "// why" << "CommentAttri";
    // Slashes inside a quoted directive argument start no comment.
    QTest::newRow("cpp quoted slashes in directive") << "TSynCppSyn" << "#define U \"http://x\"" << "\"http://x\"" << "DirecAttri";
    // A block comment starting after a directive and ending on the next line gives back normal
    // code, so "int" there is a keyword.
    QTest::newRow("cpp block comment after directive") << "TSynCppSyn" << "#define X 1 /* a\nb */ int" << "int" << "KeyAttri";
    QTest::newRow("cpp comment on continued directive") << "TSynCppSyn" << "#define X \\\n  1 // c" << "// c" << "CommentAttri";
    // A comment inside a directive does not end it; the backslash after the comment still
    // continues the directive.
    QTest::newRow("cpp directive goes on after a comment") << "TSynCppSyn" << "#define A(x) 1 /* a */ \\\n  (x)" << "(x)" << "DirecAttri";
    // "__asm" followed by a parenthesis is a label, not a block, so the next line is ordinary C++.
    QTest::newRow("cpp asm label is no block") << "TSynCppSyn" << "int f (int) __asm (\"f\");\nint g;" << "int" << "KeyAttri";
    QTest::newRow("cpp asm block") << "TSynCppSyn" << "__asm {\n  mov eax, 1" << "mov" << "AsmAttri";
    // The opening brace of an asm block may stand on the line after "__asm".
    QTest::newRow("cpp asm block with brace below") << "TSynCppSyn" << "__asm\n{\n  mov eax, 1" << "mov" << "AsmAttri";
    // After the closing brace of the asm block, "int" is a keyword again.
    QTest::newRow("cpp after asm block") << "TSynCppSyn" << "__asm {\n  mov eax, 1\n} int" << "int" << "KeyAttri";
    QTest::newRow("cs comment after directive") << "TSynCSSyn" << "#region A // c" << "// c" << "CommentAttri";
    // An escaped quote does not end the string, so the string closes at the second quote and "x"
    // is an identifier.
    QTest::newRow("cpp escaped quote") << "TSynCppSyn" << "s = \"a\\\"b\"; x" << "x" << "IdentifierAttri";
    QTest::newRow("python class name") << "TSynPythonSyn" << "class Foo(Base):" << "Foo" << "ClassNameAttri";
    QTest::newRow("python def name") << "TSynPythonSyn" << "    def run(self):" << "run" << "FunctionNameAttri";
    // A triple-quoted string right after indentation is a doc string, and it continues on the next
    // line.
    QTest::newRow("python doc string") << "TSynPythonSyn" << "    \"\"\"Doc\nmore\"\"\"" << "more" << "DocStringAttri";
    QTest::newRow("python multi-line string") << "TSynPythonSyn" << "x = '''a\nb'''" << "b" << "MultiLineStringAttri";
    // The "r" prefix belongs to the string token, so "r'" lies inside one string token.
    QTest::newRow("python raw prefix") << "TSynPythonSyn" << "x = r'\\d'" << "r'" << "StringAttri";
    // A closing bracket with no opening one on the line is unbalanced.
    QTest::newRow("python unbalanced") << "TSynPythonSyn" << "x = 1)" << ")" << "UnbalancedBraceAttri";
    // An opening bracket on one line matches a closing one on the next, through the carried state.
    QTest::newRow("python bracket over lines") << "TSynPythonSyn" << "f(\n  1)" << ")" << "MatchingBraceAttri";
    // A comment starting "##" holds code, so words in it take CodeCommentAttri.
    QTest::newRow("python code comment") << "TSynPythonSyn" << "## print(x)" << "print" << "CodeCommentAttri";
    QTest::newRow("html attribute name") << "TSynHTMLSyn" << "<p class=\"x\">" << "class" << "IdentifierAttri";
    QTest::newRow("html attribute value") << "TSynHTMLSyn" << "<p class=\"x\">" << "x" << "ValueAttri";
    QTest::newRow("html unknown tag") << "TSynHTMLSyn" << "<blink>" << "blink" << "UndefKeyAttri";
    QTest::newRow("html reference") << "TSynHTMLSyn" << "a &amp; b" << "&amp;" << "AndAttri";
    // Code inside a script element is highlighted as script, so "var" is a keyword.
    QTest::newRow("html script") << "TSynHTMLSyn" << "<script>\nvar x = 1;" << "var" << "KeyAttri";
    // After "</script>", text goes back to HTML text.
    QTest::newRow("html after script") << "TSynHTMLSyn" << "<script>\nvar x;</script> text" << "text" << "TextAttri";
    QTest::newRow("html style property") << "TSynHTMLSyn" << "<style>\nbody { color: red }" << "color" << "IdentifierAttri";
    QTest::newRow("html comment over lines") << "TSynHTMLSyn" << "<!-- a\nb --> c" << "b" << "CommentAttri";
    // "<!-->" is a whole, empty comment, so the tag after it is markup; the next row does the same
    // with "<!--->".
    QTest::newRow("html empty comment") << "TSynHTMLSyn" << "<!--> <b>" << "b" << "KeyAttri";
    QTest::newRow("html empty comment with a dash") << "TSynHTMLSyn" << "<!---> <b>" << "b" << "KeyAttri";
    // "--!>" also closes a comment.
    QTest::newRow("html comment closed by --!>") << "TSynHTMLSyn" << "<!-- a --!> <b>" << "b" << "KeyAttri";
    QTest::newRow("xml namespace") << "TSynXMLSyn" << "<a xmlns:x=\"urn:y\">" << "xmlns:x" << "NamespaceAttributeAttri";
    QTest::newRow("xml namespace value") << "TSynXMLSyn" << "<a xmlns:x=\"urn:y\">" << "urn:y" << "NamespaceAttributeValueAttri";
    QTest::newRow("xml attribute value") << "TSynXMLSyn" << "<a b='c'>" << "c" << "AttributeValueAttri";
    QTest::newRow("xml entity") << "TSynXMLSyn" << "<a>x &lt; y</a>" << "&lt;" << "EntityRefAttri";
    QTest::newRow("xml cdata over lines") << "TSynXMLSyn" << "<![CDATA[ a\n<b> ]]>" << "<b>" << "CDATAAttri";
    QTest::newRow("xml tag over lines") << "TSynXMLSyn" << "<a\n  b=\"1\">" << "b" << "AttributeAttri";
    // Inside a document type, "]>" within a comment does not end the document type.
    QTest::newRow("xml comment in document type") << "TSynXMLSyn" << "<!DOCTYPE a [\n<!-- not ]> here -->" << "not ]> here" << "CommentAttri";
    // A quoted "]>" in an entity declaration does not end the document type either, so the next
    // declaration's value is still seen as an attribute value.
    QTest::newRow("xml quoted ]> in document type") << "TSynXMLSyn" << "<!DOCTYPE a [\n<!ENTITY x \"]>\">\n<!ENTITY y 'z'>" << "'z'" << "AttributeValueAttri";
    QTest::newRow("xml quoted > in declaration") << "TSynXMLSyn" << "<!ENTITY x \"a > b\">" << "a > b" << "AttributeValueAttri";
    QTest::newRow("xml processing instruction in document type") << "TSynXMLSyn" << "<!DOCTYPE a [\n<?pi ]> ?>" << "<?pi ]> ?>" << "ProcessingInstructionAttri";
    // Text between "--" pairs in a declaration is a comment, and the quote inside it opens no
    // string.
    QTest::newRow("xml comment in SGML declaration") << "TSynXMLSyn" << "<!ENTITY % v \"x\" -- don't -->" << "-- don't --" << "CommentAttri";
    QTest::newRow("php variable") << "TSynPHPSyn" << "<?php $x = 1; ?>" << "$x" << "VariableAttri";
    // Before "<?php", the text is HTML, so "class" is an attribute name.
    QTest::newRow("php markup") << "TSynPHPSyn" << "<p class=\"a\"><?php echo 1; ?>" << "class" << "IdentifierAttri";
    QTest::newRow("php code over lines") << "TSynPHPSyn" << "<?php\nfunction f() {}" << "function" << "KeyAttri";
    // Inside a PHP here-document, "if" is string.
    QTest::newRow("php here-document") << "TSynPHPSyn" << "<?php\n$t = <<<EOT\nif text" << "if" << "StringAttri";
    // "?>" inside a double-quoted string does not close PHP code; the next row covers a
    // single-quoted string running over lines.
    QTest::newRow("php closing tag in a string") << "TSynPHPSyn" << "<?php $x = \"<?xml ?>\"; $y = 1;" << "$y" << "VariableAttri";
    QTest::newRow("php closing tag in a string over lines") << "TSynPHPSyn" << "<?php $x = '<a>\n?></a>'; $y = 1;" << "$y" << "VariableAttri";
    // "?>" inside a block comment does not close PHP code either.
    QTest::newRow("php closing tag in a block comment") << "TSynPHPSyn" << "<?php /* ?> */ $y" << "$y" << "VariableAttri";
    // "?>" does end a line comment and leaves PHP, so the following tag is markup.
    QTest::newRow("php closing tag ends a line comment") << "TSynPHPSyn" << "<?php // c ?> <b>" << "b" << "KeyAttri";
    // An indented closing label still ends the here-document, so "if" after it is a keyword.
    QTest::newRow("php after here-document") << "TSynPHPSyn" << "<?php\n$t = <<<EOT\nx\n  EOT;\nif" << "if" << "KeyAttri";
    QTest::newRow("sh variable") << "TSynUNIXShellScriptSyn" << "echo $HOME ${x}" << "$HOME" << "VarAttri";
    // The line holding only the label ends the here-document and is itself string.
    QTest::newRow("sh here-document") << "TSynUNIXShellScriptSyn" << "cat <<END\nif then\nEND" << "END" << "StringAttri";
    QTest::newRow("sh after here-document") << "TSynUNIXShellScriptSyn" << "cat <<END\nx\nEND\nif" << "if" << "KeyAttri";
    // A carriage return after the label still lets it end the here-document.
    QTest::newRow("sh end with carriage return") << "TSynUNIXShellScriptSyn" << "cat <<END\r\nx\r\nEND\r\nif" << "if" << "KeyAttri";
    // With "<<-", the ending label may be preceded by tabs.
    QTest::newRow("sh indented end") << "TSynUNIXShellScriptSyn" << "cat <<-END\nx\n\tEND\nif" << "if" << "KeyAttri";
    QTest::newRow("sh comment") << "TSynUNIXShellScriptSyn" << "echo a#b # note" << "note" << "CommentAttri";
    // A "#" inside a word starts no comment.
    QTest::newRow("sh no comment inside a word") << "TSynUNIXShellScriptSyn" << "sed -e s#@a@#\"$b\"# f" << "f" << "IdentifierAttri";
    // A "#" straight after a separator starts a comment.
    QTest::newRow("sh comment after a separator") << "TSynUNIXShellScriptSyn" << "true;# note" << "# note" << "CommentAttri";
    // A "#" straight after a closing quote is part of the word.
    QTest::newRow("sh no comment after a quote") << "TSynUNIXShellScriptSyn" << "x=\"a\"#b; y" << "y" << "IdentifierAttri";
    // An escaped quote inside "${...}" opens no string, so the next line is normal code.
    QTest::newRow("sh escaped quote in an expansion") << "TSynUNIXShellScriptSyn" << "z=${x#*\\\"}\necho ok" << "echo" << "SecondKeyAttri";
    // A label starting with "=" is allowed and ends the here-document; the apostrophe inside it
    // opens no string.
    QTest::newRow("sh here-document ended by =cut") << "TSynUNIXShellScriptSyn" << ": <<=cut\nit's\n=cut\necho" << "echo" << "SecondKeyAttri";
    QTest::newRow("sh here-document ended by !") << "TSynUNIXShellScriptSyn" << "cat <<!\nif\n!\nif" << "if" << "KeyAttri";
    // Before the "!" line, the here-document still holds "if".
    QTest::newRow("sh inside a here-document ended by !") << "TSynUNIXShellScriptSyn" << "cat <<!\nif" << "if" << "StringAttri";
    // "<<=" inside an arithmetic command is a shift, not a here-document, so the next line is
    // normal.
    QTest::newRow("sh arithmetic shift") << "TSynUNIXShellScriptSyn" << "(( x <<= 2 ))\nif" << "if" << "KeyAttri";
    QTest::newRow("sh arithmetic shift by a number") << "TSynUNIXShellScriptSyn" << "echo $((1<<4))\nif" << "if" << "KeyAttri";
    QTest::newRow("sh no comment in word") << "TSynUNIXShellScriptSyn" << "echo a#b # note" << "a" << "IdentifierAttri";
    QTest::newRow("perl scalar") << "TSynPerlSyn" << "my $name = 1;" << "$name" << "VariableAttri";
    QTest::newRow("perl pragma") << "TSynPerlSyn" << "use strict;" << "strict" << "PragmaAttri";
    QTest::newRow("perl operator") << "TSynPerlSyn" << "if ($a eq $b)" << "eq" << "OperatorAttri";
    // After "=pod", the following lines are POD documentation, highlighted as comment.
    QTest::newRow("perl pod") << "TSynPerlSyn" << "=pod\nmy $x" << "my" << "CommentAttri";
    QTest::newRow("perl here-document") << "TSynPerlSyn" << "print <<\"END\";\nmy $x" << "my" << "StringAttri";
    // A quote inside a match pattern opens no string.
    QTest::newRow("perl match with quote") << "TSynPerlSyn" << "if ($x =~ /\"/) { 1 }\nmy $y" << "my" << "KeyAttri";
    QTest::newRow("perl substitution") << "TSynPerlSyn" << "s/a\"/b/g; my $y" << "my" << "KeyAttri";
    // After "__END__" on its own line, the rest of the file is comment, including an unclosed
    // quote.
    QTest::newRow("perl data section") << "TSynPerlSyn" << "1;\n__END__\nmy $x = \"" << "my" << "CommentAttri";
    QTest::newRow("perl data section word") << "TSynPerlSyn" << "1;\n__DATA__\nif" << "if" << "CommentAttri";
    // "__END__" in the middle of a line does not start the data section.
    QTest::newRow("perl end word inside a line") << "TSynPerlSyn" << "print __END__;\nmy $x" << "my" << "KeyAttri";
    QTest::newRow("perl glob of a quote variable") << "TSynPerlSyn" << "*LIST_SEPARATOR = *\";\nmy $x" << "my" << "KeyAttri";
    QTest::newRow("perl glob of the slash variable") << "TSynPerlSyn" << "*RS = */;\nmy $x" << "my" << "KeyAttri";
    QTest::newRow("perl glob") << "TSynPerlSyn" << "local *FH;" << "*FH" << "VariableAttri";
    // "**" is power, not a glob, so the "#" after it still starts a comment.
    QTest::newRow("perl power") << "TSynPerlSyn" << "$x = 2 ** -1; # c" << "# c" << "CommentAttri";
    QTest::newRow("perl product") << "TSynPerlSyn" << "$x = $a * $b;" << "$b" << "VariableAttri";
    // Slashes inside a file glob start no pattern.
    QTest::newRow("perl file glob with slashes") << "TSynPerlSyn" << "for (<$root/etc/system/*>) { 1 }\nmy $x" << "my" << "KeyAttri";
    // "<STDIN>" is one string token.
    QTest::newRow("perl read line") << "TSynPerlSyn" << "while (<STDIN>) { 1 }" << "<STDIN>" << "StringAttri";
    QTest::newRow("perl less than") << "TSynPerlSyn" << "if ($a < $b) { 1 } # c" << "$b" << "VariableAttri";
    QTest::newRow("perl shift left") << "TSynPerlSyn" << "$x = $y << 2; # c" << "# c" << "CommentAttri";
    // After "or", a slash starts a pattern, so the two patterns close and the next line is normal;
    // the next row checks the second pattern itself.
    QTest::newRow("perl pattern after or") << "TSynPerlSyn" << "die if /^a/ or /b$/;\nmy $x" << "my" << "KeyAttri";
    QTest::newRow("perl pattern after or is one") << "TSynPerlSyn" << "die if /^a/ or /b$/;" << "/b$/" << "StringAttri";
    // After "$$s", the slash is division, not a pattern.
    QTest::newRow("perl division after a dereference") << "TSynPerlSyn" << "return $$s / 60;\nmy $x" << "my" << "KeyAttri";
    QTest::newRow("perl dereference") << "TSynPerlSyn" << "return $$s / 60;" << "$$s" << "VariableAttri";
    // "$$" alone is the process id variable.
    QTest::newRow("perl process id") << "TSynPerlSyn" << "print $$;" << "$$" << "VariableAttri";
    QTest::newRow("perl division after an increment") << "TSynPerlSyn" << "$x = $i++ / 2; # c" << "# c" << "CommentAttri";
    // "=cut" inside a POD line does not end POD, since it is not at the start of the line; the
    // next row shows "=cut" at the line start does end it.
    QTest::newRow("perl pod naming =cut") << "TSynPerlSyn" << "=pod\nsay C<=cut> here\nmy $x" << "my" << "CommentAttri";
    QTest::newRow("perl pod ends at =cut") << "TSynPerlSyn" << "=pod\nsay C<=cut> here\n=cut\nmy $x" << "my" << "KeyAttri";
    QTest::newRow("perl division") << "TSynPerlSyn" << "$x = $a / $b; # c" << "$b" << "VariableAttri";
    // After "=", a slash starts a regular expression, and an escaped slash does not end it.
    QTest::newRow("js regular expression") << "TSynJScriptSyn" << "x = /a\\/b/.test(s)" << "/a\\/b/" << "StringAttri";
    // After an identifier, a slash is division.
    QTest::newRow("js division") << "TSynJScriptSyn" << "x = a / b / c" << "b" << "IdentifierAttri";
    QTest::newRow("js division after an increment") << "TSynJScriptSyn" << "x = i++ / 2; // c" << "// c" << "CommentAttri";
    // After a closing bracket, a slash is division too.
    QTest::newRow("js division after bracket") << "TSynJScriptSyn" << "x = (a) / b / c" << "b" << "IdentifierAttri";
    QTest::newRow("awk pattern") << "TSynAWKSyn" << "/^root/ { print }" << "/^root/" << "StringAttri";
    QTest::newRow("sql table name") << "TSynSQLSyn" << "select * from orders" << "orders" << "TableNameAttri";
    QTest::newRow("sql data type") << "TSynSQLSyn" << "x VARCHAR(10)" << "VARCHAR" << "DataTypeAttri";
    // Double quotes in SQL mark a delimited identifier, not a string.
    QTest::newRow("sql delimited") << "TSynSQLSyn" << "select \"My Col\"" << "\"My Col\"" << "DelimitedIdentifierAttri";
    QTest::newRow("sql conditional") << "TSynSQLSyn" << "/*!40101 SET x */" << "SET" << "ConditionalCommentAttri";
    QTest::newRow("sql bracketed name") << "TSynSQLSyn" << "select [My Col] from t" << "[My Col]" << "DelimitedIdentifierAttri";
    // Inside "a[1]" the brackets are a subscript, so "1" is a number; the next row shows "text[]"
    // leaving "]" a symbol.
    QTest::newRow("sql array subscript") << "TSynSQLSyn" << "when a[1] = 3" << "1" << "NumberAttri";
    QTest::newRow("sql array type") << "TSynSQLSyn" << "returns text[] language sql" << "]" << "SymbolAttri";
    QTest::newRow("sql variable") << "TSynSQLSyn" << "where id = @id" << "@id" << "VariableAttri";
    QTest::newRow("sql exception") << "TSynSQLSyn" << "when no_data_found then" << "no_data_found" << "ExceptionAttri";
    QTest::newRow("ini section") << "TSynIniSyn" << "[Main]" << "[Main]" << "SectionAttri";
    QTest::newRow("ini key") << "TSynIniSyn" << "Name=Value" << "Name" << "KeyAttri";
    QTest::newRow("ini text") << "TSynIniSyn" << "Name=Value" << "Value" << "TextAttri";
    // A sign belongs to the number, so "-12" is one token.
    QTest::newRow("ini number") << "TSynIniSyn" << "Count=-12" << "-12" << "NumberAttri";
    // Leading blanks before ";" still make a comment.
    QTest::newRow("ini comment") << "TSynIniSyn" << "  ; note" << "; note" << "CommentAttri";
    QTest::newRow("tex control") << "TSynTeXSyn" << "\\section{A}" << "\\section" << "ControlSequenceAttri";
    QTest::newRow("tex brace") << "TSynTeXSyn" << "\\section{A}" << "{" << "BraceAttri";
    // "$$" opens display math that runs into the next line.
    QTest::newRow("tex math over lines") << "TSynTeXSyn" << "$$\nx+y" << "x+y" << "MathmodeAttri";
    // An escaped percent starts no comment, so the text after it is text.
    QTest::newRow("tex escaped percent") << "TSynTeXSyn" << "50\\% done" << "done" << "TextAttri";
    // A blank line ends inline math, as does a line of blanks only (next row).
    QTest::newRow("tex formula ends at a blank line") << "TSynTeXSyn" << "$a+b\n\nafter" << "after" << "TextAttri";
    QTest::newRow("tex formula ends at a line of blanks") << "TSynTeXSyn" << "$$a+b\n  \t\nafter" << "after" << "TextAttri";
    // "\par" ends inline math on the same line.
    QTest::newRow("tex formula ends at \\par") << "TSynTeXSyn" << "$a \\par after" << "after" << "TextAttri";
    // A closing brace ends math opened inside the group.
    QTest::newRow("tex formula ends with its group") << "TSynTeXSyn" << "{$a} after" << "after" << "TextAttri";
    // After a "\catcode" for "$", the dollar opens no math.
    QTest::newRow("tex character code of $") << "TSynTeXSyn" << "\\catcode`$=13 x" << "x" << "TextAttri";
    // A "$" in the parameter text of "\def" opens no math.
    QTest::newRow("tex $ in parameter text") << "TSynTeXSyn" << "\\def\\a#1${#1}\nafter" << "after" << "TextAttri";
    // In verbatim environments, "$" and "%" are plain text until the environment ends.
    QTest::newRow("tex $ in verbatim") << "TSynTeXSyn" << "\\begin{verbatim}\nprice $5\n\\end{verbatim}\nafter" << "after" << "TextAttri";
    QTest::newRow("tex % in verbatim") << "TSynTeXSyn" << "\\begin{verbatim*}\n50% off" << "50% off" << "TextAttri";
    QTest::newRow("tex $ in lstlisting") << "TSynTeXSyn" << "\\begin{lstlisting}[language=sh]\necho $HOME" << "echo $HOME" << "TextAttri";
    // In alltt, control sequences are still highlighted while "$" opens nothing.
    QTest::newRow("tex control sequence in alltt") << "TSynTeXSyn" << "\\begin{alltt}\n$ \\emph{x}" << "\\emph" << "ControlSequenceAttri";
    // A comment environment makes its content comment until "\end {comment}", even with a blank
    // before the brace (next row).
    QTest::newRow("tex comment environment") << "TSynTeXSyn" << "\\begin{comment}\n$ x" << "$ x" << "CommentAttri";
    QTest::newRow("tex after \\end {comment}") << "TSynTeXSyn" << "\\begin{comment}\n$\n\\end {comment} after" << "after" << "TextAttri";
    // The character after "\verb" delimits verbatim text, so "$" or "%" inside it opens nothing.
    QTest::newRow("tex \\verb") << "TSynTeXSyn" << "\\verb|$| after" << "after" << "TextAttri";
    QTest::newRow("tex \\verb*") << "TSynTeXSyn" << "\\verb*+%+ after" << "after" << "TextAttri";
    // Columns 1–6 are the sequence number area.
    QTest::newRow("cobol sequence") << "TSynCobolSyn" << "000100 DISPLAY X." << "000100" << "SequenceAttri";
    // A word starting in area A (column 8) is an area A identifier.
    QTest::newRow("cobol area A") << "TSynCobolSyn" << "000100 MAIN-PARA." << "MAIN-PARA" << "AreaAIdentifierAttri";
    // A "*" in the indicator column (column 7) makes the line comment.
    QTest::newRow("cobol comment") << "TSynCobolSyn" << "000100* DISPLAY" << "DISPLAY" << "CommentAttri";
    // A "D" in column 7 marks a debug line.
    QTest::newRow("cobol debug") << "TSynCobolSyn" << "000100D    DISPLAY" << "DISPLAY" << "DebugLinesAttri";
    QTest::newRow("cobol tag area") << "TSynCobolSyn"
                                    << QString(QStringLiteral("000100     DISPLAY X.").leftJustified(72) + QStringLiteral("TAG00001"))
                                    << "TAG00001" << "TagAreaAttri";
    QTest::newRow("cobol boolean") << "TSynCobolSyn" << "000100     IF X = TRUE" << "TRUE" << "BooleanAttri";
    // A "-" in column 7 continues the previous line's literal; the continued literal starts again
    // at a quote.
    QTest::newRow("cobol continued literal")
        << "TSynCobolSyn" << "000100     DISPLAY \"ABC\n000200-    \"DEF\" X" << "DEF" << "StringAttri";
    QTest::newRow("css property") << "TSynCssSyn" << "p { color: red; }" << "color" << "PropertyAttri";
    QTest::newRow("css unknown property") << "TSynCssSyn" << "p { colour: red; }" << "colour" << "UndefPropertyAttri";
    QTest::newRow("css colour") << "TSynCssSyn" << "p { color: #fff; }" << "#fff" << "ColorAttri";
    QTest::newRow("css value") << "TSynCssSyn" << "p { margin: 10px; }" << "10px" << "ValueAttri";
    // A sign and a unit belong to the value: "-1.5em" is one token, as is "+.5em" in the next row.
    QTest::newRow("css negative value") << "TSynCssSyn" << "p { margin: -1.5em; }" << "-1.5em" << "ValueAttri";
    QTest::newRow("css signed point value") << "TSynCssSyn" << "p { margin: +.5em; }" << "+.5em" << "ValueAttri";
    // A number without a unit is NumberAttri, not ValueAttri.
    QTest::newRow("css negative number") << "TSynCssSyn" << "p { z-index: -1; }" << "-1" << "NumberAttri";
    // A hyphen inside a word joins it, so "x-1" is text.
    QTest::newRow("css hyphen inside a word") << "TSynCssSyn" << "p { grid-area: x-1; }" << "x-1" << "TextAttri";
    QTest::newRow("css selector tag") << "TSynCssSyn" << "body {" << "body" << "KeyAttri";
    // After a dot, "main" is a class name and stays text.
    QTest::newRow("css class named like a tag") << "TSynCssSyn" << "div.main {" << "main" << "TextAttri";
    QTest::newRow("cac logical operator") << "TSynCACSyn" << "IF a .AND. b" << ".AND." << "KeyAttri";
    QTest::newRow("asm directive") << "TSynAsmSyn" << ".model small" << ".model" << "KeyAttri";
    QTest::newRow("css property on next line") << "TSynCssSyn" << "p {\n  width: 1px;" << "width" << "PropertyAttri";
    QTest::newRow("css string continued") << "TSynCssSyn" << "p { b: 'x\\\ny'; c: 1px }" << "1px" << "ValueAttri";
    QTest::newRow("uri http") << "TSynURISyn" << "see http://example.com/a." << "http://example.com/a" << "URIAttri";
    // A final "!" is left out of the link and gets no attribute.
    QTest::newRow("uri without final mark") << "TSynURISyn" << "see http://example.com/a!" << "!" << "-";
    QTest::newRow("uri www") << "TSynURISyn" << "(www.example.com)" << "www.example.com" << "URIAttri";
    // A link start inside a word is not a link.
    QTest::newRow("uri not in word") << "TSynURISyn" << "xhttp://a" << "http" << "-";
    QTest::newRow("vrml node") << "TSynVrml97Syn" << "Transform { }" << "Transform" << "VrmlGroupingAttri";
    // On the VRML header line, the version is X3DHeaderAttri.
    QTest::newRow("vrml header") << "TSynVrml97Syn" << "#VRML V2.0 utf8" << "V2.0" << "X3DHeaderAttri";
    QTest::newRow("fortran dotted operator") << "TSynFortranSyn" << "      IF (X.GT.1) Y = 2" << ".GT." << "KeyAttri";
    QTest::newRow("fortran dotted constant") << "TSynFortranSyn" << "      L = .true." << ".true." << "KeyAttri";
    // A number stops before a dotted operator, so "1" stays a number.
    QTest::newRow("fortran number before dotted operator") << "TSynFortranSyn" << "      IF (1.AND.Y) Y = 2" << "1" << "NumberAttri";
    // An unknown dotted word is not an operator, so "B" is an identifier.
    QTest::newRow("fortran unknown dotted word") << "TSynFortranSyn" << "      Z = A.B.C" << "B" << "IdentifierAttri";
    // A "%w" list with brackets is one string token.
    QTest::newRow("ruby word list in brackets") << "TSynRubySyn" << "a = %w[x y]" << "%w[x y]" << "StringAttri";
    // "#{" inside an interpolated literal begins code, so the string token ends before it.
    QTest::newRow("ruby interpolated literal holds #") << "TSynRubySyn" << "c = %Q{s #{x}} + d" << "%Q{s " << "StringAttri";
    // Inside a "%Q" literal, "#x" is text and opens no comment, so "d" after the literal is an
    // identifier.
    QTest::newRow("ruby after a % literal") << "TSynRubySyn" << "c = %Q<s #x> + d" << "d" << "IdentifierAttri";
    // After a number, "%" is modulo and opens no literal.
    QTest::newRow("ruby modulo") << "TSynRubySyn" << "x = 10 % 3 # c" << "# c" << "CommentAttri";
    // A "#" inside "m{...}" is part of the pattern.
    QTest::newRow("perl match in braces holds #") << "TSynPerlSyn" << "$x =~ m{a#b}; $y" << "m{a#b}" << "StringAttri";
    // With "#" as the delimiter of "s", the substitution closes after its third "#".
    QTest::newRow("perl substitution with #") << "TSynPerlSyn" << "$s =~ s#a#b#g; $y" << "$y" << "VariableAttri";
    QTest::newRow("perl word list in brackets") << "TSynPerlSyn" << "my @l = qw[a b];" << "qw[a b]" << "StringAttri";
    // "$q{key}" is a hash element, not a "q{...}" quote.
    QTest::newRow("perl hash element is no quote") << "TSynPerlSyn" << "my $h = $q{key};" << "key" << "IdentifierAttri";
    // ";#" after a command starts a comment, and the ";" is part of the comment token.
    QTest::newRow("tcl comment after a command") << "TSynTclTkSyn" << "set x 1 ;# note" << ";# note" << "CommentAttri";
    QTest::newRow("tcl comment after a blank") << "TSynTclTkSyn" << "set x 1 ; # note" << "; # note" << "CommentAttri";
    // ";#" inside a quoted string is text.
    QTest::newRow("tcl quoted ;# is text") << "TSynTclTkSyn" << "puts \"a;#b\"" << "\"a;#b\"" << "StringAttri";
    // "rem" after "&" starts a comment that takes in the "&"; the next row shows "remark" is not
    // "rem".
    QTest::newRow("bat rem after &") << "TSynBatSyn" << "echo hi & rem note" << "& rem note" << "CommentAttri";
    QTest::newRow("bat remark after & is no comment") << "TSynBatSyn" << "echo x & remark" << "remark" << "IdentifierAttri";
    // A command in brackets inside a string is code, so its own quoted argument is a string and
    // its name is an identifier; text after the bracket is string again.
    QTest::newRow("tcl command in a string") << "TSynTclTkSyn" << "set t \"[mc \"Choose\"] x\"" << "\"Choose\"" << "StringAttri";
    QTest::newRow("tcl command name in a string") << "TSynTclTkSyn" << "set t \"[mc \"Choose\"] x\"" << "mc" << "IdentifierAttri";
    QTest::newRow("tcl after a command in a string") << "TSynTclTkSyn" << "set t \"[mc \"Choose\"] x\"" << "x" << "StringAttri";
    // An escaped bracket inside a string starts no command.
    QTest::newRow("tcl escaped bracket in a string") << "TSynTclTkSyn" << "puts \"\\[x\" ; set y 1" << "set" << "KeyAttri";
    QTest::newRow("tcl option") << "TSynTclTkSyn" << "button .b -text Hi" << "-text" << "OptionsAttri";
    QTest::newRow("tcl path") << "TSynTclTkSyn" << "button .b -text Hi" << ".b" << "PathAttri";
    QTest::newRow("tcl variable") << "TSynTclTkSyn" << "puts $name" << "$name" << "VariableAttri";
    // Three dollars mark a macro, two a user function (next row).
    QTest::newRow("cache macro") << "TSynCacheSyn" << " set x=$$$MAX" << "$$$MAX" << "MacroAttri";
    QTest::newRow("cache user function") << "TSynCacheSyn" << " set x=$$Sq(1)" << "$$Sq" << "UserFunctionAttri";
    // A word at column 1 is a label.
    QTest::newRow("cache label") << "TSynCacheSyn" << "Start quit" << "Start" << "LabelAttri";
    // Text inside "&sql(...)" is embedded text.
    QTest::newRow("cache embedded sql") << "TSynCacheSyn" << " &sql(SELECT 1)" << "SELECT" << "EmbededTextAttri";
    QTest::newRow("bat variable") << "TSynBatSyn" << "echo %1 %%f" << "%%f" << "VariableAttri";
    // "%NAME%" is one variable; a lone percent (next row) opens nothing.
    QTest::newRow("bat named variable") << "TSynBatSyn" << "echo %NAME%.txt" << "%NAME%" << "VariableAttri";
    QTest::newRow("bat lone percent") << "TSynBatSyn" << "echo 50% done" << "done" << "IdentifierAttri";
    // A one-letter name is an identifier, not a command.
    QTest::newRow("cache one-letter name") << "TSynCacheSyn" << " set x=1" << "x" << "IdentifierAttri";
    QTest::newRow("bat rem") << "TSynBatSyn" << "REM note" << "note" << "CommentAttri";
    // A hex number ending in "h" is one number.
    QTest::newRow("asm hex suffix") << "TSynAsmSyn" << "mov ax, 0FFh" << "0FFh" << "NumberAttri";
    QTest::newRow("asm register") << "TSynAsmSyn" << "MOV AX, 1" << "AX" << "KeyAttri";
    // A "C" in the first column makes the line a comment.
    QTest::newRow("fortran column comment") << "TSynFortranSyn" << "C comment" << "comment" << "CommentAttri";
    // Comments nest, so "c" after the inner "*)" is still comment and "d" after the outer one is
    // not.
    QTest::newRow("m3 nested comment") << "TSynM3Syn" << "(* a (* b *) c *) d" << "c" << "CommentAttri";
    QTest::newRow("m3 after nested comment") << "TSynM3Syn" << "(* a (* b *) c *) d" << "d" << "IdentifierAttri";
    QTest::newRow("java doc comment") << "TSynJavaSyn" << "/** doc */" << "doc" << "DocumentAttri";
    // A verbatim string runs over lines, and a doubled quote inside it does not end it.
    QTest::newRow("cs verbatim string") << "TSynCSSyn" << "s = @\"a\"\"b\nc\";" << "c\"" << "StringAttri";
    // In an interpolated verbatim string, a backslash does not escape, so the string ends at the
    // quote after it.
    QTest::newRow("cs interpolated verbatim string") << "TSynCSSyn" << "s = $@\"C:\\dir\\\"; int x;" << "int" << "KeyAttri";
    // Three quotes open a raw string spanning lines, in which single quotes are text; a closing
    // run of three ends it (next row).
    QTest::newRow("cs raw string") << "TSynCSSyn" << "var s = \"\"\"\n  a \"quoted\" word" << "quoted" << "StringAttri";
    QTest::newRow("cs after a raw string") << "TSynCSSyn" << "var s = \"\"\"\n  a \"quoted\" word\n  \"\"\"; int x;" << "int" << "KeyAttri";
    QTest::newRow("cs directive") << "TSynCSSyn" << "#region x" << "region" << "DirecAttri";
    QTest::newRow("vb hex") << "TSynVBSyn" << "x = &HFF" << "&HFF" << "NumberAttri";
    // Eiffel numbers are ResultValueAttri, not NumberAttri.
    QTest::newRow("eiffel number") << "TSynEiffelSyn" << "x := 42" << "42" << "ResultValueAttri";
    QTest::newRow("eiffel operator") << "TSynEiffelSyn" << "x := 42" << ":=" << "OperatorAndSymbolsAttri";
    QTest::newRow("cac operator") << "TSynCACSyn" << "x := 1" << ":=" << "OperatorAttri";
    QTest::newRow("awk field") << "TSynAWKSyn" << "print $1, NR" << "$1" << "SysVarAttri";
    // After "__END__", the rest is comment.
    QTest::newRow("ruby data after the end") << "TSynRubySyn" << "puts 1\n__END__\ndef x \"" << "def" << "CommentAttri";
    // Only "=end" at the start of a line ends the block comment.
    QTest::newRow("ruby block comment naming =end") << "TSynRubySyn" << "=begin\nends with =end\nputs 1" << "puts" << "CommentAttri";
    QTest::newRow("ruby block comment") << "TSynRubySyn" << "=begin\nputs 1" << "puts" << "CommentAttri";
    // "<<" before a string is an append, not a here-document.
    QTest::newRow("ruby append is no here-document") << "TSynRubySyn" << "x << \"str\"\nif" << "if" << "KeyAttri";
    QTest::newRow("ruby appends in a row") << "TSynRubySyn" << "lines << \"a\" << \"b\"\nif" << "if" << "KeyAttri";
    // "class <<" opens a singleton class, not a here-document.
    QTest::newRow("ruby singleton class of a name") << "TSynRubySyn" << "class <<Foo\nif" << "if" << "KeyAttri";
    QTest::newRow("ruby singleton class of self") << "TSynRubySyn" << "class << self\nif" << "if" << "KeyAttri";
    // "<<~EOS" after a call starts a here-document.
    QTest::newRow("ruby here-document of a call") << "TSynRubySyn" << "puts <<~EOS\nif" << "if" << "StringAttri";
    // Two here-documents on one line are read in turn; the first label ends the first, and the
    // second label ends the second.
    QTest::newRow("ruby two here-documents") << "TSynRubySyn" << "f(<<A, <<B)\na\nA\nif\nB\nif" << "if" << "KeyAttri";
    QTest::newRow("ruby second of two here-documents") << "TSynRubySyn" << "f(<<A, <<B)\na\nA\nif" << "if" << "StringAttri";
    // "$'", "$`" and "$\"" are global variables and open no string.
    QTest::newRow("ruby post-match global") << "TSynRubySyn" << "s = $'\nif" << "if" << "KeyAttri";
    QTest::newRow("ruby pre-match global") << "TSynRubySyn" << "s = $`\nif" << "if" << "KeyAttri";
    QTest::newRow("ruby loaded features global") << "TSynRubySyn" << "$\".push f\nif" << "if" << "KeyAttri";
    // An extended regular expression runs over lines and may hold "#", which stays part of it.
    QTest::newRow("ruby extended regular expression over lines") << "TSynRubySyn" << "r = /a\n  b # c\n/x\nif" << "if" << "KeyAttri";
    QTest::newRow("ruby inside an extended regular expression") << "TSynRubySyn" << "r = /a\n  b # c" << "b # c" << "StringAttri";
    // Quotes inside "#{...}" in a literal are code and do not end the literal.
    QTest::newRow("ruby call inside interpolated literal") << "TSynRubySyn" << "s = %Q(a #{f(x)} \")\nif" << "if" << "KeyAttri";
    QTest::newRow("ruby string inside interpolated literal") << "TSynRubySyn" << "s = %(a #{'x'}\nb)\nif" << "if" << "KeyAttri";
    QTest::newRow("ruby code in a bare literal") << "TSynRubySyn" << "s = %(a #{x} b)" << "x" << "IdentifierAttri";
    QTest::newRow("ruby code in a braced literal") << "TSynRubySyn" << "s = %{a #{x} b}" << "x" << "IdentifierAttri";
    QTest::newRow("ruby code in a command literal") << "TSynRubySyn" << "s = %x{ls #{d}}" << "d" << "IdentifierAttri";
    // "?\"" is a character literal and opens no string.
    QTest::newRow("ruby character literal of a quote") << "TSynRubySyn" << "c == ?\"\nif" << "if" << "KeyAttri";
    // After "self", a slash is division.
    QTest::newRow("ruby division after self") << "TSynRubySyn" << "(self / 2) # c" << "# c" << "CommentAttri";
    QTest::newRow("ruby divide and assign") << "TSynRubySyn" << "n /= 2 # c" << "# c" << "CommentAttri";
    // Symbols such as ":*" and ":/" open nothing.
    QTest::newRow("ruby operator symbols") << "TSynRubySyn" << "undef_method :*, :/\nif" << "if" << "KeyAttri";
    // A backquote inside a "%w" list opens no command.
    QTest::newRow("ruby splat of a word list") << "TSynRubySyn" << "when *%w(a ` b)\nif" << "if" << "KeyAttri";
    // A method named "/" opens no pattern.
    QTest::newRow("ruby method named by an operator") << "TSynRubySyn" << "def /(o)\nif" << "if" << "KeyAttri";
    // After a method name and a blank, a slash opens a pattern argument.
    QTest::newRow("ruby pattern argument") << "TSynRubySyn" << "s.split /,/ # c" << "# c" << "CommentAttri";
    // "<<" in arithmetic expansion, an arithmetic command or "let" is a shift, not a
    // here-document.
    QTest::newRow("sh shift in arithmetic expansion") << "TSynUNIXShellScriptSyn" << "echo $(( 1 << bit ))\nif" << "if" << "KeyAttri";
    QTest::newRow("sh shift in arithmetic command") << "TSynUNIXShellScriptSyn" << "(( m = 1 << bit ))\nif" << "if" << "KeyAttri";
    QTest::newRow("sh shift in let") << "TSynUNIXShellScriptSyn" << "let x<<=2\nif" << "if" << "KeyAttri";
    QTest::newRow("sh quoted shift in let") << "TSynUNIXShellScriptSyn" << "let \"x <<= 2\"\nif" << "if" << "KeyAttri";
    // An escaped blank keeps the "#" inside the word.
    QTest::newRow("sh escaped blank before #") << "TSynUNIXShellScriptSyn" << "mkdir a\\ #b" << "b" << "IdentifierAttri";
    // A backslash escapes a quote inside an "E" string.
    QTest::newRow("sql escape string") << "TSynSQLSyn" << "select E'it\\'s';\nselect 1" << "select" << "KeyAttri";
    QTest::newRow("sql escaped quote of a dump") << "TSynSQLSyn" << "insert into t values ('O\\'Reilly', 'x');\nselect 1" << "select" << "KeyAttri";
    // A string ending in a backslash still closes at its quote.
    QTest::newRow("sql backslash ending a string") << "TSynSQLSyn" << "select replace(p, '\\', '/');\nselect 1" << "select" << "KeyAttri";
    QTest::newRow("sql backslash ending a string is string") << "TSynSQLSyn" << "select replace(p, '\\', '/');" << "'/'" << "StringAttri";
    // "q'[...]'" quoting lets a quote appear inside.
    QTest::newRow("sql alternative quoting") << "TSynSQLSyn" << "select q'[it's]' from dual;\nselect 1" << "select" << "KeyAttri";
    QTest::newRow("sql alternative quoting is string") << "TSynSQLSyn" << "select q'[it's]' from dual;" << "q'[it's]'" << "StringAttri";
    // A comment may stand between the two parts of "s{...}{...}", which ends on the next line.
    QTest::newRow("perl comment between the parts of s") << "TSynPerlSyn" << "s{abc} # why\n  {def}g;\nmy $x" << "my" << "KeyAttri";
    QTest::newRow("perl comment between the parts is comment") << "TSynPerlSyn" << "s{abc} # why" << "# why" << "CommentAttri";
    // Any "=word" at the line start begins POD.
    QTest::newRow("perl pod of any word") << "TSynPerlSyn" << "=doc\nmy $x" << "my" << "CommentAttri";
    QTest::newRow("perl two here-documents") << "TSynPerlSyn" << "print <<A, <<\"B\";\na\nA\nif\nB\nmy $x" << "my" << "KeyAttri";
    QTest::newRow("perl second of two here-documents") << "TSynPerlSyn" << "print <<A, <<\"B\";\na\nA\nmy $x" << "my" << "StringAttri";
    // ";" and guillemets may delimit a match or substitution.
    QTest::newRow("perl match between semicolons") << "TSynPerlSyn" << "$x =~ m;a\"b;x; my $y" << "$y" << "VariableAttri";
    QTest::newRow("perl substitution between guillemets") << "TSynPerlSyn" << "$x =~ s\u2039a\"\u203A{b}g; my $y" << "$y" << "VariableAttri";
    // A quote inside a word opens no string.
    QTest::newRow("tcl quote inside a word") << "TSynTclTkSyn" << "puts a\"b\nset y 1" << "set" << "KeyAttri";
    QTest::newRow("tcl comment after a tab") << "TSynTclTkSyn" << "set x 1 ;\t# note" << "# note" << "CommentAttri";
    QTest::newRow("tcl comment after blanks") << "TSynTclTkSyn" << "set x 1 ;   # note" << "# note" << "CommentAttri";
    // A quote inside braces ends with the closing brace.
    QTest::newRow("tcl quote inside braces ends with them") << "TSynTclTkSyn" << "emit {label \"%.8x}\nset y 1" << "set" << "KeyAttri";
    QTest::newRow("tcl string inside braces") << "TSynTclTkSyn" << "if {1} { puts \"a {b} c\" }" << "\"a {b} c\"" << "StringAttri";
    // A command substitution inside an expansion runs over lines and ends with it.
    QTest::newRow("sh command inside an expansion over lines") << "TSynUNIXShellScriptSyn" << "f=${f-`echo \"$o\" |\n  sed 's|a|'${D-.d}'/&|'`}\nif" << "if" << "KeyAttri";
    // In a dump, "#" starts a comment line.
    QTest::newRow("sql comment of a dump") << "TSynSQLSyn" << "# it's a comment\nselect 1" << "select" << "KeyAttri";
    // "#>>" at a line start is an operator, not a comment.
    QTest::newRow("sql operator at a line start") << "TSynSQLSyn" << "select data\n  #>> '{a}'" << "'{a}'" << "StringAttri";
    QTest::newRow("java empty comment") << "TSynJavaSyn" << "/**/ int x;" << "int" << "KeyAttri";
    // "#[Attr]" is a PHP attribute, not a comment.
    QTest::newRow("php attribute") << "TSynPHPSyn" << "<?php #[Attr] function f() {}" << "function" << "KeyAttri";
    // A separator inside an exponent keeps the number one float.
    QTest::newRow("cpp separator in an exponent") << "TSynCppSyn" << "double d = 1e1'0; x" << "1e1'0" << "FloatAttri";
    // A first line starting "#!" is a comment.
    QTest::newRow("js first line naming the interpreter") << "TSynJScriptSyn" << "#!/usr/bin/env node" << "/usr/bin/env node" << "CommentAttri";
}

void HighlightersTest::tokenKinds()
{
    QFETCH(QString, className);
    QFETCH(QString, text);
    QFETCH(QString, piece);
    QFETCH(QString, attr);
    HighlighterPtr h = make(className);
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The last line's index is the line count minus one, so a text without "\n" checks its only
    // line.
    QCOMPARE(attrOf(*h, lines, int(lines.size()) - 1, piece), attr);
}

void HighlightersTest::reservedWords_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("words");
    // Each row's words form one line highlighted alone, so every word is read with state 0.
    QTest::newRow("C/C++") << "TSynCppSyn" << "alignas constexpr decltype while typedef";
    QTest::newRow("Object Pascal") << "TSynPasSyn" << "begin end unit uses downto Resourcestring";
    QTest::newRow("Java") << "TSynJavaSyn" << "synchronized instanceof transient";
    QTest::newRow("JavaScript") << "TSynJScriptSyn" << "typeof yield debugger";
    QTest::newRow("Python") << "TSynPythonSyn" << "lambda nonlocal yield None";
    QTest::newRow("SQL") << "TSynSQLSyn" << "select HAVING Grant";
    // The PHP row starts with "<?php" so the words after it are code; that marker is skipped
    // below.
    QTest::newRow("PHP") << "TSynPHPSyn" << "<?php foreach echo insteadof";
    QTest::newRow("C#") << "TSynCSSyn" << "foreach readonly stackalloc";
    QTest::newRow("Visual Basic") << "TSynVBSyn" << "Dim ReDim WithEvents";
    QTest::newRow("UNIX shell") << "TSynUNIXShellScriptSyn" << "esac fi until";
    QTest::newRow("Perl") << "TSynPerlSyn" << "foreach unless wantarray";
    QTest::newRow("Ruby") << "TSynRubySyn" << "elsif ensure unless";
    QTest::newRow("Fortran") << "TSynFortranSyn" << "subroutine COMMON equivalence";
    // The COBOL row starts with a sequence number and blanks, so the words begin at column 12, in
    // area B; the number is skipped below.
    QTest::newRow("COBOL") << "TSynCobolSyn" << "000100     PERFORM MOVE EVALUATE";
    QTest::newRow("Eiffel") << "TSynEiffelSyn" << "deferred rescue invariant";
    QTest::newRow("Modula 3") << "TSynM3Syn" << "TYPECASE UNTRACED REVEAL";
    QTest::newRow("AWK") << "TSynAWKSyn" << "getline nextfile function";
    QTest::newRow("Tcl/Tk") << "TSynTclTkSyn" << "proc foreach uplevel";
    QTest::newRow("x86 Assembly") << "TSynAsmSyn" << "mov LEA cmpxchg";
}

void HighlightersTest::reservedWords()
{
    QFETCH(QString, className);
    QFETCH(QString, words);
    HighlighterPtr h = make(className);
    QList<TSynToken> tokens;
    h->highlightLine(words, 0, tokens);
    QStringList keywords;
    // Collects the text of every KeyAttri token.
    for (const TSynToken &t : tokens)
        if (t.attr && t.attr->Name() == u"KeyAttri")
            keywords << words.mid(t.start, t.length);
    // Each word must match a keyword token exactly, so a word split or joined with another fails;
    // mixed-case words such as "Resourcestring" or "HAVING" check case insensitivity.
    for (const QString &w : words.split(QLatin1Char(' ')))
        if (!w.startsWith(QLatin1Char('<')) && !w.startsWith(QLatin1String("000")) && !w.isEmpty())
            QVERIFY2(keywords.contains(w), qPrintable(w + QStringLiteral(" is no keyword")));
}

void HighlightersTest::unknownClassGivesNothing()
{
    // An unknown class name gives no object.
    QVERIFY(!CreateHighlighter(QStringLiteral("TSynNoSuchSyn"), nullptr));
    QObject owner;
    TSynCustomHighlighter *h = CreateHighlighter(QStringLiteral("TSynCppSyn"), &owner);
    QVERIFY(h);
    // The given parent becomes the highlighter's QObject parent, so the owner deletes it at scope
    // end.
    QCOMPARE(h->parent(), &owner);
}

void HighlightersTest::visitedUri()
{
    TSynURISyn uri;
    QSignalSpy spy(&uri, &TSynCustomHighlighter::settingsChanged);
    const QStringList line = {QStringLiteral("go to http://a.example/x now")};
    // Before setVisited, the link is URIAttri.
    QCOMPARE(attrOf(uri, line, 0, QStringLiteral("http://a.example/x")), QStringLiteral("URIAttri"));
    uri.setVisited(QStringLiteral("http://a.example/x"));
    // Marking the same link visited twice sends settingsChanged only once.
    uri.setVisited(QStringLiteral("http://a.example/x"));
    QCOMPARE(spy.count(), 1);
    // Afterwards the same link is highlighted as visited.
    QCOMPARE(attrOf(uri, line, 0, QStringLiteral("http://a.example/x")), QStringLiteral("VisitedURIAttri"));
}

// QTEST_GUILESS_MAIN runs the tests on a QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(HighlightersTest)
#include "highlighters_test.moc"
