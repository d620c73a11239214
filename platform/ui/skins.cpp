/*
 * Turns a skin name into colours, and those colours into a palette and a style sheet that
 * ApplySkin installs on the application. SkinColors is the single source of colours: both
 * SkinPalette and SkinStyleSheet call it, so a colour changed there reaches the palette and the
 * sheet alike. The chosen skin and the touch flag share one static state. SetSkinTouchMode applies
 * the current skin again so that the new paddings take effect at once. Any name other than the
 * dark one gets the light colours, while ApplySkin refuses names outside SkinNames.
 */
#include "platform/ui/skins.h"

#include "platform/ui/skinstyle.h"

#include <QApplication>
#include <QFont>

namespace {

// These two names are the whole list SkinNames returns, and every test for the dark skin compares
// against kDark.
const QString kLight = QStringLiteral("Office2013LightGray");
const QString kDark = QStringLiteral("Office2013DarkGray");

// current stays empty until ApplySkin first accepts a name; SetSkinTouchMode relies on that to
// skip reapplying before any skin is chosen.
struct SkinState
{
    QString current;
    bool touch = false;
};

SkinState &state()
{
    static SkinState s;
    return s;
}

QString css(const QColor &c)
{
    // HexRgb writes #rrggbb and drops alpha, so QColor(0x2b, 0x57, 0x9a) becomes #2b579a in the
    // sheet and any transparency set in TSkinColors is lost.
    return c.name(QColor::HexRgb);
}

} // namespace

QStringList SkinNames()
{
    return {kLight, kDark};
}

TSkinColors SkinColors(const QString &name)
{
    TSkinColors c;
    // Only an exact, case-sensitive match selects the dark colours; any other name falls to the
    // light branch below.
    if (name == kDark) {
        c.window = QColor(0x44, 0x44, 0x44);
        c.base = QColor(0x2b, 0x2b, 0x2b);
        c.text = QColor(0xf0, 0xf0, 0xf0);
        c.ribbon = QColor(0x55, 0x55, 0x55);
        // White: the toolkit lightens push buttons above the ribbon colour, and the light grey of
        // before read at only 4.3:1 on them.
        c.ribbonText = QColor(0xff, 0xff, 0xff);
        c.border = QColor(0x6a, 0x6a, 0x6a);
        c.accent = QColor(0x2b, 0x57, 0x9a);
        c.accentText = QColor(0xff, 0xff, 0xff);
        // White text reads on both at 4.5:1 or more (the grey of checked buttons before: 3.95).
        c.hover = QColor(0x62, 0x62, 0x62);
        c.checked = QColor(0x74, 0x74, 0x74);
        c.disabledText = QColor(0x9a, 0x9a, 0x9a);
    } else {
        c.window = QColor(0xf3, 0xf3, 0xf3);
        c.base = QColor(0xff, 0xff, 0xff);
        c.text = QColor(0x26, 0x26, 0x26);
        c.ribbon = QColor(0xf8, 0xf8, 0xf8);
        c.ribbonText = QColor(0x44, 0x44, 0x44);
        c.border = QColor(0xd4, 0xd4, 0xd4);
        c.accent = QColor(0x2b, 0x57, 0x9a);
        c.accentText = QColor(0xff, 0xff, 0xff);
        c.hover = QColor(0xe1, 0xe9, 0xf5);
        c.checked = QColor(0xc5, 0xd7, 0xee);
        c.disabledText = QColor(0xa6, 0xa6, 0xa6);
    }
    return c;
}

QPalette SkinPalette(const QString &name)
{
    const TSkinColors c = SkinColors(name);
    QPalette p;
    p.setColor(QPalette::Window, c.window);
    p.setColor(QPalette::WindowText, c.text);
    p.setColor(QPalette::Base, c.base);
    // AlternateBase, Button and Midlight all take the ribbon colour, so alternate rows, buttons
    // and bevels share the ribbon's surface.
    p.setColor(QPalette::AlternateBase, c.ribbon);
    p.setColor(QPalette::Text, c.text);
    p.setColor(QPalette::Button, c.ribbon);
    p.setColor(QPalette::ButtonText, c.ribbonText);
    p.setColor(QPalette::Highlight, c.accent);
    p.setColor(QPalette::HighlightedText, c.accentText);
    p.setColor(QPalette::ToolTipBase, c.base);
    p.setColor(QPalette::ToolTipText, c.text);
    p.setColor(QPalette::PlaceholderText, c.disabledText);
    p.setColor(QPalette::Light, c.base);
    p.setColor(QPalette::Midlight, c.ribbon);
    p.setColor(QPalette::Mid, c.border);
    // darker(130) divides the brightness by 1.3, so the light skin's d4d4d4 border gives a Dark of
    // about a3a3a3.
    p.setColor(QPalette::Dark, c.border.darker(130));
    // Factor 100 leaves the accent unchanged on the light skin; on the dark skin, lighter(160)
    // raises the accent's HSV value from 0x9a (154) to about 246, keeping its hue.
    p.setColor(QPalette::Link, c.accent.lighter(name == kDark ? 160 : 100));
    // Only these three text roles get a separate disabled colour; the two-argument setColor calls
    // above set every colour group, so every other role looks the same when disabled.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, c.disabledText);
    return p;
}

