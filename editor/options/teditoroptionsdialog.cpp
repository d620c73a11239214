/*
 * Builds a three-tab dialog over a TSynEditorOptionsContainer: an option list whose items carry
 * their bit number, a form of display settings, and a table of command key bindings. loadFrom
 * fills the controls from a container and storeTo writes them back; Execute runs the two around
 * the modal run, so the container changes only on OK. The table is the working copy of the
 * bindings: bindKey, clearKey and showBinding all read and write it through shortCutAt and
 * setShortCutAt. Row i of the table matches keystroke i of the container, which storeTo relies on.
 */
#include "editor/options/teditoroptionsdialog.h"

#include "editor/options/keycaptureedit.h"
#include "editor/options/synoptionnames.h"
#include "editor/options/synshortcut.h"
#include "editor/options/tsyneditoroptionscontainer.h"
#include "platform/editorcontrol/tsyneditoroptions.h"
#include "platform/ui/dialogseam.h"

#include <Qsci/qscicommand.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Item data of the table: the command number in the first column, the stored shortcut value in
// the key columns, so that a value without a key of its own survives a round trip unchanged.
constexpr int ValueRole = Qt::UserRole;

// Wraps text in curly double quotes for the notes and questions about keys.
QString quoted(const QString &text)
{
    return QStringLiteral("\u201C%1\u201D").arg(text);
}

// Keys that type a character cannot be commands without Ctrl or Alt, or the text could not be
// typed any more.
bool typesCharacter(QKeyCombination key)
{
    // E.g. plain A or Shift+A counts as typing; Ctrl+A, F5 and Enter do not, the last two because
    // their key codes lie outside Space to AsciiTilde.
    const int k = int(key.key());
    return !(key.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier)) && k >= Qt::Key_Space
           && k <= Qt::Key_AsciiTilde;
}

} // namespace

