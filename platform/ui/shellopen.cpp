/*
 * Sends each request to the desktop unless a handler has been set; then the request goes only to
 * the handler and the desktop is never called. On Windows a document opens through ShellExecuteW
 * in its working folder, and a file is shown selected by explorer.exe. Elsewhere QDesktopServices
 * opens the file or folder as a local URL, and the working folder and name go unused.
 */
#include "platform/ui/shellopen.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>
#endif

namespace ShellOpen {

namespace {

std::function<void(const Request &)> &handler()
{
    static std::function<void(const Request &)> h;
    return h;
}

#ifdef Q_OS_WIN
const wchar_t *wide(const QString &s)
{
    // The pointer points into s's own buffer, so it is valid only while s lives; each caller
    // passes a named local that outlives the ShellExecuteW call.
    return reinterpret_cast<const wchar_t *>(s.utf16());
}
#endif

} // namespace

void setHandler(std::function<void(const Request &)> h)
{
    handler() = std::move(h);
}

void openDocument(const QString &path, const QString &workingFolder)
{
    if (handler())
        return handler()({Request::Document, path, QString()});
#ifdef Q_OS_WIN
    const QString file = QDir::toNativeSeparators(path), dir = QDir::toNativeSeparators(workingFolder);
    ShellExecuteW(nullptr, L"open", wide(file), L"", wide(dir), SW_SHOWNORMAL);
#else
    Q_UNUSED(workingFolder);
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
#endif
}

void showInFolder(const QString &location, const QString &name)
{
    if (handler())
        return handler()({Request::ShowInFolder, location, name});
#ifdef Q_OS_WIN
    // The location is joined to the name with no separator added, so it must end in one: location
    // C:/Docs/ and name a.txt give /n,/select,"C:\Docs\a.txt".
    const QString parameters = QStringLiteral("/n,/select,\"%1%2\"").arg(QDir::toNativeSeparators(location), name);
    ShellExecuteW(nullptr, L"open", L"explorer.exe", wide(parameters), nullptr, SW_SHOWNORMAL);
#else
    Q_UNUSED(name);
    QDesktopServices::openUrl(QUrl::fromLocalFile(location));
#endif
}

void openUrl(const QString &address)
{
    if (handler())
        return handler()({Request::Url, address, QString()});
    QDesktopServices::openUrl(QUrl(address));
}

} // namespace ShellOpen
