#pragma once

#include <QSettings>
#include <QString>

#include <functional>
#include <memory>

// The program's settings where they are a file (every system but Windows, and any INI file a test
// names). QSettings reads and writes only a private copy of it; the file itself is read by the
// programs' own reader, so that a pipe in its place is passed over instead of blocking the start,
// and written by their saver: whole or not at all, never through a link another user planted, and
// with the reason when it fails. Nor is QSettings' lock file beside it used, which, when it could
// not be written, made every save of settings wait for ever.
namespace SettingsFile {

// Where QSettings keeps the native settings of the organisation and application; empty where they
// are not a file (the registry on Windows).
QString nativePath(const QString &organization, const QString &application);

// The settings in fileName. Changes reach the file when the object is destroyed; a file that is
// there but could not be read (not a regular file, too large, no access) is left as it is.
std::unique_ptr<QSettings> open(const QString &fileName);

// Told, with the message for the user, when changes could not be written; none by default.
void setWriteFailureHandler(std::function<void(const QString &message)> handler);

} // namespace SettingsFile
