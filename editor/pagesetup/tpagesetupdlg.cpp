/*
 * Builds the page setup dialog in code. The Margins page has distance edits, option boxes and a
 * fixed picture; the Header & Footer page has six plain-text edits, their appearance boxes and a
 * toolbar of text commands. A form storage object saves and restores the checks, colours, units
 * and margin texts by property name. An event filter tracks focus: Editor points at the last
 * header or footer edit entered, and the toolbar is on only while that edit has the focus. The
 * first dialog created is published in PageSetupDlg until it is destroyed.
 */
#include "editor/pagesetup/tpagesetupdlg.h"
#include "platform/ui/windowutil.h"

#include "editor/pagesetup/tcolorswatch.h"
#include "editor/pagesetup/tmarginspicture.h"
#include "platform/ui/formstorage.h"
#include "platform/ui/ribbongroup.h"
#include "styles/tcolor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

// Set by the first dialog constructed and cleared by its destructor. A later dialog does not
// replace it while the first one lives.
TPageSetupDlg *PageSetupDlg = nullptr;

namespace {

// Names a widget and returns it, so creating, naming and storing a widget fit in one expression.
// These object names are the keys buildStorage stores under and the names command() looks up.
template<class T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TPageSetupDlg::TPageSetupDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PageSetupDlg"));
    setWindowTitle(QStringLiteral("Page Setup"));
    auto *layout = new QVBoxLayout(this);
    PageControl = named(new QTabWidget(this), "PageControl");
    // A doubled ampersand shows as a literal ampersand in the tab title instead of marking a
    // mnemonic.
    PageControl->addTab(buildMarginsPage(), QStringLiteral("Margins && Options"));
    PageControl->addTab(buildHeaderFooterPage(), QStringLiteral("Header && Footer"));
    layout->addWidget(PageControl);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = named(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), "OKBtn");
    named(buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole), "CancelBtn");
    // Enter in a margin edit accepts the dialog; the header and footer edits take Enter as a new
    // line.
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The toolbar sits on tab 1, so switching to that tab checks again whether the header or
    // footer edit has the focus.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            UpdateCommands();
    });
    // Must come after both page builders, because it reads the widget pointers they set.
    buildStorage();
    // The design size, or more where this machine's fonts need it.
    resize(QSize(632, 397).expandedTo(minimumSizeHint()));
    CentreOnScreen(this);
    // The global is claimed only when it is empty, so a second dialog leaves it on the first one.
    if (!PageSetupDlg)
        PageSetupDlg = this;
}

TPageSetupDlg::~TPageSetupDlg()
{
    // This runs in the destructor body, before QObject deletes the child widgets, so the widgets
    // whose properties the storage names still exist during the call.
    Stg->release();
    if (PageSetupDlg == this)
        PageSetupDlg = nullptr;
}

