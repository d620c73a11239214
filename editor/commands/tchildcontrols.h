#pragma once

#include <QList>
#include <QString>
#include <QVariant>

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
};

// One assignment to a component of the main window: "slbLine" "Caption" "Line:   7".
struct TControlAssignment
{
    QString component;
    QString property;
    QVariant value;

    bool operator==(const TControlAssignment &other) const = default;
};

// UpdateChildControls as data: the assignments, in order, that bring the status bar and the
// toggle buttons in line with a document (or with none), and the texts of the read-only lock.
class TChildControls
{
public:
    static QList<TControlAssignment> assignments(const TDocumentStatus *document);

    static QString lineCaption(int line);
    static QString positionCaption(int column);
    // Caption after a click on the lock with its new state.
    static QString lockCaption(bool down);
    static QString lockHint(bool readOnly);

    static constexpr int MainEditorImage = 33;
    static constexpr int SplitEditorImage = 34;
};
