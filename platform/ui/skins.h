#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <QStringList>

// Light and dark skins of both programs ("Office2013LightGray", "Office2013DarkGray"): a palette and
// a small style sheet for the ribbon, backstage view and status bar.
struct TSkinColors
{
    QColor window;
    QColor base;
    QColor text;
    QColor ribbon;      // ribbon page and status bar
    QColor ribbonText;
    QColor border;
    QColor accent;      // application button, backstage tab list
    QColor accentText;
    QColor hover;
    QColor checked;
    QColor disabledText;
};

QStringList SkinNames();
// Colours of a skin; the light skin for an unknown name.
TSkinColors SkinColors(const QString &name);
QPalette SkinPalette(const QString &name);
QString SkinStyleSheet(const QString &name, bool touchMode = false);
// Applies palette and style sheet to the application; false (and nothing changed) for an unknown name.
bool ApplySkin(const QString &name);
QString CurrentSkin();
// Whether a skin is the dark one (light text on dark surfaces).
bool SkinIsDark(const QString &name);
// Larger ribbon controls for touch input, kept across skin changes.
void SetSkinTouchMode(bool on);
bool SkinTouchMode();
