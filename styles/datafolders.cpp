/*
 * Builds the per-user and all-users data folders: a base from an environment variable or the
 * platform's application-data location, then the fixed subfolder, which is created on every call.
 */
#include "styles/datafolders.h"

#include <QDir>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shlobj.h>
#endif

namespace {

// A non-empty environment variable wins over the platform's location; common chooses the all-users
// one.
QString specialFolder(const char *envName, [[maybe_unused]] bool common)
{
    const QString env = qEnvironmentVariable(envName);
    if (!env.isEmpty())
        return env;
#ifdef Q_OS_WIN
    wchar_t buf[MAX_PATH] = {};
    if (SUCCEEDED(SHGetFolderPathW(nullptr, common ? CSIDL_COMMON_APPDATA : CSIDL_APPDATA, nullptr, 0, buf)))
        return QString::fromWCharArray(buf);
    return QString();
#else
    if (common)
        return QStringLiteral("/usr/local/share");
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
}

QString dataFolder(const char *envName, bool common)
{
    QString path = specialFolder(envName, common);
    // A separator is added only when the base lacks one, so "/x/" and "/x" both give
    // "/x/kavrel/Tarnel!".
    if (!path.endsWith(QLatin1Char('/')) && !path.endsWith(QDir::separator()))
        path += QDir::separator();
    path += QDir::toNativeSeparators(QStringLiteral("kavrel/Tarnel!"));
    // Not checked: the file operation that follows reports its own error.
    QDir().mkpath(path);
    return path;
}

} // namespace

QString GetUserDataFolder()
{
    return dataFolder("TARNEL_USER_DATA_DIR", false);
}

QString GetCommonDataFolder()
{
    return dataFolder("TARNEL_COMMON_DATA_DIR", true);
}