// Builds all three pages; the controls stay empty or unchecked until loadFrom fills them.
TEditorOptionsDialog::TEditorOptionsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EditorOptionsDialog"));
    setWindowTitle(QStringLiteral("Editor Options"));
    auto *tabs = new QTabWidget(this);

    // Each item stores its option's bit number in ValueRole, so loadFrom and storeTo find a bit
    // through the item rather than through its row.
    lbOptions = new QListWidget;
    lbOptions->setObjectName(QStringLiteral("lbOptions"));
    // Two columns read better than one long list.
    lbOptions->setFlow(QListView::TopToBottom);
    lbOptions->setWrapping(true);
    lbOptions->setResizeMode(QListView::Adjust);
    lbOptions->setSpacing(2);
    const QStringList &captions = SynEditorOptionCaptions();
    const QStringList &hints = SynEditorOptionHints();
    // The captions decide how many items exist; hints.value tolerates a shorter hint list by
    // giving an empty tooltip.
    for (int bit = 0; bit < captions.size(); ++bit) {
        auto *item = new QListWidgetItem(captions.at(bit), lbOptions);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setToolTip(hints.value(bit));
        item->setData(ValueRole, bit);
    }
    tabs->addTab(lbOptions, QStringLiteral("Options"));
    tabs->addTab(createDisplayPage(), QStringLiteral("Display"));
    tabs->addTab(createKeystrokesPage(), QStringLiteral("Keystrokes"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    resize(620, 520);
}

QWidget *TEditorOptionsDialog::createDisplayPage()
{
    auto *display = new QWidget;
    auto *form = new QFormLayout(display);
    // The spin box ranges bound what storeTo can write (right edge 0 to 1024, tab width 1 to 256,
    // undo limit 0 to 1,000,000); setValue in loadFrom clamps container values outside them.
    seRightEdge = new QSpinBox;
    seRightEdge->setObjectName(QStringLiteral("seRightEdge"));
    seRightEdge->setRange(0, 1024);
    cbRightEdgeVisible = new QCheckBox(QStringLiteral("Show right edge"));
    cbRightEdgeVisible->setObjectName(QStringLiteral("cbRightEdgeVisible"));
    seTabWidth = new QSpinBox;
    seTabWidth->setObjectName(QStringLiteral("seTabWidth"));
    seTabWidth->setRange(1, 256);
    // Both carets share one list whose index is cast to and from CaretType in loadFrom and
    // storeTo, so the order must follow that enum.
    const QStringList carets{QStringLiteral("Vertical line"), QStringLiteral("Horizontal line"),
                             QStringLiteral("Half block"), QStringLiteral("Block")};
    cbInsertCaret = new QComboBox;
    cbInsertCaret->setObjectName(QStringLiteral("cbInsertCaret"));
    cbInsertCaret->addItems(carets);
    cbOverwriteCaret = new QComboBox;
    cbOverwriteCaret->setObjectName(QStringLiteral("cbOverwriteCaret"));
    cbOverwriteCaret->addItems(carets);
    seMaxUndo = new QSpinBox;
    seMaxUndo->setObjectName(QStringLiteral("seMaxUndo"));
    seMaxUndo->setRange(0, 1000000);
    cbHideSelection = new QCheckBox(QStringLiteral("Hide selection when inactive"));
    cbHideSelection->setObjectName(QStringLiteral("cbHideSelection"));
    cbWantTabs = new QCheckBox(QStringLiteral("Want tabs"));
    cbWantTabs->setObjectName(QStringLiteral("cbWantTabs"));
    cbBookmarkKeys = new QCheckBox(QStringLiteral("Bookmark keys"));
    cbBookmarkKeys->setObjectName(QStringLiteral("cbBookmarkKeys"));
    cbBookmarkVisible = new QCheckBox(QStringLiteral("Bookmarks visible"));
    cbBookmarkVisible->setObjectName(QStringLiteral("cbBookmarkVisible"));
    form->addRow(QStringLiteral("Right edge:"), seRightEdge);
    form->addRow(QString(), cbRightEdgeVisible);
    form->addRow(QStringLiteral("Tab width:"), seTabWidth);
    form->addRow(QStringLiteral("Insert caret:"), cbInsertCaret);
    form->addRow(QStringLiteral("Overwrite caret:"), cbOverwriteCaret);
    form->addRow(QStringLiteral("Undo limit:"), seMaxUndo);
    form->addRow(QString(), cbHideSelection);
    form->addRow(QString(), cbWantTabs);
    form->addRow(QString(), cbBookmarkKeys);
    form->addRow(QString(), cbBookmarkVisible);
    return display;
}

QWidget *TEditorOptionsDialog::createKeystrokesPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);

    edKeyFilter = new QLineEdit;
    edKeyFilter->setObjectName(QStringLiteral("edKeyFilter"));
    edKeyFilter->setPlaceholderText(QStringLiteral("Find a command or key"));
    edKeyFilter->setClearButtonEnabled(true);
    // Refilters on every edit; loadFrom also reapplies the current filter after rebuilding the
    // rows.
    connect(edKeyFilter, &QLineEdit::textChanged, this, &TEditorOptionsDialog::filterKeystrokes);
    layout->addWidget(edKeyFilter);

    // Column 0 holds the command, and columns 1 and 2 equal the KeySlot values, so a slot indexes
    // its column directly.
    tblKeystrokes = new QTableWidget(0, 3);
    tblKeystrokes->setObjectName(QStringLiteral("tblKeystrokes"));
    tblKeystrokes->setHorizontalHeaderLabels({QStringLiteral("Command"), QStringLiteral("Shortcut"),
                                              QStringLiteral("Alternative")});
    // Cells are never edited in place; keys change only through the capture fields below the
    // table.
    tblKeystrokes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblKeystrokes->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblKeystrokes->setSelectionMode(QAbstractItemView::SingleSelection);
    tblKeystrokes->setWordWrap(true);
    tblKeystrokes->setTextElideMode(Qt::ElideNone);
    tblKeystrokes->verticalHeader()->hide();
    tblKeystrokes->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tblKeystrokes->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    tblKeystrokes->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    tblKeystrokes->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    layout->addWidget(tblKeystrokes, 1);

    auto *grid = new QGridLayout;
    edShortCut = new KeyCaptureEdit;
    edShortCut->setObjectName(QStringLiteral("edShortCut"));
    edShortCut2 = new KeyCaptureEdit;
    edShortCut2->setObjectName(QStringLiteral("edShortCut2"));
    btnClearShortCut = new QPushButton(QStringLiteral("Clear"));
    btnClearShortCut->setObjectName(QStringLiteral("btnClearShortCut"));
    btnClearShortCut2 = new QPushButton(QStringLiteral("Clear"));
    btnClearShortCut2->setObjectName(QStringLiteral("btnClearShortCut2"));
    auto *lblShortCut = new QLabel(QStringLiteral("&Shortcut:"));
    lblShortCut->setBuddy(edShortCut);
    auto *lblShortCut2 = new QLabel(QStringLiteral("&Alternative:"));
    lblShortCut2->setBuddy(edShortCut2);
    grid->addWidget(lblShortCut, 0, 0);
    grid->addWidget(edShortCut, 0, 1);
    grid->addWidget(btnClearShortCut, 0, 2);
    grid->addWidget(lblShortCut2, 1, 0);
    grid->addWidget(edShortCut2, 1, 1);
    grid->addWidget(btnClearShortCut2, 1, 2);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    lblKeyNote = new QLabel;
    lblKeyNote->setObjectName(QStringLiteral("lblKeyNote"));
    lblKeyNote->setWordWrap(true);
    // A line kept free for the note, so that the table does not jump when one appears.
    lblKeyNote->setMinimumHeight(lblKeyNote->fontMetrics().height());
    layout->addWidget(lblKeyNote);

    // A new current row clears any note about the previous one and loads that row's keys into the
    // capture fields.
    connect(tblKeystrokes, &QTableWidget::currentCellChanged, this, [this] {
        lblKeyNote->clear();
        showBinding();
    });
    // Double-clicking the Alternative column focuses the second field and any other column the
    // first, ready for the next key press.
    connect(tblKeystrokes, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        (column == ShortCut2Slot ? edShortCut2 : edShortCut)->setFocus(Qt::MouseFocusReason);
    });
    connect(edShortCut, &KeyCaptureEdit::keyPressed, this,
            [this](QKeyCombination key) { bindKey(ShortCutSlot, key); });
    connect(edShortCut2, &KeyCaptureEdit::keyPressed, this,
            [this](QKeyCombination key) { bindKey(ShortCut2Slot, key); });
    connect(btnClearShortCut, &QPushButton::clicked, this, [this] { clearKey(ShortCutSlot); });
    connect(btnClearShortCut2, &QPushButton::clicked, this, [this] { clearKey(ShortCut2Slot); });
    // Called before any rows exist, so the capture fields and Clear buttons start disabled.
    showBinding();
    return page;
}

