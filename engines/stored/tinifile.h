#pragma once

#include "styles/storedfile.h"
#include "styles/textencoding.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A small INI file in the manner of the system's profile functions: sections and keys found
// without regard to letter case, values trimmed and cut at 2047 characters, lines of other
// sections kept as they were. Read at construction (a missing or unreadable file reads as empty),
// written back by updateFile() in the encoding it was read in: a byte-order mark chooses UTF-8 or
// UTF-16 and is written again; a file without a mark that passes the editor's UTF-8 test (as
// earlier versions wrote it) is read as UTF-8 and written back with a mark; a new file or any other
// one is in the ANSI code page, unless its text holds characters that code page lacks, which turns
// it into UTF-8 with a mark so that no path is spoilt. A file that exists but cannot be read
// (larger than the bound of stored lists, or unreadable) reads as empty and is never written over,
// since what it holds would be lost.
class TIniFile
{
public:
    explicit TIniFile(const QString &fileName);
    // The content given as bytes, to be written to fileName.
    TIniFile(const QString &fileName, const QByteArray &bytes);

    QString fileName() const { return m_fileName; }
    QString readString(const QString &section, const QString &key, const QString &def = QString()) const;
    // Decimal integer with an optional sign; def when missing or not a number.
    int readInteger(const QString &section, const QString &key, int def) const;
    bool readBool(const QString &section, const QString &key, bool def) const;
    bool sectionExists(const QString &section) const;
    QStringList readSection(const QString &section) const;
    // Every key of the section with its value as readString gives it, in one pass; keys are in
    // UpperAZ form, and of a key written twice the first stands.
    QHash<QString, QString> sectionValues(const QString &section) const;
    // The text of a value as readInteger reads it.
    static bool toInteger(const QString &value, int *result);
    TTextEncoding::Kind encoding() const { return m_encoding; }

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void eraseSection(const QString &section);

    // Writes the file; throws ETarnelError "Unable to write to <file>. <reason>" when it cannot or
    // may not.
    void updateFile() const;

    static constexpr int MaxValueLength = 2047;

private:
    struct Section
    {
        QString name;
        QStringList lines; // raw lines below the header, comments and blanks included
    };
    TIniFile(const QString &fileName, const StoredFile::Result &read);
    int indexOfSection(const QString &name) const;
    static int indexOfKey(const Section &section, const QString &key);
    static QString keyOf(const QString &line);

    QString m_fileName;
    TTextEncoding::Kind m_encoding = TTextEncoding::Ansi;
    QStringList m_prelude; // lines before the first section
    QList<Section> m_sections;
    QString m_unread; // why the existing file could not be read; empty when it was, or is missing
};
