#include "style-editor/fontdialog.h"

#include "style-editor/alphacolor.h"
#include "style-editor/colordialogseam.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <cmath>


namespace {

struct NamedColor {
    const char *name;
    TColor color;
};

// The sixteen colours a font dialog offers by name.
constexpr NamedColor kColors[] = {
    {"Black", 0x000000}, {"Maroon", 0x000080}, {"Green", 0x008000}, {"Olive", 0x008080},
    {"Navy", 0x800000},  {"Purple", 0x800080}, {"Teal", 0x808000},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},   {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},  {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00}, {"White", 0xFFFFFF},
};

struct NamedCharset {
    const char *name;
    quint8 charset;
};

constexpr NamedCharset kCharsets[] = {
    {"Western", 0},     {"Default", 1},       {"Symbol", 2},      {"Mac", 77},
    {"Japanese", 128},  {"Hangul", 129},      {"Johab", 130},     {"Chinese (Simplified)", 134},
    {"Chinese (Traditional)", 136}, {"Greek", 161}, {"Turkish", 162}, {"Vietnamese", 163},
    {"Hebrew", 177},    {"Arabic", 178},      {"Baltic", 186},    {"Cyrillic", 204},
    {"Thai", 222},      {"Central European", 238}, {"OEM/DOS", 255},
};

constexpr int MoreColorsData = -1;

QIcon swatch(TColor color)
{
    QPixmap pm(16, 12);
    pm.fill(ColorToQColor(color));
    QPainter p(&pm);
    p.setPen(Qt::gray);
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    return QIcon(pm);
}

double luminance(const QColor &c)
{
    auto channel = [](qreal v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The chooser works in points; the font keeps its height in pixels of this screen.
int heightOf(const QFont &f)
{
    return f.pixelSize() > 0 ? -f.pixelSize() : TFont::SizeToHeight(f.pointSizeF(), TFont::PixelsPerInch());
}

bool isBold(const QFont &f)
{
    return f.weight() >= QFont::DemiBold;
}

bool isItalic(const QFont &f)
{
    return f.style() != QFont::StyleNormal;
}

// The family's face of the font's weight and slant; else one of its weight, else its first face.
QString closestFace(const QString &family, const QFont &font)
{
    const QStringList faces = QFontDatabase::styles(family);
    QString sameWeight;
    for (const QString &face : faces) {
        const QFont f = QFontDatabase::font(family, face, 10);
        if (isBold(f) != isBold(font))
            continue;
        if (isItalic(f) == isItalic(font))
            return face;
        if (sameWeight.isEmpty())
            sameWeight = face;
    }
    return sameWeight.isEmpty() ? faces.value(0) : sameWeight;
}

bool hasFace(const QString &family, const QFont &font)
{
    const QFont f = QFontDatabase::font(family, closestFace(family, font), 10);
    return isBold(f) == isBold(font) && isItalic(f) == isItalic(font);
}

// The font's own family where it is installed. Otherwise the family drawn in its place, which the
// font machinery slants or thickens where it has no such face; the chooser cannot, so for a style
// that stand-in lacks, a family of the same pitch that has it (the system's own first).
QString familyToShow(const QFont &font)
{
    const QFontInfo drawn(font);
    if (QFontDatabase::hasFamily(font.family()) || hasFace(drawn.family(), font))
        return drawn.family();
    const QFontDatabase::SystemFont kind = drawn.fixedPitch() ? QFontDatabase::FixedFont : QFontDatabase::GeneralFont;
    QStringList candidates{QFontInfo(QFontDatabase::systemFont(kind)).family()};
    candidates += QFontDatabase::families();
    for (const QString &family : std::as_const(candidates)) {
        if (!QFontDatabase::isPrivateFamily(family) && QFontDatabase::isFixedPitch(family) == drawn.fixedPitch()
            && hasFace(family, font))
            return family;
    }
    return drawn.family();
}

} // namespace

FontDialog::FontDialog(const TFont &font, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FontDlg"));
    setWindowTitle(tr("Font"));
    m_start.Assign(font);

    m_chooser = new QFontDialog(this);
    m_chooser->setObjectName(QStringLiteral("fontChooser"));
    m_chooser->setWindowFlags(Qt::Widget);
    // Embedded, the chooser's own size grip would sit in the middle of the dialog.
    m_chooser->setSizeGripEnabled(false);
    m_chooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    // Embedded, the chooser would take Escape and Enter for itself: it hid and left an empty dialog.
    m_chooser->installEventFilter(this);
    // A family that is not installed would show as the chooser's first entry; show a stand-in
    // instead (m_shown keeps the difference from counting as a change).
    QFont shown = font.toQFont();
    shown.setFamily(familyToShow(shown));
    // Families name their plain face differently ("Regular", "Book"): name the face to show, or the
    // chooser falls back to the family's first face, which may be bold or italic.
    shown.setStyleName(closestFace(shown.family(), shown));
    m_chooser->setCurrentFont(shown);
    m_shown = m_chooser->currentFont();
    // The chooser's sample is its one text field inside a group.
    for (QLineEdit *e : m_chooser->findChildren<QLineEdit *>()) {
        if (qobject_cast<QGroupBox *>(e->parentWidget()))
            m_sample = e;
    }

    m_color = new QComboBox(this);
    m_color->setObjectName(QStringLiteral("cbColor"));
    for (const NamedColor &c : kColors)
        m_color->addItem(swatch(c.color), tr(c.name), int(c.color));
    m_color->addItem(tr("More Colors..."), MoreColorsData);
    setColor(font.Color());
    connect(m_color, &QComboBox::activated, this, &FontDialog::colorChosen);
    connect(m_color, &QComboBox::currentIndexChanged, this, &FontDialog::showColorInSample);
    showColorInSample();

    m_charset = new QComboBox(this);
    m_charset->setObjectName(QStringLiteral("cbCharset"));
    for (const NamedCharset &c : kCharsets)
        m_charset->addItem(tr(c.name), int(c.charset));
    setCharset(font.Charset());

    auto *extras = new QFormLayout;
    extras->addRow(tr("Color:"), m_color);
    extras->addRow(tr("Script:"), m_charset);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_chooser);
    layout->addLayout(extras);
    layout->addWidget(buttons);
}

