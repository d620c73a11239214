#include "editor/tchildform.h"

#include "editor/documentloader.h"
#include "editor/errorbox.h"
#include "editor/gallery/lastusedstyle.h"
#include "editor/splitterbar.h"
#include "engines/documents/documentreader.h"
#include "engines/documents/documentwriter.h"
#include "platform/editorcontrol/styleapply.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/dialogseam.h"
#include "styles/datafolders.h"
#include "styles/filesaver.h"
#include "styles/highlight/tgendm.h"
#include "styles/storedfile.h"
#include "styles/tunistyle.h"
#include "styles/xmlproperties.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QHash>
#include <QImage>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTimer>

#include <Qsci/qsciscintilla.h>

#include <cmath>

namespace {

const QString kNewDocumentName = QStringLiteral("New Text Document.txt");

TChildForm::EditorConfLoader &confLoader()
{
    static TChildForm::EditorConfLoader loader;
    return loader;
}

TChildForm::FontBaseProvider &fontBaseProvider()
{
    static TChildForm::FontBaseProvider provider;
    return provider;
}

QImage drawBookmarkGlyph(int i)
{
    QImage glyph(16, 16, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x25, 0x4C, 0x86));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
    p.setPen(Qt::white);
    QFont f;
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::number(i));
    return glyph;
}

// Drawn once: every document shows the same ten.
QList<QPixmap> makeBookmarkGlyphs()
{
    static const QList<QImage> images = [] {
        QList<QImage> drawn;
        for (int i = 0; i < 10; ++i)
            drawn << drawBookmarkGlyph(i);
        return drawn;
    }();
    QList<QPixmap> glyphs;
    for (const QImage &image : images)
        glyphs << QPixmap::fromImage(image);
    return glyphs;
}

} // namespace

TChildForm::TChildForm(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ChildForm"));
    setWindowTitle(QStringLiteral("ChildForm"));
    resize(769, 501);
    ImgBMarks = makeBookmarkGlyphs();

    CntPanel = new QWidget(this);
    CntPanel->setObjectName(QStringLiteral("CntPanel"));
    LeftPanel = new QWidget(CntPanel);
    LeftPanel->setObjectName(QStringLiteral("LeftPanel"));
    Splitter = new SplitterBar(CntPanel);
    Splitter->hide();
    RightPanel = new QWidget(CntPanel);
    RightPanel->setObjectName(QStringLiteral("RightPanel"));
    Editor = new TSynEdit(LeftPanel);
    Editor->setObjectName(QStringLiteral("Editor"));
    SplitEditor = new TSynEdit(RightPanel);
    SplitEditor->setObjectName(QStringLiteral("SplitEditor"));
    // Both editors view one text, so a keystroke costs the same in a large document as in a small one.
    SplitEditor->shareDocumentWith(Editor);
    setupEditor(Editor);
    setupEditor(SplitEditor);

    connect(SplitEditor, &TSynEdit::userChanged, this, &TChildForm::SplitEditorChange);
    connect(Splitter, &SplitterBar::dragged, this, [this](int delta) {
        const int limit = qMax(0, width() - Splitter->width());
        m_rightWidth = qBound(0, m_rightWidth + delta, limit);
        layoutPanels();
    });
    connect(Splitter, &SplitterBar::moved, this, &TChildForm::SplitterMoved);

    RunGuarded(this, [this] { FormCreate(); });
}

TChildForm::~TChildForm() = default;

