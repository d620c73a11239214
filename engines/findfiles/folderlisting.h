#pragma once

#include "styles/filelayer.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class QFileInfo;

// One entry of a folder as the listing gives it, before anything else is asked of the file system.
struct FolderEntry
{
    QString name;
    // The name's own bytes when they are not valid UTF-8 (name then shows replacement characters
    // and leads nowhere); empty otherwise.
    QByteArray lossyName;
    bool isDir = false;    // a folder, or a link to one
    bool isLink = false;
    bool isOther = false;  // neither file nor folder: pipe, device, socket
};

// The name of an entry as the file system takes it.
FileLayer::NativePath NativeNameOf(const FolderEntry &entry);
// The path of the subfolder entry of folder (both with a trailing separator) as the file system
// takes it.
FileLayer::NativePath SubfolderOf(const FileLayer::NativePath &folder, const FolderEntry &entry);

// A folder opened for listing. What it is (its identity, its device and whether that is one of the
// kernel's made-up file systems) is known before its entries are read, so that a walk can pass it
// by without reading it.
class FolderListing
{
public:
    // The folder with a trailing separator.
    explicit FolderListing(const FileLayer::NativePath &folder);
    ~FolderListing();
    FolderListing(const FolderListing &) = delete;
    FolderListing &operator=(const FolderListing &) = delete;

    bool isOpen() const;
    // What tells the folder apart from every other, whatever path leads to it; empty when unknown.
    QByteArray identity() const { return m_identity; }
    // The device it lies on (0 where the platform tells none).
    quint64 device() const { return m_device; }
    // Whether it lies on one of the kernel's made-up file systems (FileLayer::onPseudoFileSystem).
    bool onPseudoFileSystem() const;
    // The entries (without "." and ".."), names compared without regard to case; empty when the
    // folder cannot be listed. Elsewhere than on Windows only links and file systems that do not
    // tell an entry's kind cost a look at the entry itself.
    QList<FolderEntry> entries();

private:
    FileLayer::NativePath m_folder;
    QByteArray m_identity;
    quint64 m_device = 0;
    void *m_dir = nullptr; // the open listing, where the platform has one
};

#ifndef Q_OS_WIN
// Fills the kind of the entry name of the open folder from the type its listing gave (DT_UNKNOWN
// where the file system keeps none), looking at the entry itself only when that does not tell.
void ReadEntryKind(int folderFd, const char *name, unsigned char type, FolderEntry &entry);
#endif

// What a report tells of a file, as QFileInfo tells it: links followed; times in local time or UTC.
struct FileStatus
{
    qint64 size = 0;
    QDateTime created; // the status change time where the file system keeps no birth time
    QDateTime modified;
    QDateTime accessed;
    bool writable = false; // by its owner
    bool exists = false;   // false for a link whose target is gone
};
FileStatus StatusOf(const QFileInfo &info);
// The status of the file at path, told by the path's own bytes.
FileStatus StatusOfPath(const FileLayer::NativePath &path);

// The status of an entry of a folder, looked up from the folder held open rather than through the
// whole path once more where the platform allows it.
class OpenFolder
{
public:
    explicit OpenFolder(const FileLayer::NativePath &folder); // with a trailing separator
    ~OpenFolder();
    OpenFolder(const OpenFolder &) = delete;
    OpenFolder &operator=(const OpenFolder &) = delete;

    FileStatus status(const FolderEntry &entry) const;

private:
    static constexpr int NotOpened = -2; // the folder is opened with the first look
    FileLayer::NativePath m_folder;
    QString m_folderAsText; // empty where the folder's path does not survive as text
    mutable int m_fd = NotOpened;
};
