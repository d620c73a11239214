/*
 * Holds an INI file as lines. The constructor decodes the bytes, keeps the lines before the first
 * header as a prelude and splits the rest into sections of raw lines. Every reader and writer then
 * finds sections and keys by a linear SameTextAZ comparison over those lines. A write changes only
 * the line of its key, or inserts a new one, so comments, blanks and other sections come back
 * unchanged when updateFile joins prelude and sections with CR LF and saves them in the encoding
 * chosen while reading. A file recorded as unread makes updateFile throw before anything is
 * written.
 */
#include "engines/stored/tinifile.h"

#include "styles/encodingdetection.h"
#include "styles/etarnelerror.h"
#include "styles/filesaver.h"
#include "styles/markedtext.h"
#include "styles/namecompare.h"
#include "styles/storedfile.h"

#include <QFile>

namespace {

// Trims, strips one pair of matching single or double quotes, then cuts to MaxValueLength: `  "a
// b"  ` gives `a b`, while `"a'` keeps both quotes because its ends differ.
QString unquote(QString value)
{
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value.left(TIniFile::MaxValueLength);
}

} // namespace

TIniFile::TIniFile(const QString &fileName) : TIniFile(fileName, StoredFile::read(fileName, StoredFile::ListLimit)) {}

// Only TooLarge and Failed set m_unread; a missing file leaves it empty, so a new file can be
// written.
TIniFile::TIniFile(const QString &fileName, const StoredFile::Result &read) : TIniFile(fileName, read.bytes)
{
    // Read as empty, the file would be written back with this run's sections alone. (What is not
    // a regular file the writer refuses by itself.)
    if (read.status == StoredFile::Status::TooLarge || read.status == StoredFile::Status::Failed)
        m_unread = read.error;
}

TIniFile::TIniFile(const QString &fileName, const QByteArray &bytes)
    : m_fileName(fileName)
{
    QString text;
    // Earlier versions wrote this file in UTF-8 without a mark: a file that passes the editor's own
    // UTF-8 test is read as such and written back with a mark, so that it is never in doubt again.
    // That test looks at the first sequence only: the whole file must decode as UTF-8 too, or a
    // later stray byte (or one cut short by the end) would be lost to a replacement character.
    bool withBom = false;
    // Only an unmarked file that both passes IsUtf8Text and decodes whole as UTF-8 takes this
    // branch; a marked file, or one failing either test, is left to DecodeMarkedText, which also
    // sets m_encoding.
    if (IsUtf8Text(bytes, &withBom) && !withBom && TTextEncoding(TTextEncoding::Utf8NoBom).decode(bytes, text)) {
        m_encoding = TTextEncoding::Utf8Bom;
    } else {
        text = DecodeMarkedText(bytes, &m_encoding);
    }
    // Splitting at LF and chopping a trailing CR reads both LF and CR LF ends; a lone CR stays
    // inside its line.
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(u'\r'))
            line.chop(1);
        // The empty piece after a final line break is not a line; keeping it would add a blank
        // line on every save.
        if (i == lines.size() - 1 && line.isEmpty())
            break;
        const QString t = line.trimmed();
        // Any trimmed line that starts with '[' is a header, its name running to the first ']' or
        // to the end: "[ Main ] x" names "Main". A repeated header makes another section, and
        // lookups find only the first.
        if (t.startsWith(u'[')) {
            const qsizetype close = t.indexOf(u']');
            m_sections.append({(close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed(), {}});
        } else if (m_sections.isEmpty()) {
            m_prelude << line;
        } else {
            m_sections.last().lines << line;
        }
    }
}

int TIniFile::indexOfSection(const QString &name) const
{
    for (int i = 0; i < m_sections.size(); ++i)
        if (SameTextAZ(m_sections.at(i).name, name))
            return i;
    return -1;
}

// Blank lines and ';' comments have no key; a line without '=' is all key.
QString TIniFile::keyOf(const QString &line)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';'))
        return QString();
    const qsizetype eq = t.indexOf(u'=');
    return (eq < 0 ? t : t.left(eq)).trimmed();
}

