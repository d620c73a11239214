#include "editor/commands/actionlist.h"

namespace ActionList {

namespace {

constexpr int kShift = 0x2000;
constexpr int kCtrl = 0x4000;
constexpr int kAlt = 0x8000;

TActionInfo act(const char *name, const char *caption, int image, int shortcut, const char *category,
                const char *hint = "")
{
    return {QLatin1String(name), QLatin1String(caption), image, shortcut, QLatin1String(category), QLatin1String(hint)};
}

} // namespace

const QList<TActionInfo> &actions()
{
    static const QList<TActionInfo> list = {
        act("actNew", "New", 0, 16471, "Persistence"),
        act("actOpen", "Open", 1, 16463, "Persistence"),
        act("actSave", "Save", 2, 16467, "Persistence"),
        act("actSaveAs", "Save As...", 3, 0, "Persistence"),
        act("actPaste", "Paste", 4, 0, "Clipboard"),
        act("actCut", "Cut", 5, 0, "Clipboard"),
        act("actCopy", "Copy", 6, 0, "Clipboard"),
        act("actSelectAll", "Select All", 7, 16449, "Clipboard"),
        act("actFind", "Find", 8, 16454, "FindReplace"),
        act("actReplace", "Replace", 9, 16466, "FindReplace"),
        act("actUndo", "Undo", 10, 4186, "FindReplace"),
        act("actRedo", "Redo", 11, 0, "FindReplace"),
        act("actSaveAll", "Save All", 12, 0, "Persistence"),
        act("actEditOpt", "Editor Options", 13, 0, "Coding"),
        act("actIndent", "Indent code block", 14, 0, "Coding"),
        act("actUnindent", "Unindent code block", 15, 0, "Coding"),
        act("actExpRTF", "As RTF", 19, 0, "Export"),
        act("actExpHTML", "As HTML", 20, 0, "Export"),
        act("actDelBlank", "Remove Blank Lines", 21, 0, "Utilities"),
        act("actSort", "Sort Lines", 23, 0, "Utilities"),
        act("actTrim", "Trim Lines", 22, 0, "Utilities"),
        act("actFindFiles", "Find in Files", 24, 0, "Toolbox"),
        act("actHash", "Hash Code", 25, 0, "Toolbox"),
        act("actPrnFirst", "First Page", 26, 0, "Print"),
        act("actPrnPrev", "Previous Page", 27, 0, "Print"),
        act("actPrnNext", "Next Page", 28, 0, "Print"),
        act("actPrnLast", "Last Page", 29, 0, "Print"),
        act("actSortZtoA", "Sort Lines Backwards", 31, 0, "Utilities"),
        act("actPageWidth", "Fit to page width", 35, 0, "Print", "Fit to page width"),
        act("actWholePage", "Preview whole page", 36, 0, "Print", "Preview whole page"),
    };
    return list;
}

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
    static const QList<TToggleInfo> list = {
        {QStringLiteral("btnLock"), QStringLiteral("Read/Write"), -1, false},
        {QStringLiteral("btnColMode"), QStringLiteral("Column Selection"), 16, false},
        {QStringLiteral("btnSChars"), QStringLiteral("Special Chars"), 17, true},
        {QStringLiteral("btnWWrap"), QStringLiteral("Word Wrap"), 18, true},
        {QStringLiteral("btnMap"), QStringLiteral("Document Map"), 30, true},
        {QStringLiteral("btnSplit"), QStringLiteral("Split Editor"), 32, true},
        {QStringLiteral("btnTabletMode"), QStringLiteral("Touch Mode"), -1, true},
    };
    return list;
}

const TToggleInfo *findToggle(const QString &name)
{
    for (const TToggleInfo &t : toggles()) {
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

const QList<TRibbonGroupInfo> &ribbon()
{
    static const QList<TRibbonGroupInfo> list = {
        {QStringLiteral("EDIT"), QStringLiteral("Persistence"),
         {QStringLiteral("actNew"), QStringLiteral("actOpen"), QStringLiteral("actSave"), QStringLiteral("actSaveAs")}},
        {QStringLiteral("EDIT"), QStringLiteral("Clipboard"),
         {QStringLiteral("actPaste"), QStringLiteral("actCut"), QStringLiteral("actCopy"), QStringLiteral("actSelectAll")}},
        {QStringLiteral("EDIT"), QStringLiteral("Actions"),
         {QStringLiteral("actUndo|actRedo"), QStringLiteral("actFind"), QStringLiteral("actReplace")}},
        {QStringLiteral("EDIT"), QStringLiteral("Coding"),
         {QStringLiteral("cbSyntax"), QStringLiteral("actIndent"), QStringLiteral("actUnindent"),
          QStringLiteral("btnColMode"), QStringLiteral("btnSChars"), QStringLiteral("btnWWrap"), QStringLiteral("gStyles"),
          QStringLiteral("actEditOpt")}},
        {QStringLiteral("ADVANCED"), QStringLiteral("Export"), {QStringLiteral("actExpRTF"), QStringLiteral("actExpHTML")}},
        {QStringLiteral("ADVANCED"), QStringLiteral("Utility"),
         {QStringLiteral("btnMap"), QStringLiteral("btnSplit"), QStringLiteral("actDelBlank"), QStringLiteral("actTrim"),
          QStringLiteral("actSort|actSortZtoA")}},
        {QStringLiteral("ADVANCED"), QStringLiteral("Toolbox"), {QStringLiteral("actFindFiles"), QStringLiteral("actHash")}},
    };
    return list;
}

QStringList tabs()
{
    QStringList result;
    for (const TRibbonGroupInfo &g : ribbon()) {
        if (!result.contains(g.tab))
            result << g.tab;
    }
    return result;
}

QStringList quickAccess()
{
    return {QStringLiteral("actNew"), QStringLiteral("actOpen"), QStringLiteral("actSave"), QStringLiteral("actSaveAll"),
            QStringLiteral("btnTabletMode")};
}

QList<QStringList> radialGroups()
{
    return {{QStringLiteral("actSelectAll"), QStringLiteral("actCut"), QStringLiteral("actCopy"), QStringLiteral("actPaste")},
            {QStringLiteral("actIndent"), QStringLiteral("actUnindent")}};
}

QString buttonCaption(const QString &name)
{
    if (name == QLatin1String("actIndent"))
        return QStringLiteral("Indent block");
    if (name == QLatin1String("actUnindent"))
        return QStringLiteral("Unindent block");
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
    if (code >= 0x70 && code <= 0x87)
        return Qt::Key_F1 + (code - 0x70);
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
    if (shortcut <= 0 || (shortcut & ~(0xFF | kShift | kCtrl | kAlt)) != 0)
        return {};
    const int key = keyOfVirtualKey(shortcut & 0xFF);
    if (key == Qt::Key_unknown)
        return {};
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