void TChildForm::setupEditor(TSynEdit *editor)
{
    // The design settings every new document starts from.
    QFont font(QStringLiteral("Consolas"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSize(10);
    editor->setEditorFont(font);
    QFont gutter(QStringLiteral("Consolas"));
    gutter.setStyleHint(QFont::Monospace);
    gutter.setPointSize(8);
    editor->setGutterFont(gutter);
    editor->setGutterFontColor(Qt::white);
    editor->setGutterColor(QColor(0x25, 0x4C, 0x86));
    editor->setShowLineNumbers(true);
    editor->setShowModifiedMarks(true);
    editor->setLineModifiedColor(QColor(0xFF, 0xFF, 0x99));
    editor->setLineSavedColor(QColor(0x98, 0xFF, 0x68));
    editor->setActiveLineColor(QColor(0xDA, 0xDA, 0xDA));
    editor->setSelectedColors(QColor(0x25, 0x4C, 0x86), QColor());
    editor->setRightEdge(80);
    editor->setRightEdgeColor(QColor(0xC0, 0xC0, 0xC0));
    editor->setTabWidth(4);
    editor->setWantTabs(true);
    editor->setWordWrap(false);
    editor->setOptions(SynDefaultEditorOptions());
    editor->setBookmarkGlyphsVisible(false);
    editor->setFrameStyle(QFrame::NoFrame);
    // The editor holds LF breaks; the document writes CR LF between lines.
    editor->setLineBreakMark(QStringLiteral("CR LF"));

    connect(editor, &TSynEdit::focusReceived, this, [this, editor] { EditorEnter(editor); });
    connect(editor, &TSynEdit::statusChanged, this, &TChildForm::DoChanged);
    connect(editor, &TSynEdit::filesDropped, this, &TChildForm::filesDropped);
    editor->installEventFilter(this);
}

void TChildForm::FormCreate()
{
    UpdateCaptionAndIcon();
    m_enc = TUTF8EncodingNoBOM;
    m_currEditor = Editor;
    // Every new document reads these files: a damaged one is reported once per start, and the
    // steps after it are done all the same, so that no document differs from the next.
    RunGuardedOnce(this, [this] { applyHighlighters(); });
    RunGuardedOnce(this, [this] { applyLastUsedStyle(); });

    const QString conf = GetUserDataFolder() + QStringLiteral("/EditorConf.xml");
    if (QFile::exists(conf) && confLoader())
        confLoader()(conf, Editor, SplitEditor);

    const FontBase base = fontBaseProvider() ? fontBaseProvider()() : FontBase{};
    Editor->setGutterFontSize(Zoomed(base.gutterSize, base.zoom));
    SplitEditor->setGutterFontSize(Zoomed(base.gutterSize, base.zoom));
    Editor->setEditorFontSize(Zoomed(base.fontSize, base.zoom));
    SplitEditor->setEditorFontSize(Zoomed(base.fontSize, base.zoom));

    for (TSynEdit *e : {Editor, SplitEditor})
        e->setBookmarkImages(ImgBMarks);
}

void TChildForm::applyLastUsedStyle()
{
    const StoredFile::Result read = StoredFile::read(LastUsedStyle::path(), StoredFile::NameLimit);
    if (!read.ok())
        return;
    const QString name = LastUsedStyle::fromBytes(read.bytes);
    const QString styleFile = GetCommonDataFolder() + u'/' + name + QStringLiteral(".ustyle");
    if (name.isEmpty() || !QFile::exists(styleFile))
        return;
    TUniStyle style;
    LoadFromXMLFile(&style, styleFile);
    ApplyStyleToEditor(Editor, style);
    ApplyStyleToEditor(SplitEditor, style);
}

void TChildForm::applyHighlighters()
{
    TSynCustomHighlighter *h = GenDM ? GenDM->GetHighlighterForFile(m_fileName) : nullptr;
    Editor->setHighlighter(h);
    SplitEditor->setHighlighter(h);
}

int TChildForm::Zoomed(int base, int zoom)
{
    return int(std::nearbyint(double(base) * (double(zoom) / 100.0)));
}

void TChildForm::setEditorConfLoader(EditorConfLoader loader)
{
    confLoader() = std::move(loader);
}

const TChildForm::EditorConfLoader &TChildForm::editorConfLoader()
{
    return confLoader();
}

void TChildForm::setFontBaseProvider(FontBaseProvider provider)
{
    fontBaseProvider() = std::move(provider);
}

void TChildForm::OpenFile(const QString &AFileName)
{
    m_fileName = AFileName;
    m_unreadFile.clear();
    const QScopedValueRollback<bool> loading(m_loading, true);
    // The editors are out of sight until the text is in: drawing them at every turn of the
    // progress would take longer than the reading.
    QList<TSynEdit *> hidden;
    for (TSynEdit *e : {Editor, SplitEditor}) {
        if (!e->isHidden()) {
            e->hide();
            hidden << e;
        }
    }
    // While loading, the views report no insertions: each report makes the control's accessibility
    // layer count the characters up to the insertion point, which would make loading quadratic.
    const long mask = long(Editor->SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK));
    const long splitMask = long(SplitEditor->SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK));
    Editor->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0L);
    SplitEditor->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0L);
    // The file's highlighter goes on while the document is empty: put on a loaded text, it would
    // first clear the style of every byte.
    const DocumentLoader::Outcome loaded =
        DocumentLoader::load(Editor, AFileName, this, [this] { RunGuardedOnce(this, [this] { applyHighlighters(); }); });
    const DocumentReader::Result &r = loaded.read;
    for (TSynEdit *e : hidden)
        e->show();
    Editor->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, mask);
    SplitEditor->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, splitMask);
    m_enc = r.encoding;
    if (r.rejected)
        Editor->setText(QString());
    // A file that is there but did not come in whole must not be overwritten by what we show.
    if (r.exists && !(r.opened && r.faithful))
        m_unreadFile = AFileName;

    UpdateCaptionAndIcon();
    RunGuardedOnce(this, [this] { applyHighlighters(); });
    DoAddToRecent(m_fileName);
    UpdateSplitEditor();
    DoChanged();
    // In a window on the screen the message comes at the next turn of the event loop: a window
    // being shown can then be seen behind it, and a second start that handed the file over is not
    // kept waiting for its answer.
    const auto report = [this, r, stopped = loaded.stopped] {
        if (stopped)
            reportStoppedLoad(r);
        else if (!m_unreadFile.isEmpty())
            reportReadFailure(r);
        if (r.exists)
            reportLeftBackups();
    };
    if (window()->isVisible())
        QTimer::singleShot(0, this, report);
    else
        report();
}

