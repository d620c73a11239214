/*
 * Exercises TUniStyle, a QObject whose declared properties are the colours, element styles and two
 * fonts of a style file. The property list is read through the meta-object, and saved styles are
 * compared byte for byte with a stored example and with every shipped style file. Loading from
 * bytes shows which value each absent attribute produces, and ApplyTo is replayed on a recording
 * TStyleTarget to pin the order of editor calls. kExample holds the example's values in property
 * order and is shared by makeExample and propertiesInOrder.
 */
#include "styles/tstyletarget.h"
#include "styles/tunistyle.h"
#include "styles/xmlproperties.h"

#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One entry of kExample: a property name and the integer given to it. makeExample sets it through
// QObject::setProperty, so the name must match a declared property exactly.
struct NamedValue {
    const char *name;
    int value;
};

// The simple properties of the example style file, in file order.
const NamedValue kExample[] = {
    {"Skin", 0},
    {"GutterBackground", 8801317},
    {"EditorBackground", 16777215},
    {"SelBackground", -16777203},
    {"SelForeground", -16777202},
    {"RMarginColor", 12632256},
    {"AltCodeBG", 15790320},
    {"AltCodeFG", 255},
    {"AltCodeStyle", 0},
    {"KeywBG", 536870911},
    {"KeywFG", 8388608},
    {"KeywStyle", 1},
    {"CommentBG", 536870911},
    {"CommentFG", 32768},
    {"CommentStyle", 2},
    {"CharBG", 15790323},
    {"CharFG", 128},
    {"CharStyle", 0},
    {"IdentBG", 536870911},
    {"IdentFG", -16777208},
    {"IdentStyle", 0},
    {"DirBG", 536870911},
    {"DirFG", 8421376},
    {"DirStyle", 3},
    {"FloatBG", 15790326},
    {"FloatFG", 8388736},
    {"FloatStyle", 0},
    {"HexBG", 536870911},
    {"HexFG", 16711680},
    {"HexStyle", 0},
    {"NumBG", 536870911},
    {"NumFG", 4227327},
    {"NumStyle", 0},
    {"SpaceBG", 15790329},
    {"SpaceFG", 0},
    {"SpaceStyle", 0},
    {"StrBG", 536870911},
    {"StrFG", 32896},
    {"StrStyle", 4},
    {"SymBG", 536870911},
    {"SymFG", 8404992},
    {"SymStyle", 9},
    {"LineModified", 65535},
    {"LineSaved", 65280},
    {"ActiveLine", 14342874},};

// Returns the whole file, or an empty array when it cannot be opened, so a missing file shows up
// as a byte mismatch in QCOMPARE and not as a thrown error.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Records what a style puts on an editor, in order.
class RecordingTarget : public TStyleTarget
{
public:
    // One line per call, naming the setter and its argument; appliesInOrder compares the whole
    // list, so both the order and the values count.
    QStringList calls;
    void setGutterFont(const TFont &f) override { calls << QStringLiteral("gutterFont %1 %2").arg(f.Name()).arg(f.Height()); }
    void setTextFont(const TFont &f) override { calls << QStringLiteral("font %1 %2").arg(f.Name()).arg(f.Height()); }
    // Colours are recorded as plain integers, so they can be compared directly with the numbers in
    // kExample.
    void setGutterColor(TColor c) override { calls << QStringLiteral("gutter %1").arg(c); }
    void setEditorColor(TColor c) override { calls << QStringLiteral("color %1").arg(c); }
    void setSelectedBackground(TColor c) override { calls << QStringLiteral("selBG %1").arg(c); }
    void setSelectedForeground(TColor c) override { calls << QStringLiteral("selFG %1").arg(c); }
    void setRightEdgeColor(TColor c) override { calls << QStringLiteral("rightEdge %1").arg(c); }
    void setActiveLineColor(TColor c) override { calls << QStringLiteral("activeLine %1").arg(c); }
    void setLineModifiedColor(TColor c) override { calls << QStringLiteral("modified %1").arg(c); }
    void setLineNormalColor(TColor c) override { calls << QStringLiteral("saved %1").arg(c); }
};

} // namespace

class UniStyleTest : public QObject
{
    Q_OBJECT
private:
    // Folder for written files, kept for the life of the test object; every row of
    // styleFilesLoadAndSaveUnchanged overwrites the same copy.ustyle.
    QTemporaryDir m_dir;