int TIniFile::indexOfKey(const Section &section, const QString &key)
{
    for (int i = 0; i < section.lines.size(); ++i) {
        const QString &line = section.lines.at(i);
        // The '=' check keeps a bare word line from passing as a key.
        if (line.contains(u'=') && SameTextAZ(keyOf(line), key))
            return i;
    }
    return -1;
}

QString TIniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const int s = indexOfSection(section);
    if (s < 0)
        return def;
    const int k = indexOfKey(m_sections.at(s), key);
    if (k < 0)
        return def;
    const QString &line = m_sections.at(s).lines.at(k);
    // The value is everything after the first '=', so "a=b=c" reads as "b=c".
    return unquote(line.mid(line.indexOf(u'=') + 1));
}

bool TIniFile::toInteger(const QString &value, int *result)
{
    bool ok = false;
    const int v = value.toInt(&ok, 10);
    if (ok)
        *result = v;
    return ok;
}

int TIniFile::readInteger(const QString &section, const QString &key, int def) const
{
    int value = def;
    // A missing key reads as an empty string, which toInteger rejects, so def comes back; so does
    // text that is not a number or out of int range.
    return toInteger(readString(section, key), &value) ? value : def;
}

bool TIniFile::readBool(const QString &section, const QString &key, bool def) const
{
    // Any nonzero integer is true; text that is not a number gives def.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool TIniFile::sectionExists(const QString &section) const
{
    return indexOfSection(section) >= 0;
}

QStringList TIniFile::readSection(const QString &section) const
{
    QStringList keys;
    const int s = indexOfSection(section);
    if (s < 0)
        return keys;
    for (const QString &line : m_sections.at(s).lines)
        if (line.contains(u'=') && !keyOf(line).isEmpty())
            keys << keyOf(line);
    return keys;
}

QHash<QString, QString> TIniFile::sectionValues(const QString &section) const
{
    QHash<QString, QString> values;
    const int s = indexOfSection(section);
    if (s < 0)
        return values;
    for (const QString &line : m_sections.at(s).lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = keyOf(line);
        if (key.isEmpty())
            continue;
        const QString upper = UpperAZ(key);
        // Only the first line of a key is stored, matching readString, which also stops at the
        // first.
        if (!values.contains(upper))
            values.insert(upper, unquote(line.mid(eq + 1)));
    }
    return values;
}

void TIniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    int s = indexOfSection(section);
    // A missing section is added at the end of the file.
    if (s < 0) {
        m_sections.append({section, {}});
        s = int(m_sections.size()) - 1;
    }
    Section &sec = m_sections[s];
    // The value is stored as given; trimming, unquoting and cutting happen only when it is read.
    const QString line = key + u'=' + value;
    const int k = indexOfKey(sec, key);
    if (k >= 0) {
        // The whole line is replaced, so anything else on it is lost.
        sec.lines[k] = line;
        return;
    }
    // New keys go after the last key line, before trailing blanks.
    int at = int(sec.lines.size());
    // With lines "a=1", "", "" the loop stops at 1, so the new key lands right after "a=1".
    while (at > 0 && sec.lines.at(at - 1).trimmed().isEmpty())
        --at;
    sec.lines.insert(at, line);
}

void TIniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void TIniFile::eraseSection(const QString &section)
{
    const int s = indexOfSection(section);
    // Only the first section of that name goes; a repeated one then becomes the one found.
    if (s >= 0)
        m_sections.removeAt(s);
}

void TIniFile::updateFile() const
{
    // Refusing here keeps an existing file that could not be read from being replaced by this
    // run's sections alone.
    if (!m_unread.isEmpty())
        throw ETarnelError(QStringLiteral("Unable to write to %1. It could not be read (%2) and is kept as it is.")
                               .arg(m_fileName, m_unread));
    QString text;
    for (const QString &line : m_prelude)
        text += line + QLatin1String("\r\n");
    for (const Section &s : m_sections) {
        // Sections are written in their order in m_sections, after the prelude lines.
        text += u'[' + s.name + QLatin1String("]\r\n");
        for (const QString &line : s.lines)
            text += line + QLatin1String("\r\n");
    }
    QString reason;
    if (!FileSaver::save(m_fileName, EncodeMarkedText(text, m_encoding), &reason))
        throw ETarnelError(QStringLiteral("Unable to write to %1. %2").arg(m_fileName, reason));
}
