#pragma once

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QString>

// One line part of a header or footer: its text (with fields such as "$PAGENUM$"), font, colour,
// alignment and the line of the header it belongs to (from 1).
struct THeaderFooterItem
{
    QString Text;
    QFont Font;
    QColor Color = Qt::black;
    int Alignment = 0;
    int LineNumber = 1;
};

// The header or the footer of the printed pages: items by line and alignment, a default font,
// an optional frame (line, box, shading) and whether left and right swap on even pages.
class THeaderFooter
{
public:
    enum TFrameType { ftLine = 1, ftBox = 2, ftShaded = 4 };
    enum TAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

    THeaderFooter();

    void Clear() { m_items.clear(); }
    void Add(const QString &text, const QFont &font, const QColor &color, int alignment, int lineNumber);
    // Renumbers the items' lines 1, 2, 3 ... by runs of equal line numbers in list order.
    void FixLines();
    int Count() const { return int(m_items.size()); }
    const THeaderFooterItem &Item(int i) const { return m_items.at(i); }
    const QList<THeaderFooterItem> &Items() const { return m_items; }
    // The number of lines the items fill (the highest line number).
    int lineCount() const;

    QFont DefaultFont() const { return m_defaultFont; }
    void setDefaultFont(const QFont &font) { m_defaultFont = font; }
    int FrameTypes() const { return m_frameTypes; }
    void setFrameTypes(int types) { m_frameTypes = types & 7; }
    QColor LineColor() const { return m_lineColor; }
    void setLineColor(const QColor &c) { m_lineColor = c; }
    QColor ShadedColor() const { return m_shadedColor; }
    void setShadedColor(const QColor &c) { m_shadedColor = c; }
    bool MirrorPosition() const { return m_mirrorPosition; }
    void setMirrorPosition(bool on) { m_mirrorPosition = on; }

    // The text with its fields filled in.
    static QString expandFields(const QString &text, int page, int pageCount, const QString &title,
                                const QDateTime &now);

private:
    QList<THeaderFooterItem> m_items;
    QFont m_defaultFont;
    int m_frameTypes = ftLine;
    QColor m_lineColor = Qt::black;
    QColor m_shadedColor = QColor(0xC0, 0xC0, 0xC0);
    bool m_mirrorPosition = false;
};
