#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

// One command of the main window: its component name, caption, image in the small image list,
// shortcut as a 16-bit shortcut value (0 for none), category and hint.
struct TActionInfo
{
    QString name;
    QString caption;
    int image = -1;
    int shortcut = 0;
    QString category;
    QString hint;
};

// A toggle button of the main window: caption, image (-1 for none or a glyph of its own) and
// whether its state is one of the main window's stored properties.
struct TToggleInfo
{
    QString name;
    QString caption;
    int image = -1;
    bool stored = false;
};

// One group of a ribbon tab and the component names of its items, left to right. Items on one row
// are joined by "|" ("actUndo|actRedo").
struct TRibbonGroupInfo
{
    QString tab;
    QString group;
    QStringList items;
};

// The main window's command surface as data: the action list in its order, the toggle buttons,
// the ribbon's tabs, groups and items, the quick-access toolbar and the radial menu.
namespace ActionList {

const QList<TActionInfo> &actions();
// nullptr for a name that is not an action.
const TActionInfo *find(const QString &name);
const QList<TToggleInfo> &toggles();
const TToggleInfo *findToggle(const QString &name);
const QList<TRibbonGroupInfo> &ribbon();
QStringList tabs();
QStringList quickAccess();
// The radial menu's groups of items.
QList<QStringList> radialGroups();

// Captions of the ribbon and radial-menu buttons that differ from their action's.
QString buttonCaption(const QString &name);

// A 16-bit shortcut value as a key sequence: low byte the virtual-key code, $2000 Shift,
// $4000 Ctrl, $8000 Alt. A value with bits outside these (Undo's $105A) reaches no key and gives
// an empty sequence, as does a code without a key.
QKeySequence keySequence(int shortcut);
// The key of a virtual-key code, Qt::Key_unknown for a code without one here.
int keyOfVirtualKey(int code);

} // namespace ActionList
