#pragma once

#include <QLatin1String>
#include <QString>

// What the status items and toggle buttons show of a document: the state of its current editor,
// of its main editor and of its split view.
struct TDocumentStatus
{
    bool mainModified = false;
    int caretX = 1;
    int caretY = 1;
    bool readOnly = false;
    bool mainHasHighlighter = false;
    QString highlighterName; // friendly language name of the current editor's highlighter
    bool columnMode = false;
    bool specialChars = false;
    bool wordWrap = false;
    bool minimap = false;
    bool splitShown = false;
    bool currentIsMain = true;

    // What the syntax box shows: the language when the main editor has a highlighter, else nothing.
    QString syntaxName() const { return mainHasHighlighter ? highlighterName : QString(); }
};

// The parts of the main window that UpdateChildControls sets, by value.
class TChildControlsTarget
{
public:
    virtual ~TChildControlsTarget() = default;
    virtual void setLockVisible(bool visible) = 0;
    // The caret's line and position items.
    virtual void setCaretVisible(bool visible) = 0;
    virtual void setModifiedVisible(bool visible) = 0;
    virtual void setCaret(int line, int column) = 0;
    // The state of a toggle button, by its name; its click handler does not run.
    virtual void setDown(QLatin1String toggle, bool down) = 0;
    virtual void setSyntaxName(const QString &name) = 0;
    virtual void setWhichEditor(bool shown, bool mainCurrent) = 0;
    virtual void setLockHint(const QString &hint) = 0;
};

// UpdateChildControls as a rule: the settings, in order, that bring the status bar and the toggle
// buttons in line with a document (or with none), and the texts of the read-only lock.
class TChildControls
{
public:
    static void apply(const TDocumentStatus *document, TChildControlsTarget &target);

    // Caption after a click on the lock with its new state.
    static QString lockCaption(bool down);
    static QString lockHint(bool readOnly);
};
