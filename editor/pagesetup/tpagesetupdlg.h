#pragma once

#include "editor/print/tsyneditprintmargins.h"

#include <QDialog>
#include <QPoint>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QTextEdit;
class TColorSwatch;
class TFormStorage;
class TSynEditPrint;
class THeaderFooter;

// The modal "Page Setup" dialog: margins in one of four units, print options, header and footer
// frames and colours, and the header and footer texts (three parts each, one item per line, each
// line with its own font and with fields). It keeps its position and 29 control values in its
// form storage and the six parts in the template files of the per-user data folder.
class TPageSetupDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TPageSetupDlg(QWidget *parent = nullptr);
    ~TPageSetupDlg() override;

    // Stored values and existing template files back into the dialog; raises EFileError.
    void RestoreValues();
    // Stored values and the non-blank parts to their template files; raises EFileError.
    void SaveValues();
    void SetValues(TSynEditPrint &print);
    void GetValues(TSynEditPrint &print);

    // The six template file names, in the order of the edits.
    static QStringList templateFileNames();

    QComboBox *CBUnits = nullptr;
    QLineEdit *EditLeft = nullptr, *EditRight = nullptr, *EditTop = nullptr, *EditBottom = nullptr,
              *EditGutter = nullptr, *EditHeader = nullptr, *EditFooter = nullptr,
              *EditLeftHFTextIndent = nullptr, *EditRightHFTextIndent = nullptr, *EditHFInternalMargin = nullptr;
    QCheckBox *CBMirrorMargins = nullptr, *CBLineNumbers = nullptr, *CBLineNumbersInMargin = nullptr,
              *CBHighlight = nullptr, *CBColors = nullptr, *CBWrap = nullptr;
    QTextEdit *REHeaderLeft = nullptr, *REHeaderCenter = nullptr, *REHeaderRight = nullptr,
              *REFooterLeft = nullptr, *REFooterCenter = nullptr, *REFooterRight = nullptr;
    QCheckBox *CBHeaderLine = nullptr, *CBHeaderBox = nullptr, *CBHeaderShadow = nullptr, *CBHeaderMirror = nullptr,
              *CBFooterLine = nullptr, *CBFooterBox = nullptr, *CBFooterShadow = nullptr, *CBFooterMirror = nullptr;
    TColorSwatch *PBHeaderLine = nullptr, *PBHeaderShadow = nullptr, *PBFooterLine = nullptr, *PBFooterShadow = nullptr;
    QTabWidget *PageControl = nullptr;
    TFormStorage *Stg = nullptr;

    // The edit the toolbar commands act on, and its caret (column, line).
    QTextEdit *Editor = nullptr;
    QPoint CharPos;
    QAction *command(const QString &name) const;
    // Sets Editor as entering it does.
    void enterEditor(QTextEdit *edit);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadTemplate(const QString &fileName, QTextEdit *edit);
    QWidget *buildMarginsPage();
    QWidget *buildHeaderFooterPage();
    QWidget *buildPart(const QString &title, bool footer);
    void buildStorage();
    QList<QLineEdit *> marginEdits() const;
    static void fitMarginEdit(QLineEdit *edit);
    QList<QTextEdit *> richEdits() const;
    // The paragraph alignment of a header or footer part.
    Qt::Alignment partAlignment(const QTextEdit *edit) const;

    void FormShow();
    void CBUnitsChange(int index);
    void ReadMargins(TSynEditPrintMargins &margins);
    void ShowMargins(const TSynEditPrintMargins &margins);
    void AddHeaderFooterLines(THeaderFooter &hf, QTextEdit *edit, int alignment);
    void FillHeaderFooter(THeaderFooter &hf, QTextEdit *left, QTextEdit *center, QTextEdit *right);
    void UpdateCommands();
    void UpdateCharPos();
    void SelectLine(int line);
    void RestoreSelection();
    void insertField(const QString &field);
    void toggleStyle(int which);
    void FontCmdExecute();
    void chooseColor(TColorSwatch *swatch);

    QList<QAction *> m_commands;
    QList<QWidget *> m_leaveCommands;
    TSynEditPrintMargins FMargins;
    bool FInternalCall = false;
    int m_shownUnit = 0;
    int OldStart = 0;
};

// The dialog object that lives from start-up to exit; nullptr before and after.
extern TPageSetupDlg *PageSetupDlg;
