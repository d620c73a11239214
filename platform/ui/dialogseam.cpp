/*
 * Routes every message box, file and folder dialog, dialog exec and beep through one process-wide
 * table of optional handlers; a set handler answers instead of the real widget. Without handlers,
 * a file request becomes a QFileDialog set up from FileRequest, sized by fitFileDialog, run
 * through execDialog, so an exec handler still sees it, and deleted afterwards. openFilter turns
 * pipe-separated description and mask pairs into the ";;" form makeFileDialog splits.
 */
#include "platform/ui/dialogseam.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

namespace DialogSeam {

namespace {

// One hook per kind of request; an empty function means the real dialog or beep is used.
struct Handlers
{
    std::function<QMessageBox::StandardButton(const Message &)> message;
    std::function<QStringList(const FileRequest &, bool)> file;
    std::function<QString(const QString &, const QString &)> directory;
    std::function<int(QDialog *)> exec;
    std::function<void()> beep;
};

Handlers &handlers()
{
    // Function-local static, built on first use and shared by the whole process.
    static Handlers h;
    return h;
}

QFileDialog *makeFileDialog(QWidget *parent, const FileRequest &request)
{
    auto *dialog = new QFileDialog(parent, request.caption);
    const QFileInfo info(request.directory);
    // A path that is no folder is split: "/tmp/a.txt" starts in "/tmp" with "a.txt" selected.
    if (request.directory.isEmpty()) {
        // Left alone, the toolkit would start in the last folder any dialog of the process showed.
        dialog->setDirectory(QDir::currentPath());
    } else if (info.isDir()) {
        dialog->setDirectory(request.directory);
    } else if (!request.directory.isEmpty()) {
        dialog->setDirectory(info.absolutePath());
        dialog->selectFile(info.fileName());
    }
    if (!request.filter.isEmpty()) {
        const QStringList filters = request.filter.split(QStringLiteral(";;"));
        dialog->setNameFilters(filters);
        // An out-of-range filterIndex leaves the dialog's own first filter selected.
        if (request.filterIndex >= 0 && request.filterIndex < filters.size())
            dialog->selectNameFilter(filters.at(request.filterIndex));
    }
    if (!request.defaultSuffix.isEmpty())
        dialog->setDefaultSuffix(request.defaultSuffix);
    if (!request.overwritePrompt)
        dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    return dialog;
}

// The toolkit's own first size and column widths elide the type and date of every file while the
// name column stands half empty: the details take the width their texts need, the name the rest,
// and the dialog the room of a common desktop where the screen has it.
void fitFileDialog(QFileDialog *dialog)
{
    // Found by the object name of the details view; without it the columns keep their widths.
    if (auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    // At least 800 by 500, but never more than nine tenths of the screen's available area.
    QSize size = dialog->sizeHint().expandedTo(QSize(800, 500));
    if (const QScreen *screen = dialog->parentWidget() ? dialog->parentWidget()->screen() : dialog->screen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    dialog->resize(size);
}

QStringList execFileDialog(QFileDialog *dialog)
{
    fitFileDialog(dialog);
    QStringList result;
    // Through execDialog so a test's exec handler can answer; files are read only when accepted.
    if (execDialog(dialog) == QDialog::Accepted)
        result = dialog->selectedFiles();
    // Deleted on every path, accepted or not.
    delete dialog;
    return result;
}

QStringList runFileDialog(QWidget *parent, const FileRequest &request, QFileDialog::FileMode mode,
                          QFileDialog::AcceptMode accept)
{
    QFileDialog *dialog = makeFileDialog(parent, request);
    dialog->setFileMode(mode);
    dialog->setAcceptMode(accept);
    return execFileDialog(dialog);
}

} // namespace

QMessageBox::StandardButton showMessage(QWidget *parent, const Message &message)
{
    if (handlers().message)
        return handlers().message(message);
    QMessageBox box(message.icon, message.title, message.text, message.buttons, parent);
    if (message.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(message.defaultButton);
    // exec returns the standard button that was clicked.
    const int result = box.exec();
    return static_cast<QMessageBox::StandardButton>(result);
}

QStringList getOpenFileNames(QWidget *parent, const FileRequest &request)
{
    if (handlers().file)
        return handlers().file(request, false);
    return runFileDialog(parent, request, QFileDialog::ExistingFiles, QFileDialog::AcceptOpen);
}

QString getOpenFileName(QWidget *parent, const FileRequest &request)
{
    const QStringList files = handlers().file
            ? handlers().file(request, false)
            : runFileDialog(parent, request, request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile,
                            QFileDialog::AcceptOpen);
    // value(0) gives an empty string when the dialog was cancelled.
    return files.value(0);
}

QString getSaveFileName(QWidget *parent, const FileRequest &request)
{
    const QStringList files = handlers().file
            ? handlers().file(request, true)
            : runFileDialog(parent, request, QFileDialog::AnyFile, QFileDialog::AcceptSave);
    return files.value(0);
}

QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &directory)
{
    if (handlers().directory)
        return handlers().directory(caption, directory);
    auto *dialog = new QFileDialog(parent, caption, directory);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    return execFileDialog(dialog).value(0);
}

int execDialog(QDialog *dialog)
{
    // A null dialog counts as rejected and never reaches the exec handler.
    if (!dialog)
        return QDialog::Rejected;
    if (handlers().exec)
        return handlers().exec(dialog);
    return dialog->exec();
}

void beep()
{
    if (handlers().beep) {
        handlers().beep();
        return;
    }
    QApplication::beep();
}

void setMessageHandler(std::function<QMessageBox::StandardButton(const Message &)> handler)
{
    handlers().message = std::move(handler);
}

void setFileHandler(std::function<QStringList(const FileRequest &, bool save)> handler)
{
    handlers().file = std::move(handler);
}

void setDirectoryHandler(std::function<QString(const QString &caption, const QString &directory)> handler)
{
    handlers().directory = std::move(handler);
}

void setExecHandler(std::function<int(QDialog *)> handler)
{
    handlers().exec = std::move(handler);
}

void setBeepHandler(std::function<void()> handler)
{
    handlers().beep = std::move(handler);
}

QString openFilter(const QString &pairs)
{
    // "Text (*.txt)|*.txt;*.log|All (*.*)|*.*" becomes "Text (*.txt *.log);;All (*)"; a trailing
    // part without its pair is dropped.
    const QStringList parts = pairs.split(u'|', Qt::SkipEmptyParts);
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString masks = parts.at(i + 1);
        masks.replace(u';', u' ');
        if (masks == QLatin1String("*.*"))
            masks = QStringLiteral("*");
        filters << QStringLiteral("%1 (%2)").arg(parts.at(i).section(u'(', 0, 0).trimmed(), masks);
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace DialogSeam
