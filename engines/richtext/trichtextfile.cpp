/*
 * Writes a QTextDocument as Rich Text and reads Rich Text back into one. The writer walks each
 * block's fragments and collects font families and colours into tables in the order it first meets
 * them. It writes every run as a \plain control followed by all of the run's attributes, and puts
 * the tables ahead of the body once the body is done. The reader makes a single pass over the
 * bytes and keeps a stack of CharState copies, one per open group. It gathers text into a run and
 * inserts that run with the current format before any control or brace that could change the
 * format. load and save wrap the two with the program's file helpers.
 */
#include "engines/richtext/trichtextfile.h"

#include "engines/richtext/rtfcodepage.h"
#include "styles/efileerror.h"
#include "styles/filesaver.h"
#include "styles/storedfile.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

QByteArray escaped(QStringView text)
{
    QByteArray out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

struct CharState
{
    int font = 0;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = 0;
    int skipUnicode = 1;
    // Text sends characters to the body, FontTable to the font entry being read, and ColorTable
    // only counts ';'. Skip drops everything until the group closes.
    enum Dest { Text, FontTable, ColorTable, Skip } dest = Text;
};

} // namespace

QByteArray TRichTextFile::toRtf(const QTextDocument &document)
{
    QStringList fonts;
    QList<QRgb> colors;
    QByteArray body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // \par only separates blocks, so a single block writes none. The reader starts a new block
        // at each \par.
        if (block != document.begin())
            body += "\\par\r\n";
        body += "\\pard";
        const Qt::Alignment a = block.blockFormat().alignment();
        if (a & Qt::AlignHCenter)
            body += "\\qc";
        else if (a & Qt::AlignRight)
            body += "\\qr";
        // Every run restates all of its attributes after \plain, so the reader needs nothing from
        // earlier runs to format it.
        auto write = [&](const QTextCharFormat &format, QStringView text) {
            const QFont font = format.font().resolve(document.defaultFont());
            qsizetype fi = fonts.indexOf(font.family());
            if (fi < 0) {
                fi = fonts.size();
                fonts.append(font.family());
            }
            const QColor color = format.foreground().color();
            qsizetype ci = colors.indexOf(color.rgb());
            if (ci < 0) {
                ci = colors.size();
                colors.append(color.rgb());
            }
            // A font sized in pixels is converted at 0.75 point per pixel, and \fs takes half
            // points. For example, 16 px gives 12 pt, written as \fs24.
            const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
            // Colour numbers are one higher than the list index because the colour table starts
            // with an empty entry, written below as " ;". The reader takes that entry as the
            // automatic colour.
            body += "\\plain\\f" + QByteArray::number(fi) + "\\fs" + QByteArray::number(qRound(points * 2))
                    + "\\cf" + QByteArray::number(ci + 1);
            if (font.bold())
                body += "\\b";
            if (font.italic())
                body += "\\i";
            if (font.underline())
                body += "\\ul";
            body += ' ' + escaped(text);
        };
        bool any = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.isValid()) {
                write(f.charFormat(), f.text());
                any = true;
            }
        }
        // An empty block still writes its format, so an empty line keeps its font and size when it
        // is read back.
        if (!any)
            write(block.charFormat(), QStringView());
    }
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (qsizetype i = 0; i < fonts.size(); ++i)
        out += "{\\f" + QByteArray::number(i) + "\\fnil " + escaped(fonts.at(i)) + ";}";
    out += "}\r\n{\\colortbl ;";
    for (const QRgb c : std::as_const(colors))
        out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue"
               + QByteArray::number(qBlue(c)) + ';';
    out += "}\r\n\\uc1" + body + "}\r\n";
    return out;
}

