#include "styles/tcolor.h"

#include <QColor>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// System colours are the system's, never the skin's: a skin recolours the windows' controls, not
// what a style or an editor means by "window" or "window text".
// Windows' default system colours (0x00RRGGBB here), by COLOR_* index.
constexpr quint32 kSystemDefaults[31] = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xFFFFE1, 0xB5B5B5, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0};

quint32 systemRgb(int index)
{
#ifdef Q_OS_WIN
    const DWORD c = GetSysColor(index);
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
#else
    return index >= 0 && index < 31 ? kSystemDefaults[index] : 0;
#endif
}

} // namespace

QColor ColorToQColor(TColor c)
{
    if (c == clNone)
        return QColor();
    const quint32 u = quint32(c);
    if ((u & 0xFF000000u) == 0xFF000000u) {
        const int index = int(u & 0xFF);
        if (index > 30)
            return QColor();
        return QColor::fromRgb(QRgb(systemRgb(index)));
    }
    if ((u & 0xFF000000u) != 0 && (u >> 24) > 2)
        return QColor();
    return QColor(int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF));
}

TColor QColorToColor(const QColor &c)
{
    if (!c.isValid())
        return clNone;
    return TColor(quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16));
}

TColor ColorToRGB(TColor c)
{
    const quint32 u = quint32(c);
    if ((u & 0xFF000000u) != 0xFF000000u)
        return c;
    const quint32 rgb = systemRgb(int(u & 0xFF));
    return TColor(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}
