#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>

// The editor's option set; the bit positions are those stored in "EditorConf.xml".
enum TSynEditorOption : quint32 {
    eoAltSetsColumnMode = 1u << 0,
    eoAutoIndent = 1u << 1,
    eoAutoSizeMaxScrollWidth = 1u << 2,
    eoDisableScrollArrows = 1u << 3,
    eoDragDropEditing = 1u << 4,
    eoDropFiles = 1u << 5,
    eoEnhanceHomeKey = 1u << 6,
    eoEnhanceEndKey = 1u << 7,
    eoGroupUndo = 1u << 8,
    eoHalfPageScroll = 1u << 9,
    eoHideShowScrollbars = 1u << 10,
    eoKeepCaretX = 1u << 11,
    eoNoCaret = 1u << 12,
    eoNoSelection = 1u << 13,
    eoRightMouseMovesCursor = 1u << 14,
    eoScrollByOneLess = 1u << 15,
    eoScrollHintFollows = 1u << 16,
    eoScrollPastEof = 1u << 17,
    eoScrollPastEol = 1u << 18,
    eoShowScrollHint = 1u << 19,
    eoShowSpecialChars = 1u << 20,
    eoSmartTabDelete = 1u << 21,
    eoSmartTabs = 1u << 22,
    eoSpecialLineDefaultFg = 1u << 23,
    eoTabIndent = 1u << 24,
    eoTabsToSpaces = 1u << 25,
    eoTrimTrailingSpaces = 1u << 26,
    eoTripleClicks = 1u << 27,
    eoNonBlinkingCaret = 1u << 28,
};
Q_DECLARE_FLAGS(TSynEditorOptions, TSynEditorOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TSynEditorOptions)

// The options a fresh editor starts with.
constexpr TSynEditorOptions SynDefaultEditorOptions()
{
    return TSynEditorOptions(eoAutoIndent | eoDragDropEditing | eoDropFiles | eoEnhanceEndKey
                             | eoGroupUndo | eoHideShowScrollbars | eoRightMouseMovesCursor
                             | eoScrollPastEol | eoShowScrollHint | eoSmartTabDelete | eoSmartTabs
                             | eoTabsToSpaces);
}

// The 29 option names in bit order ("eoAltSetsColumnMode" is bit 0).
const QStringList &SynEditorOptionNames();
// "[eoAutoIndent,eoSmartTabs]": the set's member names in bit order, no blanks.
QString SynEditorOptionsToString(TSynEditorOptions options);
// Reads the bracketed form back; false (options untouched) for an unknown name or a malformed text.
bool SynEditorOptionsFromString(QStringView text, TSynEditorOptions &options);

// How a mouse or Shift+cursor selection extends.
enum TSynSelectionMode { smNormal, smLine, smColumn };

// Caret shapes for insert and overwrite mode.
enum TSynEditCaretType { ctVerticalLine, ctHorizontalLine, ctHalfBlock, ctBlock };

// What the gutter shows beside a line: changed since loading and not saved, or changed and saved.
enum TSynLineMark { lmNone, lmModified, lmSaved };
