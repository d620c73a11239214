/*
 * Covers the generic property file format of SaveToXMLBytes, SaveToXMLFile, LoadFromXMLBytes and
 * LoadFromXMLFile. Small QObject classes declare one property of each kind the format knows, along
 * with collections, nested objects, string lists and Qt flags. Writing is compared byte for byte
 * with expected text. Reading starts from an object holding non-default values, so each row shows
 * whether a missing or bad attribute resets a value, keeps it or is rejected. show turns any
 * property, including one nested one level down such as "Font.Height", into text. Bad values raise
 * EXmlPropertyError and file problems raise EFileError.
 */
#include "styles/exmlpropertyerror.h"
#include "styles/efileerror.h"
#include "styles/tfont.h"
#include "styles/txmlcollection.h"
#include "styles/xmlproperties.h"

#include <QDateTime>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

// An item of TItems, written as an o element. The default:ShortCut class info leaves ShortCut out
// when it is 0, as the second item in writesTheFileLayout shows.
class TItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Command MEMBER m_command)
    Q_PROPERTY(int ShortCut MEMBER m_shortCut)
    Q_CLASSINFO("default:ShortCut", "0")
public:
    using QObject::QObject;
    int m_command = 0;
    int m_shortCut = 0;
};

// A TXmlCollection that owns its items: add creates a TItem parented to the collection, and clear
// deletes them all. Loading replaces the items, so the item added in reading() is gone afterwards.
// Tag equals its default 0, so the Items element is written with no attribute.
class TItems : public TXmlCollection
{
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER m_tag)
    Q_CLASSINFO("default:Tag", "0")
public:
    using TXmlCollection::TXmlCollection;
    int count() const override { return int(m_items.size()); }
    QObject *item(int i) const override { return m_items.at(i); }
    QObject *add() override { m_items.append(new TItem(this)); return m_items.last(); }
    // qDeleteAll comes before clear because the list holds owning pointers; clearing alone would
    // leave the items alive as children until the collection itself is destroyed.
    void clear() override { qDeleteAll(m_items); m_items.clear(); }
    QList<TItem *> m_items;
    int m_tag = 0;
};

// One property of every kind the files know.
class TKinds : public QObject
{
    Q_OBJECT
public:
    // Saved by key name, as in Mode="mdSlow"; a missing attribute reads as the first value,
    // mdNone.
    enum TMode { mdNone, mdFast, mdSlow };
    Q_ENUM(TMode)
private:
    // Declaration order is the attribute order in saved files. Small is an unsigned byte saved as
    // a number, and Wide is saved as one UTF-8 character. Because of the set:Styles class info,
    // Styles is saved as a TFontStyles set. Hidden is STORED false, so it is neither written nor
    // read. Font and Items are read-only object properties written as child elements.
    Q_PROPERTY(int Number MEMBER m_number)
    Q_PROPERTY(int Defaulted MEMBER m_defaulted)
    Q_PROPERTY(quint8 Small MEMBER m_small)
    Q_PROPERTY(char Letter MEMBER m_letter)
    Q_PROPERTY(QChar Wide MEMBER m_wide)
    Q_PROPERTY(bool Flag MEMBER m_flag)
    Q_PROPERTY(TMode Mode MEMBER m_mode)
    Q_PROPERTY(quint8 Styles MEMBER m_styles)
    Q_PROPERTY(double Ratio MEMBER m_ratio)
    Q_PROPERTY(QDateTime Stamp MEMBER m_stamp)
    Q_PROPERTY(QString Caption MEMBER m_caption)
    Q_PROPERTY(qint64 Big MEMBER m_big)
    Q_PROPERTY(int Hidden MEMBER m_hidden STORED false)
    Q_PROPERTY(TFont *Font READ Font CONSTANT)
    Q_PROPERTY(TItems *Items READ Items CONSTANT)
    Q_PROPERTY(QStringList Lines MEMBER m_lines)
    Q_CLASSINFO("default:Defaulted", "7")
    Q_CLASSINFO("set:Styles", "TFontStyles")
public:
    explicit TKinds(QObject *parent = nullptr) : QObject(parent) {}
    TFont *Font() const { return m_font; }
    TItems *Items() const { return m_items; }

