#pragma once

#include <QIcon>
#include <QPixmap>

class QPainter;

// The program's own images for the commands, drawn as line art so they stay sharp at every size
// and need no image files: index as in the main window's image lists (0 New .. 36 Preview whole
// page, 33/34 the main and split editor markers, 37 Styles), and the touch-mode glyph.
class TIconSet
{
public:
    static constexpr int Count = 38;
    static constexpr int TouchGlyph = -2;

    // An icon for an index (or TouchGlyph); a null icon for an index without an image.
    static QIcon icon(int index);
    static QPixmap pixmap(int index, int size);
    // Paints image index into a square of side size at the painter's origin.
    static void paint(QPainter &p, int index, qreal size);
    static bool hasImage(int index) { return index == TouchGlyph || (index >= 0 && index < Count); }
};
