#include "styles/appversion.h"

#ifdef Q_OS_WIN
#include <windows.h>

#include <vector>

namespace {

// The file version of the running program's version resource; empty when it has none.
QString moduleFileVersion()
{
    wchar_t path[MAX_PATH] = {};
    if (GetModuleFileNameW(nullptr, path, MAX_PATH) == 0)
        return {};
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &handle);
    if (size == 0)
        return {};
    std::vector<char> data(size);
    if (!GetFileVersionInfoW(path, 0, size, data.data()))
        return {};
    VS_FIXEDFILEINFO *info = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.data(), L"\\", reinterpret_cast<void **>(&info), &length) || !info)
        return {};
    return QStringLiteral("%1.%2.%3.%4")
        .arg(HIWORD(info->dwFileVersionMS))
        .arg(LOWORD(info->dwFileVersionMS))
        .arg(HIWORD(info->dwFileVersionLS))
        .arg(LOWORD(info->dwFileVersionLS));
}

} // namespace
#endif

QString GetAppFileVersion()
{
#ifdef Q_OS_WIN
    const QString fromResource = moduleFileVersion();
    if (!fromResource.isEmpty())
        return fromResource;
#endif
    // Elsewhere, and for test programs without a version resource, the version the build was made with.
    return QStringLiteral(TARNEL_VERSION);
}