void TChildForm::OpenFileLater(const QString &AFileName)
{
    m_fileName = AFileName;
    m_unreadFile = AFileName; // nothing is saved over it before it has been read
    UpdateCaptionAndIcon();
    QTimer::singleShot(0, this, [this, AFileName] { OpenFile(AFileName); });
}

void TChildForm::reportStoppedLoad(const DocumentReader::Result &r)
{
    DialogSeam::Message m;
    m.icon = QMessageBox::Information;
    m.title = ApplicationTitle();
    m.text = QStringLiteral("Opening \"%1\" was stopped: the document shows only the first %2 of its text, of a "
                            "file of %3.\n\nThe document cannot be saved over the file; save it under another name.")
                 .arg(QDir::toNativeSeparators(m_fileName), FormatBytes(Editor->lengthUtf8()), FormatBytes(r.size));
    DialogSeam::showMessage(this, m);
}

void TChildForm::reportLeftBackups()
{
    QStringList fresh;
    for (const QString &copy : FileSaver::leftBackups(m_fileName)) {
        if (!m_reportedBackups.contains(copy))
            fresh << QDir::toNativeSeparators(copy);
        m_reportedBackups << copy;
    }
    if (fresh.isEmpty())
        return;
    DialogSeam::Message m;
    m.icon = QMessageBox::Warning;
    m.title = ApplicationTitle();
    m.text = QStringLiteral("A save of \"%1\" did not finish, so the file may be incomplete. The contents it had "
                            "before that save are kept in:\n\n%2\n\nCompare them with the file, and delete the "
                            "copy when it is no longer needed.")
                 .arg(QDir::toNativeSeparators(m_fileName), fresh.join(u'\n'));
    DialogSeam::showMessage(this, m);
}