// Reads the option bits through each item's stored bit, then rebuilds the table from scratch with
// one row per keystroke in container order.
void TEditorOptionsDialog::loadFrom(const TSynEditorOptionsContainer &c)
{
    for (int i = 0; i < lbOptions->count(); ++i) {
        QListWidgetItem *item = lbOptions->item(i);
        const int bit = item->data(ValueRole).toInt();
        item->setCheckState((c.Options() >> bit) & 1 ? Qt::Checked : Qt::Unchecked);
    }
    seRightEdge->setValue(c.RightEdge()->Position());
    cbRightEdgeVisible->setChecked(c.RightEdge()->Visible());
    seTabWidth->setValue(c.TabWidth());
    cbInsertCaret->setCurrentIndex(int(c.InsertCaret()));
    cbOverwriteCaret->setCurrentIndex(int(c.OverwriteCaret()));
    seMaxUndo->setValue(c.MaxUndo());
    cbHideSelection->setChecked(c.HideSelection());
    cbWantTabs->setChecked(c.WantTabs());
    cbBookmarkKeys->setChecked(c.BookMarkKeys());
    cbBookmarkVisible->setChecked(c.BookmarkVisible());
    // Setting the count to 0 first drops the old items, so no row keeps cells from an earlier
    // load.
    tblKeystrokes->setRowCount(0);
    tblKeystrokes->setRowCount(c.Keystrokes()->count());
    for (int i = 0; i < c.Keystrokes()->count(); ++i) {
        const TSynEditKeyStroke *k = c.Keystrokes()->item(i);
        auto *cmd = new QTableWidgetItem(SynCommandName(k->Command()));
        // The command number travels with the item; the visible text is only the name from
        // SynCommandName.
        cmd->setData(ValueRole, k->Command());
        tblKeystrokes->setItem(i, 0, cmd);
        // The key cells must exist before setShortCutAt, which ignores a cell with no item.
        tblKeystrokes->setItem(i, ShortCutSlot, new QTableWidgetItem);
        tblKeystrokes->setItem(i, ShortCut2Slot, new QTableWidgetItem);
        setShortCutAt(i, ShortCutSlot, k->ShortCut());
        setShortCutAt(i, ShortCut2Slot, k->ShortCut2());
    }
    // The new rows all start shown, so row visibility is reset to the filter text still in the
    // field.
    filterKeystrokes(edKeyFilter->text());
    lblKeyNote->clear();
    showBinding();
}