QString SkinStyleSheet(const QString &name, bool touchMode)
{
    const TSkinColors c = SkinColors(name);
    // Touch mode triples the tool-button padding (6 px instead of 2) and doubles the tab padding
    // (8 instead of 4).
    const int pad = touchMode ? 6 : 2;
    const int tabPad = touchMode ? 8 : 4;
    QString s;
    s += QStringLiteral("TRibbon { background: %1; }\n").arg(css(c.window));
    // A single arg fills every occurrence of the lowest marker, so both %2 borders get the border
    // colour.
    s += QStringLiteral("TRibbon QStackedWidget, TRibbonTab { background: %1; border-top: 1px solid %2;"
                        " border-bottom: 1px solid %2; }\n").arg(css(c.ribbon), css(c.border));
    s += QStringLiteral("TRibbonGroup { background: transparent; }\n");
    s += QStringLiteral("QFrame#ribbonGroupPopup { background: %1; border: 1px solid %2; }\n").arg(css(c.ribbon), css(c.border));
    s += QStringLiteral("TRibbonGroup QLabel#ribbonGroupCaption { color: %1; }\n").arg(css(c.ribbonText));
    // The multi-argument arg takes only strings, so the number goes in its own arg call first;
    // each call fills the lowest marker still left, here pad into %1 and the colour into %2.
    s += QStringLiteral("TRibbonGroup QToolButton, TRibbonQuickAccess QToolButton { background: transparent;"
                        " border: 1px solid transparent; padding: %1px; color: %2; }\n").arg(pad).arg(css(c.ribbonText));
    s += QStringLiteral("TRibbonGroup QToolButton:hover, TRibbonQuickAccess QToolButton:hover { background: %1;"
                        " border-color: %2; }\n").arg(css(c.hover), css(c.border));
    s += QStringLiteral("TRibbonGroup QToolButton:checked, TRibbonQuickAccess QToolButton:checked { background: %1;"
                        " border-color: %2; }\n").arg(css(c.checked), css(c.border));
    s += QStringLiteral("TRibbonGroup QToolButton:disabled { color: %1; }\n").arg(css(c.disabledText));
    // The two colours fill %1 and %2, and the following arg(tabPad) fills %3, the only marker
    // left.
    s += QStringLiteral("QToolButton#ribbonApplicationButton { background: %1; color: %2; border: none;"
                        " padding: %3px 14px; font-weight: bold; }\n").arg(css(c.accent), css(c.accentText)).arg(tabPad);
    s += QStringLiteral("QToolButton#ribbonApplicationButton:hover { background: %1; }\n").arg(css(c.accent.lighter(115)));
    s += QStringLiteral("QToolButton[ribbonTab=\"true\"] { background: transparent; border: 1px solid transparent;"
                        " border-bottom: none; padding: %1px 12px; color: %2; }\n").arg(tabPad).arg(css(c.text));
    // The accent's light tint reads on the dark ribbon (5:1).
    const QColor tabAccent = name == kDark ? QColor(0xb8, 0xd6, 0xff) : c.accent;
    s += QStringLiteral("QToolButton[ribbonTab=\"true\"]:hover { color: %1; }\n").arg(css(tabAccent));
    s += QStringLiteral("QToolButton[ribbonTab=\"true\"]:checked { background: %1; border-color: %2; color: %3; }\n")
             .arg(css(c.ribbon), css(c.border), css(tabAccent));
    s += QStringLiteral("TBackstageView QListWidget#backstageTabs { background: %1; color: %2; border: none;"
                        " font-size: %3px; outline: 0; }\n").arg(css(c.accent), css(c.accentText)).arg(touchMode ? 18 : 15);
    const int itemPad = touchMode ? 12 : 8;
    s += QStringLiteral("TBackstageView QListWidget#backstageTabs::item { padding: %1px 20px; border: none;"
                        " color: %2; }\n").arg(itemPad).arg(css(c.accentText));
    s += QStringLiteral("TBackstageView QListWidget#backstageTabs::item:hover { padding: %1px 20px; border: none;"
                        " background: %2; }\n").arg(itemPad).arg(css(c.accent.lighter(112)));
    s += QStringLiteral("TBackstageView QListWidget#backstageTabs::item:selected { padding: %1px 20px; border: none;"
                        " background: %2; color: %3; }\n").arg(itemPad).arg(css(c.accent.lighter(125)), css(c.accentText));
    s += QStringLiteral("TBackstageView QToolButton#backstageBack { background: %1; color: %2; border: none;"
                        " font-size: 22px; }\n").arg(css(c.accent), css(c.accentText));
    s += QStringLiteral("TBackstageView QLabel#backstageCaption { color: %1; font-size: 37px; }\n").arg(css(c.text));
    s += QStringLiteral("TRibbonStatusBar { background: %1; color: %2; border-top: 1px solid %3; }\n")
             .arg(css(c.accent), css(c.accentText), css(c.border));
    s += QStringLiteral("TRibbonStatusBar QLabel, TRibbonStatusBar QToolButton { color: %1; background: transparent;"
                        " border: none; padding: 0px 4px; }\n").arg(css(c.accentText));
    // A checked status-bar button is the accent lightened by 30 %, so it shows against the
    // accent-coloured bar with no border.
    s += QStringLiteral("TRibbonStatusBar QToolButton:checked { background: %1; }\n").arg(css(c.accent.lighter(130)));
    s += QStringLiteral("TRibbonStatusBar QToolBar { background: transparent; border: none; spacing: 2px; }\n");
    s += QStringLiteral("TRibbonStatusBar::item { border: none; }\n");
    s += QStringLiteral("QListWidget#ribbonGalleryView { background: %1; border: 1px solid %2; color: %3; }\n")
             .arg(css(c.base), css(c.border), css(c.text));
    s += QStringLiteral("QListWidget#ribbonGalleryView::item:hover { background: %1; }\n").arg(css(c.hover));
    s += QStringLiteral("QListWidget#ribbonGalleryView::item:selected { background: %1; color: %2;"
                        " border: 1px solid %3; }\n").arg(css(c.checked), css(c.text), css(c.accent));
    // Document tabs of the main window.
    s += QStringLiteral("QMdiArea QTabBar::tab { background: %1; color: %2; border: 1px solid %3; border-bottom: none;"
                        " padding: %4px 10px; margin-right: 1px; }\n")
             .arg(css(c.ribbon), css(c.ribbonText), css(c.border)).arg(tabPad);
    // The selected tab takes the editing surface's colour and a 2 px accent line on top in place
    // of the 1 px border.
    s += QStringLiteral("QMdiArea QTabBar::tab:selected { background: %1; color: %2; border-top: 2px solid %3; }\n")
             .arg(css(c.base), css(c.text), css(c.accent));
    // :!selected keeps the hover tint off the selected tab, which stays in the base colour.
    s += QStringLiteral("QMdiArea QTabBar::tab:hover:!selected { background: %1; }\n").arg(css(c.hover));
    return s;
}

