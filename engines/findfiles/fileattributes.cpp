/*
 * Gives a file's attribute bits: on Windows the ones the system reports for the path, elsewhere
 * bits derived from QFileInfo.
 */
#include "engines/findfiles/fileattributes.h"

#include "engines/findfiles/tfindcriteria.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

quint32 FileAttributesOf(const QFileInfo &info)
{
#ifdef Q_OS_WIN
    const DWORD a = GetFileAttributesW(reinterpret_cast<const wchar_t *>(
        QDir::toNativeSeparators(info.absoluteFilePath()).utf16()));
    // A path that Windows cannot report falls through to the derived bits.
    if (a != INVALID_FILE_ATTRIBUTES)
        return quint32(a);
#endif
    quint32 bits = 0;
    if (info.isDir())
        bits |= faDirectory;
    if (info.fileName().startsWith(QLatin1Char('.')))
        bits |= faHidden;
    if (!info.isDir() && !info.permission(QFileDevice::WriteOwner))
        bits |= faReadOnly;
    if (info.isSymLink())
        bits |= faReparsePoint;
    if (!info.isDir() && !info.isFile() && !info.isSymLink())
        bits |= faDevice;
    // faNormal is returned only when no other bit applies.
    if (bits == 0)
        bits = faNormal;
    return bits;
}
