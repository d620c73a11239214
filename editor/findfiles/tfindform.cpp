/*
 * The find-in-files dialog builds its tab pages, copies the control values into FindFile's
 * criteria when Find is pressed, and fills the result list from FindFile's signals. searchBegin
 * clears the list, disables Find and starts the progress animation; each folder report is counted
 * and shown in the status bar; each match adds a row; searchFinished shows the totals and enables
 * Find again. Rows are sorted by hand on header clicks while no search runs. Selected rows open
 * through the opener set by the command, through the shell, or in their folder, and rows with
 * lossy names are held back. FindForm points at the dialog only while Execute runs.
 */
#include "editor/findfiles/tfindform.h"
#include "platform/ui/windowutil.h"

#include "engines/findfiles/findresulttext.h"
#include "engines/findfiles/tfindfile.h"
#include "platform/ui/commandlinenames.h"
#include "platform/ui/dialogseam.h"
#include "platform/ui/formstorage.h"
#include "platform/ui/shellopen.h"
#include "styles/filenames.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

// Set by Execute for as long as the dialog runs, and reset to null by a guard when it returns.
TFindForm *FindForm = nullptr;

namespace {

// A function-local static, so the opener exists before any form does and all forms share it.
std::function<void(const QString &)> &fileOpener()
{
    static std::function<void(const QString &)> opener;
    return opener;
}

// A tri-state box maps checked to must-be-set and unchecked to must-be-unset; the partial state
// means no rule.
TFileAttributeStatus CheckBoxToAttributeStatus(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked:
        return TFileAttributeStatus::fsSet;
    case Qt::Unchecked:
        return TFileAttributeStatus::fsUnset;
    default:
        return TFileAttributeStatus::fsIgnore;
    }
}

qint64 sizeBound(const QSpinBox *spin, const QComboBox *unit)
{
    // Unit index 0..3 gives a shift of 0, 10, 20 or 30 bits, so 5 with index 2 gives 5 << 20 =
    // 5242880 bytes; an index of -1 is clamped to 0. A value of 0 stays 0, which means no bound.
    return qint64(spin->value()) << (10 * qBound(0, unit->currentIndex(), 3));
}

QString withTrailingSeparator(const QString &folder)
{
    // An empty folder stays empty, so fullPath gives the bare name, and a folder ending in a
    // delimiter gets no second one.
    if (folder.isEmpty() || IsPathDelimiter(folder.back()))
        return folder;
    return folder + QDir::separator();
}

} // namespace

