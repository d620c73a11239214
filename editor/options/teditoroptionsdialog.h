#pragma once

#include <QDialog>
#include <QKeyCombination>

class KeyCaptureEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TSynEditorOptionsContainer;

// The editor options dialog: the option set, right edge, tab width, carets, undo limit and the
// key bindings of a TSynEditorOptionsContainer. Execute writes the container only on OK.
// A binding is changed by pressing the key in edShortCut or edShortCut2; a key that another
// command holds moves over only when the user agrees.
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
    // Slots of a key binding row: the table column of each.
    enum KeySlot { ShortCutSlot = 1, ShortCut2Slot = 2 };

    QWidget *createDisplayPage();
    QWidget *createKeystrokesPage();
    void showBinding();
    void bindKey(KeySlot slot, QKeyCombination key);
    void clearKey(KeySlot slot);
    int shortCutAt(int row, KeySlot slot) const;
    void setShortCutAt(int row, KeySlot slot, int shortCut);
    void filterKeystrokes(const QString &text);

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
    QLineEdit *edKeyFilter;
    QTableWidget *tblKeystrokes;
    KeyCaptureEdit *edShortCut;
    KeyCaptureEdit *edShortCut2;
    QPushButton *btnClearShortCut;
    QPushButton *btnClearShortCut2;
    QLabel *lblKeyNote;
};
