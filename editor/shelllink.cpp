/*
 * Resolves the name a user opens to the file it leads to. On Windows, a .lnk file is read through
 * the shell's link object over COM, and any failure along the way yields an empty string.
 * Elsewhere, symbolic links are followed with QFileInfo.
 */
#include "editor/shelllink.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace {

QString resolveLnk(const QString &fileName)
{
    // The link is loaded by its absolute native path, so a relative or slash-separated name is
    // converted first.
    const QString full = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    QString result;
    // Each successful initialisation, including S_FALSE when the thread already had COM, needs a
    // matching CoUninitialize. A failed initialisation must not be balanced.
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW *link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void **>(&link)))) {
        IPersistFile *file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&file)))) {
            if (SUCCEEDED(file->Load(reinterpret_cast<LPCOLESTR>(full.utf16()), STGM_READ))
                && SUCCEEDED(link->Resolve(nullptr, SLR_ANY_MATCH))) {
                wchar_t path[MAX_PATH] = {};
                // SLGP_SHORTPATH requests the 8.3 form; the zero-filled buffer means a failed read
                // leaves result empty.
                if (SUCCEEDED(link->GetPath(path, MAX_PATH, nullptr, SLGP_SHORTPATH)))
                    result = QString::fromWCharArray(path);
            }
            // Each interface obtained is released once, the inner one before the outer one.
            file->Release();
        }
        link->Release();
    }
    if (SUCCEEDED(init))
        CoUninitialize();
    return result;
}

} // namespace
#endif

QString ResolveShellLink(const QString &fileName)
{
#ifdef Q_OS_WIN
    if (QFileInfo(fileName).suffix().compare(QLatin1String("lnk"), Qt::CaseInsensitive) == 0)
        return resolveLnk(fileName);
    return fileName;
#else
    const QFileInfo info(fileName);
    if (!info.isSymLink())
        return fileName;
    // The final target of a chain of links; a dangling link still names where it points.
    const QString target = info.canonicalFilePath();
    // canonicalFilePath is empty when the final target does not exist, so the link's stored target
    // is returned instead.
    return target.isEmpty() ? info.symLinkTarget() : target;
#endif
}
