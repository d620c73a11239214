// Building the widgets of the find-in-files window.
#include "editor/findfiles/tfindform.h"

#include "engines/findfiles/tfindfile.h"
#include "platform/ui/formstorage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Sets the object name and hands back the same pointer, so one expression can create, name and
// store a widget. The names given here are the ones buildStorage later lists, such as
// "Subfolders".
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Only a box that starts partially checked gets the third state here. setTristate runs before
// setCheckState so that the partial state is allowed when it is set; the attribute boxes turn the
// third state on afterwards anyway.
QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption, Qt::CheckState state)
{
    auto *box = named(new QCheckBox(caption, parent), name);
    box->setTristate(state == Qt::PartiallyChecked);
    box->setCheckState(state);
    return box;
}

} // namespace

void TFindForm::buildNamePage(QWidget *page)
{
    auto *l = new QVBoxLayout(page);
    l->addWidget(new QLabel(QStringLiteral("File Name (separate multiple names/masks with semicolon):"), page));
    // The starting mask is "*.txt" and the starting location is the root path in native
    // separators, for example "/" or "C:\".
    FileName = named(new QLineEdit(QStringLiteral("*.txt"), page), "FileName");
    l->addWidget(FileName);
    l->addWidget(new QLabel(QStringLiteral("Location (separate multiple directories with semicolon):"), page));
    Location = named(new QLineEdit(QDir::toNativeSeparators(QDir::rootPath()), page), "Location");
    // The trailing action serves as the browse button of the location edit and runs
    // LocationPropertiesButtonClick.
    QAction *browse = Location->addAction(QIcon(), QLineEdit::TrailingPosition);
    browse->setObjectName(QStringLiteral("LocationButton"));
    browse->setText(QStringLiteral("..."));
    // The button shows an ellipsis, drawn in the edit's text colour: a line edit shows pictures only.
    QPixmap dots(16, 16);
    // A transparent fill leaves only the dots visible against the edit's own background.
    dots.fill(Qt::transparent);
    {
        // The braces end the painter, which finishes its drawing, before the pixmap becomes the
        // icon.
        QPainter painter(&dots);
        painter.setPen(Location->palette().color(QPalette::Text));
        QFont bold = Location->font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.drawText(dots.rect(), Qt::AlignCenter, QStringLiteral("..."));
    }
    browse->setIcon(QIcon(dots));
    connect(browse, &QAction::triggered, this, &TFindForm::LocationPropertiesButtonClick);
    l->addWidget(Location);
    // Subfolders starts checked, and its checked state is one of the four properties handed to the
    // form storage.
    Subfolders = checkBox(page, "Subfolders", QStringLiteral("Include subfolders"), Qt::Checked);
    l->addWidget(Subfolders);
    l->addWidget(new QLabel(QStringLiteral("Content:"), page));
    Phrase = named(new QLineEdit(page), "Phrase");
    l->addWidget(Phrase);
    // The three content options share one row; the stretch keeps them at the left.
    auto *row = new QHBoxLayout;
    Negate = checkBox(page, "Negate", QStringLiteral("Excluded"), Qt::Unchecked);
    WholeWord = checkBox(page, "WholeWord", QStringLiteral("Whole Word"), Qt::Unchecked);
    CaseSenstitive = checkBox(page, "CaseSenstitive", QStringLiteral("Case Sensitive"), Qt::Unchecked);
    row->addWidget(Negate);
    row->addWidget(WholeWord);
    row->addWidget(CaseSenstitive);
    row->addStretch();
    l->addLayout(row);
    // The final stretch keeps the fields at the top of a tall page.
    l->addStretch();
}

