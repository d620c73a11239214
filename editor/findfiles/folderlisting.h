#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One entry of a folder as the listing gives it, before anything else is asked of the file system.
struct FolderEntry
{
    QString name;
    bool isDir = false;    // a folder, or a link to one
    bool isLink = false;
    bool isOther = false;  // neither file nor folder: pipe, device, socket
};

// The entries of a folder (without "." and ".."), names compared without regard to case; empty
// when it cannot be listed. Elsewhere than on Windows only links and file systems that do not
// tell an entry's kind cost a look at the entry itself.
// identity, when given, receives FolderIdentity of the folder (empty when it cannot be listed).
QList<FolderEntry> ListFolder(const QString &folder, QByteArray *identity = nullptr);

// What tells a folder apart from every other, whatever path leads to it; empty when unknown.
QByteArray FolderIdentity(const QString &folder);