QWidget *TPageSetupDlg::buildMarginsPage()
{
    auto *page = named(new QWidget, "Margins");
    auto *grid = new QGridLayout(page);
    auto *form = new QFormLayout;
    CBUnits = named(new QComboBox(page), "CBUnits");
    CBUnits->addItems({QStringLiteral("mm"), QStringLiteral("cm"), QStringLiteral("Inches"),
                       QStringLiteral("Thousandths Of Inches")});
    // No unit is chosen until storage restores one; index -1 leaves the box blank.
    CBUnits->setCurrentIndex(-1);
    // activated fires only when the user picks an item, not on setCurrentIndex. Restoring a stored
    // index therefore does not run CBUnitsChange.
    connect(CBUnits, &QComboBox::activated, this, &TPageSetupDlg::CBUnitsChange);
    form->addRow(QStringLiteral("Units:"), CBUnits);
    // The units list is wide: it gets a row of its own over the two columns of distances.
    auto *form1 = new QFormLayout;
    // The header and footer distances go in a second column: one column of ten rows is taller
    // than the dialog.
    auto *form2 = new QFormLayout;
    // Takes the member pointer by reference, so each call fills EditLeft and the others. Each edit
    // is widened before it joins its column.
    auto edit = [&](QFormLayout *column, QLineEdit *&e, const char *name, const char *label) {
        e = named(new QLineEdit(page), name);
        fitMarginEdit(e);
        column->addRow(QLatin1String(label), e);
    };
    edit(form1, EditLeft, "EditLeft", "Left:");
    edit(form1, EditRight, "EditRight", "Right:");
    edit(form1, EditTop, "EditTop", "Top:");
    edit(form1, EditBottom, "EditBottom", "Bottom:");
    edit(form1, EditGutter, "EditGutter", "Gutter");
    edit(form2, EditHeader, "EditHeader", "Header:");
    edit(form2, EditFooter, "EditFooter", "Footer:");
    edit(form2, EditHFInternalMargin, "EditHFInternalMargin", "HFInternalMargin:");
    edit(form2, EditLeftHFTextIndent, "EditLeftHFTextIndent", "LeftHFTextIndent:");
    edit(form2, EditRightHFTextIndent, "EditRightHFTextIndent", "RightHFTextIndent:");
    // Row 0 holds the units across columns 0 and 1, and row 1 holds the two distance columns. Rows
    // 2 to 4 hold the check boxes, and column 2 holds the picture over rows 0 to 4.
    grid->addLayout(form, 0, 0, 1, 2);
    grid->addLayout(form1, 1, 0);
    grid->addLayout(form2, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Only row 1 stretches, so extra height goes to the distance columns rather than between the
    // check boxes.
    grid->setRowStretch(1, 1);
    grid->addWidget(new TMarginsPicture(page), 0, 2, 5, 1, Qt::AlignTop);
    // Like edit, it fills the member through its reference and places the box at the given grid
    // cell.
    auto box = [&](QCheckBox *&b, const char *name, const char *caption, int row, int column) {
        b = named(new QCheckBox(QLatin1String(caption), page), name);
        grid->addWidget(b, row, column);
    };
    box(CBMirrorMargins, "CBMirrorMargins", "Mirror margins", 2, 0);
    box(CBLineNumbers, "CBLineNumbers", "Line numbers", 3, 0);
    box(CBLineNumbersInMargin, "CBLineNumbersInMargin", "Print line numbers in margin", 4, 0);
    box(CBHighlight, "CBHighlight", "Syntax print", 2, 1);
    box(CBColors, "CBColors", "Use colors", 3, 1);
    box(CBWrap, "CBWrap", "Wrap lines", 4, 1);
    return page;
}

QWidget *TPageSetupDlg::buildHeaderFooterPage()
{
    auto *page = named(new QWidget, "HeaderFooter");
    auto *layout = new QVBoxLayout(page);
    auto *bar = named(new QToolBar(page), "ToolBar1");
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(QSize(16, 16));
    // Each command is parented to the dialog and kept in m_commands, which UpdateCommands enables
    // or disables and command() searches by name.
    auto add = [&](const char *name, const char *hint, std::function<void()> run) {
        auto *a = new QAction(QLatin1String(hint), this);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(QLatin1String(hint));
        // Each command has a picture: its first letter on a tile, as the ribbon draws a command
        // without a picture of its own; the caption shows as the tip.
        a->setIcon(TRibbonGroup::fallbackIcon(QLatin1String(hint), 16));
        // The commands act on the edit that has the focus, and give it back: typing goes on there.
        connect(a, &QAction::triggered, this, [this, run = std::move(run)] {
            // The command runs first. Focus then goes back to Editor, but only while the dialog is
            // visible.
            run();
            if (Editor && isVisible())
                Editor->setFocus(Qt::OtherFocusReason);
        });
        bar->addAction(a);
        m_commands.append(a);
    };
    // Each field command hands its $...$ placeholder to insertField.
    add("PageNumCmd", "Page number", [this] { insertField(QStringLiteral("$PAGENUM$")); });
    add("PagesCmd", "Num. pages", [this] { insertField(QStringLiteral("$PAGECOUNT$")); });
    add("TimeCmd", "Time", [this] { insertField(QStringLiteral("$TIME$")); });
    add("DateCmd", "Date", [this] { insertField(QStringLiteral("$DATE$")); });
    add("TitleCmd", "Title", [this] { insertField(QStringLiteral("$TITLE$")); });
    bar->addSeparator();
    add("FontCmd", "Font", [this] { FontCmdExecute(); });
    bar->addSeparator();
    // toggleStyle gets 0 for bold, 1 for italic and 2 for underline.
    add("BoldCmd", "Bold", [this] { toggleStyle(0); });
    add("ItalicCmd", "Italic", [this] { toggleStyle(1); });
    add("UnderlineCmd", "Underline", [this] { toggleStyle(2); });
    layout->addWidget(bar);
    // Header first, footer second. buildPart stores the widgets it creates in either the header or
    // the footer members, chosen by its flag.
    layout->addWidget(buildPart(QStringLiteral("Header"), false));
    layout->addWidget(buildPart(QStringLiteral("Footer"), true));
    return page;
}

QWidget *TPageSetupDlg::buildPart(const QString &title, bool footer)
{
    // No parent here: adding the group to the page layout reparents it.
    auto *group = new QGroupBox(title);
    group->setObjectName(footer ? QStringLiteral("GroupBox3") : QStringLiteral("GroupBox1"));
    auto *grid = new QGridLayout(group);
    const QString prefix = footer ? QStringLiteral("REFooter") : QStringLiteral("REHeader");
    const char *parts[] = {"Left", "Center", "Right"};
    QTextEdit *edits[3];
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(QLatin1String(parts[i]), group), 0, i);
        auto *e = new QTextEdit(group);
        // Names come out as REHeaderLeft, REFooterCenter and so on, matching the members assigned
        // after the loop.
        e->setObjectName(prefix + QLatin1String(parts[i]));
        e->setLineWrapMode(QTextEdit::NoWrap);
        // Plain text only, so pasted formatting is dropped.
        e->setAcceptRichText(false);
        QFont f(QStringLiteral("Tahoma"));
        f.setPixelSize(11);
        e->setFont(f);
        // Column 0 is left-aligned, 1 centred and 2 right-aligned, matching the part of the header
        // or footer that the edit holds.
        e->setAlignment(i == 0 ? Qt::AlignLeft : i == 1 ? Qt::AlignHCenter : Qt::AlignRight);
        // The dialog's event filter sees focus entering this edit and makes it the Editor.
        e->installEventFilter(this);
        // Every caret move calls UpdateCharPos.
        connect(e, &QTextEdit::cursorPositionChanged, this, &TPageSetupDlg::UpdateCharPos);
        grid->addWidget(e, 1, i);
        edits[i] = e;
    }
    (footer ? REFooterLeft : REHeaderLeft) = edits[0];
    (footer ? REFooterCenter : REHeaderCenter) = edits[1];
    (footer ? REFooterRight : REHeaderRight) = edits[2];

    auto *look = new QGroupBox(QStringLiteral("Appearance"), group);
    look->setObjectName(footer ? QStringLiteral("GroupBox4") : QStringLiteral("GroupBox2"));
    auto *lg = new QGridLayout(look);
    const QString p = footer ? QStringLiteral("Footer") : QStringLiteral("Header");
    auto *line = new QCheckBox(footer ? QStringLiteral("Line above") : QStringLiteral("Line under"), look);
    auto *boxed = new QCheckBox(QStringLiteral("Box"), look);
    auto *shadow = new QCheckBox(QStringLiteral("Shadow"), look);
    // Names such as CBHeaderLine or PBFooterShadow below become the storage keys in buildStorage,
    // with a property suffix added.
    line->setObjectName(QStringLiteral("CB") + p + QStringLiteral("Line"));
    boxed->setObjectName(QStringLiteral("CB") + p + QStringLiteral("Box"));
    shadow->setObjectName(QStringLiteral("CB") + p + QStringLiteral("Shadow"));
    auto *lineSwatch = new TColorSwatch(look);
    auto *shadowSwatch = new TColorSwatch(look);
    lineSwatch->setObjectName(QStringLiteral("PB") + p + QStringLiteral("Line"));
    shadowSwatch->setObjectName(QStringLiteral("PB") + p + QStringLiteral("Shadow"));
    auto *lineBtn = new QPushButton(QStringLiteral("Line color"), look);
    auto *shadowBtn = new QPushButton(QStringLiteral("Shadow color"), look);
    lineBtn->setObjectName(p + QStringLiteral("LineColorBtn"));
    shadowBtn->setObjectName(p + QStringLiteral("ShadowColorBtn"));
    // Each button captures its own swatch, so chooseColor changes the right colour.
    connect(lineBtn, &QPushButton::clicked, this, [this, lineSwatch] { chooseColor(lineSwatch); });
    connect(shadowBtn, &QPushButton::clicked, this, [this, shadowSwatch] { chooseColor(shadowSwatch); });
    auto *mirror = new QCheckBox(QStringLiteral("Mirror position"), group);
    mirror->setObjectName(QStringLiteral("CB") + p + QStringLiteral("Mirror"));
    // Beside the edits rather than under them, so that header and footer both fit the dialog
    // without scrolling, also on a small screen.
    lg->addWidget(line, 0, 0, 1, 2);
    lg->addWidget(boxed, 0, 2);
    lg->addWidget(shadow, 0, 3);
    lg->addWidget(lineSwatch, 1, 0);
    lg->addWidget(lineBtn, 1, 1);
    lg->addWidget(shadowSwatch, 1, 2);
    lg->addWidget(shadowBtn, 1, 3);
    auto *side = new QVBoxLayout;
    side->addWidget(look);
    side->addWidget(mirror);
    side->addStretch(1);
    grid->addLayout(side, 0, 3, 2, 1);
    for (int i = 0; i < 3; ++i)
        grid->setColumnStretch(i, 1);
    (footer ? CBFooterLine : CBHeaderLine) = line;
    (footer ? CBFooterBox : CBHeaderBox) = boxed;
    (footer ? CBFooterShadow : CBHeaderShadow) = shadow;
    (footer ? CBFooterMirror : CBHeaderMirror) = mirror;
    (footer ? PBFooterLine : PBHeaderLine) = lineSwatch;
    (footer ? PBFooterShadow : PBHeaderShadow) = shadowSwatch;
    // Entering these leaves the rich edits, so the text commands go off.
    m_leaveCommands << mirror << lineBtn << shadowBtn;
    if (footer)
        m_leaveCommands << line << boxed << shadow;
    // All six widgets are watched. eventFilter calls UpdateCommands only for those in
    // m_leaveCommands, which turns the toolbar off because Editor no longer has the focus.
    for (QWidget *w : {static_cast<QWidget *>(line), static_cast<QWidget *>(boxed), static_cast<QWidget *>(shadow),
                       static_cast<QWidget *>(mirror), static_cast<QWidget *>(lineBtn), static_cast<QWidget *>(shadowBtn)})
        w->installEventFilter(this);
    return group;
}

