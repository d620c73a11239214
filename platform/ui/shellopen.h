#pragma once

#include <QString>

#include <functional>

// Hands files, folders and web addresses to the desktop: a file to its associated program, a file
// shown selected in its folder (Explorer on Windows; elsewhere the folder is opened), an address to
// the browser. Tests replace the desktop with a handler.
namespace ShellOpen {

struct Request
{
    enum Kind { Document, ShowInFolder, Url };
    Kind kind = Document;
    QString target;   // file path, folder, or address
    QString name;     // ShowInFolder: the file's name
};

// The file with its associated program, started in workingFolder.
void openDocument(const QString &path, const QString &workingFolder);
// A new window on the folder with the file selected.
void showInFolder(const QString &location, const QString &name);
void openUrl(const QString &address);

void setHandler(std::function<void(const Request &)> handler);

} // namespace ShellOpen
