/*
 * Tests the holder of the real highlighters. One TGenDM is built for the whole run and must
 * register itself as GenDM. Its highlighters, names, filters and attributes are checked against
 * highlighterTable, sortedHighlighterNames and HighlighterStyleMap. The per-extension override
 * file is removed before each test and at the end, so a stored choice or a blocking directory
 * never carries into the next test. Test slots run in declaration order against the shared holder,
 * so styleOnRealHighlighters, which recolours attributes, comes after moduleSettings checks the
 * default colours.
 */
#include "highlightertable.h"

#include "styles/efileerror.h"
#include "styles/highlight/highlighterprocs.h"
#include "styles/highlight/tgendm.h"
#include "styles/highlight/thighlighterstylemap.h"
#include "styles/highlight/tsynhighlighter.h"
#include "styles/tunistyle.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

// The holder with the real highlighters: names, filters, order, settings, lookup, style.
class GenDMTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void components_data();
    void components();
    void syntaxListOrder();
    void moduleSettings();
    void mappedAttributesPublished_data();
    void mappedAttributesPublished();
    void fileNames_data();
    void fileNames();
    void unnamedDocumentSkipsOverrideFile();
    void storedChoiceApplies();
    void styleOnRealHighlighters();

private:
    void removeOverrideFile();
    std::unique_ptr<TGenDM> m_dm;
};

void GenDMTest::initTestCase()
{
    // Test mode sends standard paths to a test location, so the override file touched here is not
    // the user's.
    QStandardPaths::setTestModeEnabled(true);
    m_dm = std::make_unique<TGenDM>();
    // The constructor must publish itself through the global GenDM pointer, and the reset in
    // cleanupTestCase must clear it again.
    QCOMPARE(GenDM, m_dm.get());
}

void GenDMTest::cleanupTestCase()
{
    removeOverrideFile();
    m_dm.reset();
    QCOMPARE(GenDM, nullptr);
}

void GenDMTest::removeOverrideFile()
{
    const QString path = HighlighterOverrideFileName();
    // This removes both a directory at that path, such as the one unnamedDocumentSkipsOverrideFile
    // creates, and a plain file, such as the one storedChoiceApplies writes.
    QDir(path).removeRecursively();
    QFile::remove(path);
}

void GenDMTest::init()
{
    removeOverrideFile();
}

void GenDMTest::components_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < 36; ++i)
        QTest::newRow(highlighterTable[i].component) << i;
}

void GenDMTest::components()
{
    QFETCH(int, row);
    const HighlighterRow &r = highlighterTable[row];
    TSynCustomHighlighter *h = m_dm->highlighterByComponent(QString::fromLatin1(r.component));
    QVERIFY2(h, "highlighter not built");
    QCOMPARE(h->metaObject()->className(), r.className);
    QCOMPARE(h->objectName(), QString::fromLatin1(r.component));
    QCOMPARE(h->GetFriendlyLanguageName(), QString::fromUtf8(r.name));
    const QString desc = QString::fromUtf8(r.description);
    // A row with no description expects an empty filter. Otherwise the filter is the description,
    // a bar, then the masks: description "D" and masks "*.x" give "D|*.x".
    QCOMPARE(h->DefaultFilter(), desc.isEmpty() ? QString() : desc + u'|' + QString::fromUtf8(r.masks));
    // place is 1-based in the syntax list, hence the +1 on indexOf and the -1 on highlighter().
    QCOMPARE(m_dm->FHighlighters.indexOf(h->GetFriendlyLanguageName()) + 1, r.place);
    QCOMPARE(m_dm->FHighlighters.highlighter(r.place - 1), h);
}

void GenDMTest::syntaxListOrder()
{
    QStringList expected;
    for (const char *name : sortedHighlighterNames)
        expected << QString::fromUtf8(name);
    QCOMPARE(m_dm->FHighlighters.names(), expected);
    // indexOf is expected to find this spelling at index 21 of the sorted list.
    QCOMPARE(m_dm->FHighlighters.indexOf(u"object PASCAL"), 21);
}

