/*
 * Lists command-line arguments, after the program name, whose bytes change on a decode and
 * re-encode through the file-name encoding (none on Windows), and words the message for such
 * names.
 */
#include "platform/ui/commandlinenames.h"

#include <QFile>

QString LossyNameMessage(const QString &shownName)
{
    return QStringLiteral("Cannot open file \"%1\". Its name is not valid in the system's file name encoding (UTF-8); "
                          "rename it to open it.")
        .arg(shownName);
}

QStringList ParametersWithLossyNames(int argc, const char *const *argv)
{
    QStringList lossy;
#ifndef Q_OS_WIN
    for (int i = 1; i < argc; ++i) {
        const QByteArray raw(argv[i]);
        const QString name = QFile::decodeName(raw);
        if (QFile::encodeName(name) != raw)
            lossy << name;
    }
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
#endif
    return lossy;
}
