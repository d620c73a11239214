/*
 * Holds the main window's command surface as tables: the action list, the toggle buttons and the
 * ribbon layout are built once on first use, while the quick-access and radial-menu name lists are
 * built on each call. The find functions search these tables one entry at a time by component name
 * and return pointers into the function-local statics, which live until the program ends. tabs
 * derives the tab order from the ribbon table. keySequence unpacks an action's shortcut value and
 * hands its low byte to keyOfVirtualKey.
 */
#include "editor/commands/actionlist.h"

#include "editor/commands/componentnames.h"

namespace ActionList {

namespace {

// Modifier bits of a packed shortcut value; the low byte holds the virtual-key code, so these bits
// overlap neither it nor each other.
constexpr int kShift = 0x2000;
constexpr int kCtrl = 0x4000;
constexpr int kAlt = 0x8000;

// Builds one table row from literal text; an empty hint makes the command surface use the caption
// as the tooltip.
TActionInfo act(QLatin1String name, const char *caption, int image, int shortcut, const char *category,
                const char *hint = "")
{
    return {name, QLatin1String(caption), image, shortcut, QLatin1String(category), QLatin1String(hint)};
}

// Items that share one row of small buttons.
QString oneRow(QLatin1String left, QLatin1String right)
{
    // actUndo and actRedo give "actUndo|actRedo", the joined form the ribbon table uses for items
    // sharing one row.
    return QString(left) + QLatin1Char('|') + right;
}

} // namespace

const QList<TActionInfo> &actions()
{
    // Built on the first call and returned by reference, so pointers handed out by find stay
    // valid. The order is the action list's order, and the command surface walks it in this order
    // to set images, tooltips and enabled states. A shortcut traces as follows: 16471 is 0x4000 +
    // 0x57, that is Ctrl plus virtual key 0x57, which keySequence turns into Ctrl+W. Image numbers
    // 16 to 18, 30 and 32 are used by the toggles instead.
    static const QList<TActionInfo> list = {
        act(Names::actNew, "New", 0, 16471, "Persistence"),
        act(Names::actOpen, "Open", 1, 16463, "Persistence"),
        act(Names::actSave, "Save", 2, 16467, "Persistence"),
        act(Names::actSaveAs, "Save As...", 3, 0, "Persistence"),
        act(Names::actPaste, "Paste", 4, 0, "Clipboard"),
        act(Names::actCut, "Cut", 5, 0, "Clipboard"),
        act(Names::actCopy, "Copy", 6, 0, "Clipboard"),
        act(Names::actSelectAll, "Select All", 7, 16449, "Clipboard"),
        act(Names::actFind, "Find", 8, 16454, "FindReplace"),
        act(Names::actReplace, "Replace", 9, 16466, "FindReplace"),
        act(Names::actUndo, "Undo", 10, 4186, "FindReplace"),
        act(Names::actRedo, "Redo", 11, 0, "FindReplace"),
        act(Names::actSaveAll, "Save All", 12, 0, "Persistence"),
        act(Names::actEditOpt, "Editor Options", 13, 0, "Coding"),
        act(Names::actIndent, "Indent code block", 14, 0, "Coding"),
        act(Names::actUnindent, "Unindent code block", 15, 0, "Coding"),
        act(Names::actExpRTF, "As RTF", 19, 0, "Export"),
        act(Names::actExpHTML, "As HTML", 20, 0, "Export"),
        act(Names::actDelBlank, "Remove Blank Lines", 21, 0, "Utilities"),
        act(Names::actSort, "Sort Lines", 23, 0, "Utilities"),
        act(Names::actTrim, "Trim Lines", 22, 0, "Utilities"),
        act(Names::actFindFiles, "Find in Files", 24, 0, "Toolbox"),
        act(Names::actHash, "Hash Code", 25, 0, "Toolbox"),
        act(Names::actPrnFirst, "First Page", 26, 0, "Print"),
        act(Names::actPrnPrev, "Previous Page", 27, 0, "Print"),
        act(Names::actPrnNext, "Next Page", 28, 0, "Print"),
        act(Names::actPrnLast, "Last Page", 29, 0, "Print"),
        act(Names::actSortZtoA, "Sort Lines Backwards", 31, 0, "Utilities"),
        act(Names::actPageWidth, "Fit to page width", 35, 0, "Print", "Fit to page width"),
        act(Names::actWholePage, "Preview whole page", 36, 0, "Print", "Preview whole page"),
    };
    return list;
}

// Searches the 30 actions in order; a toggle, a ribbon-only item or an unknown name gives nullptr.
const TActionInfo *find(const QString &name)
{
    for (const TActionInfo &a : actions()) {
        if (a.name == name)
            return &a;
    }
    return nullptr;
}

const QList<TToggleInfo> &toggles()
{
    // Image -1 marks a toggle without an image-list entry: the command surface gives btnTabletMode
    // a glyph of its own and skips btnLock. Of these, only the lock and column mode have stored
    // set to false.
    static const QList<TToggleInfo> list = {
        {Names::btnLock, QStringLiteral("Read/Write"), -1, false},
        {Names::btnColMode, QStringLiteral("Column Selection"), 16, false},
        {Names::btnSChars, QStringLiteral("Special Chars"), 17, true},
        {Names::btnWWrap, QStringLiteral("Word Wrap"), 18, true},
        {Names::btnMap, QStringLiteral("Document Map"), 30, true},
        {Names::btnSplit, QStringLiteral("Split Editor"), 32, true},
        {Names::btnTabletMode, QStringLiteral("Touch Mode"), -1, true},
    };
    return list;
}

const TToggleInfo *findToggle(const QString &name)
{
    // Same linear search as find, over the seven toggles.
    for (const TToggleInfo &t : toggles()) {
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

const QList<TRibbonGroupInfo> &ribbon()
{
    // Items are component names of any kind: actions, toggles, and cbSyntax and gStyles, which are
    // neither. The print actions appear in no group. The tab caption is repeated for each group
    // and collapsed by tabs().
    static const QList<TRibbonGroupInfo> list = {
        {QStringLiteral("EDIT"), Names::Group::Persistence,
         {Names::actNew, Names::actOpen, Names::actSave, Names::actSaveAs}},
        {QStringLiteral("EDIT"), Names::Group::Clipboard,
         {Names::actPaste, Names::actCut, Names::actCopy, Names::actSelectAll}},
        {QStringLiteral("EDIT"), Names::Group::Actions,
         {oneRow(Names::actUndo, Names::actRedo), Names::actFind, Names::actReplace}},
        {QStringLiteral("EDIT"), Names::Group::Coding,
         {Names::cbSyntax, Names::actIndent, Names::actUnindent,
          Names::btnColMode, Names::btnSChars, Names::btnWWrap, Names::gStyles,
          Names::actEditOpt}},
        {QStringLiteral("ADVANCED"), Names::Group::Export, {Names::actExpRTF, Names::actExpHTML}},
        {QStringLiteral("ADVANCED"), Names::Group::Utility,
         {Names::btnMap, Names::btnSplit, Names::actDelBlank, Names::actTrim,
          oneRow(Names::actSort, Names::actSortZtoA)}},
        {QStringLiteral("ADVANCED"), Names::Group::Toolbox, {Names::actFindFiles, Names::actHash}},
    };
    return list;
}

QStringList tabs()
{
    QStringList result;
    // Keeps only the first appearance of each tab, so the result follows the table's order: EDIT,
    // then ADVANCED.
    for (const TRibbonGroupInfo &g : ribbon()) {
        if (!result.contains(g.tab))
            result << g.tab;
    }
    return result;
}

QStringList quickAccess()
{
    // Mixes four actions with one toggle and is built fresh on each call.
    return {Names::actNew, Names::actOpen, Names::actSave, Names::actSaveAll,
            Names::btnTabletMode};
}

QList<QStringList> radialGroups()
{
    // Two groups: the selection and clipboard commands, then block indent and unindent.
    return {{Names::actSelectAll, Names::actCut, Names::actCopy, Names::actPaste},
            {Names::actIndent, Names::actUnindent}};
}

QString buttonCaption(const QString &name)
{
    // Indent and Unindent get shorter captions on their buttons than their actions have; the
    // command surface shows them as icon text.
    if (name == Names::actIndent)
        return QStringLiteral("Indent block");
    if (name == Names::actUnindent)
        return QStringLiteral("Unindent block");
    // Any other name falls back to its action caption, then its toggle caption, and an unknown
    // name gives an empty string.
    if (const TActionInfo *a = find(name))
        return a->caption;
    if (const TToggleInfo *t = findToggle(name))
        return t->caption;
    return QString();
}

int keyOfVirtualKey(int code)
{
    if ((code >= 0x30 && code <= 0x39) || (code >= 0x41 && code <= 0x5A))
        return code; // digits and letters share their codes with Qt's keys
    // 0x70 to 0x87 map in order onto F1 to F24; for example, 0x72 gives Key_F1 + 2, which is F3.
    if (code >= 0x70 && code <= 0x87)
        return Qt::Key_F1 + (code - 0x70);
    // These keys have Qt codes with no arithmetic relation to the virtual-key codes, so each is
    // listed; any other code gives Key_unknown.
    switch (code) {
    case 0x08: return Qt::Key_Backspace;
    case 0x09: return Qt::Key_Tab;
    case 0x0D: return Qt::Key_Return;
    case 0x1B: return Qt::Key_Escape;
    case 0x20: return Qt::Key_Space;
    case 0x21: return Qt::Key_PageUp;
    case 0x22: return Qt::Key_PageDown;
    case 0x23: return Qt::Key_End;
    case 0x24: return Qt::Key_Home;
    case 0x25: return Qt::Key_Left;
    case 0x26: return Qt::Key_Up;
    case 0x27: return Qt::Key_Right;
    case 0x28: return Qt::Key_Down;
    case 0x2D: return Qt::Key_Insert;
    case 0x2E: return Qt::Key_Delete;
    default: return Qt::Key_unknown;
    }
}

QKeySequence keySequence(int shortcut)
{
    // The allowed mask is 0xE0FF, so a value with any of the bits 0x0100 through 0x1000 set is
    // rejected whole, as is zero or a negative value.
    if (shortcut <= 0 || (shortcut & ~(0xFF | kShift | kCtrl | kAlt)) != 0)
        return {};
    // For 16471 the low byte 0x57 passes through unchanged as Qt::Key_W.
    const int key = keyOfVirtualKey(shortcut & 0xFF);
    if (key == Qt::Key_unknown)
        return {};
    // Each modifier bit adds its Qt modifier on its own, so 0x6000 together gives Shift+Ctrl.
    Qt::KeyboardModifiers mods;
    if (shortcut & kShift)
        mods |= Qt::ShiftModifier;
    if (shortcut & kCtrl)
        mods |= Qt::ControlModifier;
    if (shortcut & kAlt)
        mods |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(mods, Qt::Key(key)));
}

} // namespace ActionList