void GenDMTest::moduleSettings()
{
    for (const TGenDM::Component &c : TGenDM::Components()) {
        // Each component entry holds a pointer to a TGenDM member, which is dereferenced on the
        // holder to reach that highlighter.
        TSynCustomHighlighter *h = m_dm.get()->*c.member;
        QVERIFY2(h, c.name);
        // The four highlighters excluded here are not checked for a keyword colour. Every other
        // one must have a KeyAttri whose foreground is 8801317.
        const bool keyColoured = h != m_dm->SynXML && h != m_dm->SynVrml && h != m_dm->SynTeX && h != m_dm->URISyn;
        if (keyColoured) {
            QVERIFY2(h->attribute(u"KeyAttri"), c.name);
            QCOMPARE(h->attribute(u"KeyAttri")->Foreground(), 8801317);
        }
    }
    QCOMPARE(m_dm->SynVrml->attribute(u"IdentifierAttri")->Foreground(), 8801317);
    QCOMPARE(m_dm->SynPas->attribute(u"CommentAttri")->Foreground(), clGreen);
    QCOMPARE(m_dm->SynPas->attribute(u"DirectiveAttri")->Foreground(), clMaroon);
    QCOMPARE(m_dm->SynGeneral->property("DetectPreprocessor"), QVariant(false));
    QCOMPARE(m_dm->SynCobol->property("AreaAStartPos").toInt(), 7);
    QCOMPARE(m_dm->SynCobol->property("AreaBStartPos").toInt(), 11);
    QCOMPARE(m_dm->SynCobol->property("CodeEndPos").toInt(), 71);
    QCOMPARE(m_dm->SynXML->property("WantBracesParsed"), QVariant(false));
    // Declared settings, not dynamic properties added by the holder.
    for (auto [h, name] : {std::pair{m_dm->SynGeneral, "DetectPreprocessor"}, {m_dm->SynCobol, "AreaAStartPos"},
                           {m_dm->SynCobol, "CodeEndPos"}, {m_dm->SynXML, "WantBracesParsed"}})
        QVERIFY2(h->metaObject()->indexOfProperty(name) >= 0, name);
    // These three TclTk attributes must carry no colours of their own: clNone for both background
    // and foreground.
    for (const char *name : {"OptionsAttri", "PathAttri", "VariableAttri"}) {
        QCOMPARE(m_dm->SynTclTk->attribute(QLatin1StringView(name))->Background(), clNone);
        QCOMPARE(m_dm->SynTclTk->attribute(QLatin1StringView(name))->Foreground(), clNone);
    }
}

void GenDMTest::mappedAttributesPublished_data()
{
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("attribute");
    // There is one row per style-map entry, then extra rows for attributes the map leaves out.
    // Those attributes must still exist under their own names.
    for (const TStyleMapEntry &e : HighlighterStyleMap())
        QTest::addRow("%s %s", e.component, e.attribute) << QString::fromLatin1(e.component) << QString::fromLatin1(e.attribute);
    for (auto [c, a] : {std::pair{"SynCpp", "InvalidAttri"}, {"SynGeneral", "PreprocessorAttri"}, {"SynCSharp", "DirecAttri"},
                        {"SynXML", "EntityRefAttri"}, {"SynVrml", "EcmaScriptEventAttri"}, {"SynCache", "ClassAttri"}})
        QTest::addRow("%s %s (unmapped)", c, a) << QString::fromLatin1(c) << QString::fromLatin1(a);
}

void GenDMTest::mappedAttributesPublished()
{
    QFETCH(QString, component);
    QFETCH(QString, attribute);
    TSynCustomHighlighter *h = m_dm->highlighterByComponent(component);
    QVERIFY2(h, "highlighter not built");
    QVERIFY(h->attribute(attribute));
    // Name() must equal the lookup key, so lookup goes by each attribute's own name.
    QCOMPARE(h->attribute(attribute)->Name(), attribute);
}

void GenDMTest::fileNames_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("component"); // empty: none
    // Matching ignores case and accepts backslash paths. A name with no extension, or with a dot
    // only in a folder, gets no highlighter, while .txt falls to URISyn.
    QTest::newRow("readme.INC") << "C:\\docs\\readme.INC" << "SynCache";
    QTest::newRow("unit.pas") << "/src/unit.pas" << "SynPas";
    QTest::newRow("notes.log") << "notes.log" << "";
    QTest::newRow("Makefile") << "/src/Makefile" << "";
    QTest::newRow("dot in folder only") << "/my.src/Makefile" << "";
    QTest::newRow("page.HTML") << "page.HTML" << "SynHTML";
    QTest::newRow("notes.txt") << "notes.txt" << "URISyn";
}

void GenDMTest::fileNames()
{
    QFETCH(QString, fileName);
    QFETCH(QString, component);
    QCOMPARE(m_dm->GetHighlighterForFile(fileName),
             component.isEmpty() ? nullptr : m_dm->highlighterByComponent(component));
}