    // These starting values are what nothingWrittenForMarkerAndEmptyValues writes. Small 0, 'a',
    // 'w', false and mdNone all appear, while Ratio and Big at 0, the empty Caption, the invalid
    // Stamp and Defaulted at its default 7 give no attribute.
    int m_number = 0;
    int m_defaulted = 0;
    quint8 m_small = 0;
    char m_letter = 'a';
    QChar m_wide = QLatin1Char('w');
    bool m_flag = false;
    TMode m_mode = mdNone;
    quint8 m_styles = 0;
    double m_ratio = 0;
    QDateTime m_stamp;
    QString m_caption;
    qint64 m_big = 0;
    int m_hidden = 0;
    QStringList m_lines;
    // Both child objects exist from construction and are owned through the parent pointer, so
    // Font() and Items() never return null.
    TFont *m_font = new TFont(this);
    TItems *m_items = new TItems(this);
};

// A set declared through the meta-object system instead of a registered set type.
class TFlagged : public QObject
{
    Q_OBJECT
public:
    // Apart from foNone, the values are single bits; they are combined into TOptions and saved by
    // name as a set in flagsAreSets.
    enum TOption { foNone = 0, foFirst = 1, foSecond = 2, foThird = 4 };
    Q_DECLARE_FLAGS(TOptions, TOption)
    Q_FLAG(TOptions)
private:
    Q_PROPERTY(TOptions Options READ Options WRITE setOptions)
public:
    using QObject::QObject;
    TOptions Options() const { return m_options; }
    void setOptions(TOptions o) { m_options = o; }
    // A default QFlags holds 0, so a fresh object starts with no options.
    TOptions m_options;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TFlagged::TOptions)

// Elements that would hold child elements but no attribute.
class TOnlyLines : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList Lines MEMBER m_lines)
public:
    using QObject::QObject;
    // The list is not empty and would form a child element, but the object has no attribute, so
    // objectWithoutAttributesIsDropped expects it to be left out entirely.
    QStringList m_lines{QStringLiteral("a")};
};

// Number gives the outer element an attribute. The inner TOnlyLines has none and is dropped, so
// only TNested itself is written.
class TNested : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Number MEMBER m_number)
    Q_PROPERTY(TOnlyLines *Inner READ Inner CONSTANT)
public:
    using QObject::QObject;
    TOnlyLines *Inner() const { return m_inner; }
    int m_number = 1;
    TOnlyLines *m_inner = new TOnlyLines(this);
};

// Adds Extra after the inherited properties. writesTheFileLayout shows that base-class attributes
// come first, Extra comes last, and the element is named after the most derived class.
class TDerivedKinds : public TKinds
{
    Q_OBJECT
    Q_PROPERTY(int Extra MEMBER m_extra)
public:
    using TKinds::TKinds;
    int m_extra = 0;
};

