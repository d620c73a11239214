/*
 * Answers path questions by the host's rules; kWindowsNames is fixed at compile time, so one body
 * serves both systems.
 */
#include "styles/filenames.h"

#include "styles/namecompare.h"

#ifdef Q_OS_WIN
constexpr bool kWindowsNames = true;
#else
constexpr bool kWindowsNames = false;
#endif

bool IsPathSeparator(QChar c)
{
    return c == u'/' || (kWindowsNames && c == u'\\');
}

bool IsPathDelimiter(QChar c)
{
    return IsPathSeparator(c) || (kWindowsNames && c == u':');
}

qsizetype LastPathDelimiter(QStringView path)
{
    // Scans from the end, so "C:/a/b" gives 4 and "name" gives -1.
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (IsPathDelimiter(path[i]))
            return i;
    return -1;
}

bool SameFileName(QStringView a, QStringView b)
{
    return kWindowsNames ? SameTextAZ(a, b) : a == b;
}