bool FontDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_chooser && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool plain = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
        if (plain && (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // This dialog answers them: Escape cancels it, Enter presses its default button.
            keyPressEvent(static_cast<QKeyEvent *>(event));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FontDialog::setColor(TColor color)
{
    int index = m_color->findData(int(color));
    if (index < 0) {
        // A colour that has no name (a system colour, or one picked before) keeps its own entry.
        index = m_color->count() - 1;
        const QString name = color == clWindowText         ? tr("Window Text")
                             : (quint32(color) >> 24) != 0 ? tr("System Color")
                                                           : tr("Custom");
        m_color->insertItem(index, swatch(color), name, int(color));
    }
    m_color->setCurrentIndex(index);
    m_lastColorIndex = index;
}

void FontDialog::showColorInSample()
{
    const int color = m_color->currentData().toInt();
    if (!m_sample || color == MoreColorsData)
        return;
    const QColor text = ColorToQColor(TColor(color));
    // A colour that would fade into the skin's field (white on white, yellow on white) shows on
    // black or white instead.
    QColor field = m_chooser->palette().color(QPalette::Base);
    if (contrast(text, field) < 3)
        field = contrast(text, Qt::black) > contrast(text, Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
    QPalette palette = m_sample->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, field);
    m_sample->setPalette(palette);
}

void FontDialog::setCharset(quint8 charset)
{
    int index = m_charset->findData(int(charset));
    if (index < 0) {
        m_charset->addItem(tr("Character set %1").arg(charset), int(charset));
        index = m_charset->count() - 1;
    }
    m_charset->setCurrentIndex(index);
}

void FontDialog::colorChosen(int index)
{
    if (m_color->itemData(index).toInt() != MoreColorsData) {
        m_lastColorIndex = index;
        return;
    }
    const TColor current = TColor(m_color->itemData(m_lastColorIndex).toInt());
    quint32 alpha = ColorToAlphaColor(current);
    if (ColorDialogSeam::execute(this, alpha) && AlphaColorToColor(alpha) != clNone)
        setColor(AlphaColorToColor(alpha));
    else
        m_color->setCurrentIndex(m_lastColorIndex);
}

void FontDialog::chosenFont(TFont &font) const
{
    font.Assign(m_start);
    const QFont chosen = m_chooser->currentFont();
    if (chosen.family() != m_shown.family()) {
        font.setName(chosen.family());
        font.setPitch(QFontInfo(chosen).fixedPitch() ? TFont::fpFixed : TFont::fpDefault);
    }
    if (heightOf(chosen) != heightOf(m_shown))
        font.setHeight(heightOf(chosen));
    const TFontStyles changed = FontStylesOf(chosen) ^ FontStylesOf(m_shown);
    font.setStyle(TFontStyles((m_start.Style() & ~changed) | (FontStylesOf(chosen) & changed)));
    font.setColor(TColor(m_color->currentData().toInt()));
    font.setCharset(quint8(m_charset->currentData().toInt()));
}