bool ApplySkin(const QString &name)
{
    // The name is checked before any state changes, so an unknown name leaves both the stored skin
    // and the application as they were.
    if (!SkinNames().contains(name))
        return false;
    // The name is stored even when there is no QApplication, so CurrentSkin reports it and a later
    // SetSkinTouchMode can apply it again.
    state().current = name;
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        // The style and the font substitutions are installed once per process; a later skin switch
        // or touch change only replaces the palette and the sheet. QApplication takes ownership of
        // the style.
        static bool styled = false;
        if (!styled) {
            QApplication::setStyle(new TSkinStyle);
            // The forms are laid out for Tahoma; where it is missing a face of about its width
            // stands in, so that captions fit the design sizes.
            QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                                       {QStringLiteral("Verdana"), QStringLiteral("Liberation Sans"),
                                        QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans Condensed")});
            styled = true;
        }
        app->setPalette(SkinPalette(name));
        // The sheet reads the stored touch flag, so the chosen touch mode is kept across skin
        // changes.
        app->setStyleSheet(SkinStyleSheet(name, state().touch));
    }
    return true;
}

bool SkinIsDark(const QString &name)
{
    // The same exact, case-sensitive test SkinColors uses to pick the dark colours.
    return name == kDark;
}

QString CurrentSkin()
{
    return state().current;
}

void SetSkinTouchMode(bool on)
{
    // The flag is stored even before any skin is chosen, and the first ApplySkin picks it up; once
    // a skin is current, it is applied again at once with the new paddings.
    state().touch = on;
    if (!state().current.isEmpty())
        ApplySkin(state().current);
}

bool SkinTouchMode()
{
    return state().touch;
}
