#pragma once

#include <QDialog>
#include <QPointer>

class QAction;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTableView;
class QToolButton;
class TFormStorage;
class THashTable;
class TMForm;

// The modal "Hash Code" window: six digests of the active document's selected or whole text, of
// a free text or of a file, in a two-column table. It reads the active document through the main
// window and changes nothing outside itself.
class THashForm : public QDialog
{
    Q_OBJECT
public:
    // mainForm: where the active document is found (the program's main window when nullptr).
    explicit THashForm(QWidget *parent = nullptr, TMForm *mainForm = nullptr);
    ~THashForm() override;

    // Creates the window without owner, shows it modally and frees it when it closes.
    static void Execute();

    QGroupBox *cxGroupBox1 = nullptr;
    QRadioButton *rbSelected = nullptr;
    QRadioButton *rbEntire = nullptr;
    QRadioButton *rbFree = nullptr;
    QLineEdit *edFree = nullptr;
    QRadioButton *rbFile = nullptr;
    QLineEdit *edFile = nullptr;
    QToolButton *edFileButton = nullptr;
    QTableView *Grid = nullptr;
    THashTable *MemData = nullptr;
    TFormStorage *FormStg = nullptr;

    // Handlers, public so that tests can drive the window without showing it.
    void FormShow();
    void rbSelectedClick();
    void edFreePropertiesChange();
    void edFilePropertiesButtonClick();
    void CalcHashes();
    void CalcTextHashes(const QString &text);
    void CalcByteHashes(const QByteArray &bytes);
    void CalcFileHashes(const QString &fileName);
    // What a document's text is hashed as: the low byte of each code unit, line breaks as CR LF.
    static QByteArray hashedBytes(QStringView text);

    // "All Files" filter of the file field's open dialog.
    static QString openDialogFilter();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void copyCell();
    TMForm *mainForm() const;

    QPointer<TMForm> m_mainForm;
    bool m_shown = false;
};

// The hash window while Execute shows it.
extern THashForm *HashForm;
