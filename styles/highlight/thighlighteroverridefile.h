#pragma once

#include "styles/textencoding.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// The user's file-type overrides: lines "extension=friendly name", read whole and rewritten whole
// in the encoding they were read in (a byte-order mark selects UTF-8 or UTF-16, else ANSI).
class THighlighterOverrideFile
{
public:
    // Reads the file; a missing file gives an empty list in ANSI. Throws EFileError.
    static THighlighterOverrideFile read(const QString &path);
    // Decodes file contents (exposed for tests).
    static THighlighterOverrideFile fromBytes(const QByteArray &bytes);

    QStringList lines() const { return m_lines; }
    TTextEncoding encoding() const { return m_encoding; }

    // Value of the first line whose name (text before the first "=") matches ext ignoring case;
    // a null string when no line matches.
    QString value(QStringView ext) const;
    // Replaces the first matching line in place or appends one; an empty name removes the line.
    void setValue(const QString &ext, const QString &name);

    QByteArray toBytes() const;
    // Rewrites the whole file. Throws EFileError when it cannot be written.
    void write(const QString &path) const;

private:
    int indexOfName(QStringView ext) const;

    QStringList m_lines;
    TTextEncoding m_encoding{TTextEncoding::Ansi};
};
