#include "tokendump.h"

#include "styles/highlight/languages/highlighterfactory.h"
#include "styles/highlight/tsynhighlighter.h"

#include <QFile>
#include <QMultiHash>
#include <QObject>
#include <QTest>

#include <memory>

// Each highlighter against its sample: the token dump must equal the stored reference.
// TARNEL_REGEN_HIGHLIGHT_REFS=1 rewrites the references instead (scripts/regen-highlight-refs.sh).
class HighlightGoldenTest : public QObject
{
    Q_OBJECT
private slots:
    void golden_data();
    void golden();
};

void HighlightGoldenTest::golden_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("wholeSample"); // the sample of the language, not a fixture of a few constructs
    QTest::newRow("TSynCppSyn") << QStringLiteral("TSynCppSyn") << QStringLiteral("cpp.cpp") << QStringLiteral("cpp") << true;
    QTest::newRow("TSynEiffelSyn") << QStringLiteral("TSynEiffelSyn") << QStringLiteral("eiffel.e") << QStringLiteral("eiffel") << true;
    QTest::newRow("TSynFortranSyn") << QStringLiteral("TSynFortranSyn") << QStringLiteral("fortran.for") << QStringLiteral("fortran") << true;
    QTest::newRow("TSynGeneralSyn") << QStringLiteral("TSynGeneralSyn") << QStringLiteral("general.txt") << QStringLiteral("general") << true;
    QTest::newRow("TSynJavaSyn") << QStringLiteral("TSynJavaSyn") << QStringLiteral("java.java") << QStringLiteral("java") << true;
    QTest::newRow("TSynM3Syn") << QStringLiteral("TSynM3Syn") << QStringLiteral("m3.m3") << QStringLiteral("m3") << true;
    QTest::newRow("TSynPasSyn") << QStringLiteral("TSynPasSyn") << QStringLiteral("pas.pas") << QStringLiteral("pas") << true;
    QTest::newRow("TSynVBSyn") << QStringLiteral("TSynVBSyn") << QStringLiteral("vb.bas") << QStringLiteral("vb") << true;
    QTest::newRow("TSynCobolSyn") << QStringLiteral("TSynCobolSyn") << QStringLiteral("cobol.cbl") << QStringLiteral("cobol") << true;
    QTest::newRow("TSynCSSyn") << QStringLiteral("TSynCSSyn") << QStringLiteral("cs.cs") << QStringLiteral("cs") << true;
    QTest::newRow("TSynCssSyn") << QStringLiteral("TSynCssSyn") << QStringLiteral("css.css") << QStringLiteral("css") << true;
    QTest::newRow("TSynHTMLSyn") << QStringLiteral("TSynHTMLSyn") << QStringLiteral("html.html") << QStringLiteral("html") << true;
    QTest::newRow("TSynJScriptSyn") << QStringLiteral("TSynJScriptSyn") << QStringLiteral("js.js") << QStringLiteral("js") << true;
    QTest::newRow("TSynPHPSyn") << QStringLiteral("TSynPHPSyn") << QStringLiteral("php.php") << QStringLiteral("php") << true;
    QTest::newRow("TSynVBScriptSyn") << QStringLiteral("TSynVBScriptSyn") << QStringLiteral("vbs.vbs") << QStringLiteral("vbs") << true;
    QTest::newRow("TSynXMLSyn") << QStringLiteral("TSynXMLSyn") << QStringLiteral("xml.xml") << QStringLiteral("xml") << true;
    QTest::newRow("TSynVrml97Syn") << QStringLiteral("TSynVrml97Syn") << QStringLiteral("vrml.wrl") << QStringLiteral("vrml") << true;
    QTest::newRow("TSynAWKSyn") << QStringLiteral("TSynAWKSyn") << QStringLiteral("awk.awk") << QStringLiteral("awk") << true;
    QTest::newRow("TSynBatSyn") << QStringLiteral("TSynBatSyn") << QStringLiteral("bat.bat") << QStringLiteral("bat") << true;
    QTest::newRow("TSynKixSyn") << QStringLiteral("TSynKixSyn") << QStringLiteral("kix.kix") << QStringLiteral("kix") << true;
    QTest::newRow("TSynPerlSyn") << QStringLiteral("TSynPerlSyn") << QStringLiteral("perl.pl") << QStringLiteral("perl") << true;
    QTest::newRow("TSynPythonSyn") << QStringLiteral("TSynPythonSyn") << QStringLiteral("python.py") << QStringLiteral("python") << true;
    QTest::newRow("TSynTclTkSyn") << QStringLiteral("TSynTclTkSyn") << QStringLiteral("tcl.tcl") << QStringLiteral("tcl") << true;
    QTest::newRow("TSynGWScriptSyn") << QStringLiteral("TSynGWScriptSyn") << QStringLiteral("gws.gws") << QStringLiteral("gws") << true;
    QTest::newRow("TSynRubySyn") << QStringLiteral("TSynRubySyn") << QStringLiteral("ruby.rb") << QStringLiteral("ruby") << true;
    QTest::newRow("TSynUNIXShellScriptSyn") << QStringLiteral("TSynUNIXShellScriptSyn") << QStringLiteral("sh.sh") << QStringLiteral("sh") << true;
    QTest::newRow("TSynCACSyn") << QStringLiteral("TSynCACSyn") << QStringLiteral("cac.prg") << QStringLiteral("cac") << true;
    QTest::newRow("TSynCacheSyn") << QStringLiteral("TSynCacheSyn") << QStringLiteral("cache.mac") << QStringLiteral("cache") << true;
    QTest::newRow("TSynSQLSyn") << QStringLiteral("TSynSQLSyn") << QStringLiteral("sql.sql") << QStringLiteral("sql") << true;
    QTest::newRow("TSynSDDSyn") << QStringLiteral("TSynSDDSyn") << QStringLiteral("sdd.sdd") << QStringLiteral("sdd") << true;
    QTest::newRow("TSynAsmSyn") << QStringLiteral("TSynAsmSyn") << QStringLiteral("asm.asm") << QStringLiteral("asm") << true;
    QTest::newRow("TSynIniSyn") << QStringLiteral("TSynIniSyn") << QStringLiteral("ini.ini") << QStringLiteral("ini") << true;
    QTest::newRow("TSynDfmSyn") << QStringLiteral("TSynDfmSyn") << QStringLiteral("dfm.dfm") << QStringLiteral("dfm") << true;
    QTest::newRow("TSynTeXSyn") << QStringLiteral("TSynTeXSyn") << QStringLiteral("tex.tex") << QStringLiteral("tex") << true;
    QTest::newRow("TSynCPMSyn") << QStringLiteral("TSynCPMSyn") << QStringLiteral("cpm.rdf") << QStringLiteral("cpm") << true;
    QTest::newRow("TSynURISyn") << QStringLiteral("TSynURISyn") << QStringLiteral("uri.txt") << QStringLiteral("uri") << true;
    // Constructs of real code where a string or comment ran on.
    const char *fixtures[][3] = {
        {"TSynUNIXShellScriptSyn", "sh-nesting.sh", "sh-nesting"},
        {"TSynUNIXShellScriptSyn", "sh-real.sh", "sh-real"},
        {"TSynPerlSyn", "perl-quotelike.pl", "perl-quotelike"},
        {"TSynPerlSyn", "perl-real.pl", "perl-real"},
        {"TSynTclTkSyn", "tcl-escape.tcl", "tcl-escape"},
        {"TSynJScriptSyn", "js-nesting.js", "js-nesting"},
        {"TSynSQLSyn", "sql-hash.sql", "sql-hash"},
        {"TSynCppSyn", "cpp-raw.cpp", "cpp-raw"},
        {"TSynRubySyn", "ruby-interp.rb", "ruby-interp"},
        {"TSynTeXSyn", "tex-verbatim.tex", "tex-verbatim"},
        {"TSynXMLSyn", "xml-dtd.xml", "xml-dtd"},
        {"TSynXMLSyn", "dtd-sgml.dtd", "dtd-sgml"},
        {"TSynCssSyn", "css-continued.css", "css-continued"},
    };
    for (const auto &f : fixtures)
        QTest::newRow(f[2]) << QString::fromLatin1(f[0]) << QString::fromLatin1(f[1]) << QString::fromLatin1(f[2]) << false;
}