    // Builds the style of the stored example: each kExample value goes through setProperty, which
    // returns false for a name the style does not declare, and then both fonts get negative
    // heights. exampleFileByteForByte and appliesInOrder both start from this style.
    void makeExample(TUniStyle &s)
    {
        for (const NamedValue &nv : kExample)
            QVERIFY2(s.setProperty(nv.name, nv.value), nv.name);
        s.GutterFont()->setName(QStringLiteral("Consolas"));
        s.GutterFont()->setHeight(-11);
        s.Font()->setName(QStringLiteral("Consolas"));
        s.Font()->setHeight(-13);
        s.Font()->setPitch(TFont::fpFixed);
        s.Font()->setStyle(fsBold);
    }

private slots:
    // Lists only the properties declared beyond QObject's own, starting at
    // QObject::staticMetaObject.propertyCount() so objectName is skipped. The expected list is
    // Skin, the two fonts, then the kExample names with their own Skin removed: 3 + 45 - 1 = 47.
    // The order matters because saved attributes follow it.
    void propertiesInOrder()
    {
        TUniStyle s;
        QStringList names;
        const QMetaObject *mo = s.metaObject();
        for (int i = QObject::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i)
            names << QString::fromLatin1(mo->property(i).name());
        QStringList expected{QStringLiteral("Skin"), QStringLiteral("GutterFont"), QStringLiteral("Font")};
        for (const NamedValue &nv : kExample)
            expected << QString::fromLatin1(nv.name);
        expected.removeAt(3); // Skin is listed once, before the fonts
        QCOMPARE(names.size(), 47);
        QCOMPARE(names, expected);
    }

    // Writes the example style to disk and requires the exact bytes of the stored example file,
    // line breaks and attribute order included.
    void exampleFileByteForByte()
    {
        TUniStyle s;
        makeExample(s);
        const QString path = m_dir.filePath(QStringLiteral("Example.ustyle"));
        SaveToXMLFile(&s, path);
        QCOMPARE(readAll(path), readAll(QStringLiteral(TARNEL_TEST_DATA "/example.ustyle")));
    }

