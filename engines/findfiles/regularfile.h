#pragma once

#include "styles/filelayer.h"

#include <QString>
#include <QtGlobal>

// A folder held open for the files read in it, so that each is opened by its name alone where
// the platform allows (the whole path is looked up again for every file otherwise).
class FolderHandle
{
public:
    // The folder with a trailing separator, as shown and as the file system takes it; held open
    // only when hold is set (a folder of several files: each handle held costs a descriptor).
    // onPseudoFileSystem: the folder lies on one of the kernel's made-up file systems.
    FolderHandle(const QString &folder, const FileLayer::NativePath &native, bool hold, bool onPseudoFileSystem);
    ~FolderHandle();
    FolderHandle(const FolderHandle &) = delete;
    FolderHandle &operator=(const FolderHandle &) = delete;

    const QString &path() const { return m_path; }
    const FileLayer::NativePath &nativePath() const { return m_native; }
    FileLayer::Handle handle() const { return m_handle; }
    bool onPseudoFileSystem() const { return m_pseudo; }

private:
    QString m_path;
    FileLayer::NativePath m_native;
    FileLayer::Handle m_handle = FileLayer::kNoHandle;
    bool m_pseudo = false;
};

// A file opened for reading with full sharing, only when it is a regular file: named pipes,
// devices and sockets are refused at once instead of waiting for a writer or for data that never
// comes, and a read that would wait for data fails. A file that reports no size, or lies on one of
// the kernel's made-up file systems, is read to its end but fails past FileLayer's bound for such
// files, as one that never ends. Reads take an offset, so that several threads may read one file.
class RegularFile
{
public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;

    bool open(const FolderHandle &folder, const FileLayer::NativePath &name);
    void close();
    // The size when the file was opened.
    qint64 size() const { return m_size; }
    // Reads up to len bytes at offset, not beyond the size when opened unless that was 0; returns
    // the count (0 at the end) or -1 on an error.
    qint64 readAt(char *data, qint64 len, qint64 offset) const;

private:
    qint64 readRaw(char *data, qint64 len, qint64 offset) const;

    FileLayer::Handle m_handle = FileLayer::kNoHandle;
    qint64 m_size = 0;
    bool m_bounded = false; // read no further than FileLayer::kPseudoFileReadLimit
};