void TChildForm::reportReadFailure(const DocumentReader::Result &r)
{
    const QString name = QDir::toNativeSeparators(m_fileName);
    const QString keep = QStringLiteral("cannot be saved over the file; save it under another name.");
    if (r.opened && !r.rejected) {
        DialogSeam::Message m;
        m.icon = QMessageBox::Warning;
        m.title = ApplicationTitle();
        m.text = QStringLiteral("The file \"%1\" is not valid UTF-16. %2\n\nWhat could not be decoded is left "
                                "out or shown as \"?\", and the document %3")
                     .arg(name, r.error, keep);
        DialogSeam::showMessage(this, m);
        return;
    }
    ShowErrorBox(this, QStringLiteral("Cannot read the file \"%1\". %2\n\nThe document is empty, and it %3")
                           .arg(name, r.error, keep));
}

bool TChildForm::SaveFile(bool ASaveAs)
{
    return saveFile(ASaveAs) == SaveOutcome::Saved;
}

TChildForm::SaveOutcome TChildForm::saveFile(bool saveAs)
{
    // A name chosen in the dialog is taken back when nothing was written under it, so that the
    // document never names a file that does not hold it.
    const QString previousName = m_fileName;
    bool renamed = false;
    const auto keepPreviousName = [this, &previousName, &renamed] {
        if (!renamed)
            return;
        m_fileName = previousName;
        UpdateCaptionAndIcon();
    };
    if (saveAs || m_fileName.isEmpty()) {
        DialogSeam::FileRequest req;
        req.caption = QStringLiteral("Save As");
        const QString proposed = m_fileName.isEmpty() ? kNewDocumentName : m_fileName;
        req.directory = m_saveDialogFolder.isEmpty() ? proposed
                                                     : QDir(m_saveDialogFolder).filePath(QFileInfo(proposed).fileName());
        req.filter = QStringLiteral("All Files (*)");
        req.defaultSuffix = QStringLiteral("txt");
        req.overwritePrompt = true;
        QString chosen = DialogSeam::getSaveFileName(this, req);
        if (chosen.isEmpty())
            return SaveOutcome::Cancelled;
        if (QFileInfo(chosen).suffix().isEmpty() && !chosen.endsWith(u'.'))
            chosen += QStringLiteral(".txt");
        m_fileName = chosen;
        renamed = true;
        DoAddToRecent(m_fileName);
        UpdateCaptionAndIcon();
    }

    reportLeftBackups();
    TTextEncoding encoding = m_enc;
    QString error;
    // An ANSI document is written only if the code page holds all of it; else the user chooses.
    bool unencodable = false;
    bool written = writeFile(m_fileName, encoding, &error, encoding == TTextEncoding::Ansi ? &unencodable : nullptr);
    if (unencodable) {
        DialogSeam::Message m;
        m.icon = QMessageBox::Warning;
        m.title = ApplicationTitle();
        m.text = QStringLiteral("The document \"%1\" contains characters that the ANSI code page cannot hold.\n\n"
                                "Yes: save it as UTF-8 so that nothing is lost.\n"
                                "No: save it as ANSI; those characters become \"?\".")
                     .arg(windowTitle());
        m.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        m.defaultButton = QMessageBox::Yes;
        switch (DialogSeam::showMessage(this, m)) {
        case QMessageBox::Yes: encoding = TTextEncoding::Utf8Bom; break;
        case QMessageBox::No: break;
        default: keepPreviousName(); return SaveOutcome::Cancelled;
        }
        written = writeFile(m_fileName, encoding, &error);
    }
    if (!written) {
        keepPreviousName();
        ShowErrorBox(this, error);
        return SaveOutcome::Failed;
    }
    // The mark makes the file read back as UTF-8 rather than be guessed as ANSI again.
    m_enc = encoding;
    m_unreadFile.clear();
    Editor->setModified(false);
    RunGuardedOnce(this, [this] { applyHighlighters(); });
    UpdateSplitEditor();
    DoChanged();
    return SaveOutcome::Saved;
}

