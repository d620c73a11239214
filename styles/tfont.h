#pragma once

#include "styles/tcolor.h"

#include <QFont>
#include <QObject>
#include <QString>

// A font as style files keep it: height in pixels (negative), not point size, with the attributes
// the editor control's fonts take. Size follows from Height and the screen's pixels per inch.
class TFont : public QObject
{
    Q_OBJECT
public:
    enum TFontPitch { fpDefault, fpVariable, fpFixed };
    Q_ENUM(TFontPitch)
    enum TFontQuality { fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType, fqClearTypeNatural };
    Q_ENUM(TFontQuality)

private:
    Q_PROPERTY(quint8 Charset READ Charset WRITE setCharset)
    Q_PROPERTY(int Color READ Color WRITE setColor)
    Q_PROPERTY(int Height READ Height WRITE setHeight)
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(int Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(TFontPitch Pitch READ Pitch WRITE setPitch)
    Q_PROPERTY(int Size READ Size WRITE setSize STORED false)
    Q_PROPERTY(quint8 Style READ Style WRITE setStyle)
    Q_PROPERTY(TFontQuality Quality READ Quality WRITE setQuality)
    Q_CLASSINFO("default:Orientation", "0")
    Q_CLASSINFO("default:Pitch", "0")
    Q_CLASSINFO("default:Quality", "0")
    Q_CLASSINFO("set:Style", "TFontStyles")

public:
    explicit TFont(QObject *parent = nullptr);

    // The name a fresh font starts with.
    static QString DefaultName();
    // The screen's logical pixels per inch: the primary screen's, or 96 without one.
    static int PixelsPerInch();
    // Point size of a height at a number of pixels per inch: -height * 72 / ppi, rounded.
    static int HeightToSize(int height, int pixelsPerInch);
    // Height of a point size at a number of pixels per inch: -points * ppi / 72, rounded.
    static int SizeToHeight(double points, int pixelsPerInch);

    quint8 Charset() const { return m_charset; }
    void setCharset(quint8 v) { m_charset = v; }
    TColor Color() const { return m_color; }
    void setColor(TColor v) { m_color = v; }
    int Height() const { return m_height; }
    void setHeight(int v) { m_height = v; }
    QString Name() const { return m_name; }
    void setName(const QString &v);  // an empty name is ignored
    int Orientation() const { return m_orientation; }
    void setOrientation(int v) { m_orientation = v; }
    TFontPitch Pitch() const { return m_pitch; }
    void setPitch(TFontPitch v) { m_pitch = v; }
    int Size() const;
    void setSize(int points);
    TFontStyles Style() const { return m_style; }
    void setStyle(TFontStyles v) { m_style = v; }
    TFontQuality Quality() const { return m_quality; }
    void setQuality(TFontQuality v) { m_quality = v; }

    // Copies every attribute, size included.
    void Assign(const TFont &other);
    bool sameAs(const TFont &other) const;
    // The font for drawing: family, pixel size, weight, italic, underline, strike-out, pitch, quality.
    QFont toQFont() const;

private:
    quint8 m_charset = 1;
    TColor m_color = clWindowText;
    int m_height = -11;
    QString m_name;
    int m_orientation = 0;
    TFontPitch m_pitch = fpDefault;
    TFontStyles m_style = 0;
    TFontQuality m_quality = fqDefault;
};

// A font-style set put on a QFont (bold, italic, underline, strike-out), and read back from one.
void ApplyFontStyles(QFont &font, TFontStyles style);
TFontStyles FontStylesOf(const QFont &font);
