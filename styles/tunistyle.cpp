/*
 * Implements TUniStyle's index-based element access by building property names from the element
 * list and going through Qt's property system. It also pushes the fonts and the editor colours
 * onto a TStyleTarget.
 */
#include "styles/tunistyle.h"

#include "styles/tstyletarget.h"

#include <QMetaProperty>

TUniStyle::TUniStyle(QObject *parent)
    : QObject(parent), m_gutterFont(new TFont(this)), m_font(new TFont(this))
{
}

// Deleting a child QObject removes it from its parent, so QObject's own teardown does not delete
// these fonts a second time.
TUniStyle::~TUniStyle()
{
    delete m_gutterFont;
    delete m_font;
}

// Each name plus "BG", "FG" or "Style" must match a declared property, since the index accessors
// build property names from this list.
QStringList TUniStyle::ElementNames()
{
    return {QStringLiteral("AltCode"), QStringLiteral("Keyw"), QStringLiteral("Comment"), QStringLiteral("Char"),
            QStringLiteral("Ident"), QStringLiteral("Dir"), QStringLiteral("Float"), QStringLiteral("Hex"),
            QStringLiteral("Num"), QStringLiteral("Space"), QStringLiteral("Str"), QStringLiteral("Sym")};
}

QStringList TUniStyle::ElementCaptions()
{
    return {QStringLiteral("Alternative Code"), QStringLiteral("Keyword"), QStringLiteral("Comment"),
            QStringLiteral("Character"), QStringLiteral("Identifier"), QStringLiteral("Directive"),
            QStringLiteral("Float Number"), QStringLiteral("Hex Number"), QStringLiteral("Integer Number"),
            QStringLiteral("Space"), QStringLiteral("String"), QStringLiteral("Symbol")};
}

namespace {

QVariant readProp(const QObject *o, const QString &name)
{
    return o->property(name.toLatin1().constData());
}

} // namespace

// An index outside 0..11 gives an empty name, so "BG" names no property, the QVariant is invalid
// and 0 is returned. For example, ElementBG(1) reads KeywBG.
TColor TUniStyle::ElementBG(int i) const
{
    return readProp(this, ElementNames().value(i) + QLatin1String("BG")).toInt();
}

TColor TUniStyle::ElementFG(int i) const
{
    return readProp(this, ElementNames().value(i) + QLatin1String("FG")).toInt();
}

TFontStyles TUniStyle::ElementStyle(int i) const
{
    return TFontStyles(readProp(this, ElementNames().value(i) + QLatin1String("Style")).toUInt());
}

void TUniStyle::setElement(int i, TColor bg, TColor fg, TFontStyles style)
{
    const QString e = ElementNames().value(i);
    if (e.isEmpty())
        return;
    setProperty((e + QLatin1String("BG")).toLatin1().constData(), bg);
    setProperty((e + QLatin1String("FG")).toLatin1().constData(), fg);
    // The style is passed as quint8, the declared type of the Style properties.
    setProperty((e + QLatin1String("Style")).toLatin1().constData(), QVariant::fromValue<quint8>(style));
}

void TUniStyle::ApplyTo(TStyleTarget &target) const
{
    target.setGutterFont(*m_gutterFont);
    target.setTextFont(*m_font);
    target.setGutterColor(m_gutterBackground);
    target.setEditorColor(m_editorBackground);
    target.setSelectedBackground(m_selBackground);
    target.setSelectedForeground(m_selForeground);
    target.setRightEdgeColor(m_rMarginColor);
    target.setActiveLineColor(m_activeLine);
    target.setLineModifiedColor(m_lineModified);
    target.setLineNormalColor(m_lineSaved);
}
