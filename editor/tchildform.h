#pragma once

#include "engines/documents/documentreader.h"
#include "styles/textencoding.h"

#include <QList>
#include <QMessageBox>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class SplitterBar;
class TSynEdit;

// One open document: a window of the main window's document area holding the main editor
// `Editor`, its split twin `SplitEditor`, the file name and the text encoding. It reads and writes
// its file, asks about unsaved changes and reports to the main window through OnChanged and
// OnAddToRecent.
class TChildForm : public QWidget
{
    Q_OBJECT
public:
    explicit TChildForm(QWidget *parent = nullptr);
    ~TChildForm() override;

    // Components other parts of the program reach directly.
    QList<QPixmap> ImgBMarks; // the ten bookmark glyphs
    QWidget *CntPanel = nullptr;
    QWidget *LeftPanel = nullptr;
    SplitterBar *Splitter = nullptr;
    QWidget *RightPanel = nullptr;
    TSynEdit *Editor = nullptr;
    TSynEdit *SplitEditor = nullptr;

    QString FileName() const { return m_fileName; }
    TTextEncoding Encoding() const { return m_enc; }
    // The editor commands act on: the one that last had the focus while the split view is shown.
    TSynEdit *CurrEditor() const;
    double PrevRatio() const { return m_prevRatio; }
    bool isSplitShown() const;
    // True when the file was there but could not be read in full; saving over it is refused.
    bool readFailed() const { return !m_unreadFile.isEmpty(); }

    // The folder the save dialog starts in (set by the backstage view before Save As).
    QString saveDialogFolder() const { return m_saveDialogFolder; }
    void setSaveDialogFolder(const QString &folder) { m_saveDialogFolder = folder; }

    // Reads a file into the document. A file that is there but cannot be read in full leaves the
    // document empty (or lossy, for UTF-16) with a message saying why, and is never saved over.
    void OpenFile(const QString &AFileName);
    // Names the document after the file at once and reads it at the next turn of the event loop,
    // so that a window that is being shown can be drawn while a large file is read.
    void OpenFileLater(const QString &AFileName);
    // Writes the document; with ASaveAs or without a name the save dialog asks for one first.
    // True when the file was written.
    bool SaveFile(bool ASaveAs);
    enum class SaveOutcome { Saved, Cancelled, Failed };
    SaveOutcome saveFile(bool saveAs);
    // True when the document may be discarded (asks about unsaved changes).
    bool CheckSaveChanges();

    void Split(bool AShow);
    void UpdateSplitEditor();
    void UpdateCaptionAndIcon();
    void DoAddToRecent(const QString &AFileName);
    void DoChanged();
    // Closes the document window (its tab), asking about unsaved changes first.
    bool closeDocument();
    // The window was activated in the document area.
    void FormActivate();

    // Reads "EditorConf.xml" into both editors; set by the editor options code.
    using EditorConfLoader = std::function<void(const QString &fileName, TSynEdit *editor, TSynEdit *splitEditor)>;
    static void setEditorConfLoader(EditorConfLoader loader);
    static const EditorConfLoader &editorConfLoader();

    // Font sizes of new documents: base sizes and zoom position of the main window.
    struct FontBase
    {
        int fontSize = 0;
        int gutterSize = 0;
        int zoom = 100;
    };
    using FontBaseProvider = std::function<FontBase()>;
    static void setFontBaseProvider(FontBaseProvider provider);
    // base × (zoom ÷ 100), division first, rounded to the nearest integer with ties to even.
    static int Zoomed(int base, int zoom);

signals:
    void OnChanged(TChildForm *sender);
    void OnAddToRecent(TChildForm *sender, const QString &fileName);
    // Files dropped on either editor, in drop order; nothing is inserted into this document.
    void filesDropped(const QStringList &fileNames);
    // F3 and Shift+F3 in either editor.
    void findNextRequested();
    void findPrevRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void setupEditor(TSynEdit *editor);
    void applyLastUsedStyle();
    void applyHighlighters();
    void layoutPanels();
    void copyLines(TSynEdit *source, TSynEdit *target);
    void EditorChange();
    void SplitEditorChange();
    void SplitterMoved();
    void FormResize();
    void EditorEnter(TSynEdit *editor);
    QMessageBox::StandardButton AskSaveChanges();
    void reportReadFailure(const DocumentReader::Result &result);
    void reportStoppedLoad(const DocumentReader::Result &result);
    // Tells where the copies of the file's old contents are that interrupted saves have left.
    void reportLeftBackups();
    // With unencodable given, writes nothing and sets it when the encoding cannot hold the text.
    bool writeFile(const QString &fileName, TTextEncoding encoding, QString *error, bool *unencodable = nullptr);

    TTextEncoding m_enc = TUTF8EncodingNoBOM;
    TSynEdit *m_currEditor = nullptr;
    double m_prevRatio = 0.0;
    QString m_fileName;
    QString m_unreadFile;
    QString m_saveDialogFolder;
    QSet<QString> m_reportedBackups;
    int m_rightWidth = 366;
    bool m_editorChangeBound = false;
    bool m_loading = false;
};