// Starts from the container's current options, so bits with no list item keep their value; e.g.
// for the item with bit 3, checked sets options | 8 and unchecked clears it with & ~8.
void TEditorOptionsDialog::storeTo(TSynEditorOptionsContainer &c) const
{
    int options = c.Options();
    for (int i = 0; i < lbOptions->count(); ++i) {
        const QListWidgetItem *item = lbOptions->item(i);
        const int bit = 1 << item->data(ValueRole).toInt();
        options = item->checkState() == Qt::Checked ? options | bit : options & ~bit;
    }
    c.setOptions(options);
    c.RightEdge()->setPosition(seRightEdge->value());
    c.RightEdge()->setVisible(cbRightEdgeVisible->isChecked());
    c.setTabWidth(seTabWidth->value());
    c.setInsertCaret(TSynEditorOptionsContainer::CaretType(cbInsertCaret->currentIndex()));
    c.setOverwriteCaret(TSynEditorOptionsContainer::CaretType(cbOverwriteCaret->currentIndex()));
    c.setMaxUndo(seMaxUndo->value());
    c.setHideSelection(cbHideSelection->isChecked());
    c.setWantTabs(cbWantTabs->isChecked());
    c.setBookMarkKeys(cbBookmarkKeys->isChecked());
    c.setBookmarkVisible(cbBookmarkVisible->isChecked());
    // Rows are matched to keystrokes by index only, relying on loadFrom having built them from the
    // same container; surplus rows or keystrokes on either side are skipped.
    for (int i = 0; i < tblKeystrokes->rowCount() && i < c.Keystrokes()->count(); ++i) {
        TSynEditKeyStroke *k = c.Keystrokes()->item(i);
        k->setShortCut(shortCutAt(i, ShortCutSlot));
        k->setShortCut2(shortCutAt(i, ShortCut2Slot));
    }
}

int TEditorOptionsDialog::shortCutAt(int row, KeySlot slot) const
{
    // A missing item reads as 0, the same as no key.
    const QTableWidgetItem *item = tblKeystrokes->item(row, slot);
    return item ? item->data(ValueRole).toInt() : 0;
}

void TEditorOptionsDialog::setShortCutAt(int row, KeySlot slot, int shortCut)
{
    // A row or column with no item is left alone, so callers need not check first.
    QTableWidgetItem *item = tblKeystrokes->item(row, slot);
    if (!item)
        return;
    item->setData(ValueRole, shortCut);
    item->setText(SynShortCutText(shortCut));
}

void TEditorOptionsDialog::showBinding()
{
    // Only a row inside the table counts; currentRow is -1 when nothing is current, which disables
    // both fields.
    const int row = tblKeystrokes->currentRow();
    const bool has = row >= 0 && row < tblKeystrokes->rowCount();
    for (KeyCaptureEdit *edit : {edShortCut, edShortCut2})
        edit->setEnabled(has);
    // Each Clear button is enabled only where its slot holds a non-zero value.
    btnClearShortCut->setEnabled(has && shortCutAt(row, ShortCutSlot));
    btnClearShortCut2->setEnabled(has && shortCutAt(row, ShortCut2Slot));
    // A stored value with no Qt form shows as an empty field, because ShortCutToQtKey gives 0 for
    // it.
    edShortCut->setKey(has ? ShortCutToQtKey(shortCutAt(row, ShortCutSlot)) : 0);
    edShortCut2->setKey(has ? ShortCutToQtKey(shortCutAt(row, ShortCut2Slot)) : 0);
}

