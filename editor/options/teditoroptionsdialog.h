#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QListWidget;
class QSpinBox;
class QTableWidget;
class TSynEditorOptionsContainer;

// The editor options dialog: the option set, right edge, tab width, carets, undo limit and the
// key bindings of a TSynEditorOptionsContainer. Execute writes the container only on OK.
class TEditorOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TEditorOptionsDialog(QWidget *parent = nullptr);

    // Shows the container's settings modally; true (and the container updated) on OK.
    bool Execute(TSynEditorOptionsContainer *container);

    // The controls from a container and back; Execute uses them around the modal run.
    void loadFrom(const TSynEditorOptionsContainer &container);
    void storeTo(TSynEditorOptionsContainer &container) const;

private:
    QListWidget *lbOptions;
    QSpinBox *seRightEdge;
    QCheckBox *cbRightEdgeVisible;
    QSpinBox *seTabWidth;
    QComboBox *cbInsertCaret;
    QComboBox *cbOverwriteCaret;
    QSpinBox *seMaxUndo;
    QCheckBox *cbHideSelection;
    QCheckBox *cbWantTabs;
    QCheckBox *cbBookmarkKeys;
    QCheckBox *cbBookmarkVisible;
    QTableWidget *tblKeystrokes;
};
