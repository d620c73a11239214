#pragma once

#include <QtGlobal>

class QFileInfo;

// The Windows attribute bits of a file or folder (TFileAttribute). Elsewhere they are derived:
// a name starting with "." is hidden, a file without the owner's write permission is read-only,
// a symbolic link is a reparse point, and an entry with none of these is normal.
quint32 FileAttributesOf(const QFileInfo &info);
