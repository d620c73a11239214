#include "editor/options/teditoroptionsdialog.h"

#include "editor/options/synshortcut.h"
#include "editor/options/tsyneditoroptionscontainer.h"
#include "platform/editorcontrol/tsyneditoroptions.h"
#include "platform/ui/dialogseam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString shortCutText(int shortCut)
{
    const int key = ShortCutToQtKey(shortCut);
    return key ? QKeySequence(key).toString(QKeySequence::PortableText) : QString();
}

int shortCutFromText(const QString &text)
{
    const QKeySequence seq = QKeySequence::fromString(text.trimmed(), QKeySequence::PortableText);
    return seq.isEmpty() ? 0 : QtKeyToShortCut(seq[0].toCombined());
}

} // namespace

TEditorOptionsDialog::TEditorOptionsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EditorOptionsDialog"));
    setWindowTitle(QStringLiteral("Editor Options"));
    auto *tabs = new QTabWidget(this);

    lbOptions = new QListWidget;
    lbOptions->setObjectName(QStringLiteral("lbOptions"));
    for (const QString &name : SynEditorOptionNames()) {
        auto *item = new QListWidgetItem(name, lbOptions);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    tabs->addTab(lbOptions, QStringLiteral("Options"));

    auto *display = new QWidget;
    auto *form = new QFormLayout(display);
    seRightEdge = new QSpinBox;
    seRightEdge->setObjectName(QStringLiteral("seRightEdge"));
    seRightEdge->setRange(0, 1024);
    cbRightEdgeVisible = new QCheckBox(QStringLiteral("Show right edge"));
    cbRightEdgeVisible->setObjectName(QStringLiteral("cbRightEdgeVisible"));
    seTabWidth = new QSpinBox;
    seTabWidth->setObjectName(QStringLiteral("seTabWidth"));
    seTabWidth->setRange(1, 256);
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
    tabs->addTab(display, QStringLiteral("Display"));

    tblKeystrokes = new QTableWidget(0, 3);
    tblKeystrokes->setObjectName(QStringLiteral("tblKeystrokes"));
    tblKeystrokes->setHorizontalHeaderLabels({QStringLiteral("Command"), QStringLiteral("Shortcut"),
                                              QStringLiteral("Alternative")});
    tblKeystrokes->horizontalHeader()->setStretchLastSection(true);
    tabs->addTab(tblKeystrokes, QStringLiteral("Keystrokes"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    resize(420, 460);
}

void TEditorOptionsDialog::loadFrom(const TSynEditorOptionsContainer &c)
{
    for (int i = 0; i < lbOptions->count(); ++i)
        lbOptions->item(i)->setCheckState((c.Options() >> i) & 1 ? Qt::Checked : Qt::Unchecked);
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
    tblKeystrokes->setRowCount(c.Keystrokes()->count());
    for (int i = 0; i < c.Keystrokes()->count(); ++i) {
        const TSynEditKeyStroke *k = c.Keystrokes()->item(i);
        auto *cmd = new QTableWidgetItem(QString::number(k->Command()));
        cmd->setFlags(Qt::ItemIsEnabled);
        tblKeystrokes->setItem(i, 0, cmd);
        tblKeystrokes->setItem(i, 1, new QTableWidgetItem(shortCutText(k->ShortCut())));
        tblKeystrokes->setItem(i, 2, new QTableWidgetItem(shortCutText(k->ShortCut2())));
    }
}

void TEditorOptionsDialog::storeTo(TSynEditorOptionsContainer &c) const
{
    int options = c.Options() & ~((1 << lbOptions->count()) - 1);
    for (int i = 0; i < lbOptions->count(); ++i) {
        if (lbOptions->item(i)->checkState() == Qt::Checked)
            options |= 1 << i;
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
    for (int i = 0; i < tblKeystrokes->rowCount() && i < c.Keystrokes()->count(); ++i) {
        TSynEditKeyStroke *k = c.Keystrokes()->item(i);
        const QString first = tblKeystrokes->item(i, 1) ? tblKeystrokes->item(i, 1)->text() : QString();
        const QString second = tblKeystrokes->item(i, 2) ? tblKeystrokes->item(i, 2)->text() : QString();
        // A text that does not change the shown binding keeps the stored value exactly.
        if (first != shortCutText(k->ShortCut()))
            k->setShortCut(shortCutFromText(first));
        if (second != shortCutText(k->ShortCut2()))
            k->setShortCut2(shortCutFromText(second));
    }
}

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
