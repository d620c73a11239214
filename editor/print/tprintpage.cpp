/*
 * Lays out a print page: a printer list, page range and colour options, a page setup button, and a
 * preview with a navigation toolbar beside them. The page owns one TSynEditPrint, which the
 * preview draws and the print button sends to a printer. Prepare() hands over the editor and must
 * run before printing: it fills the printer list, sets the font sizes, gives the editor to the
 * print, and takes the page layout from the printer and the saved page setup values before it
 * refreshes the preview. The printer list and the printer itself come from replaceable functions.
 * Actions bound by name move through the preview and are enabled from its page number and page
 * count.
 */
#include "editor/print/tprintpage.h"

#include "editor/commands/componentnames.h"
#include "editor/errorbox.h"
#include "editor/pagesetup/tpagesetupdlg.h"
#include "editor/print/tsyneditprint.h"
#include "editor/print/tsyneditprintpreview.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/dialogseam.h"
#include "styles/etarnelerror.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Pictures of the printer list: a printer, and a printer joined to a network.
QIcon printerIcon(bool network)
{
    // Transparent 32 x 32 picture, so the icon sits on any background; the network variant adds a
    // cable stub under the paper and a line along the bottom edge.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(9, 3, 14, 10);
    p.setBrush(QColor(0xA0, 0xA8, 0xB0));
    p.drawRoundedRect(3, 11, 26, 12, 3, 3);
    p.setBrush(Qt::white);
    p.drawRect(9, 19, 14, 9);
    if (network) {
        p.setPen(QPen(QColor(0x20, 0x60, 0xC0), 2));
        p.drawLine(16, 28, 16, 31);
        p.drawLine(4, 31, 28, 31);
    }
    return QIcon(pm);
}

