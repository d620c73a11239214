#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Small file helpers of tests.
namespace TestFiles {

// Writes content to path, replacing the file; returns path, or an empty text when the file
// cannot be opened for writing.
inline QString write(const QString &path, const QByteArray &content)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    f.write(content);
    return path;
}

// The whole content of path, or "<missing>" when it cannot be read.
inline QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace TestFiles
