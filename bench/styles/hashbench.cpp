// GetFileHash of a 256 MiB file against the fastest command-line digest of the machine, in the same run.
#include "styles/hashes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// 256 << 20 = 268,435,456 bytes, written as 256 blocks of 1 MiB.
constexpr qint64 kFileSize = qint64(256) << 20;

bool makeFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    // Each 64-bit word comes from one xorshift step (13, 7, 17). x carries over from block to
    // block, so the file is one continuous sequence.
    quint64 x = 0x9E3779B97F4A7C15ull;
    for (qint64 written = 0; written < kFileSize; written += block.size()) {
        // The block is filled as (1 << 20) / 8 = 131,072 64-bit words.
        auto *w = reinterpret_cast<quint64 *>(block.data());
        for (int i = 0; i < block.size() / 8; ++i) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            w[i] = x;
        }
        if (f.write(block) != block.size())
            return false;
    }
    return true;
}

// One run each (the bench script repeats the program); the digest text is returned through out.
double timeOurs(const QString &path, THashKind kind, QString &out)
{
    QElapsedTimer t;
    t.start();
    out = GetFileHash(path, kind);
    return t.nsecsElapsed() / 1e9;
}

double timeTool(const QString &program, const QStringList &args, QString &out)
{
    // Returns -1 when the tool is not on PATH, cannot finish, or exits with a nonzero code;
    // compare skips those tools.
    if (QStandardPaths::findExecutable(program).isEmpty())
        return -1;
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return -1;
    // The time is taken before the output is read, so it covers starting the process and the
    // tool's whole run.
    const double seconds = t.nsecsElapsed() / 1e9;
    out = QString::fromLatin1(p.readAllStandardOutput());
    return seconds;
}

void compare(const char *figure, const QString &path, THashKind kind,
             const QList<QPair<QString, QStringList>> &references)
{
    QString ours;
    const double t = timeOurs(path, kind, ours);
    QString bestName;
    double bestTime = 1e9;
    for (const auto &ref : references) {
        QString text;
        const double rt = timeTool(ref.first, ref.second, text);
        if (rt < 0)
            continue;
        // The tool prints the digest next to the file name, so a containment test is used; it is
        // case-sensitive against our digest text.
        if (!text.contains(ours))
            std::printf("  MISMATCH: %s printed %s, ours %s\n", qPrintable(ref.first), qPrintable(text.trimmed()), qPrintable(ours));
        // The label is the program plus every argument but the last one (the file path), for
        // example "openssl dgst -sha256". For sha256sum only the program is left, and trimmed
        // drops the trailing space.
        std::printf("  reference %s: %.3f s\n", qPrintable((ref.first + QLatin1Char(' ') + ref.second.mid(0, ref.second.size() - 1).join(QLatin1Char(' '))).trimmed()), rt);
        // The fastest tool that ran becomes the reference for the ratio.
        if (rt < bestTime) {
            bestTime = rt;
            bestName = (ref.first + QLatin1Char(' ') + ref.second.mid(0, ref.second.size() - 1).join(QLatin1Char(' '))).trimmed();
        }
    }
    // An empty bestName means no tool ran successfully.
    if (bestName.isEmpty())
        std::printf("%s: %.3f s (no reference tool found)\n", figure, t);
    else
        std::printf("%s: %.3f s (ratio %.2f x reference \"%s\": %.3f s)\n", figure, t, t / bestTime, qPrintable(bestName), bestTime);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // QTemporaryDir replaces the XXXXXX with random characters, which gives each run its own
    // folder.
    QTemporaryDir dir(QStringLiteral("/tmp/bench_styles_hashes-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("256MiB.bin"));
    if (!dir.isValid() || !makeFile(path)) {
        std::fprintf(stderr, "cannot write the 256 MiB test file in /tmp\n");
        return 1;
    }
    compare("GetFileHash SHA-256, 256 MiB", path, hkSHA256,
            {{QStringLiteral("openssl"), {QStringLiteral("dgst"), QStringLiteral("-sha256"), path}},
             {QStringLiteral("sha256sum"), {path}}});
    compare("GetFileHash MD5, 256 MiB", path, hkMD5,
            {{QStringLiteral("openssl"), {QStringLiteral("dgst"), QStringLiteral("-md5"), path}},
             {QStringLiteral("md5sum"), {path}}});
    // The large file is removed explicitly once both digests are done.
    QFile::remove(path);
    return 0;
}