void HighlightGoldenTest::golden()
{
    QFETCH(QString, className);
    QFETCH(QString, input);
    QFETCH(QString, reference);
    QFETCH(bool, wholeSample);
    std::unique_ptr<TSynCustomHighlighter> h(CreateHighlighter(className, nullptr));
    QVERIFY(h);

    QFile in(QStringLiteral(TARNEL_TEST_DATA "/input/") + input);
    QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(in.fileName()));
    const QString actual = DumpTokens(*h, QString::fromUtf8(in.readAll()));

    // The sample must show every attribute the highlighter publishes, but those that depend on
    // a setting or a user action, or stand for something the language lacks.
    static const QMultiHash<QString, QString> notInSample = {
        {QStringLiteral("TSynGeneralSyn"), QStringLiteral("KeyAttri")},       // the user's words
        {QStringLiteral("TSynGeneralSyn"), QStringLiteral("PreprocessorAttri")}, // off by default
        {QStringLiteral("TSynCSSyn"), QStringLiteral("AsmAttri")},            // no inline assembler
        {QStringLiteral("TSynURISyn"), QStringLiteral("VisitedURIAttri")},    // after a visit
    };
    for (const TSynHighlighterAttributes *a : wholeSample ? h->Attributes() : QList<TSynHighlighterAttributes *>())
        if (!notInSample.contains(className, a->Name()))
            QVERIFY2(actual.contains(QLatin1Char(' ') + a->Name() + QStringLiteral(" \"")),
                     qPrintable(a->Name() + QStringLiteral(" unused in ") + input));

    const QString refPath = QStringLiteral(TARNEL_TEST_DATA "/reference/") + reference + QStringLiteral(".ref");
    if (qEnvironmentVariableIntValue("TARNEL_REGEN_HIGHLIGHT_REFS") == 1) {
        QFile out(refPath);
        QVERIFY2(out.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(refPath));
        out.write(actual.toUtf8());
        return;
    }
    QFile ref(refPath);
    QVERIFY2(ref.open(QIODevice::ReadOnly), qPrintable(refPath + QStringLiteral(" missing; run scripts/regen-highlight-refs.sh")));
    const QString expected = QString::fromUtf8(ref.readAll());
    if (expected != actual)
        QFAIL(qPrintable(UnifiedDiff(expected.split(QLatin1Char('\n')), actual.split(QLatin1Char('\n')),
                                     reference + QStringLiteral(".ref"), QStringLiteral("actual"))));
}

QTEST_GUILESS_MAIN(HighlightGoldenTest)
#include "highlightgolden_test.moc"
