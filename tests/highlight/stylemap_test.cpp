/*
 * Checks the table that maps style elements onto highlighter attributes, and the applying of a
 * style's looks through that table. The first test reads the expected mapping from a text table,
 * expanding rows of the form "every highlighter except" across the component list. It then
 * compares the result with HighlighterStyleMap as sets of string keys. The other tests build a
 * TGenDM whose highlighters are TAttributeSetHighlighter objects holding exactly the mapped and
 * untouched attribute names. They push distinct looks through UpdateAllHighlighters and read back
 * colours, styles and attributeChanged notifications.
 */
#include "attributesethighlighter.h"

#include "styles/highlight/tgendm.h"
#include "styles/highlight/thighlighterstylemap.h"
#include "styles/tunistyle.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// The component order in which the map's entries must be grouped and in which attributeChanged
// notifications must arrive. It is also the list that a row saying "every highlighter" expands
// over.
const QStringList visitingOrder = {
    "URISyn", "SynGeneral", "SynPas", "SynCPM", "SynTeX", "SynDfm", "SynIni", "SynAsm", "SynSDD",
    "SynSQL", "SynCache", "SynCAC", "SynUNIX", "SynRuby", "SynGWS", "SynTclTk", "SynPython", "SynPerl",
    "SynKix", "SynBat", "SynAWK", "SynVrml", "SynXML", "SynPHP", "SynHTML", "SynCSS", "SynCSharp",
    "SynCobol", "SynVB", "SynVBScript", "SynM3", "SynJava", "SynJScript", "SynCpp", "SynEiffel",
    "SynFortran"};

// Attributes the map leaves alone.
const QList<QPair<QString, QString>> untouched = {
    {"SynCpp", "InvalidAttri"}, {"SynGeneral", "PreprocessorAttri"}, {"SynCSharp", "DirecAttri"},
    {"SynXML", "EntityRefAttri"}, {"SynVrml", "EcmaScriptEventAttri"}, {"SynCache", "ClassAttri"}};

// Flattens one assignment into a string so the table and the map can be compared as QSets. The
// colours-only flag is part of the key, so a colours-only assignment never matches a full one.
// Example: ("SynPas", "KeyAttri", "Keyw", false) gives "SynPas KeyAttri Keyw".
QString key(const QString &component, const QString &attribute, const QString &element, bool colorsOnly)
{
    return component + u' ' + attribute + u' ' + element + (colorsOnly ? QStringLiteral(" colours") : QString());
}

// Gives every element its own background, foreground and style, so an attribute fed from the wrong
// element shows a wrong value. For seed 7 and element 2 this gives background 7004, foreground
// 7005 and style (2 + 7) % 16 = 9.
TElementLooks distinctLooks(int seed)
{
    TElementLooks looks;
    for (int e = 0; e < StyleElementCount; ++e)
        looks[e] = {TColor(seed * 1000 + e * 2), TColor(seed * 1000 + e * 2 + 1), TFontStyles((e + seed) % 16)};
    return looks;
}

} // namespace

// The map from style elements to highlighter attributes, checked against the published table,
// and its application to the holder's highlighters.
class StyleMapTest : public QObject
{
    Q_OBJECT

private slots:
    void mapMatchesPublishedTable();
    void mapVisitsHighlightersInOrder();
    void elementLooksFromStyle();
    void applyPutsEveryElementOnItsAttributes();
    void applyingAgainNotifiesNothing();
    void edgeCases_data();
    void edgeCases();

private:
    // Each highlighter gets only the attributes the checks below read, so a map entry naming a
    // missing attribute shows up as a null attribute.
    std::unique_ptr<TGenDM> holderWithMappedAttributes();
};

