#pragma once

#include <QLatin1String>

// The names of the main window's parts: the objectNames of its commands, toggles, ribbon items,
// status items and backstage pages, the names of the status bar's panels and the captions by which
// the ribbon's groups are found. Code refers to a part by its constant here; tests and the stored
// window settings find the same parts by these names, so a name never changes.
namespace Names {

// The window and its document area.
inline constexpr QLatin1String MForm{"MForm"};
inline constexpr QLatin1String MDIMgr{"MDIMgr"};

// The action list, in its order.
inline constexpr QLatin1String actNew{"actNew"};
inline constexpr QLatin1String actOpen{"actOpen"};
inline constexpr QLatin1String actSave{"actSave"};
inline constexpr QLatin1String actSaveAs{"actSaveAs"};
inline constexpr QLatin1String actPaste{"actPaste"};
inline constexpr QLatin1String actCut{"actCut"};
inline constexpr QLatin1String actCopy{"actCopy"};
inline constexpr QLatin1String actSelectAll{"actSelectAll"};
inline constexpr QLatin1String actFind{"actFind"};
inline constexpr QLatin1String actReplace{"actReplace"};
inline constexpr QLatin1String actUndo{"actUndo"};
inline constexpr QLatin1String actRedo{"actRedo"};
inline constexpr QLatin1String actSaveAll{"actSaveAll"};
inline constexpr QLatin1String actEditOpt{"actEditOpt"};
inline constexpr QLatin1String actIndent{"actIndent"};
inline constexpr QLatin1String actUnindent{"actUnindent"};
inline constexpr QLatin1String actExpRTF{"actExpRTF"};
inline constexpr QLatin1String actExpHTML{"actExpHTML"};
inline constexpr QLatin1String actDelBlank{"actDelBlank"};
inline constexpr QLatin1String actSort{"actSort"};
inline constexpr QLatin1String actTrim{"actTrim"};
inline constexpr QLatin1String actFindFiles{"actFindFiles"};
inline constexpr QLatin1String actHash{"actHash"};
inline constexpr QLatin1String actPrnFirst{"actPrnFirst"};
inline constexpr QLatin1String actPrnPrev{"actPrnPrev"};
inline constexpr QLatin1String actPrnNext{"actPrnNext"};
inline constexpr QLatin1String actPrnLast{"actPrnLast"};
inline constexpr QLatin1String actSortZtoA{"actSortZtoA"};
inline constexpr QLatin1String actPageWidth{"actPageWidth"};
inline constexpr QLatin1String actWholePage{"actWholePage"};

// Toggle buttons (check-style actions).
inline constexpr QLatin1String btnLock{"btnLock"};
inline constexpr QLatin1String btnColMode{"btnColMode"};
inline constexpr QLatin1String btnSChars{"btnSChars"};
inline constexpr QLatin1String btnWWrap{"btnWWrap"};
inline constexpr QLatin1String btnMap{"btnMap"};
inline constexpr QLatin1String btnSplit{"btnSplit"};
inline constexpr QLatin1String btnTabletMode{"btnTabletMode"};

// Ribbon: tabs, and items that are not plain buttons of an action or carry a name of their own.
inline constexpr QLatin1String Ribbon{"Ribbon"};
inline constexpr QLatin1String tabEdit{"tabEdit"};
inline constexpr QLatin1String tabAdvanced{"tabAdvanced"};
inline constexpr QLatin1String cbSyntax{"cbSyntax"};
inline constexpr QLatin1String gStyles{"gStyles"};
inline constexpr QLatin1String gStylesWidget{"gStylesWidget"};
inline constexpr QLatin1String gStylesMenu{"gStylesMenu"};
inline constexpr QLatin1String dxBarButtonUndo{"dxBarButtonUndo"};
inline constexpr QLatin1String dxBarButtonRedo{"dxBarButtonRedo"};
inline constexpr QLatin1String dxBarLargeButtonFind{"dxBarLargeButtonFind"};
inline constexpr QLatin1String dxBarLargeButtonReplace{"dxBarLargeButtonReplace"};
inline constexpr QLatin1String dxBarLargeButtonIndent{"dxBarLargeButtonIndent"};
inline constexpr QLatin1String dxBarLargeButtonUnindent{"dxBarLargeButtonUnindent"};
inline constexpr QLatin1String dxBarLargeButton14{"dxBarLargeButton14"}; // Editor Options

// Status bar, its panels and the items of its info panel.
inline constexpr QLatin1String dxRibbonStatusBar1{"dxRibbonStatusBar1"};
inline constexpr QLatin1String StatusBarInfo{"StatusBarInfo"};
inline constexpr QLatin1String StatusText{"StatusText"};
inline constexpr QLatin1String ZoomBar{"Zoom Bar"};
inline constexpr QLatin1String KeyboardState{"KeyboardState"};
inline constexpr QLatin1String stWhichEditor{"stWhichEditor"};
inline constexpr QLatin1String slbLine{"slbLine"};
inline constexpr QLatin1String slbPos{"slbPos"};
inline constexpr QLatin1String slbModif{"slbModif"};
inline constexpr QLatin1String slbModifGlyph{"slbModifGlyph"};
inline constexpr QLatin1String bsPerc{"bsPerc"};
inline constexpr QLatin1String barZoom{"barZoom"};
// The maker's pages, in the info panel.
inline constexpr QLatin1String dxBarLargeButton24{"dxBarLargeButton24"};
inline constexpr QLatin1String dxBarLargeButton25{"dxBarLargeButton25"};
inline constexpr QLatin1String dxBarLargeButton26{"dxBarLargeButton26"};

// Backstage view: its pages and the print preview's toolbar.
inline constexpr QLatin1String BackstageView{"BackstageView"};
inline constexpr QLatin1String bvtsOpen{"bvtsOpen"};
inline constexpr QLatin1String bvtsSaveAs{"bvtsSaveAs"};
inline constexpr QLatin1String bvtsPrint{"bvtsPrint"};
inline constexpr QLatin1String dxRibbonBackstageViewTabSheet1{"dxRibbonBackstageViewTabSheet1"}; // Options
inline constexpr QLatin1String dxRibbonBackstageViewTabSheet2{"dxRibbonBackstageViewTabSheet2"}; // Version
inline constexpr QLatin1String BarMgrBar9{"BarMgrBar9"};
inline constexpr QLatin1String rbColors{"rbColors"};
inline constexpr QLatin1String rbBW{"rbBW"};
inline constexpr QLatin1String chkReopen{"chkReopen"};
inline constexpr QLatin1String chkBlank{"chkBlank"};
inline constexpr QLatin1String lbProduct{"lbProduct"};
inline constexpr QLatin1String lbVer{"lbVer"};
inline constexpr QLatin1String lbCopyright{"lbCopyright"};

// The ribbon's groups, found by their captions.
namespace Group {
inline constexpr QLatin1String Persistence{"Persistence"};
inline constexpr QLatin1String Clipboard{"Clipboard"};
inline constexpr QLatin1String Actions{"Actions"};
inline constexpr QLatin1String Coding{"Coding"};
inline constexpr QLatin1String Export{"Export"};
inline constexpr QLatin1String Utility{"Utility"};
inline constexpr QLatin1String Toolbox{"Toolbox"};
} // namespace Group

} // namespace Names