void TFindForm::buildDatePage(QWidget *page)
{
    auto *l = new QVBoxLayout(page);
    // The inner tab widget holds one page for each timestamp: created, modified and accessed.
    auto *inner = named(new QTabWidget(page), "PageControl1");
    l->addWidget(inner);
    // For each timestamp: caption names the tab, prefix starts the check boxes' object names, word
    // starts the pickers' names, and pickers is the member struct to fill. The Modified page, for
    // example, yields boxes "MBD", "MBT", "MAD" and "MAT" and pickers such as
    // "ModifiedBeforeDate".
    struct PageDef
    {
        const char *caption, *prefix, *word;
        TimePickers *pickers;
    };
    const PageDef defs[] = {{"Created", "C", "Created", &m_created},
                            {"Modified", "M", "Modified", &m_modified},
                            {"Accessed", "A", "Accessed", &m_accessed}};
    // The date and time are read once, so every picker on all three pages starts at the same
    // moment.
    const QDate today = QDate::currentDate();
    const QTime now = QTime::currentTime();
    for (const PageDef &def : defs) {
        auto *tab = new QWidget(inner);
        inner->addTab(tab, QLatin1String(def.caption));
        auto *grid = new QGridLayout(tab);
        const QString p = QLatin1String(def.prefix), w = QLatin1String(def.word);
        // Creates a check box and, one grid row below it, a date or time picker that stays
        // disabled until the box is ticked. Both pointers come back through references, and the
        // picker comes back as a plain QWidget.
        auto pair = [&](int row, int col, const char *boxSuffix, const QString &caption, const QString &pickerName,
                        bool isDate, QCheckBox *&box, QWidget *&picker) {
            box = new QCheckBox(caption, tab);
            box->setObjectName(p + QLatin1String(boxSuffix));
            if (isDate) {
                auto *d = new QDateEdit(today, tab);
                d->setCalendarPopup(true);
                picker = d;
            } else {
                picker = new QTimeEdit(now, tab);
            }
            picker->setObjectName(pickerName);
            picker->setEnabled(false);
            // The picker starts disabled and the box starts unchecked, so this connection keeps
            // the two in step from the beginning.
            connect(box, &QCheckBox::toggled, picker, &QWidget::setEnabled);
            grid->addWidget(box, row, col);
            grid->addWidget(picker, row + 1, col);
        };
        // The static_casts below hold because isDate decides the type: the date pairs pass true
        // and so create QDateEdit, and the time pairs create QTimeEdit.
        QWidget *bd, *bt, *ad, *at;
        pair(0, 0, "BD", QStringLiteral("Before Date:"), w + QStringLiteral("BeforeDate"), true, def.pickers->beforeDateBox, bd);
        pair(0, 1, "BT", QStringLiteral("Before Time:"), w + QStringLiteral("BeforeTime"), false, def.pickers->beforeTimeBox, bt);
        pair(2, 0, "AD", QStringLiteral("After Date:"), w + QStringLiteral("AfterDate"), true, def.pickers->afterDateBox, ad);
        pair(2, 1, "AT", QStringLiteral("After Time:"), w + QStringLiteral("AfterTime"), false, def.pickers->afterTimeBox, at);
        def.pickers->beforeDate = static_cast<QDateEdit *>(bd);
        def.pickers->beforeTime = static_cast<QTimeEdit *>(bt);
        def.pickers->afterDate = static_cast<QDateEdit *>(ad);
        def.pickers->afterTime = static_cast<QTimeEdit *>(at);
        // Rows 0 to 3 hold the pairs; row 4 takes all extra height, so the pairs stay at the top.
        grid->setRowStretch(4, 1);
    }
}

