/*
 * A dialog that computes several digests of a chosen source: the active document's selection, its
 * whole text, free text or a file, shown in a THashTable grid. Each radio click, text edit or file
 * pick recomputes through CalcHashes, which dispatches on the checked radio button; editor text is
 * first turned into bytes by hashedBytes. On first showing, the choices are narrowed to what the
 * active document allows. The global HashForm points to the dialog opened by Execute and is
 * cleared by its destructor.
 */
#include "editor/hash/thashform.h"
#include "platform/ui/skins.h"
#include "platform/ui/windowutil.h"

#include "editor/errorbox.h"
#include "editor/tchildform.h"
#include "editor/tmform.h"
#include "engines/hash/thashtable.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/dialogseam.h"
#include "platform/ui/formstorage.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

// Set by Execute while the dialog runs; cleared by the destructor.
THashForm *HashForm = nullptr;

THashForm::THashForm(QWidget *parent, TMForm *mainForm) : QDialog(parent), m_mainForm(mainForm)
{
    setObjectName(QStringLiteral("HashForm"));
    setWindowTitle(QStringLiteral("Hash Code"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
    build();
    resize(609, 327);
    CentreOnScreen(this);

    FormStg = new TFormStorage(this, QStringLiteral("HashForm"));
    FormStg->setObjectName(QStringLiteral("FormStg"));
    FormStg->setPlacement(TFormStorage::Placement::SizeAndPosition);
}

THashForm::~THashForm()
{
    // The storage is released first, and the global is cleared only if it still points to this
    // dialog.
    FormStg->release();
    if (HashForm == this)
        HashForm = nullptr;
}

void THashForm::build()
{
    auto *layout = new QVBoxLayout(this);

    cxGroupBox1 = new QGroupBox(QStringLiteral("Hash Source"), this);
    cxGroupBox1->setObjectName(QStringLiteral("cxGroupBox1"));
    auto *grid = new QGridLayout(cxGroupBox1);
    rbSelected = new QRadioButton(QStringLiteral("Selected text in the current active document"), cxGroupBox1);
    rbSelected->setObjectName(QStringLiteral("rbSelected"));
    rbSelected->setChecked(true);
    rbEntire = new QRadioButton(QStringLiteral("The entire text in the current active document"), cxGroupBox1);
    rbEntire->setObjectName(QStringLiteral("rbEntire"));
    rbFree = new QRadioButton(QStringLiteral("Free text"), cxGroupBox1);
    rbFree->setObjectName(QStringLiteral("rbFree"));
    edFree = new QLineEdit(cxGroupBox1);
    edFree->setObjectName(QStringLiteral("edFree"));
    rbFile = new QRadioButton(QStringLiteral("File"), cxGroupBox1);
    rbFile->setObjectName(QStringLiteral("rbFile"));
    edFile = new QLineEdit(cxGroupBox1);
    edFile->setObjectName(QStringLiteral("edFile"));
    edFile->setReadOnly(true);
    edFileButton = new QToolButton(cxGroupBox1);
    edFileButton->setObjectName(QStringLiteral("edFileButton"));
    edFileButton->setText(QStringLiteral("..."));
    auto *fileRow = new QHBoxLayout;
    fileRow->setSpacing(0);
    fileRow->addWidget(edFile);
    fileRow->addWidget(edFileButton);
    // The two document choices span both columns; free text and file put their edit in column 1,
    // which takes the extra width.
    grid->addWidget(rbSelected, 0, 0, 1, 2);
    grid->addWidget(rbEntire, 1, 0, 1, 2);
    grid->addWidget(rbFree, 2, 0);
    grid->addWidget(edFree, 2, 1);
    grid->addWidget(rbFile, 3, 0);
    grid->addLayout(fileRow, 3, 1);
    grid->setColumnStretch(1, 1);
    layout->addWidget(cxGroupBox1);

    MemData = new THashTable(this);
    MemData->setObjectName(QStringLiteral("MemData"));
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(MemData);
    Grid->setColumnHidden(THashTable::RecId, true);
    Grid->setColumnWidth(THashTable::HashAlg, 78);
    Grid->setColumnWidth(THashTable::HashCode, 513);
    // The columns share the width: the algorithm keeps its own, the digest takes the rest.
    Grid->horizontalHeader()->setSectionResizeMode(THashTable::HashCode, QHeaderView::Stretch);
    Grid->verticalHeader()->hide();
    // Rows are one line of text plus 6 pixels: a font height of 13 gives 19.
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    Grid->setTextElideMode(Qt::ElideRight);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The digests in navy on the light skin's white; a light blue reads on the dark skin's table.
    if (SkinIsDark(CurrentSkin()))
        MemData->setHashCodeColor(QColor(0x9c, 0xc2, 0xf5));
    layout->addWidget(Grid, 1);

    // Ctrl+C copies the current cell; so does the context menu.
    auto *copy = new QAction(QStringLiteral("Copy"), Grid);
    copy->setObjectName(QStringLiteral("actCopyCell"));
    copy->setShortcut(QKeySequence::Copy);
    // WidgetShortcut limits Ctrl+C to the grid, so Ctrl+C in the free text edit stays with that
    // edit.
    copy->setShortcutContext(Qt::WidgetShortcut);
    Grid->addAction(copy);
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(copy, &QAction::triggered, this, &THashForm::copyCell);

    // All four buttons share one handler, which looks at which button is checked, not which was
    // clicked.
    for (QRadioButton *rb : {rbSelected, rbEntire, rbFree, rbFile})
        connect(rb, &QRadioButton::clicked, this, [this] { RunGuarded(this, [this] { rbSelectedClick(); }); });
    connect(edFree, &QLineEdit::textChanged, this, [this] { RunGuarded(this, [this] { edFreePropertiesChange(); }); });
    connect(edFileButton, &QToolButton::clicked, this,
            [this] { RunGuarded(this, [this] { edFilePropertiesButtonClick(); }); });
}

TMForm *THashForm::mainForm() const
{
    // Without a main window given, the global MForm is used.
    return m_mainForm ? m_mainForm.data() : MForm;
}

QString THashForm::openDialogFilter()
{
    // "*" rather than "*.*", so that files without an extension are listed everywhere; the
    // description carries no second mask list.
    return DialogSeam::openFilter(QStringLiteral("All Files (*.*)|*.*"));
}

void THashForm::Execute()
{
    // The dialog lives only for the modal run: unique_ptr deletes it afterwards and the destructor
    // clears HashForm.
    auto form = std::make_unique<THashForm>();
    HashForm = form.get();
    DialogSeam::execDialog(form.get());
}

void THashForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first showing sets up the choices; later showings keep the user's choice.
    if (m_shown)
        return;
    m_shown = true;
    RunGuarded(this, [this] { FormShow(); });
}

void THashForm::FormShow()
{
    TMForm *main = mainForm();
    TChildForm *child = main ? main->ActiveChild() : nullptr;
    TSynEdit *editor = child ? child->Editor : nullptr;
    // No selection moves the choice to the whole text; no editor at all leaves only free text and
    // file, with free text checked.
    if (editor) {
        if (!editor->SelAvail()) {
            rbSelected->setEnabled(false);
            rbEntire->setChecked(true);
        }
    } else {
        rbSelected->setEnabled(false);
        rbEntire->setEnabled(false);
        rbFree->setChecked(true);
    }
    // The edits follow the choice made above.
    edFree->setEnabled(rbFree->isChecked());
    edFile->setEnabled(rbFile->isChecked());
    edFileButton->setEnabled(rbFile->isChecked());
    CalcHashes();
}

void THashForm::rbSelectedClick()
{
    edFree->setEnabled(rbFree->isChecked());
    edFile->setEnabled(rbFile->isChecked());
    edFileButton->setEnabled(rbFile->isChecked());
    CalcHashes();
}

void THashForm::edFreePropertiesChange()
{
    CalcHashes();
}

void THashForm::edFilePropertiesButtonClick()
{
    DialogSeam::FileRequest request;
    request.filter = openDialogFilter();
    request.directory = edFile->text();
    const QString chosen = DialogSeam::getOpenFileName(this, request);
    if (chosen.isEmpty())
        return;
    edFile->setText(QDir::toNativeSeparators(QFileInfo(chosen).absoluteFilePath()));
    CalcHashes();
}

void THashForm::CalcHashes()
{
    TMForm *main = mainForm();
    TSynEdit *editor = main ? main->Editor() : nullptr;
    if (rbSelected->isChecked()) {
        // Without an editor, empty input is hashed.
        CalcByteHashes(hashedBytes(editor ? editor->SelText() : QString()));
    } else if (rbEntire->isChecked()) {
        // The whole text is read as UTF-8 and decoded, then narrowed to bytes like the selection.
        CalcByteHashes(hashedBytes(editor ? QString::fromUtf8(editor->textUtf8View()) : QString()));
    } else if (rbFree->isChecked()) {
        // Free text goes to the table as a string, without the line-break and byte handling of
        // hashedBytes.
        CalcTextHashes(edFree->text());
    } else if (rbFile->isChecked()) {
        // The path comes from the read-only edit; an empty one is passed on as it is.
        CalcFileHashes(edFile->text());
    }
}

QByteArray THashForm::hashedBytes(QStringView text)
{
    // The digest is taken over the low byte of each code unit, with every line break, whatever
    // the control holds, as carriage return and line feed.
    QByteArray bytes;
    // Room for the text plus one extra byte per 16 code units, for line breaks that grow from one
    // byte to two.
    bytes.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Example: "a\nb", "a\r\nb" and "a\rb" all give a, CR, LF, b; two CRs in a row give two
        // pairs.
        if (c == u'\r' || c == u'\n') {
            bytes.append("\r\n", 2);
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            // Only the low 8 bits are kept: U+00E9 gives 0xE9, and U+20AC gives 0xAC.
            bytes.append(char(c & 0xFF));
        }
    }
    return bytes;
}

void THashForm::CalcByteHashes(const QByteArray &bytes)
{
    MemData->CalcByteHashes(bytes);
    // The first row's algorithm cell becomes current, so Ctrl+C has a cell to copy.
    Grid->setCurrentIndex(MemData->index(0, THashTable::HashAlg));
}

void THashForm::CalcTextHashes(const QString &text)
{
    MemData->CalcTextHashes(text);
    Grid->setCurrentIndex(MemData->index(0, THashTable::HashAlg));
}

void THashForm::CalcFileHashes(const QString &fileName)
{
    // The guard makes the first row current on leaving the scope, even when CalcFileHashes throws.
    struct First
    {
        THashForm *f;
        ~First() { f->Grid->setCurrentIndex(f->MemData->index(0, THashTable::HashAlg)); }
    } guard{this};
    MemData->CalcFileHashes(fileName);
}

void THashForm::copyCell()
{
    const QModelIndex index = Grid->currentIndex();
    // Without a current cell nothing is copied and the clipboard keeps its contents.
    if (index.isValid())
        QApplication::clipboard()->setText(index.data().toString());
}