namespace {

// The property of an object (or of its nested object: "Font.Height") as text, for comparisons.
QString show(const QObject *o, const QString &path)
{
    // A two-part path reads the first part as an object property and recurses into that object
    // with the second part; only one level of nesting is handled.
    const QStringList parts = path.split(QLatin1Char('.'));
    if (parts.size() == 2)
        return show(o->property(parts[0].toLatin1()).value<QObject *>(), parts[1]);
    // Items is reported as its item count; the cast assumes the object is a TKinds.
    if (path == QLatin1String("Items"))
        return QString::number(static_cast<const TKinds *>(o)->m_items->count());
    const QVariant v = o->property(path.toLatin1());
    // Dates are formatted with milliseconds and zone, so a UTC time ends in Z, as the reading rows
    // expect.
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(Qt::ISODateWithMs);
    // Lines are joined with |, so an empty middle line shows as ||.
    if (v.metaType().id() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char('|'));
    // Turned into a one-character string, so a missing Letter shows as the single character 0 and
    // not as an empty string.
    if (v.metaType().id() == QMetaType::Char)
        return QString(QChar(v.value<char>()));
    // A quint8 is shown as a number, so Small and Styles compare as integers; for example
    // [fsItalic,fsUnderline] shows as 6.
    if (v.metaType().id() == QMetaType::UChar)
        return QString::number(v.value<quint8>());
    // Enumerations compare by integer value, so mdNone shows as 0.
    if (v.metaType().flags() & QMetaType::IsEnumeration)
        return QString::number(v.toInt());
    return v.toString();
}

// Gives every property a value other than its starting one. This includes a negative 32-bit
// number, a 64-bit value beyond 32 bits, a caption needing escapes and holding a line break, a
// list with an empty middle line, and a Hidden value that must not be saved. Two items are added,
// the second with ShortCut left at its default 0.
void fill(TKinds &k)
{
    k.m_number = -16777208;
    k.m_defaulted = 7;
    k.m_small = 200;
    k.m_letter = 'q';
    k.m_wide = QChar(0x3B1);
    k.m_flag = true;
    k.m_mode = TKinds::mdSlow;
    k.m_styles = fsBold | fsStrikeOut;
    k.m_ratio = 0.1;
    // The time is UTC, yet writesTheFileLayout expects no zone suffix, so the written stamp holds
    // only the date and time fields.
    k.m_stamp = QDateTime(QDate(2024, 2, 29), QTime(13, 45, 1, 250), Qt::UTC);
    k.m_caption = QStringLiteral("line one\r\nline \"two\" <&'>");
    k.m_big = -9000000000LL;
    k.m_hidden = 5;
    // The empty middle line is written as no l1 attribute; Count="3" restores the length on
    // reading.
    k.m_lines = {QStringLiteral("first"), QString(), QStringLiteral("third")};
    k.m_font->setName(QStringLiteral("Consolas"));
    k.m_font->setHeight(-13);
    k.m_font->setPitch(TFont::fpFixed);
    auto *item = static_cast<TItem *>(k.m_items->add());
    item->m_command = 3;
    item->m_shortCut = 16449;
    static_cast<TItem *>(k.m_items->add())->m_command = 4;
}

} // namespace

class XmlPropertiesTest : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