    // One row for the stored example and one per .ustyle file in the source tree's
    // resources/styles folder. The last check fails the data function when fewer than two such
    // files are found, so an empty or moved folder cannot pass with no rows.
    void styleFilesLoadAndSaveUnchanged_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("example") << QStringLiteral(TARNEL_TEST_DATA "/example.ustyle");
        const QDir shipped(QStringLiteral(TARNEL_SOURCE_DIR "/resources/styles"));
        for (const QString &name : shipped.entryList({QStringLiteral("*.ustyle")}, QDir::Files))
            QTest::newRow(qPrintable(name)) << shipped.filePath(name);
        QVERIFY(shipped.entryList({QStringLiteral("*.ustyle")}, QDir::Files).size() >= 2);
    }

    // Loads each file into a fresh style and saves it again; equal bytes show that loading keeps
    // every stored value and that saving reproduces the file's layout.
    void styleFilesLoadAndSaveUnchanged()
    {
        QFETCH(QString, path);
        TUniStyle s;
        LoadFromXMLFile(&s, path);
        const QString copy = m_dir.filePath(QStringLiteral("copy.ustyle"));
        SaveToXMLFile(&s, copy);
        QCOMPARE(readAll(copy), readAll(path));
    }

    // A style that was never set: all 33 integer properties (the six before the elements, the 12
    // elements' BG and FG, and the last three) are written as 0. The 14 empty sets are the 12
    // element styles plus the Style of each font. Both fonts carry the same default attributes,
    // with TFont::DefaultName() as the name.
    void freshStyle()
    {
        TUniStyle s;
        const QString text = QString::fromUtf8(SaveToXMLBytes(&s));
        QVERIFY(text.startsWith(QStringLiteral("<data PropFormat=\"attr\">\r\n  <TUniStyle Skin=\"0\" GutterBackground=\"0\" ")));
        QCOMPARE(text.count(QStringLiteral("=\"0\"")), 33);
        QCOMPARE(text.count(QStringLiteral("Style=\"[]\"")), 14);
        const QString font = QStringLiteral("Charset=\"1\" Color=\"-16777208\" Height=\"-11\" Name=\"%1\" Style=\"[]\" />").arg(TFont::DefaultName());
        QVERIFY(text.contains(QStringLiteral("\r\n    <GutterFont ") + font + QStringLiteral("\r\n    <Font ") + font));
    }

    // Only Skin 0 counts as light. A missing Skin attribute reads as 0x80000000, the same value
    // skin() expects for the absent EditorBackground.
    void skin_data()
    {
        QTest::addColumn<QByteArray>("attrs");
        QTest::addColumn<int>("skin");
        QTest::addColumn<bool>("light");
        QTest::newRow("light") << QByteArray("Skin=\"0\"") << 0 << true;
        QTest::newRow("dark") << QByteArray("Skin=\"1\"") << 1 << false;
        QTest::newRow("never chosen") << QByteArray("Skin=\"-1\"") << -1 << false;
        QTest::newRow("missing") << QByteArray() << int(0x80000000) << false;
    }

    // The loaded element holds only Skin and KeywStyle, so the other checks show what loading does
    // to absent properties: the CommentStyle set becomes empty and EditorBackground becomes
    // 0x80000000. The font has no child element and keeps the name set before loading.
    void skin()
    {
        QFETCH(QByteArray, attrs);
        QFETCH(int, skin);
        QFETCH(bool, light);
        TUniStyle s;
        s.Font()->setName(QStringLiteral("Kept"));
        LoadFromXMLBytes(&s, "<data PropFormat=\"attr\"><TUniStyle " + attrs + " KeywStyle=\"[fsBold]\"/></data>");
        QCOMPARE(s.Skin(), skin);
        QCOMPARE(s.IsLightSkin(), light);
        QCOMPARE(s.KeywStyle(), TFontStyles(fsBold));
        QCOMPARE(s.CommentStyle(), TFontStyles(0));
        QCOMPARE(s.EditorBackground(), int(0x80000000));
        QCOMPARE(s.Font()->Name(), QStringLiteral("Kept"));
    }

    // The rows agree with rounding -height * 72 / ppi: 13 * 72 / 96 = 9.75 gives 10, 13 * 72 / 120
    // = 7.8 gives 8, 11 * 72 / 96 = 8.25 gives 8, and 14 * 72 / 144 = 7.
    void sizeFromHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("ppi");
        QTest::addColumn<int>("size");
        QTest::newRow("-13 at 96") << -13 << 96 << 10;
        QTest::newRow("-13 at 120") << -13 << 120 << 8;
        QTest::newRow("-11 at 96") << -11 << 96 << 8;
        QTest::newRow("-16 at 96") << -16 << 96 << 12;
        QTest::newRow("-14 at 144") << -14 << 144 << 7;
    }

    void sizeFromHeight()
    {
        QFETCH(int, height);
        QFETCH(int, ppi);
        QFETCH(int, size);
        QCOMPARE(TFont::HeightToSize(height, ppi), size);
    }

    // setSize is turned into a height at the current pixels per inch; for example 12 points at 96
    // gives -qRound(16.0) = -16. Only that height is saved, so no Size attribute may appear.
    void sizeIsNotStored()
    {
        TUniStyle s;
        s.Font()->setSize(12);
        QCOMPARE(s.Font()->Height(), -qRound(12.0 * TFont::PixelsPerInch() / 72));
        QVERIFY(!SaveToXMLBytes(&s).contains("Size="));
    }

    // ApplyTo must set both fonts before any colour, and the active line colour comes before the
    // modified and saved colours even though ActiveLine is last in kExample.
    void appliesInOrder()
    {
        TUniStyle s;
        makeExample(s);
        RecordingTarget t;
        s.ApplyTo(t);
        QCOMPARE(t.calls, QStringList({QStringLiteral("gutterFont Consolas -11"), QStringLiteral("font Consolas -13"),
                                       QStringLiteral("gutter 8801317"), QStringLiteral("color 16777215"),
                                       QStringLiteral("selBG -16777203"), QStringLiteral("selFG -16777202"),
                                       QStringLiteral("rightEdge 12632256"), QStringLiteral("activeLine 14342874"),
                                       QStringLiteral("modified 65535"), QStringLiteral("saved 65280")}));
    }

    // setElement takes an index, background, foreground and styles; index 1 addresses the Keyw
    // properties. Index 11, the last of the 12 element names, still reads 0 on a fresh style.
    void elementsByIndex()
    {
        TUniStyle s;
        s.setElement(1, clNone, clNavy, fsBold | fsItalic);
        QCOMPARE(s.KeywBG(), clNone);
        QCOMPARE(s.KeywFG(), clNavy);
        QCOMPARE(s.ElementStyle(1), TFontStyles(fsBold | fsItalic));
        QCOMPARE(s.ElementFG(11), 0);
        QCOMPARE(TUniStyle::ElementNames().size(), 12);
        QCOMPARE(TUniStyle::ElementCaptions().at(0), QStringLiteral("Alternative Code"));
    }

    // A QPointer becomes null when its TFont is destroyed, so all 200 pointers being null after
    // the deletes shows that each style takes both of its fonts with it.
    void freesItsFonts()
    {
        QList<QPointer<TFont>> fonts;
        for (int i = 0; i < 100; ++i) {
            auto *s = new TUniStyle;
            fonts << s->GutterFont() << s->Font();
            delete s;
        }
        for (const auto &f : fonts)
            QVERIFY(f.isNull());
    }
};

QTEST_MAIN(UniStyleTest)
#include "tunistyle_test.moc"
