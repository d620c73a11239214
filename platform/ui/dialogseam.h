#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

// Every modal message box, file dialog and dialog exec of both programs goes through these calls,
// so that tests can answer them instead of a user.
namespace DialogSeam {

struct Message
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

struct FileRequest
{
    QString caption;
    QString directory;   // starting folder or file name; empty: the current folder
    QString filter;      // "Desc (*.x)|*.x|..." is converted by the caller to Qt's ";;" form
    QString defaultSuffix;
    int filterIndex = 0; // 0-based
    bool overwritePrompt = true;
    bool mustExist = true; // open dialogs: false accepts a typed name of a file not there yet
};

// Shows a message box (or asks the test handler) and returns the button chosen.
QMessageBox::StandardButton showMessage(QWidget *parent, const Message &message);
// Open dialog for several files; empty when cancelled.
QStringList getOpenFileNames(QWidget *parent, const FileRequest &request);
// Open dialog for one file; empty when cancelled.
QString getOpenFileName(QWidget *parent, const FileRequest &request);
// Save dialog; empty when cancelled.
QString getSaveFileName(QWidget *parent, const FileRequest &request);
// Folder dialog; empty when cancelled.
QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &directory);
// Runs a dialog modally (QDialog::exec) unless a test handler answers it; returns its result code.
int execDialog(QDialog *dialog);
// A short beep (search found nothing); counted by tests.
void beep();

// An open dialog's "Description (masks)|masks|..." filter in the ";;" form of FileRequest: each
// description loses its own mask list, masks are separated by blanks and "*.*" becomes "*".
QString openFilter(const QString &pairs);

// Test hooks; an empty function restores the real behaviour.
void setMessageHandler(std::function<QMessageBox::StandardButton(const Message &)> handler);
void setFileHandler(std::function<QStringList(const FileRequest &, bool save)> handler);
void setDirectoryHandler(std::function<QString(const QString &caption, const QString &directory)> handler);
void setExecHandler(std::function<int(QDialog *)> handler);
void setBeepHandler(std::function<void()> handler);

} // namespace DialogSeam
