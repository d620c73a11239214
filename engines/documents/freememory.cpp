/*
 * Estimates the memory the process can still take. On Linux it reads available memory plus free
 * swap from /proc/meminfo, walks the process's control groups named in /proc/self/cgroup for the
 * room their limits leave, and sets the address-space limit against the pages already mapped.
 * smaller() keeps the least known amount, so an unknown (-1) figure never wins over a known one.
 * On Windows a single system call gives the figure.
 */
#include "engines/documents/freememory.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <limits>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// Passed on by every helper when a figure cannot be read; smaller() treats it as no limit.
constexpr qint64 kUnknown = -1;

// The small files of /proc and /sys, which never block.
QByteArray readSmall(const QString &path)
{
    QFile f(path);
    // Reads at most 64 KiB; a file that cannot be opened gives an empty array, which number()
    // turns into -1.
    return f.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ? f.read(1 << 16) : QByteArray();
}

qint64 number(const QByteArray &text)
{
    bool ok = false;
    // trimmed() drops the newline these files end with; anything that is not a whole number, such
    // as "max", gives -1.
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : kUnknown;
}

// The smaller of two amounts, where -1 stands for no limit.
qint64 smaller(qint64 a, qint64 b)
{
    // For example smaller(-1, 500) is 500, and smaller(-1, -1) stays -1.
    if (a < 0)
        return b;
    if (b < 0)
        return a;
    return qMin(a, b);
}

#ifndef Q_OS_WIN
qint64 systemAvailable()
{
    qint64 available = kUnknown;
    qint64 swap = 0;
    // Lines look like "MemAvailable:   123456 kB"; simplified() collapses the spaces, so the
    // second field is the amount in KiB.
    for (const QByteArray &line : readSmall(QStringLiteral("/proc/meminfo")).split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        const qint64 kib = number(parts.at(1));
        if (kib < 0)
            continue;
        if (parts.at(0) == "MemAvailable:")
            available = kib * 1024;
        else if (parts.at(0) == "SwapFree:")
            swap = kib * 1024;
    }
    // Without a MemAvailable line the result is unknown even when SwapFree was read.
    return available < 0 ? kUnknown : available + swap;
}

// What a control group at folder still allows, or -1.
qint64 groupRoom(const QString &folder, const char *limitName, const char *usageName)
{
    const QByteArray limitText = readSmall(folder + QLatin1String(limitName)).trimmed();
    // An empty text also covers a missing file.
    if (limitText.isEmpty() || limitText == "max")
        return kUnknown;
    const qint64 limit = number(limitText);
    const qint64 usage = number(readSmall(folder + QLatin1String(usageName)));
    // The first version writes "no limit" as a number near the largest one.
    if (limit < 0 || usage < 0 || limit >= (std::numeric_limits<qint64>::max() >> 1))
        return kUnknown;
    // A usage above the limit leaves no room rather than a negative amount.
    return qMax<qint64>(0, limit - usage);
}

qint64 controlGroupRoom()
{
    qint64 room = kUnknown;
    for (const QByteArray &line : readSmall(QStringLiteral("/proc/self/cgroup")).split('\n')) {
        // Lines read "id:controllers:path"; one whose path holds a colon splits into more parts
        // and is skipped.
        const QList<QByteArray> parts = line.split(':');
        if (parts.size() != 3)
            continue;
        QString path = QString::fromUtf8(parts.at(2));
        // A version-2 line reads "0::/path".
        if (parts.at(0) == "0" && parts.at(1).isEmpty()) {
            // Version 2: the group and every group above it may set a limit.
            while (true) {
                room = smaller(room, groupRoom(QStringLiteral("/sys/fs/cgroup") + path + u'/', "memory.max",
                                               "memory.current"));
                if (path.isEmpty() || path == QLatin1String("/"))
                    break;
                // For "/a/b" the folders checked are /sys/fs/cgroup/a/b/, then /a/, then the root,
                // after which the path is empty and the loop ends.
                path.truncate(qMax(0, int(path.lastIndexOf(u'/'))));
            }
        } else if (parts.at(1).split(',').contains("memory")) {
            // Version 1; inside a container the group is often seen at the root.
            for (const QString &folder : {QStringLiteral("/sys/fs/cgroup/memory") + path + u'/',
                                          QStringLiteral("/sys/fs/cgroup/memory/")}) {
                // Both folders are looked at and the smaller room is kept.
                room = smaller(room, groupRoom(folder, "memory.limit_in_bytes", "memory.usage_in_bytes"));
            }
        }
    }
    return room;
}

qint64 addressSpaceRoom()
{
    struct rlimit limit;
    // With no soft limit set the address space is taken as unbounded.
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return kUnknown;
    const QList<QByteArray> statm = readSmall(QStringLiteral("/proc/self/statm")).split(' ');
    // The first field of statm is the total size of the process's mappings, in pages.
    const qint64 pages = statm.isEmpty() ? kUnknown : number(statm.first());
    if (pages < 0)
        return kUnknown;
    return qMax<qint64>(0, qint64(limit.rlim_cur) - pages * qint64(::sysconf(_SC_PAGESIZE)));
}
#endif

} // namespace

qint64 FreeMemory()
{
#ifdef Q_OS_WIN
    MEMORYSTATUSEX status;
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status))
        return kUnknown;
    return qint64(qMin(status.ullAvailPageFile, status.ullAvailVirtual));
#else
    return smaller(smaller(systemAvailable(), controlGroupRoom()), addressSpaceRoom());
#endif
}
