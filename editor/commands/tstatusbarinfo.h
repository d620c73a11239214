#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QLabel;
class QToolButton;
class TRibbonStatusBar;

// The status bar's info panel ("StatusBarInfo") and its items that show the active document:
// which editor of a split document is current, the caret's line and position, the read-only lock
// and the modified mark with its glyph. The items' texts are made here; the rest of the program
// sets them by value. A child of the status bar.
class TStatusBarInfo : public QObject
{
    Q_OBJECT
public:
    // Makes the panel and its items at the bar's left, in their design state.
    explicit TStatusBarInfo(TRibbonStatusBar *bar);

    // The caret of the current editor, counted from 1 (0 once the last document is gone).
    void setCaret(int line, int column);
    void setCaretVisible(bool visible);
    // The modified mark and its glyph.
    void setModifiedVisible(bool visible);
    void setLockVisible(bool visible);
    // The lock button shows the lock action's caption and state.
    void setLockAction(QAction *lock);
    // Shown while a document's split view is; the image tells the main editor from the split one.
    void setWhichEditor(bool shown, bool mainCurrent);

    static QString lineCaption(int line);
    static QString positionCaption(int column);
    static constexpr int MainEditorImage = 33;
    static constexpr int SplitEditorImage = 34;

    QLabel *whichEditor() const;
    QToolButton *lockButton() const;

private:
    QPointer<QLabel> m_whichEditor;
    QPointer<QLabel> m_line;
    QPointer<QLabel> m_position;
    QPointer<QToolButton> m_lockButton;
    QPointer<QLabel> m_modifiedGlyph;
    QPointer<QLabel> m_modified;
};