void GenDMTest::unnamedDocumentSkipsOverrideFile()
{
    // A directory where the override file should be makes reading it fail. An empty name still
    // returns URISyn without reading the file, while a real name throws EFileError.
    QVERIFY(QDir().mkpath(HighlighterOverrideFileName()));
    QCOMPARE(m_dm->GetHighlighterForFile(QString()), m_dm->URISyn);
    QVERIFY_THROWS_EXCEPTION(EFileError, m_dm->GetHighlighterForFile(QStringLiteral("a.pas")));
}

void GenDMTest::storedChoiceApplies()
{
    // The stored file below shows that readme.INC gives the key ".inc" and Makefile gives an empty
    // key. Each store writes a key=name line ending in CRLF.
    StoreHighlighterOverride(ExtractHighlighterExtension(QStringLiteral("readme.INC")), m_dm->SynPHP->GetFriendlyLanguageName());
    StoreHighlighterOverride(ExtractHighlighterExtension(QStringLiteral("Makefile")), m_dm->SynUNIX->GetFriendlyLanguageName());
    QFile f(HighlighterOverrideFileName());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray(".inc=PHP\r\n=UNIX Shell Script\r\n"));
    // A stored choice wins over the built-in mapping: other.inc now goes to PHP instead of
    // SynCache. GNUmakefile, having no extension, matches the empty key stored for Makefile.
    QCOMPARE(m_dm->GetHighlighterForFile(QStringLiteral("other.inc")), m_dm->SynPHP);
    QCOMPARE(m_dm->GetHighlighterForFile(QStringLiteral("GNUmakefile")), m_dm->SynUNIX);
}

void GenDMTest::styleOnRealHighlighters()
{
    TUniStyle style;
    for (int e = 0; e < StyleElementCount; ++e) {
        const QString name = StyleElementName(TStyleElement(e));
        // Each style element gets distinct colours derived from its index; for example, element 3
        // gets background 0x13 and foreground 0x23. Element 1 has no background.
        style.setProperty(qPrintable(name + QStringLiteral("BG")), e == 1 ? clNone : 0x10 + e);
        style.setProperty(qPrintable(name + QStringLiteral("FG")), 0x20 + e);
        style.setProperty(qPrintable(name + QStringLiteral("Style")), QVariant::fromValue(quint8(0)));
    }
    // Colours of attributes left out of the style map are captured first, so the test can show
    // that UpdateAllHighlighters leaves them unchanged.
    const TColor cppInvalid = m_dm->SynCpp->attribute(u"InvalidAttri")->Foreground();
    const TColor csDirec = m_dm->SynCSharp->attribute(u"DirecAttri")->Foreground();
    const TFontStyles uriStyle = m_dm->URISyn->attribute(u"URIAttri")->Style();
    QVERIFY(uriStyle & fsUnderline);
    m_dm->UpdateAllHighlighters(style);
    QCOMPARE(m_dm->SynPas->attribute(u"KeyAttri")->Foreground(), style.KeywFG());
    // The background is expected to stay clNone after the update.
    QCOMPARE(m_dm->SynPas->attribute(u"KeyAttri")->Background(), clNone);
    QCOMPARE(m_dm->SynIni->attribute(u"KeyAttri")->Foreground(), style.AltCodeFG());
    QCOMPARE(m_dm->SynHTML->attribute(u"IdentifierAttri")->Foreground(), style.StrFG());
    QCOMPARE(m_dm->URISyn->attribute(u"URIAttri")->Foreground(), style.KeywFG());
    // The URI underline survives even though every element's Style was set to 0.
    QCOMPARE(m_dm->URISyn->attribute(u"URIAttri")->Style(), uriStyle);
    QCOMPARE(m_dm->URISyn->attribute(u"VisitedURIAttri")->Foreground(), style.IdentFG());
    QCOMPARE(m_dm->SynCpp->attribute(u"InvalidAttri")->Foreground(), cppInvalid);
    QCOMPARE(m_dm->SynCSharp->attribute(u"DirecAttri")->Foreground(), csDirec);
    // The same attribute name can be mapped in one highlighter and not in another. DirecAttri
    // follows DirFG in C++ but not in C#, and InvalidAttri is the reverse.
    QCOMPARE(m_dm->SynCpp->attribute(u"DirecAttri")->Foreground(), style.DirFG());
    QCOMPARE(m_dm->SynCSharp->attribute(u"InvalidAttri")->Foreground(), style.DirFG());
}

QTEST_MAIN(GenDMTest)
#include "gendm_test.moc"