// The size is in pixels, not points, so headings keep the same pixel height on screens of any
// density.
QFont headingFont(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("Calibri"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace

TPrintPage::TPrintPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PrintPage"));
    m_print = new TSynEditPrint(this);
    m_print->setObjectName(QStringLiteral("SynPrint"));
    // System printers and the system default are used until setPrinterSource replaces them.
    m_printers = [] { return TPrinterList::systemPrinters(); };
    m_defaultPrinter = [] { return TPrinterList::defaultPrinterName(); };

    auto *layout = new QHBoxLayout(this);
    auto *left = new QGridLayout;
    btnPrint = new QToolButton(this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setText(QStringLiteral("Print"));
    btnPrint->setIcon(printerIcon(false));
    btnPrint->setIconSize(QSize(32, 32));
    btnPrint->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    tahoma.setBold(true);
    btnPrint->setFont(tahoma);
    auto *hint = new QLabel(QStringLiteral("Specify how you want the document to be printed and then click Print."), this);
    hint->setObjectName(QStringLiteral("cxLabel2"));
    hint->setWordWrap(true);
    left->addWidget(btnPrint, 0, 0);
    left->addWidget(hint, 0, 1, 1, 3);
    auto *printers = new QLabel(QStringLiteral("Printers"), this);
    printers->setObjectName(QStringLiteral("Label1"));
    printers->setFont(headingFont(21));
    left->addWidget(printers, 1, 0, 1, 4);
    cbPrinterList = new QComboBox(this);
    cbPrinterList->setObjectName(QStringLiteral("cbPrinterList"));
    cbPrinterList->setFont(headingFont(16));
    cbPrinterList->setIconSize(QSize(32, 32));
    left->addWidget(cbPrinterList, 2, 0, 1, 4);
    auto *options = new QLabel(QStringLiteral("Options"), this);
    options->setObjectName(QStringLiteral("Label2"));
    options->setFont(headingFont(21));
    left->addWidget(options, 3, 0, 1, 4);
    auto radio = [this](const char *name, const char *caption) {
        auto *r = new QRadioButton(QLatin1String(caption), this);
        r->setObjectName(QLatin1String(name));
        return r;
    };
    cbPrintAll = radio("cbPrintAll", "Print all pages");
    cbPrintCurr = radio("cbPrintCurr", "Print current page only");
    cbPrintRange = radio("cbPrintRange", "Print pages from");
    auto *range = new QButtonGroup(this);
    for (QRadioButton *r : {cbPrintAll, cbPrintCurr, cbPrintRange})
        range->addButton(r);
    cbPrintAll->setChecked(true);
    auto spin = [this](const char *name) {
        auto *s = new QSpinBox(this);
        s->setObjectName(QLatin1String(name));
        // Disabled until "Print pages from" is chosen; cbPrintAllClick enables both boxes and caps
        // them at the page count.
        s->setRange(1, 999999999);
        s->setValue(1);
        s->setEnabled(false);
        // valueChanged then fires on each keystroke, so the "to" box follows the "from" box while
        // it is typed.
        s->setKeyboardTracking(true);
        // Room for page numbers of seven digits rather than the nine of the maximum, so that the
        // page still fits an 800 x 600 screen beside its preview.
        s->setSizePolicy(QSizePolicy::Preferred, s->sizePolicy().verticalPolicy());
        s->setMinimumWidth(s->fontMetrics().horizontalAdvance(QStringLiteral("9999999")) + 28);
        return s;
    };
    sePrnFrom = spin("sePrnFrom");
    sePrnTo = spin("sePrnTo");
    auto *to = new QLabel(QStringLiteral("to"), this);
    to->setObjectName(QStringLiteral("cxLabel1"));
    left->addWidget(cbPrintAll, 4, 0, 1, 4);
    left->addWidget(cbPrintCurr, 5, 0, 1, 4);
    left->addWidget(cbPrintRange, 6, 0);
    left->addWidget(sePrnFrom, 6, 1);
    left->addWidget(to, 6, 2);
    left->addWidget(sePrnTo, 6, 3);
    rbColors = radio(Names::rbColors.data(), "Full syntax coloring");
    rbBW = radio(Names::rbBW.data(), "Black and white");
    auto *colors = new QButtonGroup(this);
    colors->addButton(rbColors);
    colors->addButton(rbBW);
    rbColors->setChecked(true);
    left->addWidget(rbColors, 7, 0, 1, 4);
    left->addWidget(rbBW, 8, 0, 1, 4);
    cxButton1 = new QPushButton(QStringLiteral("Page Setup"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    left->addWidget(cxButton1, 9, 0, 1, 2);
    // The empty stretching row pushes the options to the top.
    left->setRowStretch(10, 1);
    layout->addLayout(left);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto *pl = new QVBoxLayout(panel);
    pl->setContentsMargins(0, 0, 0, 0);
    m_preview = new TSynEditPrintPreview(panel);
    m_preview->setSynEditPrint(m_print);
    pl->addWidget(m_preview, 1);
    auto *bar = m_bar = new QToolBar(QStringLiteral("Print Preview"), panel);
    bar->setObjectName(Names::BarMgrBar9);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The preview gives way to the options before the bar hides its last buttons; the buttons
    // have their final size only once the bar is laid out in its skin.
    bar->installEventFilter(this);
    pl->addWidget(bar);
    layout->addWidget(panel, 1);

    // activated fires only on a user's choice, not on setCurrentIndex in FillPrinterList, so only
    // the user sets m_printerChosen.
    connect(cbPrinterList, &QComboBox::activated, this, &TPrintPage::cbPrinterListChange);
    for (QRadioButton *r : {cbPrintAll, cbPrintCurr, cbPrintRange})
        connect(r, &QRadioButton::clicked, this, &TPrintPage::cbPrintAllClick);
    connect(sePrnFrom, &QSpinBox::valueChanged, this, &TPrintPage::sePrnFromPropertiesChange);
    // Printing and page setup errors go to the error box rather than through the event loop.
    connect(btnPrint, &QToolButton::clicked, this, [this] { RunGuarded(this, [this] { btnPrintClick(); }); });
    for (QRadioButton *r : {rbColors, rbBW})
        connect(r, &QRadioButton::clicked, this, &TPrintPage::rbColorsClick);
    connect(cxButton1, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { cxButton1Click(); }); });
    // Navigation actions follow every change of page or page count in the preview.
    connect(m_preview, &TSynEditPrintPreview::previewChanged, this, &TPrintPage::updateActions);
}

TPrintPage::~TPrintPage() = default;

// Pictures 0 and 1 get the plain printer, 2 and above the networked one; both icons are drawn
// once.
QIcon TPrintPage::imgPrn(int index)
{
    static const QIcon printer = printerIcon(false);
    static const QIcon network = printerIcon(true);
    return index >= 2 ? network : printer;
}

// The new sources are first used by the next FillPrinterList; an empty function yields no printers
// or an empty default name.
void TPrintPage::setPrinterSource(std::function<QList<TPrinterList::Printer>()> printers,
                                  std::function<QString()> defaultName)
{
    m_printers = std::move(printers);
    m_defaultPrinter = std::move(defaultName);
}

void TPrintPage::setPrinterFactory(std::function<std::unique_ptr<QPrinter>(const QString &)> factory)
{
    m_factory = std::move(factory);
}

// Falls back to the shared PageSetupDlg; may be null, and callers then skip page setup.
TPageSetupDlg *TPrintPage::pageSetup() const
{
    return m_pageSetup ? m_pageSetup : PageSetupDlg;
}

// Without a factory, a high-resolution QPrinter is made for the printer named m_currentPrinter.
std::unique_ptr<QPrinter> TPrintPage::makePrinter() const
{
    if (m_factory)
        return m_factory(m_currentPrinter);
    auto printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(m_currentPrinter), QPrinter::HighResolution);
    return printer;
}

void TPrintPage::FillPrinterList()
{
    // The current printer starts as the system's default for the run.
    if (!m_printerChosen)
        m_currentPrinter = m_defaultPrinter ? m_defaultPrinter() : QString();
    cbPrinterList->clear();
    m_listed = m_printers ? m_printers() : QList<TPrinterList::Printer>();
    int selected = -1;
    // selected receives the row of the current printer; left at -1 the combo shows no selection.
    const QList<TPrinterList::Item> items = TPrinterList::items(m_listed, m_currentPrinter, &selected);
    for (const TPrinterList::Item &item : items)
        cbPrinterList->addItem(imgPrn(item.picture), item.caption, item.picture);
    cbPrinterList->setCurrentIndex(selected);
}

void TPrintPage::cbPrinterListChange(int index)
{
    // The combo's row is taken as an index into m_listed, so rows outside it change nothing.
    if (index < 0 || index >= m_listed.size())
        return;
    m_currentPrinter = m_listed.at(index).name;
    m_printerChosen = true;
}

void TPrintPage::Prepare(TSynEdit *editor, const QString &fileName, int fontSize, int gutterSize)
{
    if (!editor)
        return;
    FillPrinterList();
    editor->setGutterFontSize(gutterSize);
    editor->setEditorFontSize(fontSize);
    m_print->setSynEdit(editor);
    m_print->setColors(rbColors->isChecked());
    m_print->setTitle(fileName);
    // With a factory but no current printer, no printer is made and the print keeps its page
    // layout.
    if (!m_factory || !m_currentPrinter.isEmpty())
        m_print->setPageLayout(makePrinter()->pageLayout());
    if (TPageSetupDlg *dlg = pageSetup()) {
        dlg->RestoreValues();
        // An empty left margin means the dialog holds no saved values, so the printer's page
        // layout stays in force.
        if (!dlg->EditLeft->text().isEmpty())
            dlg->GetValues(*m_print);
    }
    // The preview is refreshed only after every setting above is in place.
    m_preview->UpdatePreview();
}

void TPrintPage::cbPrintAllClick()
{
    sePrnFrom->setEnabled(cbPrintRange->isChecked());
    sePrnTo->setEnabled(cbPrintRange->isChecked());
    // A spin box cannot have a maximum below its minimum of 1.
    const int pages = qMax(1, m_print->PageCount());
    sePrnFrom->setMaximum(pages);
    sePrnTo->setMaximum(pages);
    // The "to" box may not go below the "from" value; for example with 3 pages and "from" at 5,
    // setMaximum lowers "from" to 3 and the "to" minimum becomes 3.
    sePrnTo->setMinimum(qMin(sePrnFrom->value(), pages));
}

void TPrintPage::sePrnFromPropertiesChange()
{
    // Raising the minimum may leave "to" below "from", so its value is lifted to match.
    sePrnTo->setMinimum(qMin(sePrnFrom->value(), sePrnTo->maximum()));
    if (sePrnTo->value() < sePrnFrom->value())
        sePrnTo->setValue(sePrnFrom->value());
}

void TPrintPage::btnPrintClick()
{
    // A failed print throws; the RunGuarded wrapper in the constructor shows it in the error box.
    // "Current page" prints the preview's page as both ends of the range.
    std::unique_ptr<QPrinter> printer = makePrinter();
    bool ok = true;
    // If no option is checked, ok stays true and nothing is printed.
    if (cbPrintAll->isChecked())
        ok = m_print->Print(*printer);
    else if (cbPrintCurr->isChecked())
        ok = m_print->PrintRange(*printer, m_preview->PageNumber(), m_preview->PageNumber());
    else if (cbPrintRange->isChecked())
        ok = m_print->PrintRange(*printer, sePrnFrom->value(), sePrnTo->value());
    if (!ok)
        throw ETarnelError(QStringLiteral("Printer \"%1\" could not print.").arg(m_currentPrinter));
}

void TPrintPage::rbColorsClick()
{
    m_print->setColors(rbColors->isChecked());
    m_preview->UpdatePreview();
}

void TPrintPage::cxButton1Click()
{
    TPageSetupDlg *dlg = pageSetup();
    if (!dlg)
        return;
    dlg->SetValues(*m_print);
    // Values are saved and applied only when the dialog is accepted; a cancel leaves the print
    // unchanged.
    if (DialogSeam::execDialog(dlg) == QDialog::Accepted) {
        dlg->SaveValues();
        dlg->GetValues(*m_print);
        m_preview->UpdatePreview();
    }
}

// An unknown name is still stored and added to the bar, but it is connected to nothing and
// updateActions enables it whenever there are pages; a null action is ignored.
void TPrintPage::bindAction(const QString &name, QAction *action)
{
    if (!action)
        return;
    m_actions.append({name, action});
    TSynEditPrintPreview *p = m_preview;
    if (name == Names::actPrnFirst)
        connect(action, &QAction::triggered, p, &TSynEditPrintPreview::FirstPage);
    else if (name == Names::actPrnPrev)
        connect(action, &QAction::triggered, p, &TSynEditPrintPreview::PreviousPage);
    else if (name == Names::actPrnNext)
        connect(action, &QAction::triggered, p, &TSynEditPrintPreview::NextPage);
    else if (name == Names::actPrnLast)
        connect(action, &QAction::triggered, p, &TSynEditPrintPreview::LastPage);
    else if (name == Names::actWholePage)
        connect(action, &QAction::triggered, p, [p] { p->setScaleMode(TSynEditPrintPreview::pscWholePage); });
    else if (name == Names::actPageWidth)
        connect(action, &QAction::triggered, p, [p] { p->setScaleMode(TSynEditPrintPreview::pscPageWidth); });
    if (m_bar) {
        // A separator sets the zoom actions apart from the page navigation.
        if (name == Names::actWholePage)
            m_bar->addSeparator();
        m_bar->addAction(action);
    }
    updateActions();
}

bool TPrintPage::eventFilter(QObject *watched, QEvent *event)
{
    // After a layout request or on show, the bar's size hint counts its final button sizes; the
    // panel then keeps at least that width, so the preview shrinks no further and the options give
    // way instead.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) {
        if (auto *bar = qobject_cast<QToolBar *>(watched))
            bar->parentWidget()->setMinimumWidth(bar->sizeHint().width());
    }
    // The event is never consumed here.
    return QWidget::eventFilter(watched, event);
}

void TPrintPage::updateActions()
{
    const int page = m_preview->PageNumber();
    const int count = m_preview->PageCount();
    // First and Previous need a page before the current one, Next and Last a page after it; any
    // other action needs at least one page.
    for (const auto &[name, action] : std::as_const(m_actions)) {
        if (name == Names::actPrnFirst || name == Names::actPrnPrev)
            action->setEnabled(page > 1);
        else if (name == Names::actPrnNext || name == Names::actPrnLast)
            action->setEnabled(page < count);
        else
            action->setEnabled(count > 0);
    }
}
