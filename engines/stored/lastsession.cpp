/*
 * Reads and writes the list of documents to reopen. read and filesToReopen both load the bytes
 * through StoredFile under the list bound and split them with parse; write joins the paths into
 * native-separator lines, each ended by CR LF, and hands the text to FileSaver. filesToReopen
 * walks the lines from last to first and keeps only names of existing files that are not folders,
 * turned back to forward slashes. A read status other than Ok or Missing makes it throw EFileError
 * rather than give an empty list.
 */
#include "engines/stored/lastsession.h"

#include "styles/efileerror.h"
#include "styles/filesaver.h"
#include "styles/markedtext.h"
#include "styles/storedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString LastSession::fileName(const QString &userDataFolder)
{
    return userDataFolder + QStringLiteral("/LastSession.open");
}

QStringList LastSession::read(const QString &fileName)
{
    // A session file holds a few paths; a larger one is not ours and reads as none.
    return parse(StoredFile::read(fileName, StoredFile::ListLimit).bytes);
}

QStringList LastSession::parse(const QByteArray &bytes)
{
    const QString text = DecodeMarkedText(bytes);

    QStringList lines;
    qsizetype start = 0;
    // Each CR, LF or CR LF ends one line, and empty lines between breaks are kept: "a\r\nb\rc"
    // gives "a", "b", "c", and "a\n\nb" gives "a", "", "b".
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines << text.mid(start, i - start);
            // Skipping the LF that follows a CR makes CR LF one break instead of two with an empty
            // line between them.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // Text after the last break is a line too; a final break adds no empty line.
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

bool LastSession::write(const QString &fileName, const QStringList &paths, QString *error)
{
    QString text;
    for (const QString &p : paths) {
        // A name that holds a line break cannot be one line: its parts would name other files.
        if (p.contains(u'\r') || p.contains(u'\n'))
            continue;
        // Every kept path, the last included, gets its own CR LF, so parse reads back exactly
        // these paths.
        text += QDir::toNativeSeparators(p) + QStringLiteral("\r\n");
    }
    QString reason;
    if (!FileSaver::save(fileName, EncodeMarkedText(text, TTextEncoding::Ansi), &reason)) {
        if (error)
            *error = QStringLiteral("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(fileName), reason);
        return false;
    }
    return true;
}

QStringList LastSession::filesToReopen(const QString &fileName)
{
    const StoredFile::Result stored = StoredFile::read(fileName, StoredFile::ListLimit);
    // A missing file goes on to parse its bytes; any other failed read stops the reopen here.
    if (stored.status != StoredFile::Status::Ok && stored.status != StoredFile::Status::Missing)
        throw EFileError(QStringLiteral("Cannot open file \"%1\". %2\n\nThe documents of the last run were not reopened; "
                                        "their list is kept as it is.")
                             .arg(QDir::toNativeSeparators(fileName), stored.error));
    const QStringList lines = parse(stored.bytes);
    QStringList result;
    // Walking from the last line to the first gives the order the paths are opened in.
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        // Empty lines and lines holding a NUL are dropped before QFileInfo is asked about them.
        if (it->isEmpty() || it->contains(QChar(0)))
            continue;
        const QFileInfo info(*it);
        if (info.exists() && !info.isDir())
            result << QDir::fromNativeSeparators(*it);
    }
    return result;
}