private slots:
    // Pins the exact layout: a data root with PropFormat="attr", CRLF line ends, two spaces per
    // level, attributes in property order, then child elements for Font, Items and Lines in that
    // order. In Caption the quotes, <, &, ' and > become entities while its CR LF is written raw;
    // Wide is written as its UTF-8 bytes.
    void writesTheFileLayout()
    {
        TDerivedKinds k;
        fill(k);
        k.m_extra = 9;
        const QByteArray expected =
            "<data PropFormat=\"attr\">\r\n"
            "  <TDerivedKinds Number=\"-16777208\" Small=\"200\" Letter=\"q\" Wide=\"\xCE\xB1\" Flag=\"1\" Mode=\"mdSlow\""
            " Styles=\"[fsBold,fsStrikeOut]\" Ratio=\"0.1\" Stamp=\"2024-02-29T13:45:01.250\""
            " Caption=\"line one\r\nline &quot;two&quot; &lt;&amp;&apos;&gt;\" Big=\"-9000000000\" Extra=\"9\">\r\n"
            "    <Font Charset=\"1\" Color=\"-16777208\" Height=\"-13\" Name=\"Consolas\" Pitch=\"fpFixed\" Style=\"[]\" />\r\n"
            "    <Items>\r\n"
            "      <o Command=\"3\" ShortCut=\"16449\" />\r\n"
            "      <o Command=\"4\" />\r\n"
            "    </Items>\r\n"
            "    <Lines Count=\"3\" l0=\"first\" l2=\"third\" />\r\n"
            "  </TDerivedKinds>\r\n"
            "</data>";
        QCOMPARE(SaveToXMLBytes(&k), expected);
    }

    // One row per property, so a failure names the property; the Font.* rows reach into the nested
    // font.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("property");
        for (const char *p : {"Number", "Defaulted", "Small", "Letter", "Wide", "Flag", "Mode", "Styles", "Ratio", "Stamp",
                              "Caption", "Big", "Lines", "Items", "Font.Name", "Font.Height", "Font.Pitch", "Extra"})
            QTest::newRow(p) << QString::fromLatin1(p);
    }

    // Saves a filled object to a file and loads it into a fresh one, then compares just one
    // property through show. Hidden is STORED false, so the fresh object's 0 must survive the
    // load.
    void roundTrip()
    {
        QFETCH(QString, property);
        TDerivedKinds k;
        fill(k);
        k.m_extra = -1;
        const QString file = m_dir.filePath(QStringLiteral("round.xml"));
        SaveToXMLFile(&k, file);
        TDerivedKinds back;
        LoadFromXMLFile(&back, file);
        QCOMPARE(show(&back, property), show(&k, property));
        QCOMPARE(back.m_hidden, 0);
    }

    // Number holds 0x80000000, the value a missing integer attribute reads as, so it is not
    // written; Defaulted at its class-info default 7 is left out too. Reading this output into an
    // object whose Number is 1 gives 0x80000000 again, so the value survives a save and load.
    void nothingWrittenForMarkerAndEmptyValues()
    {
        TKinds k;
        k.m_number = qint32(0x80000000);
        k.m_defaulted = 7;
        k.m_mode = TKinds::mdNone;
        QCOMPARE(SaveToXMLBytes(&k),
                 QByteArray("<data PropFormat=\"attr\">\r\n"
                            "  <TKinds Small=\"0\" Letter=\"a\" Wide=\"w\" Flag=\"0\" Mode=\"mdNone\" Styles=\"[]\">\r\n"
                            "    <Font Charset=\"1\" Color=\"-16777208\" Height=\"-11\" Name=\"") + TFont::DefaultName().toUtf8()
                     + QByteArray("\" Style=\"[]\" />\r\n"
                                  "    <Lines Count=\"0\" />\r\n"
                                  "  </TKinds>\r\n"
                                  "</data>"));
        TKinds back;
        back.m_number = 1;
        LoadFromXMLBytes(&back, SaveToXMLBytes(&k));
        QCOMPARE(back.m_number, qint32(0x80000000));
    }

    // An element is written only when it has at least one attribute. A plain QObject and
    // TOnlyLines produce only the empty root, and in TNested the attribute-less Inner is left out
    // even though its list is not empty.
    void objectWithoutAttributesIsDropped()
    {
        QObject plain;
        QCOMPARE(SaveToXMLBytes(&plain), QByteArray("<data PropFormat=\"attr\" />"));
        TOnlyLines lines;
        QCOMPARE(SaveToXMLBytes(&lines), QByteArray("<data PropFormat=\"attr\" />"));
        TNested nested;
        QCOMPARE(SaveToXMLBytes(&nested), QByteArray("<data PropFormat=\"attr\">\r\n  <TNested Number=\"1\" />\r\n</data>"));
    }

    // Each row gives the input bytes, the property read back through show, its expected text, and
    // the expected EXmlPropertyError message. A null value with an error means only the message is
    // checked.
    void reading_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error");
        // Wraps the given attributes in a TKinds element inside a PropFormat="attr" root.
        auto row = [](const char *name, const QByteArray &attrs, const char *prop, const QString &value, const QString &error = QString()) {
            QTest::newRow(name) << QByteArray("<data PropFormat=\"attr\"><TKinds ") + attrs + "/></data>"
                                << QString::fromLatin1(prop) << value << error;
        };
        // The object starts with Number=1, Small=9, Flag=true, Mode=mdFast, Styles=[fsBold], Caption="old",
        // Ratio=2, Big=5, Letter 'z', Lines "x", one item, Font.Name "Old", Font.Height -20.
        row("missing integer is the marker", "", "Number", QStringLiteral("-2147483648"));
        // Missing attributes do not keep the values set in reading(): each kind takes its empty
        // value, and Defaulted takes its class-info default instead. Only the font, which has no
        // element in these rows, keeps its values.
        row("missing with default", "", "Defaulted", QStringLiteral("7"));
        row("missing one-byte integer is 0", "", "Small", QStringLiteral("0"));
        row("missing boolean is false", "", "Flag", QStringLiteral("false"));
        row("missing enumeration is the first", "", "Mode", QStringLiteral("0"));
        row("missing set is empty", "", "Styles", QStringLiteral("0"));
        row("missing text is empty", "", "Caption", QString());
        row("missing float is 0", "", "Ratio", QStringLiteral("0"));
        row("missing int64 is 0", "", "Big", QStringLiteral("0"));
        row("missing character is 0", "", "Letter", QString(QChar(0)));
        row("missing string list is empty", "", "Lines", QString());
        row("missing collection is empty", "", "Items", QStringLiteral("0"));
        row("missing font keeps its values", "", "Font.Name", QStringLiteral("Old"));
        // A leading $ marks hexadecimal, so $1F is 31.
        row("hexadecimal integer", "Number=\"$1F\"", "Number", QStringLiteral("31"));
        // Attribute names match case-sensitively, so number is ignored and Number counts as
        // missing.
        row("attribute name case counts", "number=\"5\"", "Number", QStringLiteral("-2147483648"));
        row("single quotes", "Caption='it \"is\"'", "Caption", QStringLiteral("it \"is\""));
        row("white space kept", "Caption=\"  a\r\n\tb  \"", "Caption", QStringLiteral("  a\r\n\tb  "));
        row("xml entities", "Caption=\"&lt;&gt;&amp;&quot;&apos;\"", "Caption", QStringLiteral("<>&\"'"));
        row("latin-1 entities", "Caption=\"&nbsp;&eacute;&yuml;\"", "Caption", QStringLiteral("\u00a0\u00e9\u00ff"));
        // Decimal and hexadecimal references both work, including a code point above the 16-bit
        // range, which the QString holds as a surrogate pair.
        row("numeric references", "Caption=\"&#233;&#xE9;&#x1F600;\"", "Caption", QStringLiteral("\u00e9\u00e9") + QString::fromUcs4(U"\U0001F600"));
        row("boolean true", "Flag=\"true\"", "Flag", QStringLiteral("true"));
        row("boolean 0", "Flag=\"0\"", "Flag", QStringLiteral("false"));
        // Boolean words are case-sensitive: true and 0 are read, but True raises the error.
        row("boolean True", "Flag=\"True\"", "Flag", QString(), QStringLiteral("Invalid boolean value (True)."));
        row("integer word", "Number=\"abc\"", "Number", QString(), QStringLiteral("Invalid integer value (abc)."));
        // 4294967296 is 2^32, beyond any 32-bit value, so it is rejected and not wrapped.
        row("integer too large", "Number=\"4294967296\"", "Number", QString(), QStringLiteral("Invalid integer value (4294967296)."));
        row("int64 word", "Big=\"1x\"", "Big", QString(), QStringLiteral("Invalid int64 value (1x)."));
        row("unknown identifier", "Mode=\"mdWarp\"", "Mode", QString(), QStringLiteral("Invalid property element: mdWarp"));
        // Set members may be separated by blanks without brackets. The results 3 here and 6 below
        // agree with fsBold, fsItalic and fsUnderline being 1, 2 and 4.
        row("set with blanks, no brackets", "Styles=\"fsBold fsItalic\"", "Styles", QStringLiteral("3"));
        row("set with brackets", "Styles=\"[fsItalic,fsUnderline]\"", "Styles", QStringLiteral("6"));
        row("set empty", "Styles=\"[]\"", "Styles", QStringLiteral("0"));
        row("unknown set member", "Styles=\"[fsBold,fsHuge]\"", "Styles", QString(), QStringLiteral("Invalid property element: fsHuge"));
        // Stamps are read as UTC. A date alone gives midnight, and a time alone falls on
        // 1899-12-30.
        row("date and time", "Stamp=\"2024-02-29T13:45:01.250\"", "Stamp", QStringLiteral("2024-02-29T13:45:01.250Z"));
        row("date only", "Stamp=\"2024-02-29\"", "Stamp", QStringLiteral("2024-02-29T00:00:00.000Z"));
        row("time only", "Stamp=\"13:45:01.250\"", "Stamp", QStringLiteral("1899-12-30T13:45:01.250Z"));
        row("bad date", "Stamp=\"yesterday\"", "Stamp", QString(), QStringLiteral("Error in datetime property Stamp"));
        row("float", "Ratio=\"-1.5E3\"", "Ratio", QStringLiteral("-1500"));
        // A decimal comma does not parse, and an unreadable float gives 0 without an error, unlike
        // integers.
        row("unreadable float is 0", "Ratio=\"1,5\"", "Ratio", QStringLiteral("0"));
        // Only the first character of a longer value is kept.
        row("character takes the first", "Letter=\"xyz\"", "Letter", QStringLiteral("x"));
        // Loading stops at the first error: Number fails before Caption is reached, so Caption
        // keeps old.
        row("failure keeps later values", "Number=\"x\" Caption=\"new\"", "Caption", QStringLiteral("old"),
            QStringLiteral("Invalid integer value (x)."));
        // Number is handled before Big fails, so it already holds 5.
        row("failure keeps earlier values", "Number=\"5\" Big=\"1x\"", "Number", QStringLiteral("5"),
            QStringLiteral("Invalid int64 value (1x)."));

        // Rows that give the whole input, covering the root element, the format switch, cut-off
        // files, encodings and child elements.
        auto file = [](const char *name, const QByteArray &bytes, const char *prop, const QString &value, const QString &error = QString()) {
            QTest::newRow(name) << bytes << QString::fromLatin1(prop) << value << error;
        };
        // Empty input raises no error and changes nothing.
        file("empty file leaves the object", QByteArray(), "Number", QStringLiteral("1"));
        // Without an element named after the class nothing is loaded, so Number keeps 1. The class
        // name itself is matched ignoring case, as the next row shows.
        file("no class element leaves the object", "<data PropFormat=\"attr\"><Other Number=\"5\"/></data>", "Number", QStringLiteral("1"));
        file("class element in lower case", "<data PropFormat=\"attr\"><tkinds Number=\"5\"/></data>", "Number", QStringLiteral("5"));
        // The root's own name is not checked.
        file("root of any name", "<root PropFormat=\"attr\"><TKinds Number=\"5\"/></root>", "Number", QStringLiteral("5"));
        // The PropFormat value is matched ignoring case, but the attribute name is not. A misspelt
        // name, another value or no PropFormat at all selects the node form, where attributes are
        // ignored and Number reads as missing.
        file("PropFormat letter case ignored", "<data PropFormat=\"ATTR\"><TKinds Number=\"5\"/></data>", "Number", QStringLiteral("5"));
        file("auto PropFormat", "<data PropFormat=\"Auto\"><TKinds Number=\"5\"/></data>", "Number", QString(),
             QStringLiteral("Auto PropFormat not allowed here."));
        file("PropFormat name case counts", "<data propformat=\"attr\"><TKinds Number=\"5\"/></data>", "Number", QStringLiteral("-2147483648"));
        file("other PropFormat is node form", "<data PropFormat=\"xml\"><TKinds Number=\"5\"/></data>", "Number", QStringLiteral("-2147483648"));
        file("no PropFormat is node form", "<data><TKinds Number=\"5\"/></data>", "Number", QStringLiteral("-2147483648"));
        // In node form, values come from child elements and entities in their text are decoded.
        file("node form value", "<data PropFormat=\"node\"><TKinds><number>5</number><Caption>a&amp;b</Caption></TKinds></data>",
             "Caption", QStringLiteral("a&b"));
        // The nested Font's Height attribute is ignored, and its Height child element's -40 is
        // used.
        file("node form finds nested objects", "<data><TKinds Number=\"5\"><Font Height=\"-30\"><Height>-40</Height></Font></TKinds></data>",
             "Font.Height", QStringLiteral("-40"));
        // A file cut off after the class start tag raises no error and still applies that tag's
        // attributes; the unfinished child leaves the font at -20.
        file("cut after the class start tag", "<data PropFormat=\"attr\"><TKinds Number=\"5\" Caption=\"c\">\r\n    <Fo",
             "Number", QStringLiteral("5"));
        file("cut keeps the font", "<data PropFormat=\"attr\"><TKinds Number=\"5\">\r\n    <Fo", "Font.Height", QStringLiteral("-20"));
        // Even an attribute list cut off inside a value keeps the attributes read before the cut.
        file("cut inside an attribute list", "<data PropFormat=\"attr\"><TKinds Number=\"5\" Caption=\"un", "Number", QStringLiteral("5"));
        // A syntax error after the class element is not reported.
        file("syntax error after the element", "<data PropFormat=\"attr\"><TKinds Number=\"5\"/><</data>", "Number", QStringLiteral("5"));
        // An unknown entity stops the parse without an error, and Caption ends up empty, not old.
        file("unknown entity ends the parse", "<data PropFormat=\"attr\"><TKinds Number=\"5\" Caption=\"&bogus;\"/></data>",
             "Caption", QStringLiteral(""));
        // An XML declaration, a DOCTYPE with an internal subset and comments before the root are
        // all skipped.
        file("declaration, comment and doctype", "<?xml version=\"1.0\"?><!DOCTYPE data [<!ELEMENT data ANY>]><!-- c --><data PropFormat=\"attr\"><TKinds Number=\"5\"/></data>",
             "Number", QStringLiteral("5"));
        // The encoding named in the declaration is used to decode the bytes.
        file("declared latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><data PropFormat=\"attr\"><TKinds Caption=\"\xE9\"/></data>",
             "Caption", QStringLiteral("\u00e9"));
        // Byte order marks select UTF-8, UTF-16 in either byte order and UTF-32 LE; the same
        // document must give the same caption in each.
        file("utf-8 mark", "\xEF\xBB\xBF<data PropFormat=\"attr\"><TKinds Caption=\"\xC3\xA9\"/></data>", "Caption", QStringLiteral("\u00e9"));
        const QString doc = QStringLiteral("<data PropFormat=\"attr\"><TKinds Caption=\"\u00e9\u20ac\"/></data>");
        file("utf-16 le mark", QByteArray("\xFF\xFE") + QStringEncoder(QStringEncoder::Utf16LE).encode(doc), "Caption", QStringLiteral("\u00e9\u20ac"));
        file("utf-16 be mark", QByteArray("\xFE\xFF") + QStringEncoder(QStringEncoder::Utf16BE).encode(doc), "Caption", QStringLiteral("\u00e9\u20ac"));
        file("utf-32 le mark", QByteArray("\xFF\xFE\0\0", 4) + QStringEncoder(QStringEncoder::Utf32LE).encode(doc), "Caption", QStringLiteral("\u00e9\u20ac"));
        // Line attributes may come in any order; Count sets the length and absent lines are empty.
        file("string list", "<data PropFormat=\"attr\"><TKinds><Lines Count=\"3\" l2=\"c\" l0=\"a\"/></TKinds></data>", "Lines", QStringLiteral("a||c"));
        file("string list in node form", "<data><TKinds><Lines><Count>3</Count><L1>b</L1><l01>x</l01></Lines></TKinds></data>", "Lines", QStringLiteral("|b|"));
        file("string list repeated line keeps the first", "<data><TKinds><Lines><Count>1</Count><l0>a</l0><l0>b</l0></Lines></TKinds></data>", "Lines", QStringLiteral("a"));
        // A Count of 2000000000 is refused with the integer value message.
        file("string list count refused", "<data PropFormat=\"attr\"><TKinds><Lines Count=\"2000000000\"/></TKinds></data>", "Lines", QString(),
             QStringLiteral("Invalid integer value (2000000000)."));
        // The item added in reading() is dropped, and of the four child elements only two become
        // items.
        file("collection items", "<data PropFormat=\"attr\"><TKinds><Items><o Command=\"1\"/><x/><o/><O/></Items></TKinds></data>",
             "Items", QStringLiteral("2"));
        // Inside a font element a missing Name keeps the old name, while a missing Charset becomes
        // 0, as the next row shows.
        file("font without name keeps it", "<data PropFormat=\"attr\"><TKinds><Font Height=\"-13\"/></TKinds></data>", "Font.Name", QStringLiteral("Old"));
        file("font missing charset is 0", "<data PropFormat=\"attr\"><TKinds><Font Height=\"-13\"/></TKinds></data>", "Font.Charset", QStringLiteral("0"));
    }

    // Starts from non-default values so that resets are visible. When a row expects an error, it
    // must arrive as EXmlPropertyError with that message, and the value is then checked only if
    // the row gives one; rows without an error always check the value.
    void reading()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, property);
        QFETCH(QString, value);
        QFETCH(QString, error);
        TKinds k;
        k.m_number = 1;
        k.m_small = 9;
        k.m_flag = true;
        k.m_mode = TKinds::mdFast;
        k.m_styles = fsBold;
        k.m_caption = QStringLiteral("old");
        k.m_ratio = 2;
        k.m_big = 5;
        k.m_letter = 'z';
        k.m_lines = {QStringLiteral("x")};
        k.m_items->add();
        k.m_font->setName(QStringLiteral("Old"));
        k.m_font->setHeight(-20);
        try {
            LoadFromXMLBytes(&k, file);
            QVERIFY2(error.isEmpty(), "no error raised");
        } catch (const EXmlPropertyError &e) {
            QCOMPARE(e.message(), error);
        }
        if (!value.isNull() || error.isEmpty())
            QCOMPARE(show(&k, property), value);
    }

    // A Q_FLAG property is written as a set of enumerator names, just like a registered set type.
    // It reads back to the same bits, and a missing attribute clears it to 0.
    void flagsAreSets()
    {
        TFlagged f;
        f.m_options = TFlagged::TOptions(TFlagged::foFirst) | TFlagged::foThird;
        const QByteArray bytes = SaveToXMLBytes(&f);
        QCOMPARE(bytes, QByteArray("<data PropFormat=\"attr\">\r\n  <TFlagged Options=\"[foFirst,foThird]\" />\r\n</data>"));
        TFlagged back;
        LoadFromXMLBytes(&back, bytes);
        QCOMPARE(back.m_options, f.m_options);
        LoadFromXMLBytes(&back, "<data PropFormat=\"attr\"><TFlagged/></data>");
        QCOMPARE(int(back.m_options), 0);
    }

    // Loading a missing file raises EFileError, with a message that starts with the path in native
    // separators. Loading from a folder path, or saving into a folder that does not exist, raises
    // it too.
    void fileErrors()
    {
        TKinds k;
        const QString missing = m_dir.filePath(QStringLiteral("none.xml"));
        try {
            LoadFromXMLFile(&k, missing);
            QFAIL("no error raised");
        } catch (const EFileError &e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(QDir::toNativeSeparators(missing))),
                     qPrintable(e.message()));
        }
        QVERIFY_THROWS_EXCEPTION(EFileError, LoadFromXMLFile(&k, m_dir.path()));
        QVERIFY_THROWS_EXCEPTION(EFileError, SaveToXMLFile(&k, m_dir.filePath(QStringLiteral("no/such/folder/x.xml"))));
    }
};

QTEST_GUILESS_MAIN(XmlPropertiesTest)
#include "xmlproperties_test.moc"