TFindForm::TFindForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FindForm"));
    setWindowTitle(QStringLiteral("Find in Files"));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setUsesScrollButtons(false);
    struct Page
    {
        const char *name, *caption;
        void (TFindForm::*build)(QWidget *);
    };
    const Page pages[] = {{"TabSheet1", "Name && Location", &TFindForm::buildNamePage},
                          {"TabSheet3", "Date && Time", &TFindForm::buildDatePage},
                          {"TabSheet2", "Size && Attributes", &TFindForm::buildSizePage},
                          {"TabSheet7", "Filters", &TFindForm::buildFilterPage}};
    // Each page's widgets are built into a fresh tab by the member named in the table, in the
    // table's order.
    for (const Page &p : pages) {
        auto *w = new QWidget(PageControl);
        w->setObjectName(QLatin1String(p.name));
        (this->*p.build)(w);
        PageControl->addTab(w, QLatin1String(p.caption));
    }

    FindButton = new QPushButton(QStringLiteral("Find"), this);
    FindButton->setObjectName(QStringLiteral("FindButton"));
    FindButton->setDefault(true);
    StopButton = new QPushButton(QStringLiteral("Stop"), this);
    StopButton->setObjectName(QStringLiteral("StopButton"));
    StopButton->setEnabled(false);
    StopButton->setAutoDefault(false);
    Threaded = new QCheckBox(QStringLiteral("Threaded Search"), this);
    Threaded->setObjectName(QStringLiteral("Threaded"));
    // The box stays hidden but is still read by FindButtonClick, so searches run threaded unless
    // code unchecks it.
    Threaded->setChecked(true);
    Threaded->hide();

    buildResults();

    // The pages take the height their fullest page needs; the rest of the window goes to the list.
    PageControl->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *top = new QHBoxLayout;
    top->addWidget(PageControl, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(FindButton);
    buttons->addWidget(StopButton);
    buttons->addStretch();
    top->addLayout(buttons);
    // The status bar runs along the window's edges, its size grip in the very corner; the rest
    // keeps the window's margins.
    auto *outer = new QVBoxLayout(this);
    // The outer layout has no margins so the status bar can reach the edges; the inner layout puts
    // the style's margins back on every side except the bottom.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *main = new QVBoxLayout;
    const int margin = style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, this);
    main->setContentsMargins(margin, margin, margin, 0);
    main->addLayout(top);
    main->addWidget(FoundFiles, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(btnOpenInTarnel);
    bottom->addStretch();
    main->addLayout(bottom);
    outer->addLayout(main, 1);
    outer->addWidget(StatusBar);

    resize(538, 479);
    setMinimumSize(554 - 16, 400 - 39);
    CentreOnScreen(this);

    FindFile = new TFindFile(this);
    FindFile->setObjectName(QStringLiteral("FindFile"));
    connect(FindFile, &TFindFile::searchBegin, this, &TFindForm::FindFileSearchBegin);
    connect(FindFile, &TFindFile::folderChanged, this, &TFindForm::FindFileFolderChange);
    connect(FindFile, &TFindFile::fileMatched, this, &TFindForm::FindFileFileMatch);
    connect(FindFile, &TFindFile::searchFinished, this, &TFindForm::FindFileSearchFinish);
    connect(FindFile, &TFindFile::searchFailed, this, &TFindForm::FindFileSearchFailed);

    connect(FindButton, &QPushButton::clicked, this, &TFindForm::FindButtonClick);
    connect(StopButton, &QPushButton::clicked, this, &TFindForm::StopButtonClick);
    connect(btnOpenInTarnel, &QPushButton::clicked, this, &TFindForm::OpenFileItemClick);
    connect(OpenFileItem, &QAction::triggered, this, &TFindForm::OpenFileItemClick);
    connect(OpenselectedfilesinWindows1, &QAction::triggered, this, &TFindForm::OpenselectedfilesinWindows1Click);
    connect(OpenFileLocationItem, &QAction::triggered, this, &TFindForm::OpenFileLocationItemClick);
    connect(PopupMenu, &QMenu::aboutToShow, this, &TFindForm::PopupMenuPopup);
    connect(FoundFiles, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu->popup(FoundFiles->viewport()->mapToGlobal(pos)); });
    connect(FoundFiles, &QTreeWidget::itemDoubleClicked, this, &TFindForm::OpenFileItemClick);
    connect(FoundFiles->header(), &QHeaderView::sectionClicked, this, &TFindForm::FoundFilesColumnClick);
    // Only whether anything is selected matters; the open button follows it.
    connect(FoundFiles->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &selected, const QItemSelection &) { FoundFilesSelectItem(!selected.isEmpty()); });
    connect(ProgressImageTimer, &QTimer::timeout, this, &TFindForm::ProgressImageTimerTimer);
    // The filter on the viewport drives the name column's width on every resize.
    FoundFiles->viewport()->installEventFilter(this);

    buildStorage();
}

bool TFindForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FoundFiles->viewport() && event->type() == QEvent::Resize) {
        // The name column shares the room that the window gains with the location column, which
        // took all of it and left long names cut in a wide window.
        QHeaderView *header = FoundFiles->header();
        // The room is the viewport width minus columns 2 and 3. The name column takes two fifths
        // of it, but never less than kNameWidth: a width of 800 with sections of 100 and 120
        // leaves 580 and gives 232.
        const int room = FoundFiles->viewport()->width() - header->sectionSize(2) - header->sectionSize(3);
        header->resizeSection(0, qMax(kNameWidth, room * 2 / 5));
    }
    return QDialog::eventFilter(watched, event);
}

TFindForm::~TFindForm()
{
    // The search must not report into a window that is going: stop it and wait for its thread.
    disconnect(FindFile, nullptr, this, nullptr);
    FindFile->Abort();
    delete FindFile;
    FindFile = nullptr;
    FormStg->release();
}

void TFindForm::setFileOpener(std::function<void(const QString &)> opener)
{
    fileOpener() = std::move(opener);
}