bool TChildForm::writeFile(const QString &fileName, TTextEncoding encoding, QString *error, bool *unencodable)
{
    if (!m_unreadFile.isEmpty() && QFileInfo::exists(fileName)
        && QFileInfo(fileName).canonicalFilePath() == QFileInfo(m_unreadFile).canonicalFilePath()) {
        *error = QStringLiteral("The document \"%1\" could not be read in full from its file, so saving it "
                                "would overwrite the file with what is shown. Save it under another name.")
                     .arg(QDir::toNativeSeparators(fileName));
        return false;
    }
    // The pieces are read in place, without a copy: nothing changes the text while it is written.
    const QByteArrayView text = Editor->textUtf8View();
    const auto range = [text](qsizetype from, qsizetype to) {
        return QByteArray::fromRawData(text.data() + from, to - from);
    };
    const bool written = unencodable
                             ? DocumentWriter::writeEncodable(fileName, encoding, text.size(), range,
                                                              *unencodable, error)
                             : DocumentWriter::write(fileName, encoding, text.size(), range, error);
    if (!written) {
        *error = error->replace(fileName, QDir::toNativeSeparators(fileName));
        return false;
    }
    return true;
}

QMessageBox::StandardButton TChildForm::AskSaveChanges()
{
    DialogSeam::Message m;
    m.icon = QMessageBox::Question;
    m.title = ApplicationTitle();
    m.text = QStringLiteral("The document \"%1\" was modified. Do you want to save it?").arg(windowTitle());
    m.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    m.defaultButton = QMessageBox::Yes;
    return DialogSeam::showMessage(this, m);
}

bool TChildForm::CheckSaveChanges()
{
    if (!Editor->Modified())
        return true;
    switch (AskSaveChanges()) {
    case QMessageBox::Yes: return SaveFile(false);
    case QMessageBox::No: return true;
    default: return false;
    }
}

void TChildForm::UpdateCaptionAndIcon()
{
    const QString shown = m_fileName.isEmpty() ? kNewDocumentName : m_fileName;
    setWindowTitle(m_fileName.isEmpty() ? kNewDocumentName : QFileInfo(m_fileName).fileName());
    // The icon of the extension alone, so the file need not exist; kept per extension, since
    // looking it up reads the icon theme and many documents open at once share a few.
    static QFileIconProvider provider;
    static QHash<QString, QIcon> icons;
    const QString suffix = QFileInfo(shown).suffix();
    auto found = icons.constFind(suffix);
    if (found == icons.cend()) {
        QIcon icon = provider.icon(QFileInfo(QStringLiteral("x.") + suffix));
        found = icons.insert(suffix, icon.isNull() ? style()->standardIcon(QStyle::SP_FileIcon) : icon);
    }
    setWindowIcon(*found);
}

void TChildForm::DoAddToRecent(const QString &AFileName)
{
    emit OnAddToRecent(this, AFileName);
}

void TChildForm::DoChanged()
{
    emit OnChanged(this);
}

void TChildForm::FormActivate()
{
    DoChanged();
}

void TChildForm::EditorEnter(TSynEdit *editor)
{
    m_currEditor = editor;
    DoChanged();
}

bool TChildForm::closeDocument()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        return sub->close();
    return close();
}

void TChildForm::closeEvent(QCloseEvent *event)
{
    // Not while its file is being read: the reading goes on in this window.
    if (m_loading) {
        event->ignore();
        return;
    }
    event->setAccepted(CheckSaveChanges());
}

bool TChildForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == Editor || watched == SplitEditor)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() == Qt::Key_F3 && mods == Qt::NoModifier)
            emit findNextRequested();
        else if (key->key() == Qt::Key_F3 && mods == Qt::ShiftModifier)
            emit findPrevRequested();
        else if (key->key() == Qt::Key_Q && mods == Qt::ControlModifier && QGuiApplication::mouseButtons() == Qt::NoButton) {
            closeDocument();
            return true; // the window may be gone: nothing may touch the editor after this
        }
    }
    return QWidget::eventFilter(watched, event);
}
