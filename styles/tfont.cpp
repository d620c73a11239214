/*
 * Implements the style-file font, which stores a pixel height and derives the point size from it
 * through the primary screen's logical DPI. It copies and compares every stored attribute, and
 * builds a QFont for drawing from family, pixel size, style bits, pitch and quality.
 */
#include "styles/tfont.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

TFont::TFont(QObject *parent)
    : QObject(parent), m_name(DefaultName())
{
}

QString TFont::DefaultName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Tahoma");
#else
    return QStringLiteral("Sans Serif");
#endif
}

int TFont::PixelsPerInch()
{
    // A plain QCoreApplication has no screens, so the screen is only asked inside a GUI
    // application; otherwise, or when the DPI is not positive, 96 is used.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const int dpi = qRound(screen->logicalDotsPerInch());
            if (dpi > 0)
                return dpi;
        }
    }
    return 96;
}

void TFont::setName(const QString &v)
{
    if (!v.isEmpty())
        m_name = v;
}

// Example: a height of -11 at 96 ppi gives 11 * 72 / 96 = 8.25, so 8 points; at 120 ppi it gives
// 6.6, which rounds to 7.
int TFont::HeightToSize(int height, int pixelsPerInch)
{
    // Rounded half away from zero, as the platform's MulDiv does.
    return int(std::lround(-double(height) * 72.0 / (pixelsPerInch > 0 ? pixelsPerInch : 96)));
}

int TFont::Size() const
{
    return HeightToSize(m_height, PixelsPerInch());
}

// Example: 8 points at 96 ppi gives 8 * 96 / 72 = 10.67, rounded to 11 and stored as -11.
int TFont::SizeToHeight(double points, int pixelsPerInch)
{
    return -int(std::lround(points * (pixelsPerInch > 0 ? pixelsPerInch : 96) / 72.0));
}

void TFont::setSize(int points)
{
    m_height = SizeToHeight(points, PixelsPerInch());
}

// The QObject parent is not copied; only the font attributes are.
void TFont::Assign(const TFont &other)
{
    m_charset = other.m_charset;
    m_color = other.m_color;
    m_height = other.m_height;
    m_name = other.m_name;
    m_orientation = other.m_orientation;
    m_pitch = other.m_pitch;
    m_style = other.m_style;
    m_quality = other.m_quality;
}

bool TFont::sameAs(const TFont &o) const
{
    return m_charset == o.m_charset && m_color == o.m_color && m_height == o.m_height && m_name == o.m_name
        && m_orientation == o.m_orientation && m_pitch == o.m_pitch && m_style == o.m_style
        && m_quality == o.m_quality;
}

QFont TFont::toQFont() const
{
    QFont f(m_name);
    // A height of zero sets no size, leaving QFont's default.
    if (m_height < 0)
        f.setPixelSize(-m_height);
    else if (m_height > 0)
        f.setPixelSize(m_height); // a positive height is the cell height; close enough for drawing
    ApplyFontStyles(f, m_style);
    if (m_pitch == fpFixed) {
        f.setFixedPitch(true);
        f.setStyleHint(QFont::TypeWriter);
    }
    // fqDefault and fqProof keep QFont's default style strategy.
    switch (m_quality) {
    case fqNonAntialiased:
    case fqDraft:
        f.setStyleStrategy(QFont::NoAntialias);
        break;
    case fqAntialiased:
    case fqClearType:
    case fqClearTypeNatural:
        f.setStyleStrategy(QFont::PreferAntialias);
        break;
    default:
        break;
    }
    return f;
}

void ApplyFontStyles(QFont &font, TFontStyles style)
{
    font.setBold(style & fsBold);
    font.setItalic(style & fsItalic);
    font.setUnderline(style & fsUnderline);
    font.setStrikeOut(style & fsStrikeOut);
}

TFontStyles FontStylesOf(const QFont &font)
{
    return TFontStyles((font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0)
                       | (font.underline() ? fsUnderline : 0) | (font.strikeOut() ? fsStrikeOut : 0));
}