void TFindForm::Execute()
{
    // The dialog is owned here and deleted when the modal run returns; the Reset guard clears
    // FindForm even when the run throws.
    std::unique_ptr<TFindForm> form(new TFindForm(nullptr));
    FindForm = form.get();
    struct Reset
    {
        ~Reset() { FindForm = nullptr; }
    } reset;
    DialogSeam::execDialog(form.get());
}

void TFindForm::Execute(const QString &AFilename)
{
    std::unique_ptr<TFindForm> form(new TFindForm(nullptr));
    FindForm = form.get();
    struct Reset
    {
        ~Reset() { FindForm = nullptr; }
    } reset;
    form->presetFor(AFilename);
    DialogSeam::execDialog(form.get());
}

// Scans back to the last delimiter. "src\main.cpp" gives the mask "*.cpp" and the location "src\".
// A name with no dot gives "*", and a path with no delimiter leaves the location empty.
void TFindForm::presetFor(const QString &AFilename)
{
    // The extension and the folder as the name is written, without making it absolute.
    qsizetype slash = AFilename.size() - 1;
    while (slash >= 0 && !IsPathDelimiter(AFilename[slash]))
        --slash;
    const QString name = AFilename.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    FileName->setText(QStringLiteral("*") + (dot >= 0 ? name.mid(dot) : QString()));
    Location->setText(AFilename.left(slash + 1));
}

void TFindForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centres the progress panel over the result list once its size is known.
    ProgressImagePanel->move((FoundFiles->width() - ProgressImagePanel->width()) / 2,
                             (FoundFiles->height() - ProgressImagePanel->height()) / 2);
}

void TFindForm::FindButtonClick()
{
    TFindCriteria &c = FindFile->Criteria;
    FindFile->Threaded = Threaded->isChecked();
    c.files.FileName = FileName->text();
    c.files.Location = Location->text();
    c.files.Subfolders = Subfolders->isChecked();
    // Splitting an empty text gives one empty line, so the list is cleared and the engine skips
    // the filter step.
    c.files.Filters = Filters->toPlainText().split(QLatin1Char('\n'));
    if (Filters->toPlainText().isEmpty())
        c.files.Filters.clear();
    c.content.Phrase = Phrase->text();
    c.content.Options = (CaseSenstitive->isChecked() ? TFindCriteria::csoCaseSensitive : 0)
        | (WholeWord->isChecked() ? TFindCriteria::csoWholeWord : 0) | (Negate->isChecked() ? TFindCriteria::csoNegate : 0);
    // Box i fills criteria slot i, so the boxes' order must match the slot order.
    for (int i = 0; i < m_attributeBoxes.size(); ++i)
        c.attributes[size_t(i)] = CheckBoxToAttributeStatus(m_attributeBoxes[i]);
    c.size.Min = sizeBound(SizeMin, SizeMinUnit);
    c.size.Max = sizeBound(SizeMax, SizeMaxUnit);
    // Clearing first leaves no limit from an earlier search behind when a box is unchecked.
    c.timeStamp.Clear();
    auto limits = [](const TimePickers &p, TTimeLimit &before, TTimeLimit &after) {
        before = TTimeLimit::fromBoxes(p.beforeDateBox->isChecked(), p.beforeDate->date(), p.beforeTimeBox->isChecked(),
                                       p.beforeTime->time());
        after = TTimeLimit::fromBoxes(p.afterDateBox->isChecked(), p.afterDate->date(), p.afterTimeBox->isChecked(),
                                      p.afterTime->time());
    };
    limits(m_created, c.timeStamp.CreatedBefore, c.timeStamp.CreatedAfter);
    limits(m_modified, c.timeStamp.ModifiedBefore, c.timeStamp.ModifiedAfter);
    limits(m_accessed, c.timeStamp.AccessedBefore, c.timeStamp.AccessedAfter);
    FindFile->Execute();
}

void TFindForm::StopButtonClick()
{
    // Abort only asks the search to stop; this message stays until FindFileSearchFinish replaces
    // it with the totals.
    FindFile->Abort();
    StatusBar->showMessage(QStringLiteral("Cancelling search, please wait..."));
}

