#include "platform/ui/instanceplace.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

QString DesktopSessionKey()
{
#ifdef Q_OS_WIN
    DWORD session = 0;
    if (!ProcessIdToSessionId(GetCurrentProcessId(), &session))
        return QString();
    return QStringLiteral("session-%1").arg(session);
#else
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (!wayland.isEmpty())
        return QStringLiteral("wayland:") + wayland;
    QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        return QString();
    // ":1" and ":1.0" are one display; the screen is not part of the session.
    const qsizetype colon = display.lastIndexOf(u':');
    const qsizetype dot = display.indexOf(u'.', colon < 0 ? 0 : colon);
    if (colon >= 0 && dot > colon)
        display.truncate(dot);
    if (display.startsWith(QLatin1String("unix:")))
        display.remove(0, 4);
    return QStringLiteral("x11") + (display.startsWith(u':') ? QString() : QStringLiteral(":")) + display;
#endif
}

#ifdef Q_OS_WIN

QString PrivateRuntimeFolder(qsizetype, QString *reason)
{
    // Local sockets are named pipes there, whose access list admits only this user.
    Q_UNUSED(reason);
    return QDir::tempPath();
}

bool PeerIsCurrentUser(qintptr)
{
    return true;
}

#else

namespace {

bool isPrivateFolder(const QString &path, QString *reason)
{
    struct stat st;
    if (lstat(QFile::encodeName(path).constData(), &st) != 0) {
        if (reason)
            *reason = QStringLiteral("\"%1\": %2").arg(path, qt_error_string(errno));
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        if (reason)
            *reason = QStringLiteral("\"%1\" is not a folder.").arg(path);
        return false;
    }
    if (st.st_uid != geteuid()) {
        if (reason)
            *reason = QStringLiteral("\"%1\" belongs to another user.").arg(path);
        return false;
    }
    if ((st.st_mode & 077) != 0) {
        if (reason)
            *reason = QStringLiteral("\"%1\" is open to other users.").arg(path);
        return false;
    }
    return true;
}

} // namespace

QString PrivateRuntimeFolder(qsizetype nameLength, QString *reason)
{
    // A runtime folder open to others is not what it should be, and one too deep leaves no room for a
    // socket's name; the replacement below is used then.
    constexpr qsizetype kMaxSocketPath = 107;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFile::encodeName(runtime).size() + 1 + nameLength <= kMaxSocketPath
        && isPrivateFolder(runtime, reason))
        return runtime;
    const QString own = QDir(QDir::tempPath()).filePath(QStringLiteral("tarnel-%1").arg(geteuid()));
    // mkdir fails on anything already there, which is then checked as it is.
    if (::mkdir(QFile::encodeName(own).constData(), 0700) != 0 && errno != EEXIST) {
        if (reason)
            *reason = QStringLiteral("\"%1\": %2").arg(own, qt_error_string(errno));
        return QString();
    }
    return isPrivateFolder(own, reason) ? own : QString();
}

bool PeerIsCurrentUser(qintptr socketDescriptor)
{
    if (socketDescriptor < 0)
        return false;
#if defined(SO_PEERCRED)
    struct ucred cred;
    socklen_t length = sizeof cred;
    if (getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0)
        return false;
    return cred.uid == geteuid();
#else
    uid_t uid = 0;
    gid_t gid = 0;
    if (getpeereid(int(socketDescriptor), &uid, &gid) != 0)
        return false;
    return uid == geteuid();
#endif
}

#endif
