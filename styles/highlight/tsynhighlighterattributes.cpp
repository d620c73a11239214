/*
 * Each setter compares the new value with the current one before it stores it and emits changed.
 * Applying the same style again therefore causes no repaint. Setting both colours can emit twice.
 */
#include "styles/highlight/tsynhighlighterattributes.h"

TSynHighlighterAttributes::TSynHighlighterAttributes(const QString &name, TColor background,
                                                     TColor foreground, TFontStyles style,
                                                     QObject *parent)
    : QObject(parent), m_name(name), m_background(background), m_foreground(foreground), m_style(style)
{
    // The object name repeats the attribute's name, so Qt's object-name lookup finds it too.
    setObjectName(name);
}

void TSynHighlighterAttributes::setBackground(TColor c)
{
    if (c == m_background)
        return;
    m_background = c;
    emit changed();
}

void TSynHighlighterAttributes::setForeground(TColor c)
{
    if (c == m_foreground)
        return;
    m_foreground = c;
    emit changed();
}

void TSynHighlighterAttributes::setStyle(TFontStyles s)
{
    if (s == m_style)
        return;
    m_style = s;
    emit changed();
}