void TFindForm::FindFileSearchBegin()
{
    Folders = 0;
    SortedColumn = -1;
    Descending = false;
    FoundFiles->header()->setSortIndicatorShown(false);
    // The list is cleared with updates off, so a long list is not repainted row by row.
    FoundFiles->setUpdatesEnabled(false);
    FoundFiles->clear();
    FoundFiles->setUpdatesEnabled(true);
    btnOpenInTarnel->setEnabled(false);
    FindButton->setEnabled(false);
    StopButton->setEnabled(true);
    Threaded->setEnabled(false);
    ProgressImagePanel->show();
    ProgressImagePanel->raise();
    ProgressImageTimer->start();
    StartTime.start();
}

void TFindForm::FindFileFolderChange(const QString &folder)
{
    ++Folders;
    StatusBar->showMessage(folder);
}

void TFindForm::FindFileFileMatch(const TFileDetails &details)
{
    auto *row = new QTreeWidgetItem(FoundFiles);
    row->setText(0, details.Name);
    row->setText(1, details.Location);
    // A symbolic link whose target is gone has no size; "0 Bytes" would tell of an empty file.
    row->setText(2, (details.Attributes & faDirectory) ? QStringLiteral("Folder")
                    : details.BrokenLink                ? QString()
                                                        : FindResultText::sizeText(details.Size));
    row->setText(3, FindResultText::modifiedText(details.ModifiedTime));
    // The role marks a name shown with replacement characters, so rowsToOpen can hold the row
    // back.
    if (details.NameNotValid)
        row->setData(0, LossyNameRole, true);
}

void TFindForm::FindFileSearchFinish()
{
    // elapsed() is in milliseconds, so 1234 shows as "1.234" in the user's locale.
    const double seconds = double(quint32(StartTime.elapsed())) / 1000.0;
    QString text = QStringLiteral("%1 folder(s) searched and %2 file(s) found - %3 second(s)")
                       .arg(Folders)
                       .arg(FoundFiles->topLevelItemCount())
                       .arg(QLocale().toString(seconds, 'f', 3));
    // Aborted reads the flag, which stays set until the next Execute clears it.
    if (FindFile->Aborted())
        text.prepend(QStringLiteral("Search cancelled - "));
    StatusBar->showMessage(text);
    ProgressImageTimer->stop();
    ProgressImagePanel->hide();
    Threaded->setEnabled(true);
    StopButton->setEnabled(false);
    FindButton->setEnabled(true);
    emit searchDone();
}

void TFindForm::FindFileSearchFailed(const QString &message)
{
    DialogSeam::Message m;
    m.icon = QMessageBox::Critical;
    m.title = windowTitle();
    m.text = message;
    DialogSeam::showMessage(this, m);
}

void TFindForm::ProgressImageTimerTimer()
{
    // The frame index wraps around the image count, so the animation loops.
    m_frame = (m_frame + 1) % int(ProgressImages.size());
    ProgressImage->setPixmap(ProgressImages[m_frame]);
    ProgressImage->repaint();
}

void TFindForm::FoundFilesColumnClick(int column)
{
    // Sorting is refused while a search runs, because new rows keep being appended at the end.
    if (FindFile->Busy()) {
        DialogSeam::Message m;
        m.icon = QMessageBox::Warning;
        m.title = QStringLiteral("Warning");
        m.text = QStringLiteral("Cannot sort the list while a search is in progress.");
        DialogSeam::showMessage(this, m);
        return;
    }
    // Clicking the sorted column again flips the direction; a new column starts ascending.
    if (column == SortedColumn) {
        Descending = !Descending;
    } else {
        SortedColumn = column;
        Descending = false;
    }
    sortRows();
}

void TFindForm::sortRows()
{
    // All rows are taken out, sorted stably by the column's text through compareText, and put
    // back, so rows with equal keys keep their previous order. The indicator is set by hand to
    // match.
    QList<QTreeWidgetItem *> rows;
    rows.reserve(FoundFiles->topLevelItemCount());
    while (FoundFiles->topLevelItemCount() > 0)
        rows << FoundFiles->takeTopLevelItem(0);
    const int col = SortedColumn;
    const bool desc = Descending;
    std::stable_sort(rows.begin(), rows.end(), [col, desc](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        const int r = FindResultText::compareText(a->text(col), b->text(col));
        return desc ? r > 0 : r < 0;
    });
    FoundFiles->addTopLevelItems(rows);
    FoundFiles->header()->setSortIndicatorShown(true);
    FoundFiles->header()->setSortIndicator(col, desc ? Qt::DescendingOrder : Qt::AscendingOrder);
}

