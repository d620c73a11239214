#include "goldenfixtures.h"
#include "tokendump.h"

#include "styles/highlight/languages/highlighterclasses.h"
#include "styles/highlight/languages/highlighterfactory.h"
#include "styles/highlight/tsynhighlighter.h"

#include <QFile>
#include <QMultiHash>
#include <QObject>
#include <QTest>

#include <memory>

// Every fixture of data/input, highlighted as the program picks it: the token dump must equal its
// stored reference, and every highlighter has a sample among them.
// TARNEL_REGEN_HIGHLIGHT_REFS=1 rewrites the references instead (scripts/regen-highlight-refs.sh).
class HighlightGoldenTest : public QObject
{
    Q_OBJECT
private slots:
    void golden_data();
    void golden();
    void everyHighlighterHasItsSample();
};

void HighlightGoldenTest::golden_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("wholeSample"); // the sample of the language, not a fixture of a few constructs
    for (const GoldenFixture &f : ListGoldenFixtures())
        QTest::newRow(qPrintable(f.input)) << f.className << f.input << f.reference << f.wholeSample;
}

void HighlightGoldenTest::everyHighlighterHasItsSample()
{
    QStringList sampled;
    for (const GoldenFixture &f : ListGoldenFixtures())
        if (f.wholeSample)
            sampled << f.className;
    for (const QString &className : HighlighterClassNames())
        QVERIFY2(sampled.contains(className), qPrintable(className + QStringLiteral(" has no sample in data/input")));
}

void HighlightGoldenTest::golden()
{
    QFETCH(QString, className);
    QFETCH(QString, input);
    QFETCH(QString, reference);
    QFETCH(bool, wholeSample);
    std::unique_ptr<TSynCustomHighlighter> h(CreateHighlighter(className, nullptr));
    QVERIFY2(h, qPrintable(input + QStringLiteral(": no highlighter for this name; see data/syntax.txt")));

    QFile in(GoldenDataDir() + QStringLiteral("/input/") + input);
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

    const QString refPath = GoldenDataDir() + QStringLiteral("/reference/") + reference + QStringLiteral(".ref");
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
