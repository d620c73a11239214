/*
 * Keeps the last used style's name as one line in LastUsed.style in the user data folder. read
 * returns "Default" when the file is missing and throws EFileError when it cannot be read.
 * Otherwise it picks the decoding from a byte-order mark, falls back to ANSI, and trims the text.
 * write stores the name plus CRLF in ANSI, or an empty file for an empty name, and throws
 * EFileError when saving fails.
 */
#include "editor/gallery/lastusedstyle.h"

#include "styles/datafolders.h"
#include "styles/efileerror.h"
#include "styles/filesaver.h"
#include "styles/markedtext.h"
#include "styles/storedfile.h"
#include "styles/textencoding.h"
#include "styles/texttrim.h"

#include <QFile>

namespace LastUsedStyle {

QString path()
{
    return GetUserDataFolder() + QStringLiteral("/LastUsed.style");
}

QString fromBytes(const QByteArray &bytes)
{
    // Without a byte-order mark the bytes count as ANSI. The UTF-8 mark is three bytes; the UTF-16
    // marks are two.
    TTextEncoding encoding(TTextEncoding::Ansi);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        encoding = TTextEncoding(TTextEncoding::Utf8Bom);
    else if (bytes.startsWith("\xFF\xFE"))
        encoding = TTextEncoding(TTextEncoding::Utf16LE);
    else if (bytes.startsWith("\xFE\xFF"))
        encoding = TTextEncoding(TTextEncoding::Utf16BE);
    QString text;
    // If the chosen decoding fails, the same bytes are decoded again as ANSI.
    if (!encoding.decode(bytes, text))
        TTextEncoding(TTextEncoding::Ansi).decode(bytes, text);
    // Blanks and control characters count alike at both ends.
    return TrimControls(text);
}

QString read()
{
    StoredFile::Result read = StoredFile::read(path(), StoredFile::NameLimit);
    if (read.status == StoredFile::Status::Missing)
        return QStringLiteral("Default");
    if (!read.ok())
        throw EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(path(), read.error));
    return fromBytes(read.bytes);
}

QByteArray toBytes(const QString &name)
{
    if (name.isEmpty())
        return {};
    // A name the code page cannot hold would come back as "?" and match no style.
    return EncodeMarkedText(name + QStringLiteral("\r\n"), TTextEncoding::Ansi);
}

void write(const QString &name)
{
    QString reason;
    if (!FileSaver::save(path(), toBytes(name), &reason))
        throw EFileError(QStringLiteral("Cannot create file \"%1\". %2").arg(path(), reason));
}

} // namespace LastUsedStyle