void TPageSetupDlg::buildStorage()
{
    Stg = new TFormStorage(this, QStringLiteral("PageSetupDlg"));
    Stg->setPlacement(TFormStorage::Placement::PositionOnly);
    // Each key is the widget's object name plus a property suffix, for example
    // CBHeaderLine.Checked.
    auto checked = [this](QCheckBox *b) { Stg->addStoredProperty(b->objectName() + QStringLiteral(".Checked"), b, "checked"); };
    // Colours are stored as TColor integers and converted back to QColor when loaded.
    auto color = [this](TColorSwatch *s) {
        Stg->addStoredProperty(s->objectName() + QStringLiteral(".Color"), [s] { return QVariant(int(QColorToColor(s->color()))); },
                               [s](const QVariant &v) { s->setColor(ColorToQColor(TColor(v.toInt()))); });
    };
    auto text = [this](QLineEdit *e) { Stg->addStoredProperty(e->objectName() + QStringLiteral(".Text"), e, "text"); };
    for (QCheckBox *b : {CBHeaderLine, CBHeaderBox, CBHeaderShadow, CBHeaderMirror, CBFooterBox, CBFooterLine,
                         CBFooterShadow, CBFooterMirror})
        checked(b);
    for (TColorSwatch *s : {PBFooterLine, PBFooterShadow, PBHeaderLine, PBHeaderShadow})
        color(s);
    Stg->addStoredProperty(QStringLiteral("CBUnits.ItemIndex"), [this] { return QVariant(CBUnits->currentIndex()); },
                           [this](const QVariant &v) {
                               const int i = v.toInt();
                               // An index outside -1..count-1 is ignored and the current choice is
                               // kept. m_shownUnit then takes the shown index, or 0 when the box
                               // is blank: a stored 7 with four units leaves index -1 and
                               // m_shownUnit 0.
                               if (i >= -1 && i < CBUnits->count())
                                   CBUnits->setCurrentIndex(i);
                               m_shownUnit = qMax(0, CBUnits->currentIndex());
                           });
    // Margin texts are stored as plain strings, unchecked.
    for (QLineEdit *e : {EditBottom, EditFooter, EditGutter, EditHeader, EditHFInternalMargin, EditLeft,
                         EditLeftHFTextIndent, EditRight, EditRightHFTextIndent, EditTop})
        text(e);
    for (QCheckBox *b : {CBMirrorMargins, CBLineNumbers, CBLineNumbersInMargin, CBColors, CBWrap, CBHighlight})
        checked(b);
}

