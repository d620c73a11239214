#pragma once

#include <QString>
#include <QStringList>

// The file "LastSession.open": the full paths of the documents open at the last exit, the active one
// first, one per line, each ended by CR LF.
class LastSession
{
public:
    // "<user data folder>/LastSession.open".
    static QString fileName(const QString &userDataFolder);
    // The lines of the file: a byte-order mark chooses UTF-8 or UTF-16, otherwise the ANSI code
    // page; lines end at CR LF, CR or LF. A missing or unreadable file gives no lines.
    static QStringList read(const QString &fileName);
    // The lines of a session file's content.
    static QStringList parse(const QByteArray &bytes);
    // Writes the paths in the ANSI code page; when a path has characters that code page lacks,
    // the file is written as UTF-8 with byte-order mark instead, so no path is spoilt. A path with
    // a line break (CR or LF) is left out. False on failure.
    static bool write(const QString &fileName, const QStringList &paths, QString *error = nullptr);
    // The lines of the file that name an existing file (not a folder), last line first: the order to
    // open them in. No file gives none; a file that is there but cannot be read throws EFileError.
    static QStringList filesToReopen(const QString &fileName);
};
