/*
 * Reads the override list through StoredFile with the list bound, decodes it by its byte-order
 * mark while remembering the encoding found, and splits it into lines. value and setValue work on
 * that line list only; nothing touches the disk until write(). toBytes joins the lines with CRLF
 * and encodes them again in the remembered kind. A missing file gives an empty list; any other
 * read failure, and every write failure, throws EFileError.
 */
#include "styles/highlight/thighlighteroverridefile.h"

#include "styles/efileerror.h"
#include "styles/filesaver.h"
#include "styles/highlight/highlighternames.h"
#include "styles/markedtext.h"
#include "styles/storedfile.h"

#include <QFile>

namespace {

// CR, LF and CRLF each end a line, and a final break adds no empty line: "a\r\nb\n" gives ["a",
// "b"], while "a\n\nb" gives ["a", "", "b"].
QStringList splitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start).toString());
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start).toString());
    return lines;
}

} // namespace

THighlighterOverrideFile THighlighterOverrideFile::fromBytes(const QByteArray &bytes)
{
    THighlighterOverrideFile file;
    TTextEncoding::Kind kind = TTextEncoding::Ansi;
    const QString text = DecodeMarkedText(bytes, &kind);
    file.m_encoding = kind;
    file.m_lines = splitLines(text);
    return file;
}

THighlighterOverrideFile THighlighterOverrideFile::read(const QString &path)
{
    StoredFile::Result read = StoredFile::read(path, StoredFile::ListLimit);
    // A default-constructed object: no lines, ANSI encoding.
    if (read.status == StoredFile::Status::Missing)
        return {};
    if (!read.ok())
        throw EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, read.error));
    return fromBytes(read.bytes);
}

int THighlighterOverrideFile::indexOfName(QStringView ext) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString &line = m_lines.at(i);
        const qsizetype eq = line.indexOf(u'=');
        // A line without "=" is kept when the file is written back, but it never matches.
        if (eq < 0)
            continue;
        if (CompareHighlighterNames(QStringView(line).left(eq), ext) == 0)
            return i;
    }
    return -1;
}

QString THighlighterOverrideFile::value(QStringView ext) const
{
    const int i = indexOfName(ext);
    if (i < 0)
        return {};
    const QString &line = m_lines.at(i);
    // Everything after the first "=", so "txt=A=B" gives "A=B".
    return line.mid(line.indexOf(u'=') + 1);
}

void THighlighterOverrideFile::setValue(const QString &ext, const QString &name)
{
    const int i = indexOfName(ext);
    // Only the first matching line is removed; later duplicates stay.
    if (name.isEmpty()) {
        if (i >= 0)
            m_lines.removeAt(i);
        return;
    }
    // The whole line is rebuilt, so the extension takes the case of ext as given.
    const QString line = ext + u'=' + name;
    if (i >= 0)
        m_lines[i] = line;
    else
        m_lines.append(line);
}

QByteArray THighlighterOverrideFile::toBytes() const
{
    QString text;
    // Every line, the last one included, ends with CRLF.
    for (const QString &line : m_lines)
        text += line + QStringLiteral("\r\n");
    // An extension the ANSI code page cannot hold would come back as "?" and match no file.
    return EncodeMarkedText(text, m_encoding.kind());
}

void THighlighterOverrideFile::write(const QString &path) const
{
    QString reason;
    if (!FileSaver::save(path, toBytes(), &reason))
        throw EFileError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason));
}