// The same ten edits that buildMarginsPage creates; changeEvent and FormShow walk this list.
QList<QLineEdit *> TPageSetupDlg::marginEdits() const
{
    return {EditLeft, EditRight, EditTop, EditBottom, EditGutter, EditHeader, EditFooter,
            EditLeftHFTextIndent, EditRightHFTextIndent, EditHFInternalMargin};
}

QList<QTextEdit *> TPageSetupDlg::richEdits() const
{
    // The six header and footer edits, which eventFilter uses to tell them apart from the other
    // watched widgets.
    return {REHeaderLeft, REHeaderCenter, REHeaderRight, REFooterLeft, REFooterCenter, REFooterRight};
}

// Finds a toolbar command by object name, such as BoldCmd, by a linear scan; returns null if there
// is none.
QAction *TPageSetupDlg::command(const QString &name) const
{
    for (QAction *a : m_commands)
        if (a->objectName() == name)
            return a;
    return nullptr;
}

// Room for every digit of a margin as ShowMargins writes it (15 significant digits: half a
// millimetre in inches is 0.0196850393700787), so that no number shows cut off.
void TPageSetupDlg::fitMarginEdit(QLineEdit *e)
{
    // Builds the style option a line edit would use, so sizeFromContents adds the same frame and
    // padding that the style gives a real edit.
    QStyleOptionFrame option;
    option.initFrom(e);
    option.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e) : 0;
    option.state |= QStyle::State_Sunken;
    const QMargins margins = e->textMargins();
    // The edit keeps two pixels beside the text on each side, and one for the caret.
    const int text = e->fontMetrics().horizontalAdvance(QStringLiteral("0.0000000000000000")) + 5 + margins.left()
                     + margins.right();
    // The height comes from the edit's own size hint; only the width is fitted.
    const QSize size(text, e->sizeHint().height());
    // Only a minimum width is set, so layouts can still make the edit wider.
    e->setMinimumWidth(e->style()->sizeFromContents(QStyle::CT_LineEdit, &option, size, e).width());
}

