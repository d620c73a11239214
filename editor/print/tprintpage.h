#pragma once

#include "editor/print/tprinterlist.h"

#include <QIcon>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QPrinter;
class QRadioButton;
class QSpinBox;
class QToolBar;
class QToolButton;
class QPushButton;
class TPageSetupDlg;
class TSynEdit;
class TSynEditPrint;
class TSynEditPrintPreview;

// The "Print" page of the backstage view: the printer list, the page range, colour or black and
// white, the page setup button and the preview with its paging commands. It prints the document
// it was last prepared for, without a print dialog, to the current printer.
class TPrintPage : public QWidget
{
    Q_OBJECT
public:
    explicit TPrintPage(QWidget *parent = nullptr);
    ~TPrintPage() override;

    TSynEditPrint *SynPrint() const { return m_print; }
    TSynEditPrintPreview *PrintPrev() const { return m_preview; }

    // Takes the document's editor (at the style's unzoomed sizes), title and the stored page
    // setup; may raise the page setup's file error, which ends it there.
    void Prepare(TSynEdit *editor, const QString &fileName, int fontSize, int gutterSize);
    void FillPrinterList();
    QString currentPrinterName() const { return m_currentPrinter; }
    // Picture of the printer list (imgPrn): 0 and 1 a printer, 2 and 3 a printer joined to a
    // network.
    static QIcon imgPrn(int index);

    // Where printers come from and how a printer is made for a name; tests give their own.
    void setPrinterSource(std::function<QList<TPrinterList::Printer>()> printers, std::function<QString()> defaultName);
    void setPrinterFactory(std::function<std::unique_ptr<QPrinter>(const QString &name)> factory);
    // The page setup dialog used (the program's own when none is set).
    void setPageSetupDialog(TPageSetupDlg *dialog) { m_pageSetup = dialog; }

    // Connects a preview command ("actPrnFirst", ... "actPageWidth") and keeps it enabled by its rule.
    void bindAction(const QString &name, QAction *action);
    void updateActions();

    // Handlers of the page's controls.
    void cbPrinterListChange(int index);
    void cbPrintAllClick();
    void sePrnFromPropertiesChange();
    void btnPrintClick();
    void rbColorsClick();
    void cxButton1Click();

    QToolButton *btnPrint = nullptr;
    QComboBox *cbPrinterList = nullptr;
    QRadioButton *cbPrintAll = nullptr, *cbPrintCurr = nullptr, *cbPrintRange = nullptr;
    QSpinBox *sePrnFrom = nullptr, *sePrnTo = nullptr;
    QRadioButton *rbColors = nullptr, *rbBW = nullptr;
    QPushButton *cxButton1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TPageSetupDlg *pageSetup() const;
    std::unique_ptr<QPrinter> makePrinter() const;

    TSynEditPrint *m_print = nullptr;
    TSynEditPrintPreview *m_preview = nullptr;
    QToolBar *m_bar = nullptr; // the preview's commands
    QList<std::pair<QString, QAction *>> m_actions;
    QString m_currentPrinter;
    bool m_printerChosen = false;
    QList<TPrinterList::Printer> m_listed;
    std::function<QList<TPrinterList::Printer>()> m_printers;
    std::function<QString()> m_defaultPrinter;
    std::function<std::unique_ptr<QPrinter>(const QString &)> m_factory;
    TPageSetupDlg *m_pageSetup = nullptr;
};