// Each table line is "element|count|parts", with the parts separated by "; ". In a part, the first
// back-quoted name is either a component followed by its attributes, or an attribute followed by
// the components it skips.
void StyleMapTest::mapMatchesPublishedTable()
{
    QFile f(QStringLiteral(TARNEL_TEST_DATA "/stylemap.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
    static const QRegularExpression every(QStringLiteral("^`(\\w+)` of every highlighter except (.*)$"));
    static const QRegularExpression quoted(QStringLiteral("`(\\w+)`"));
    QSet<QString> expected;
    int total = 0;
    while (!f.atEnd()) {
        const QStringList cols = QString::fromUtf8(f.readLine()).trimmed().split(u'|');
        QCOMPARE(cols.size(), 3);
        const QString element = cols[0];
        const int count = cols[1].toInt();
        QSet<QString> forElement;
        for (const QString &part : cols[2].split(QStringLiteral("; "))) {
            QStringList names;
            // Collects every back-quoted name of the part in order, so names[0] is the first one.
            for (auto it = quoted.globalMatch(part); it.hasNext();)
                names << it.next().captured(1);
            const QRegularExpressionMatch m = every.match(part);
            // Here names[0] is the attribute, and names after it are the highlighters it is not
            // put on.
            if (m.hasMatch()) {
                for (const QString &c : visitingOrder)
                    if (!names.mid(1).contains(c))
                        forElement << key(c, names[0], element, false);
            } else {
                // A part mentioning "colours only" marks all of its attributes as taking only the
                // element's colours.
                const bool colorsOnly = part.contains(u"colours only");
                for (const QString &a : names.mid(1))
                    forElement << key(names[0], a, element, colorsOnly);
            }
        }
        // The count column guards the expansion: a part that expands to more or fewer keys, or
        // repeats a key, makes the set size differ.
        QCOMPARE(forElement.size(), count);
        total += count;
        expected += forElement;
    }
    // The expected table must hold 361 assignments in all.
    QCOMPARE(total, 361);

    QSet<QString> actual;
    int assignments = 0;
    for (const TStyleMapEntry &e : HighlighterStyleMap()) {
        actual << key(QString::fromLatin1(e.component), QString::fromLatin1(e.attribute),
                      StyleElementName(e.element), e.colorsOnly);
        // Counts the properties written: a colours-only entry sets background and foreground, a
        // full entry also sets the style. With 361 entries, 1081 = 361 × 3 − 2, so exactly two
        // entries are colours-only.
        assignments += e.colorsOnly ? 2 : 3;
    }
    QCOMPARE(HighlighterStyleMap().size(), 361); // no attribute twice
    QCOMPARE(assignments, 1081);
    // Both differences must be empty, so the map and the table agree in both directions, and a
    // failure prints the extra keys.
    QCOMPARE(actual - expected, QSet<QString>());
    QCOMPARE(expected - actual, QSet<QString>());
    // No entry may name an untouched component and attribute pair, whatever its element.
    for (const auto &[component, attribute] : untouched)
        for (const TStyleMapEntry &e : HighlighterStyleMap())
            QVERIFY(!(component == QLatin1StringView(e.component) && attribute == QLatin1StringView(e.attribute)));
}

// Consecutive entries with the same component form one block. A component whose entries are split
// apart yields two blocks, so the list differs from visitingOrder.
void StyleMapTest::mapVisitsHighlightersInOrder()
{
    QStringList blocks;
    for (const TStyleMapEntry &e : HighlighterStyleMap())
        if (blocks.isEmpty() || blocks.last() != QLatin1StringView(e.component))
            blocks << QString::fromLatin1(e.component);
    QCOMPARE(blocks, visitingOrder);
}

void StyleMapTest::elementLooksFromStyle()
{
    // Each element's BG, FG and Style properties get values tied to its index (element 3 gets 103,
    // 203 and style 3), so reading back a value from the wrong slot fails.
    TUniStyle style;
    for (int e = 0; e < StyleElementCount; ++e) {
        const QString name = StyleElementName(TStyleElement(e));
        // QVERIFY requires each setProperty call to report success; the property name is the
        // element's name plus the suffix.
        QVERIFY(style.setProperty(qPrintable(name + QStringLiteral("BG")), 100 + e));
        QVERIFY(style.setProperty(qPrintable(name + QStringLiteral("FG")), 200 + e));
        QVERIFY(style.setProperty(qPrintable(name + QStringLiteral("Style")), QVariant::fromValue(quint8(e))));
    }
    const TElementLooks looks = ElementLooksOf(style);
    for (int e = 0; e < StyleElementCount; ++e) {
        QCOMPARE(looks[e].background, 100 + e);
        QCOMPARE(looks[e].foreground, 200 + e);
        QCOMPARE(int(looks[e].style), e);
    }
}

// Each component's highlighter is placed through its member pointer in the holder and parented to
// the holder. It carries the attributes the map assigns to that component, plus that component's
// untouched attributes so the tests can see they keep their values.
std::unique_ptr<TGenDM> StyleMapTest::holderWithMappedAttributes()
{
    auto holder = std::make_unique<TGenDM>();
    for (const TGenDM::Component &c : TGenDM::Components()) {
        QStringList attributes;
        for (const TStyleMapEntry &e : HighlighterStyleMap())
            if (QLatin1StringView(e.component) == QLatin1StringView(c.name))
                attributes << QString::fromLatin1(e.attribute);
        for (const auto &[component, attribute] : untouched)
            if (component == QLatin1StringView(c.name))
                attributes << attribute;
        holder.get()->*c.member = new TAttributeSetHighlighter(QString::fromLatin1(c.name), attributes, holder.get());
    }
    return holder;
}

void StyleMapTest::applyPutsEveryElementOnItsAttributes()
{
    auto holder = holderWithMappedAttributes();
    const TElementLooks looks = distinctLooks(7);
    QStringList notified;
    for (const TGenDM::Component &c : TGenDM::Components()) {
        TSynCustomHighlighter *h = holder.get()->*c.member;
        // A name is added only when the notifying component differs from the last one recorded.
        // The list therefore shows the order of runs of notifications, not their number.
        connect(h, &TSynCustomHighlighter::attributeChanged, this, [&notified, c] {
            if (notified.isEmpty() || notified.last() != QLatin1StringView(c.name))
                notified << QString::fromLatin1(c.name);
        });
    }
    holder->UpdateAllHighlighters(looks);
    QCOMPARE(notified, visitingOrder);

    for (const TStyleMapEntry &e : HighlighterStyleMap()) {
        const TSynHighlighterAttributes *a =
            holder->highlighterByComponent(QString::fromLatin1(e.component))->attribute(QLatin1StringView(e.attribute));
        QVERIFY(a);
        const TElementLook &look = looks[int(e.element)];
        QCOMPARE(a->Background(), look.background);
        QCOMPARE(a->Foreground(), look.foreground);
        // A colours-only entry must not take the element's style; the attribute keeps fsUnderline,
        // the style the untouched attributes are also expected to keep.
        QCOMPARE(a->Style(), e.colorsOnly ? TFontStyles(fsUnderline) : look.style);
    }
    for (const auto &[component, attribute] : untouched) {
        const TSynHighlighterAttributes *a = holder->highlighterByComponent(component)->attribute(attribute);
        // Untouched attributes must keep a background in 0x100000–0x1000FF and the underline
        // style, not a value from the looks.
        QVERIFY(a->Background() >= 0x100000 && a->Background() < 0x100100);
        QCOMPARE(a->Style(), TFontStyles(fsUnderline));
    }
}

void StyleMapTest::applyingAgainNotifiesNothing()
{
    auto holder = holderWithMappedAttributes();
    // The first update sets every mapped value; the spies are made afterwards, so they count only
    // the second, identical update.
    holder->UpdateAllHighlighters(distinctLooks(3));
    QList<std::shared_ptr<QSignalSpy>> spies;
    for (const TGenDM::Component &c : TGenDM::Components())
        spies << std::make_shared<QSignalSpy>(holder.get()->*c.member, &TSynCustomHighlighter::attributeChanged);
    holder->UpdateAllHighlighters(distinctLooks(3));
    for (const auto &spy : spies)
        QCOMPARE(spy->count(), 0);
    // A second style overwrites every mapped value of the first.
    holder->UpdateAllHighlighters(distinctLooks(4));
    // SynPas KeyAttri follows the Keyw element, so its foreground must now come from seed 4.
    QCOMPARE(holder->SynPas->attribute(u"KeyAttri")->Foreground(), distinctLooks(4)[int(TStyleElement::Keyw)].foreground);
}

void StyleMapTest::edgeCases_data()
{
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("attribute");
    // Row values name the element whose foreground the attribute must take after an update.
    QTest::addColumn<int>("element"); // -1: keeps its own colours
    QTest::newRow("Pascal keywords") << "SynPas" << "KeyAttri" << int(TStyleElement::Keyw);
    QTest::newRow("INI keys are AltCode") << "SynIni" << "KeyAttri" << int(TStyleElement::AltCode);
    QTest::newRow("HTML identifiers are Str") << "SynHTML" << "IdentifierAttri" << int(TStyleElement::Str);
    QTest::newRow("C/C++ directives") << "SynCpp" << "DirecAttri" << int(TStyleElement::Dir);
    QTest::newRow("C# invalid is Dir") << "SynCSharp" << "InvalidAttri" << int(TStyleElement::Dir);
    // The same attribute name can be mapped in one highlighter and untouched in another:
    // InvalidAttri is Dir in C# but is left alone in C/C++, and DirecAttri the other way round.
    QTest::newRow("C/C++ invalid untouched") << "SynCpp" << "InvalidAttri" << -1;
    QTest::newRow("C# directives untouched") << "SynCSharp" << "DirecAttri" << -1;
    QTest::newRow("CSS value is Float") << "SynCSS" << "ValueAttri" << int(TStyleElement::Float);
    QTest::newRow("Batch variables are Str") << "SynBat" << "VariableAttri" << int(TStyleElement::Str);
}

void StyleMapTest::edgeCases()
{
    QFETCH(QString, component);
    QFETCH(QString, attribute);
    QFETCH(int, element);
    auto holder = holderWithMappedAttributes();
    // The pointer is kept across the update, so the update must change the attribute object in
    // place for the check below to see it.
    const TSynHighlighterAttributes *a = holder->highlighterByComponent(component)->attribute(attribute);
    const TColor before = a->Foreground();
    const TElementLooks looks = distinctLooks(5);
    holder->UpdateAllHighlighters(looks);
    // For an untouched row (element −1), the foreground must equal the value read before the
    // update.
    QCOMPARE(a->Foreground(), element < 0 ? before : looks[element].foreground);
}

QTEST_MAIN(StyleMapTest)
#include "stylemap_test.moc"
