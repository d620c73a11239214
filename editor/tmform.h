#pragma once

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QTabBar;
class TBackstageView;
class TChildForm;
class TFormStorage;
class TRibbon;
class TRibbonGroup;
class TRibbonStatusBar;
class TStatusBarInfo;
class TSynEdit;

// The editor's main window: the ribbon, the backstage view, the tabbed area of document windows
// and the status bar. It opens files into documents, keeps the options of new documents, carries
// the open documents from one run to the next ("LastSession.open") and takes over the command line
// of a later start.
class TMForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMForm(QWidget *parent = nullptr);
    ~TMForm() override;

    // Sizes of the editor and gutter fonts of the style applied last, before zoom; 0 until then.
    int FSkinDefFontSize = 0;
    int FSkinDefGutSize = 0;

    // The active document and its editors; nullptr while no document is open.
    TChildForm *ActiveChild() const;
    TSynEdit *CurrEditor() const;
    TSynEdit *Editor() const;
    TSynEdit *SplitEditor() const;
    // The document windows, most recently activated first.
    QList<TChildForm *> childForms() const;

    // Opening documents.
    bool OpenFile();
    TChildForm *OpenFile(const QString &AFileName);
    TChildForm *CreateNewChild();
    TChildForm *CreateChildForm();
    TChildForm *FindChildByFileName(const QString &AFileName) const;
    void FormDropFilesDropFiles(const QStringList &fileNames);
    void MDIMgrGetTabHint(TChildForm *page, QString &AHint, bool &ACanShow) const;
    void UpdateControls();
    void UpdateChildControls(TChildForm *document);
    // The hand-over of a later start: its parameters, one per line.
    void AppInstCmdLineReceived(const QStringList &CmdLine);

    // Parameters 1..n of the command line (the program's own unless set before the first show).
    QStringList commandLine() const { return m_commandLine; }
    void setCommandLine(const QStringList &parameters) { m_commandLine = parameters; }
    // Parameters whose names the file system cannot be asked for (bytes that are not valid in its
    // encoding); when the first parameter is one, the show handler says so instead of opening it.
    void setLossyParameters(const QStringList &parameters) { m_lossyParameters = parameters; }

    // The open dialog's filter in the "Description|masks|" form, set at show.
    QString openDialogFilter() const { return m_openFilter; }
    // The open dialog's own starting folder; empty by default.
    QString openDialogFolder() const { return m_openDialogFolder; }
    void setOpenDialogFolder(const QString &folder) { m_openDialogFolder = folder; }
    // Where the open dialog starts: its own starting folder, or else the folder of the last file
    // confirmed in it, or else the current folder. Always given to the dialog, so that no folder
    // a dialog merely visited decides where the next one starts.
    QString openDialogStartFolder() const;
    // The zoom position in per cent (50..250) that new documents take.
    int zoomPosition() const { return m_zoomPosition; }
    void setZoomPosition(int position) { m_zoomPosition = position; }

    // For the parts of the program that add to the window.
    QMdiArea *mdiArea() const { return m_mdi; }
    TRibbon *ribbon() const { return m_ribbon; }
    TRibbonGroup *ribbonGroup(const QString &caption) const;
    TBackstageView *backstage() const { return m_backstage; }
    TRibbonStatusBar *ribbonStatusBar() const { return m_status; }
    // The status bar's info panel: caret, lock, modified mark and which editor is current.
    TStatusBarInfo *statusBarInfo() const { return m_statusInfo; }
    // The syntax box of the ribbon, once the part of the program that makes it has given it.
    QComboBox *syntaxBox() const;
    void setSyntaxBox(QComboBox *box);
    TFormStorage *formStorage() const { return m_storage; }
    // An action or toggle by its component name (Names::actSave), or nullptr.
    QAction *action(const QString &name) const;
    // A named object of the window's own parts (ribbon, backstage, status bar), not looked for
    // among the documents, whose widgets grow with every document open.
    template<class T>
    T *frameChild(const QString &name) const
    {
        return qobject_cast<T *>(frameObject(name, T::staticMetaObject));
    }
    QCheckBox *chkReopen = nullptr;
    QCheckBox *chkBlank = nullptr;
    QLabel *lbVer = nullptr;

    // Steps of the show handler that other parts of the program fill in: applying the last used
    // style (step 4) and filling the syntax box (step 8). An exception is reported and ends that step.
    enum class ShowStep { LastUsedStyle, SyntaxList };
    void setShowStep(ShowStep step, std::function<void()> run);
    // Extensions run once at the end of construction, before the create handler.
    static void addExtension(std::function<void(TMForm *)> extension);

signals:
    // A document reported a file for the recent lists; current is true when it is the active one.
    void addedToRecent(const QString &fileName, bool current);
    void activeChildChanged(TChildForm *child);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FormCloseQuery(bool &CanClose);
    void buildRibbon();
    void buildBackstage();
    void buildStatusBar();
    void buildStorage();
    QAction *createAction(const QString &name, const QString &caption, const QKeySequence &shortcut = {});
    QAction *addToggle(const QString &name, const QString &caption);
    void EditorChangedHandler(TChildForm *sender);
    void EditorAddToRecentListHandler(TChildForm *sender, const QString &AFileName);
    void childGone(QObject *sub);
    void subWindowActivated(QMdiSubWindow *sub);
    void saveAll();
    QTabBar *tabBar() const;

    QObject *frameObject(const QString &name, const QMetaObject &type) const;
    void holdTabLayout();
    void keepNormalSize(QMdiSubWindow *sub);
    bool m_tabLayoutHeld = false;
    QMdiArea *m_mdi = nullptr;
    QPointer<QMdiSubWindow> m_shownSub;
    TRibbon *m_ribbon = nullptr;
    TBackstageView *m_backstage = nullptr;
    TRibbonStatusBar *m_status = nullptr;
    TStatusBarInfo *m_statusInfo = nullptr;
    QPointer<QComboBox> m_syntaxBox;
    // The toggles this window makes; new documents take their states.
    QAction *m_sChars = nullptr;
    QAction *m_wWrap = nullptr;
    QAction *m_map = nullptr;
    QAction *m_split = nullptr;
    QAction *m_tablet = nullptr;
    TFormStorage *m_storage = nullptr;
    QHash<QString, QAction *> m_actions;
    QHash<QString, TRibbonGroup *> m_groups;
    QHash<int, std::function<void()>> m_showSteps;
    QString m_openFilter;
    QString m_openDialogFolder;
    QString m_lastOpenedFolder;
    QStringList m_commandLine;
    QStringList m_lossyParameters;
    int m_zoomPosition = 100;
    bool m_printColors = true;
    bool m_printBW = false;
    bool m_shown = false;
    // The start was to reopen the last run's documents and could not read their list.
    bool m_sessionUnread = false;
};

// The program's main window; set while a TMForm exists.
extern TMForm *MForm;