void TFindForm::buildSizePage(QWidget *page)
{
    auto *l = new QVBoxLayout(page);
    l->setSpacing(4);
    // Each half of the grid gets a label spanning two columns over a spin box and its unit; "At
    // Least" uses columns 0 and 1, "At Most" columns 2 and 3.
    auto *sizeBox = named(new QGroupBox(QStringLiteral(" Size "), page), "FileSize");
    auto *sg = new QGridLayout(sizeBox);
    auto sizeRow = [&](int col, const QString &caption, const char *spin, const char *edit, const char *unit,
                       QSpinBox *&spinBox, QComboBox *&unitBox) {
        sg->addWidget(new QLabel(caption, sizeBox), 0, col, 1, 2);
        spinBox = named(new QSpinBox(sizeBox), spin);
        // Both limits start at 0 within 0 to 32767, and the unit starts at index 1, "KB".
        spinBox->setRange(0, 32767);
        spinBox->setValue(0);
        // The spin box's inner line edit gets its own name, for example "SizeMinEdit", but only if
        // one is found.
        if (auto *e = spinBox->findChild<QLineEdit *>())
            e->setObjectName(QLatin1String(edit));
        unitBox = named(new QComboBox(sizeBox), unit);
        unitBox->addItems({QStringLiteral("Bytes"), QStringLiteral("KB"), QStringLiteral("MB"), QStringLiteral("GB")});
        unitBox->setCurrentIndex(1);
        sg->addWidget(spinBox, 1, col);
        sg->addWidget(unitBox, 1, col + 1);
    };
    sizeRow(0, QStringLiteral("At Least:"), "SizeMin", "SizeMinEdit", "SizeMinUnit", SizeMin, SizeMinUnit);
    sizeRow(2, QStringLiteral("At Most:"), "SizeMax", "SizeMaxEdit", "SizeMaxUnit", SizeMax, SizeMaxUnit);
    l->addWidget(sizeBox);

    auto *attrBox = named(new QGroupBox(QStringLiteral(" Attributes "), page), "Attributes");
    auto *ag = new QGridLayout(attrBox);
    ag->setVerticalSpacing(2);
    struct AttrDef
    {
        const char *name, *caption;
        Qt::CheckState state;
    };
    // There are fifteen attributes. Hidden, System and Directory start unchecked and all others
    // start partially checked. m_attributeBoxes keeps exactly this order.
    static const AttrDef attrs[] = {
        {"Archive", "Archive", Qt::PartiallyChecked},        {"Readonly", "Readonly", Qt::PartiallyChecked},
        {"Hidden", "Hidden", Qt::Unchecked},                 {"System", "System", Qt::Unchecked},
        {"Directory", "Directory", Qt::Unchecked},           {"Compressed", "Compressed", Qt::PartiallyChecked},
        {"Encrypted", "Encrypted", Qt::PartiallyChecked},    {"Offline", "Offline", Qt::PartiallyChecked},
        {"ReparsePoint", "Reparse Point", Qt::PartiallyChecked}, {"SparseFile", "Sparse File", Qt::PartiallyChecked},
        {"Temporary", "Temporary", Qt::PartiallyChecked},    {"Device", "Device", Qt::PartiallyChecked},
        {"Normal", "Normal", Qt::PartiallyChecked},          {"Virtual", "Virtual", Qt::PartiallyChecked},
        {"NotContentIndexed", "Not Content Indexed", Qt::PartiallyChecked}};
    // i picks the cell: the row is i % 5 and the column is i / 5. For example, i = 7 ("Offline")
    // lands in row 2, column 1, and the fifteen boxes fill three full columns.
    int i = 0;
    for (const AttrDef &a : attrs) {
        auto *box = checkBox(attrBox, a.name, QLatin1String(a.caption), a.state);
        // Every attribute box becomes tristate, including the ones that start unchecked, so each
        // can also be set back to partial.
        box->setTristate(true);
        m_attributeBoxes << box;
        // Five rows of three: four columns leave "Not Content Indexed" no room.
        ag->addWidget(box, i % 5, i / 5);
        ++i;
    }
    l->addWidget(attrBox);
    l->addStretch();
}

void TFindForm::buildFilterPage(QWidget *page)
{
    auto *l = new QVBoxLayout(page);
    l->addWidget(new QLabel(QStringLiteral("Enter each file mask on a separate line:"), page));
    Filters = named(new QPlainTextEdit(page), "Filters");
    // Without wrapping, each mask stays on its own line, as the label asks.
    Filters->setLineWrapMode(QPlainTextEdit::NoWrap);
    Filters->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A few lines show; the memo scrolls rather than make every page as tall as an empty editor.
    Filters->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    // The minimum height is five text lines, which the ignored vertical size policy would
    // otherwise allow to shrink away.
    Filters->setMinimumHeight(Filters->fontMetrics().lineSpacing() * 5);
    l->addWidget(Filters, 1);
    // The two explanation labels wrap so that they follow the page width.
    for (const QString &text : {QStringLiteral("As default, all file masks will be considered as exclusion filter. "),
                                QStringLiteral("Insert a greater than sign (>) in front of a file mask to mark it as "
                                               "inclusion filter.")}) {
        auto *label = new QLabel(text, page);
        label->setWordWrap(true);
        l->addWidget(label);
    }
}

