#pragma once

#include "engines/findfiles/tfiledetails.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QPixmap>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QTimeEdit;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TFindFile;
class TFormStorage;

// The modal "Find in Files" window: criteria on four pages, the search on its own thread, the
// matches in a sortable list from which files open in the editor, with their program or in their
// folder. Created for one use by Execute and freed when it closes.
class TFindForm : public QDialog
{
    Q_OBJECT
public:
    explicit TFindForm(QWidget *parent = nullptr);
    ~TFindForm() override;

    // Shows a new window modally and frees it; the second form first sets the name mask to the
    // file's extension and the location to its folder.
    static void Execute();
    static void Execute(const QString &AFilename);
    // Where "Open in the editor" sends each file (the main window's OpenFile).
    static void setFileOpener(std::function<void(const QString &)> opener);

    // Handlers of the window's buttons, list and menu.
    void FindButtonClick();
    void StopButtonClick();
    void FoundFilesColumnClick(int column);
    void OpenFileItemClick();
    void OpenselectedfilesinWindows1Click();
    void OpenFileLocationItemClick();
    void PopupMenuPopup();
    void LocationPropertiesButtonClick();

    TFindFile *findFile() const { return FindFile; }
    int sortedColumn() const { return SortedColumn; }
    bool descending() const { return Descending; }
    int folderCount() const { return Folders; }

signals:
    // The finish report has been handled (tests wait for it).
    void searchDone();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    static constexpr int kNameWidth = 130; // the name column's width at the window's design size

    void buildNamePage(QWidget *page);
    void buildDatePage(QWidget *page);
    void buildSizePage(QWidget *page);
    void buildFilterPage(QWidget *page);
    void buildResults();
    void buildStorage();
    void makeProgressImages();
    void presetFor(const QString &AFilename);
    void FormCloseQuery();
    void FindFileSearchBegin();
    void FindFileFolderChange(const QString &folder);
    void FindFileFileMatch(const TFileDetails &details);
    void FindFileSearchFinish();
    void FindFileSearchFailed(const QString &message);
    void FoundFilesSelectItem(bool selected);
    void ProgressImageTimerTimer();
    void sortRows();
    QList<QTreeWidgetItem *> selectedRows() const;
    // The selected rows whose files can be handed on; the others are named in a message.
    QList<QTreeWidgetItem *> rowsToOpen();
    // Row data of a file whose name is not valid in the file-name encoding.
    static constexpr int LossyNameRole = Qt::UserRole + 1;
    static QString fullPath(const QTreeWidgetItem *row);

    int Folders = 0;
    QElapsedTimer StartTime;
    int SortedColumn = -1;
    bool Descending = false;
    int m_frame = 0;

    QTabWidget *PageControl = nullptr;
    QLineEdit *FileName = nullptr;
    QLineEdit *Location = nullptr;
    QCheckBox *Subfolders = nullptr;
    QLineEdit *Phrase = nullptr;
    QCheckBox *Negate = nullptr;
    QCheckBox *WholeWord = nullptr;
    QCheckBox *CaseSenstitive = nullptr;
    struct TimePickers
    {
        QCheckBox *beforeDateBox, *beforeTimeBox, *afterDateBox, *afterTimeBox;
        QDateEdit *beforeDate, *afterDate;
        QTimeEdit *beforeTime, *afterTime;
    };
    TimePickers m_created{}, m_modified{}, m_accessed{};
    QSpinBox *SizeMin = nullptr;
    QSpinBox *SizeMax = nullptr;
    QComboBox *SizeMinUnit = nullptr;
    QComboBox *SizeMaxUnit = nullptr;
    QList<QCheckBox *> m_attributeBoxes;
    QPlainTextEdit *Filters = nullptr;
    QPushButton *FindButton = nullptr;
    QPushButton *StopButton = nullptr;
    QCheckBox *Threaded = nullptr;
    QFrame *ProgressImagePanel = nullptr;
    QLabel *ProgressImage = nullptr;
    QTimer *ProgressImageTimer = nullptr;
    QList<QPixmap> ProgressImages;
    QTreeWidget *FoundFiles = nullptr;
    QPushButton *btnOpenInTarnel = nullptr;
    QStatusBar *StatusBar = nullptr;
    QMenu *PopupMenu = nullptr;
    QAction *OpenFileItem = nullptr;
    QAction *OpenselectedfilesinWindows1 = nullptr;
    QAction *OpenFileLocationItem = nullptr;
    TFindFile *FindFile = nullptr;
    TFormStorage *FormStg = nullptr;
};

// The window while Execute runs; nullptr otherwise.
extern TFindForm *FindForm;