void TPageSetupDlg::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The text width depends on both the font and the style, so either change refits every margin
    // edit.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        for (QLineEdit *e : marginEdits()) {
            if (e)
                fitMarginEdit(e);
        }
    }
}

void TPageSetupDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs on every show, after the base class has handled the event.
    FormShow();
}

void TPageSetupDlg::FormShow()
{
    // Each show starts on the first tab, with the header's left edit as the command target.
    Editor = REHeaderLeft;
    PageControl->setCurrentIndex(0);
    // Margins the form storage put back show from their first digit as well.
    for (QLineEdit *e : marginEdits())
        e->home(false);
    UpdateCommands();
    UpdateCharPos();
}

void TPageSetupDlg::enterEditor(QTextEdit *edit)
{
    // Called when focus enters a header or footer edit; that edit becomes the target of the
    // toolbar commands.
    Editor = edit;
    UpdateCommands();
}

bool TPageSetupDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // Only this dialog's rich edits become Editor. Other watched widgets trigger a recheck
        // only if they are in m_leaveCommands. The event is always passed on, never consumed.
        if (auto *edit = qobject_cast<QTextEdit *>(watched); edit && richEdits().contains(edit))
            enterEditor(edit);
        else if (m_leaveCommands.contains(static_cast<QWidget *>(watched)))
            UpdateCommands();
    }
    return QDialog::eventFilter(watched, event);
}

void TPageSetupDlg::UpdateCommands()
{
    // The commands need both a target and its focus. A recheck after focus has moved to an
    // appearance control or the mirror box therefore turns them off.
    const bool on = Editor && Editor->hasFocus();
    for (QAction *a : std::as_const(m_commands))
        a->setEnabled(on);
}
