#pragma once

// The editor benchmarks time each side in a process of its own, so that neither side's caches,
// memory peak or idle work reach the other: the program starts itself with "--side NAME FILE".
#include "platform/ui/formstorage.h"

#include <QApplication>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>

// A program's own data folders and settings file, set before its application starts, so that a
// benchmark never reads or writes the user's.
struct BenchHome
{
    QTemporaryDir dir;
    BenchHome()
    {
        qputenv("TARNEL_USER_DATA_DIR", dir.path().toLocal8Bit());
        qputenv("TARNEL_COMMON_DATA_DIR", dir.path().toLocal8Bit());
    }
};

struct BenchApplication : BenchHome, QApplication
{
    BenchApplication(int &argc, char **argv)
        : QApplication(argc, argv)
    {
        TFormStorage::setSettingsFile(dir.filePath(QStringLiteral("settings.ini")));
    }
};

// In a side process: runs side(name, file) in a fresh application with its own data folders and
// settings and gives its exit code; in the main process: nothing.
template<class Side>
std::optional<int> runIfSide(int argc, char *argv[], Side side)
{
    if (argc != 4 || QByteArray(argv[1]) != "--side")
        return std::nullopt;
    BenchApplication app(argc, argv);
    return side(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
}

// Starts this program as the side `name` on file and gives the numbers it printed, or nothing
// when it failed.
inline std::optional<QList<double>> sideFigures(const char *name, const QString &file)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--side"), QLatin1String(name), file});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return std::nullopt;
    QList<double> figures;
    for (const QByteArray &part : p.readAllStandardOutput().trimmed().split(' '))
        figures << part.toDouble();
    return figures;
}