void TRichTextFile::fromRtf(const QByteArray &data, QTextDocument &document)
{
    document.clear();
    QTextCursor cursor(&document);
    if (!data.trimmed().startsWith("{\\rtf")) {
        cursor.insertText(QString::fromUtf8(data));
        return;
    }
    // Outside an edit block every insertion measures its whole paragraph again: a paragraph of
    // many runs would take time in the square of their number.
    cursor.beginEditBlock();
    // number stays -1 until an \f word sets it. codePage comes from \fcharset or \cpg.
    struct FontEntry
    {
        int number = -1;
        QString name;
        int codePage = 0; // 0: the document's
    };
    QList<FontEntry> fonts;
    // Where each font number first stands in the table, so that a font change finds it at once.
    QHash<int, qsizetype> fontAt;
    QList<QColor> colors;
    FontEntry entry;
    // Until \ansicpg names another page, fonts without a code page of their own decode their bytes
    // as 1252.
    int documentCodePage = 1252;
    // The colour table entry being gathered. pendingSet tells an entry that has components from an
    // empty one.
    QColor pending(0, 0, 0);
    bool pendingSet = false;
    QList<CharState> stack;
    CharState st;
    Qt::Alignment align = Qt::AlignLeft;
    QString run;
    // Text bytes wait here until the next control, so that a character of a multi-byte code page
    // written as two \'hh escapes decodes as one.
    QByteArray bytes;
    auto fontOf = [&](int number) -> const FontEntry * {
        const auto it = fontAt.constFind(number);
        return it == fontAt.cend() ? nullptr : &fonts.at(*it);
    };
    auto codePage = [&](int cp) { return cp > 0 ? cp : documentCodePage; };
    // Decodes the queued bytes in the code page of the current font, or, inside the font table, in
    // the page of the entry being read, so a font name is read in its own character set. Bytes
    // queued in any other destination are dropped.
    auto takeBytes = [&] {
        if (bytes.isEmpty())
            return;
        if (st.dest == CharState::Text) {
            const FontEntry *f = fontOf(st.font);
            RtfCodePage::decode(codePage(f ? f->codePage : 0), bytes, run);
        } else if (st.dest == CharState::FontTable) {
            RtfCodePage::decode(codePage(entry.codePage), bytes, entry.name);
        }
        bytes.clear();
    };
    auto addChar = [&](QChar ch) {
        takeBytes();
        if (st.dest == CharState::Text)
            run += ch;
        else if (st.dest == CharState::FontTable)
            entry.name += ch;
    };
    // An entry that has a number but no name is still kept. An entry without a number takes its
    // position in the list as its number. When numbers repeat, the first entry keeps the lookup
    // and later ones are only appended.
    auto endFontEntry = [&] {
        takeBytes();
        entry.name = entry.name.trimmed();
        if (!entry.name.isEmpty() || entry.number >= 0) {
            if (entry.number < 0)
                entry.number = int(fonts.size());
            if (!fontAt.contains(entry.number))
                fontAt.insert(entry.number, fonts.size());
            fonts.append(entry);
        }
        entry = FontEntry();
    };
    // Builds the format from st. An unknown or unnamed font falls back to Tahoma, and the size is
    // clamped to 1..3276 half points, so \fs0 gives 0.5 pt. A colour index outside the table, or
    // the automatic entry at index 0, gives black, which matches the writer's numbering from 1.
    auto format = [&] {
        QTextCharFormat f;
        const FontEntry *fe = fontOf(st.font);
        QFont font(fe && !fe->name.isEmpty() ? fe->name : QStringLiteral("Tahoma"));
        font.setPointSizeF(qBound(1, st.halfPoints, 3276) / 2.0);
        font.setBold(st.bold);
        font.setItalic(st.italic);
        font.setUnderline(st.underline);
        f.setFont(font);
        const QColor c = colors.value(st.color);
        f.setForeground(c.isValid() ? c : QColor(Qt::black));
        return f;
    };
    // flush runs before every change of state, so each run is inserted with the format that held
    // while its text was read.
    auto flush = [&] {
        takeBytes();
        if (st.dest == CharState::Text)
            cursor.insertText(run, format());
        run.clear();
    };
    // Also sets the block's char format, so an empty paragraph carries the current font and size.
    auto applyAlign = [&] {
        QTextBlockFormat bf = cursor.blockFormat();
        bf.setAlignment(align);
        cursor.setBlockFormat(bf);
        cursor.setBlockCharFormat(format());
    };
    int skip = 0; // fallback characters of \u still to pass over
    int defaultFont = 0;
    const qsizetype n = data.size();
    for (qsizetype i = 0; i < n;) {
        const char c = data.at(i);
        if (c == '{') {
            flush();
            stack.append(st);
            ++i;
            continue;
        }
        if (c == '}') {
            flush();
            // A table entry whose group closes without a ';' is still kept.
            if (st.dest == CharState::FontTable && (!entry.name.isEmpty() || entry.number >= 0))
                endFontEntry();
            // A '}' without a matching '{' leaves the current state as it is instead of failing.
            if (!stack.isEmpty())
                st = stack.takeLast();
            ++i;
            continue;
        }
        // Line breaks in the file are only layout. Paragraphs come from \par and \line.
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            if (skip > 0) {
                --skip;
            } else if (st.dest == CharState::Text) {
                bytes += c;
            } else if (st.dest == CharState::FontTable) {
                if (c == ';')
                    endFontEntry();
                else
                    bytes += c;
            } else if (st.dest == CharState::ColorTable && c == ';') {
                // An entry without components is the reader's automatic colour.
                colors.append(pendingSet ? pending : QColor());
                pending = QColor(0, 0, 0);
                pendingSet = false;
            }
            ++i;
            continue;
        }
        // A control word or symbol.
        ++i;
        if (i >= n)
            break;
        const char s = data.at(i);
        if (!std::isalpha(uchar(s))) {
            ++i;
            // \'hh gives one byte from two hex digits. The two characters are passed over even
            // when they are not hex, and such an escape adds nothing.
            if (s == '\'' && i + 1 < n) {
                bool ok = false;
                const int code = data.mid(i, 2).toInt(&ok, 16);
                i += 2;
                if (ok) {
                    if (skip > 0)
                        --skip;
                    else if (st.dest == CharState::Text || st.dest == CharState::FontTable)
                        bytes += char(code);
                }
                continue;
            }
            QChar ch;
            if (s == '\\' || s == '{' || s == '}')
                ch = QLatin1Char(s);
            else if (s == '~')
                ch = QChar(0xA0);
            else if (s == '*')
                st.dest = CharState::Skip;
            if (!ch.isNull()) {
                if (skip > 0)
                    --skip;
                else
                    addChar(ch);
            }
            continue;
        }
        qsizetype start = i;
        // Letters form the word. An optional '-' or digit, followed by more digits up to 11
        // characters in all, forms the parameter, and one space after it belongs to the control.
        // Without a parameter the value is 1, so a bare \b turns bold on.
        while (i < n && std::isalpha(uchar(data.at(i))))
            ++i;
        const QByteArray word = data.mid(start, i - start);
        start = i;
        if (i < n && (data.at(i) == '-' || std::isdigit(uchar(data.at(i))))) {
            ++i;
            while (i < n && i - start < 11 && std::isdigit(uchar(data.at(i))))
                ++i;
        }
        const bool hasParam = i > start;
        const int param = hasParam ? data.mid(start, i - start).toInt() : 1;
        if (i < n && data.at(i) == ' ')
            ++i;
        if (word == "u") {
            // A character above U+7FFF comes as a negative number; the fallback that follows is
            // for readers without Unicode.
            addChar(QChar(ushort(qint16(param))));
            skip = st.skipUnicode;
            continue;
        }
        // \line also starts a new block, so a line break inside a paragraph becomes a paragraph of
        // its own.
        if (word == "par" || word == "line") {
            flush();
            if (st.dest == CharState::Text) {
                cursor.insertBlock();
                applyAlign();
            }
        } else if (word == "fonttbl") {
            st.dest = CharState::FontTable;
        } else if (word == "colortbl") {
            st.dest = CharState::ColorTable;
        } else if (word == "stylesheet" || word == "info" || word == "pict" || word == "object"
                   || word == "header" || word == "footer" || word == "generator") {
            // These groups hold nothing the edit shows. Their content is dropped until their '}'
            // restores st.
            st.dest = CharState::Skip;
        } else if (word == "ansicpg") {
            if (hasParam && param > 0)
                documentCodePage = param;
        } else if (word == "deff") {
            // Kept apart from st so that \plain returns to this font.
            defaultFont = param;
            st.font = param;
        } else if (st.dest == CharState::ColorTable) {
            // Inside the colour table any control word marks the entry as having components.
            // Values are clamped to 0..255.
            const int v = qBound(0, param, 255);
            pendingSet = true;
            if (word == "red")
                pending.setRed(v);
            else if (word == "green")
                pending.setGreen(v);
            else if (word == "blue")
                pending.setBlue(v);
        } else if (st.dest == CharState::FontTable) {
            // Queued name bytes are decoded before the code page can change. \fcharset applies
            // only while the entry has no page yet, so a \cpg before it wins, while a \cpg after
            // it replaces it.
            takeBytes();
            if (word == "f" && hasParam)
                entry.number = param;
            else if (word == "fcharset" && entry.codePage == 0)
                entry.codePage = RtfCodePage::ofCharset(param);
            else if (word == "cpg" && hasParam && param > 0)
                entry.codePage = param;
        } else if (word == "tab") {
            addChar(QLatin1Char('\t'));
        } else {
            // Formatting words flush first, so the text before them keeps the old format.
            flush();
            if (word == "uc") st.skipUnicode = qBound(0, param, 8);
            else if (word == "f") st.font = param;
            else if (word == "fs") st.halfPoints = param;
            else if (word == "b") st.bold = !hasParam || param != 0;
            else if (word == "i") st.italic = !hasParam || param != 0;
            else if (word == "ul") st.underline = !hasParam || param != 0;
            else if (word == "ulnone") st.underline = false;
            else if (word == "cf") st.color = param;
            else if (word == "plain") { st.bold = st.italic = st.underline = false; st.font = defaultFont; st.halfPoints = 24; st.color = 0; }
            else if (word == "pard") { align = Qt::AlignLeft; applyAlign(); }
            else if (word == "qc") { align = Qt::AlignHCenter; applyAlign(); }
            else if (word == "qr") { align = Qt::AlignRight; applyAlign(); }
            else if (word == "ql") { align = Qt::AlignLeft; applyAlign(); }
            continue;
        }
        skip = 0;
    }
    // The last run is inserted even when the data lacks its closing braces.
    flush();
    cursor.endEditBlock();
}

void TRichTextFile::load(const QString &fileName, QTextDocument &document)
{
    fromRtf(StoredFile::readOrThrow(fileName, StoredFile::TemplateLimit), document);
}

void TRichTextFile::save(const QString &fileName, const QTextDocument &document)
{
    QString reason;
    if (!FileSaver::save(fileName, toRtf(document), &reason))
        throw EFileError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, reason));
}
