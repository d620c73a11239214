#pragma once

#include <QFile>
#include <QString>

#include <cstdio>

// Peak resident memory of this process in KiB (VmHWM), 0 when unknown.
inline long peakRssKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray &l : lines) {
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// Writes about `bytes` bytes to path: a block of 1 MB or more, made by line(i) for i = 0, 1, ...,
// written again and again, cut at a line end so that the text stays whole lines.
template<class Line>
inline bool writeRepeatedLines(const QString &path, qint64 bytes, Line line)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray block;
    for (int i = 0; block.size() < (1 << 20); ++i)
        block += line(i);
    qint64 written = 0;
    while (written < bytes) {
        const qint64 n = qMin<qint64>(block.size(), bytes - written);
        const qint64 cut = n < block.size() ? block.lastIndexOf('\n', n - 1) + 1 : n;
        if (cut <= 0 || f.write(block.constData(), cut) != cut)
            break;
        written += cut;
    }
    return true;
}

// Writes a UTF-8 text of about `bytes` bytes: numbered lines with a few non-ASCII letters.
inline bool writeSampleText(const QString &path, qint64 bytes)
{
    return writeRepeatedLines(path, bytes, [](int i) -> QByteArray {
        return "line " + QByteArray::number(i) + " caf\xC3\xA9 na\xC3\xAFve r\xC3\xA9sum\xC3\xA9 -- the quick brown fox jumps over the lazy dog\r\n";
    });
}

// Writes a C++ source of about `bytes` bytes: functions with comments, strings and numbers. With
// nonAsciiEvery > 0, every so many functions a comment holds a UTF-8 letter; the first lines stay
// ASCII, so the file reads as ANSI and grows as it is decoded, as many real sources do.
inline bool writeSampleCpp(const QString &path, qint64 bytes, int nonAsciiEvery = 0)
{
    return writeRepeatedLines(path, bytes, [nonAsciiEvery](int i) -> QByteArray {
        const bool letter = nonAsciiEvery > 0 && i % nonAsciiEvery == nonAsciiEvery - 1;
        return "/* function " + QByteArray::number(i) + (letter ? " \xC2\xA9 caf\xC3\xA9" : "") + " */\nstatic int f"
               + QByteArray::number(i) + "(int x) { const char *s = \"text\"; return x * " + QByteArray::number(i)
               + " + 0x1F; } // done\n";
    });
}