// Checks a pressed key in order: it must have a stored form that the editor accepts, must not type
// a character, and must differ from what the slot already holds. Any other slot holding the key is
// then cleared, asking first when that slot belongs to another command.
void TEditorOptionsDialog::bindKey(KeySlot slot, QKeyCombination key)
{
    const int row = tblKeystrokes->currentRow();
    if (row < 0)
        return;
    // The text comes from the pressed combination itself, so a refused key is still named as it
    // was pressed.
    const QString keyText = QKeySequence(key).toString(QKeySequence::NativeText);
    // Meta has no bit in the stored form, so any combination with it is refused rather than stored
    // without it.
    const int shortCut = (key.keyboardModifiers() & Qt::MetaModifier) ? 0 : QtKeyToShortCut(key.toCombined());
    // The round trip back to a Qt key lets QsciCommand::validKey judge the combination as it will
    // be stored.
    if (!shortCut || !QsciCommand::validKey(ShortCutToQtKey(shortCut))) {
        lblKeyNote->setText(QStringLiteral("%1 cannot be used as a shortcut.").arg(quoted(keyText)));
        return;
    }
    if (typesCharacter(key)) {
        lblKeyNote->setText(QStringLiteral("%1 types a character; add Ctrl or Alt.").arg(quoted(keyText)));
        return;
    }
    // Pressing the key the slot already has only clears the note and changes nothing.
    if (shortCutAt(row, slot) == shortCut) {
        lblKeyNote->clear();
        return;
    }
    const QString command = tblKeystrokes->item(row, 0)->text();
    QString note;
    // Scans every slot of every row, hidden rows included, since the filter only hides rows.
    for (int other = 0; other < tblKeystrokes->rowCount(); ++other) {
        for (KeySlot otherSlot : {ShortCutSlot, ShortCut2Slot}) {
            // E.g. binding Ctrl+S to a row's Shortcut while the same row's Alternative holds
            // Ctrl+S clears that Alternative without a question, so one command never holds a key
            // in both slots.
            if ((other == row && otherSlot == slot) || shortCutAt(other, otherSlot) != shortCut)
                continue;
            if (other != row) {
                const QString holder = tblKeystrokes->item(other, 0)->text();
                DialogSeam::Message m;
                m.icon = QMessageBox::Question;
                m.title = windowTitle();
                m.text = QStringLiteral("%1 is already the key of %2.\nUse it for %3 instead?")
                             .arg(quoted(keyText), quoted(holder), quoted(command));
                m.buttons = QMessageBox::Yes | QMessageBox::No;
                m.defaultButton = QMessageBox::No;
                // Any answer but Yes keeps the holder's key and leaves the current slot as it was.
                if (DialogSeam::showMessage(this, m) != QMessageBox::Yes) {
                    lblKeyNote->setText(QStringLiteral("%1 stays with %2.").arg(quoted(keyText), quoted(holder)));
                    return;
                }
                note = QStringLiteral("%1 now has no %2.").arg(quoted(holder), quoted(keyText));
            }
            setShortCutAt(other, otherSlot, 0);
        }
    }
    // showBinding then reloads both capture fields and the Clear buttons from the table.
    setShortCutAt(row, slot, shortCut);
    lblKeyNote->setText(note);
    showBinding();
}

// Clearing writes 0, the no-key value, and refreshes the fields; with no current row it does
// nothing.
void TEditorOptionsDialog::clearKey(KeySlot slot)
{
    const int row = tblKeystrokes->currentRow();
    if (row < 0)
        return;
    setShortCutAt(row, slot, 0);
    lblKeyNote->clear();
    showBinding();
}

void TEditorOptionsDialog::filterKeystrokes(const QString &text)
{
    // Surrounding blanks are ignored, and an empty filter shows every row. Otherwise a row is
    // shown when any cell's text contains the filter, ignoring case, so part of a command name or
    // of a key's text finds it.
    const QString needle = text.trimmed();
    for (int row = 0; row < tblKeystrokes->rowCount(); ++row) {
        bool shown = needle.isEmpty();
        for (int column = 0; column < tblKeystrokes->columnCount() && !shown; ++column) {
            const QTableWidgetItem *item = tblKeystrokes->item(row, column);
            shown = item && item->text().contains(needle, Qt::CaseInsensitive);
        }
        tblKeystrokes->setRowHidden(row, !shown);
    }
}

// A null container returns false without showing the dialog; on OK, storeTo writes into the same
// container that loadFrom read.
bool TEditorOptionsDialog::Execute(TSynEditorOptionsContainer *container)
{
    if (!container)
        return false;
    loadFrom(*container);
    if (DialogSeam::execDialog(this) != QDialog::Accepted)
        return false;
    storeTo(*container);
    return true;
}
