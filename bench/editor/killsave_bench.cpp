// Kills a save in place of a 100 MB document at random moments and counts what it left: the file
// has a second hard link, so the document writer must overwrite it in place rather than replace
// it. Each try starts this program as a side process that writes the new text through
// DocumentWriter (as the editor's Save does) and kills it with SIGKILL after a random delay drawn
// from the time a whole save takes. The table counts the file found whole and old, whole and new,
// or torn, and for a torn file whether a whole copy of its old contents was left beside it.
#include "benchutil.h"
#include "engines/documents/documentwriter.h"
#include "styles/filesaver.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

namespace {

constexpr qint64 kSize = 100ll << 20;

// The new text as the editor holds it (LF breaks); written with CR LF.
QByteArray newText()
{
    QByteArray text;
    text.reserve(kSize);
    for (int i = 0; text.size() < kSize; ++i)
        text += "new line " + QByteArray::number(i) + " of the saved document, which replaces the old one\n";
    return text;
}

QByteArray digestOf(const QString &path)
{
    QFile f(path);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!f.open(QIODevice::ReadOnly) || !hash.addData(&f))
        return {};
    return hash.result();
}

int saveSide(const QString &path)
{
    const QByteArray text = newText();
    std::printf("ready\n");
    std::fflush(stdout);
    QString error;
    if (!DocumentWriter::write(path, TTextEncoding::Utf8NoBom, text, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}

// Starts a save; waits until its text is made, so that the delay covers the writing alone.
bool startSave(QProcess &p, const QString &path)
{
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--save"), path});
    return p.waitForReadyRead(-1);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--save")
        return saveSide(QString::fromLocal8Bit(argv[2]));
#ifndef Q_OS_UNIX
    std::printf("in-place save killed at random moments: needs SIGKILL, skipped\n");
    return 0;
#else
    const int tries = qEnvironmentVariableIntValue("KILLSAVE_TRIES") > 0 ? qEnvironmentVariableIntValue("KILLSAVE_TRIES")
                                                                          : 24;
    QTemporaryDir dir;
    qputenv("TARNEL_USER_DATA_DIR", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
    const QString path = dir.filePath(QStringLiteral("doc.txt"));
    const QString link = dir.filePath(QStringLiteral("second link.txt"));
    const QString oldCopy = dir.filePath(QStringLiteral("old.txt"));
    if (!writeSampleText(oldCopy, kSize)) {
        std::fprintf(stderr, "cannot write the sample file in %s\n", qPrintable(dir.path()));
        return 1;
    }
    const QByteArray oldDigest = digestOf(oldCopy);
    auto reset = [&] {
        QFile::remove(path);
        QFile::remove(link);
        for (const QString &copy : FileSaver::leftBackups(path))
            QFile::remove(copy);
        return QFile::copy(oldCopy, path)
               && ::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()) == 0;
    };

    // How long a whole save takes.
    if (!reset())
        return 1;
    QProcess whole;
    QElapsedTimer timer;
    if (!startSave(whole, path))
        return 1;
    timer.start();
    whole.waitForFinished(-1);
    const qint64 ms = timer.elapsed();
    if (whole.exitCode() != 0)
        return 1;
    const QByteArray newDigest = digestOf(path);

    int old = 0, fresh = 0, torn = 0, kept = 0;
    for (int i = 0; i < tries; ++i) {
        if (!reset())
            return 1;
        QProcess p;
        if (!startSave(p, path))
            return 1;
        QThread::msleep(QRandomGenerator::global()->bounded(int(ms * 11 / 10) + 1));
        ::kill(pid_t(p.processId()), SIGKILL);
        p.waitForFinished(-1);
        const QByteArray after = digestOf(path);
        if (after == oldDigest) {
            ++old;
        } else if (after == newDigest) {
            ++fresh;
        } else {
            ++torn;
            for (const QString &copy : FileSaver::leftBackups(path)) {
                if (digestOf(copy) == oldDigest) {
                    ++kept;
                    break;
                }
            }
        }
    }
    std::printf("in-place save of 100 MB (%lld ms whole) killed at random moments: %d tries, %d old, %d new, %d torn "
                "(%d of them with a whole copy of the old contents left beside), %d lost\n",
                ms, tries, old, fresh, torn, kept, torn - kept);
    return torn == kept ? 0 : 2;
#endif
}