QList<QTreeWidgetItem *> TFindForm::selectedRows() const
{
    QList<QTreeWidgetItem *> rows;
    for (int i = 0; i < FoundFiles->topLevelItemCount(); ++i)
        if (FoundFiles->topLevelItem(i)->isSelected())
            rows << FoundFiles->topLevelItem(i);
    return rows;
}

QString TFindForm::fullPath(const QTreeWidgetItem *row)
{
    // The location gets a separator only when it lacks one, so "C:\src" and "C:\src\" both give
    // "C:\src\name".
    return withTrailingSeparator(row->text(1)) + row->text(0);
}

QList<QTreeWidgetItem *> TFindForm::rowsToOpen()
{
    // A name shown with replacement characters leads nowhere: said once for all such rows, as the
    // command line says it.
    QList<QTreeWidgetItem *> rows;
    QStringList lossy;
    // Lossy rows are left out and named in one warning that gives the first path and counts the
    // rest.
    for (QTreeWidgetItem *row : selectedRows()) {
        if (row->data(0, LossyNameRole).toBool())
            lossy << fullPath(row);
        else
            rows << row;
    }
    if (!lossy.isEmpty()) {
        DialogSeam::Message m;
        m.icon = QMessageBox::Warning;
        m.title = windowTitle();
        m.text = LossyNameMessage(lossy.first());
        if (lossy.size() > 1)
            m.text += QStringLiteral(" %1 more of the selected files have such names.").arg(lossy.size() - 1);
        DialogSeam::showMessage(this, m);
    }
    return rows;
}

void TFindForm::OpenFileItemClick()
{
    // With no opener set, nothing opens.
    for (const QTreeWidgetItem *row : rowsToOpen())
        if (fileOpener())
            fileOpener()(fullPath(row));
}

void TFindForm::OpenselectedfilesinWindows1Click()
{
    for (const QTreeWidgetItem *row : rowsToOpen())
        ShellOpen::openDocument(fullPath(row), row->text(1));
}

void TFindForm::OpenFileLocationItemClick()
{
    const QList<QTreeWidgetItem *> rows = selectedRows();
    // Only the first selected row is shown in its folder.
    if (!rows.isEmpty())
        ShellOpen::showInFolder(rows.first()->text(1), rows.first()->text(0));
}

void TFindForm::PopupMenuPopup()
{
    const bool any = !selectedRows().isEmpty();
    OpenFileItem->setEnabled(any);
    OpenFileLocationItem->setEnabled(any);
}

void TFindForm::FoundFilesSelectItem(bool selected)
{
    btnOpenInTarnel->setEnabled(selected);
}

void TFindForm::LocationPropertiesButtonClick()
{
    // The picker starts in the typed text only when that text is an existing folder.
    const QString text = Location->text();
    const QString start = QFileInfo(text).isDir() ? text : QString();
    const QString chosen = DialogSeam::getExistingDirectory(this, QString(), start);
    if (chosen.isEmpty())
        return;
    const QString folder = withTrailingSeparator(QDir::toNativeSeparators(chosen));
    // The chosen folder is added after a ';', the separator parseLocations splits on, so earlier
    // locations are kept.
    if (text.trimmed().isEmpty())
        Location->setText(folder);
    else
        Location->setText(text + QLatin1Char(';') + folder);
}

void TFindForm::FormCloseQuery()
{
    if (FindFile->Busy())
        FindFile->Abort();
}

void TFindForm::closeEvent(QCloseEvent *event)
{
    // The abort lets the search end; the dialog then closes as rejected, and its owner's
    // destructor waits for the thread.
    FormCloseQuery();
    event->accept();
    done(QDialog::Rejected);
}

void TFindForm::keyPressEvent(QKeyEvent *event)
{
    // Escape stops a running search, as "Stop" does; with no search running it closes the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (StopButton->isEnabled())
            StopButtonClick();
        else
            close();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