void TFindForm::buildResults()
{
    // The results list has four columns and shows flat rows without decoration. Selection takes
    // whole rows, several at a time, and nothing can be edited. Right clicks are reported as a
    // custom context-menu request.
    FoundFiles = named(new QTreeWidget(this), "FoundFiles");
    FoundFiles->setColumnCount(4);
    FoundFiles->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Location"), QStringLiteral("Size"),
                                 QStringLiteral("Modified")});
    FoundFiles->setRootIsDecorated(false);
    FoundFiles->setUniformRowHeights(true);
    FoundFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FoundFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    FoundFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FoundFiles->setContextMenuPolicy(Qt::CustomContextMenu);
    QHeaderView *header = FoundFiles->header();
    // Location takes the spare width. Name (kNameWidth, 130), Size (70) and Modified (120) keep
    // fixed widths, so the last section must not stretch.
    header->setStretchLastSection(false);
    // Clickable sections let header clicks be reported, which column sorting depends on.
    header->setSectionsClickable(true);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->resizeSection(0, kNameWidth);
    header->resizeSection(2, 70);
    header->resizeSection(3, 120);

    // The open button starts disabled. autoDefault is off so that Enter in the form does not press
    // it.
    btnOpenInTarnel = named(new QPushButton(QStringLiteral("Open selected files in Kavrel Tarnel!"), this), "btnOpenInTarnel");
    btnOpenInTarnel->setEnabled(false);
    btnOpenInTarnel->setAutoDefault(false);

    PopupMenu = named(new QMenu(this), "PopupMenu");
    OpenFileItem = PopupMenu->addAction(QStringLiteral("Open selected file(s) in Kavrel Tarnel!"));
    OpenFileItem->setObjectName(QStringLiteral("OpenFileItem"));
    // The default action is the one the menu shows in bold.
    PopupMenu->setDefaultAction(OpenFileItem);
    OpenselectedfilesinWindows1 = PopupMenu->addAction(QStringLiteral("Open selected file(s) in Windows"));
    OpenselectedfilesinWindows1->setObjectName(QStringLiteral("OpenselectedfilesinWindows1"));
    OpenFileLocationItem = PopupMenu->addAction(QStringLiteral("Open focused selected file location in Windows"));
    OpenFileLocationItem->setObjectName(QStringLiteral("OpenFileLocationItem"));

    // The progress panel is a child of the results list, so it floats over the list instead of
    // taking layout space. It is 104 pixels square around a 100 by 100 label, leaving a 2-pixel
    // border, and it starts hidden.
    ProgressImagePanel = named(new QFrame(FoundFiles), "ProgressImagePanel");
    ProgressImagePanel->setFrameShape(QFrame::Box);
    ProgressImagePanel->setAutoFillBackground(true);
    QPalette white = ProgressImagePanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    ProgressImagePanel->setPalette(white);
    ProgressImagePanel->resize(104, 104);
    ProgressImage = named(new QLabel(ProgressImagePanel), "ProgressImage");
    ProgressImage->setGeometry(2, 2, 100, 100);
    ProgressImage->setAlignment(Qt::AlignCenter);
    ProgressImagePanel->hide();
    // The animation timer ticks every 100 ms.
    ProgressImageTimer = named(new QTimer(this), "ProgressImageTimer");
    ProgressImageTimer->setInterval(100);
    makeProgressImages();
    // value(0) yields a null pixmap rather than failing if the list were empty.
    ProgressImage->setPixmap(ProgressImages.value(0));

    StatusBar = named(new QStatusBar(this), "StatusBar");
}

// Eight 100 by 100 frames each hold eight dots at 45° steps, 32 px from the centre. A dot's age is
// (frame - dot + 8) % 8; the +8 keeps the operand non-negative. Each age step dims the dot by 25
// and shrinks its radius by 0.5. In frame 0, dot 0 has age 0 (value 255, radius 7), and dot 1 has
// age 7 (value 80, radius 3.5).
void TFindForm::makeProgressImages()
{
    // Eight frames of a ring of dots, the bright one a step further each frame.
    for (int frame = 0; frame < 8; ++frame) {
        QPixmap pm(100, 100);
        pm.fill(Qt::white);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(50, 50);
        for (int dot = 0; dot < 8; ++dot) {
            const int age = (frame - dot + 8) % 8;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromHsv(210, 200, 255 - age * 25));
            // save and restore make each rotation start again from the centred origin instead of
            // adding up across dots.
            p.save();
            p.rotate(dot * 45.0);
            p.drawEllipse(QPointF(0, -32), 7 - age * 0.5, 7 - age * 0.5);
            p.restore();
        }
        ProgressImages << pm;
    }
}

void TFindForm::buildStorage()
{
    // Storage is keyed "FindForm" and keeps the window's size and position plus the checked state
    // of the four option boxes, addressed as "ObjectName.Checked".
    FormStg = new TFormStorage(this, QStringLiteral("FindForm"));
    FormStg->setPlacement(TFormStorage::Placement::SizeAndPosition);
    for (const char *name : {"Subfolders", "Negate", "WholeWord", "CaseSenstitive"})
        FormStg->addStoredProperty(QLatin1String(name) + QLatin1String(".Checked"));
}
