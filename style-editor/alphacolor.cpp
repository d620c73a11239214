/*
 * Converts between Windows colour values (red in the low byte) and 0xAARRGGBB, with 0 and clNone
 * standing for each other. It also settles what the colour dialog gives back.
 */
#include "style-editor/alphacolor.h"

quint32 ColorToAlphaColor(TColor color)
{
    if (color == clNone)
        return 0;
    // Example: red 0x0000FF gives 0xFFFF0000.
    const quint32 rgb = quint32(ColorToRGB(color)) & 0xFFFFFF;
    const quint32 red = rgb & 0xFF;
    const quint32 green = (rgb >> 8) & 0xFF;
    const quint32 blue = (rgb >> 16) & 0xFF;
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

TColor AlphaColorToColor(quint32 alphaColor)
{
    if (alphaColor == 0)
        return clNone;
    const quint32 red = (alphaColor >> 16) & 0xFF;
    const quint32 green = (alphaColor >> 8) & 0xFF;
    const quint32 blue = alphaColor & 0xFF;
    return TColor((blue << 16) | (green << 8) | red);
}

quint32 DialogAlphaColor(quint32 shown, quint32 pickedRgb, bool chosen)
{
    pickedRgb &= 0xFFFFFFu;
    // Keeping the shown RGB unchosen returns the shown value itself, alpha 0 included.
    if (!chosen && pickedRgb == (shown & 0xFFFFFFu))
        return shown;
    return 0xFF000000u | pickedRgb;
}
