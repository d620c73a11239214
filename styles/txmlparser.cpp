/*
 * Turns the bytes of a property file into a TXmlNode tree. decode picks the text encoding, then
 * run makes one forward scan over the text with m_pos as its cursor. Character data goes to the
 * innermost open element, and each piece of markup is passed to a helper that either skips it or
 * builds elements. m_open holds the chain of elements not yet closed, innermost last, while m_root
 * owns the whole tree and m_rootClosed records that the first element has ended. Every helper
 * returns false on its first error, and run then stops where it stands.
 */
#include "styles/txmlparser.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <cstring>

namespace {

// The named references of the Latin-1 range, U+00A0 ("nbsp") to U+00FF ("yuml").
constexpr const char *kLatin1Entities[] = {
    "nbsp", "iexcl", "cent", "pound", "curren", "yen", "brvbar", "sect", "uml", "copy", "ordf", "laquo",
    "not", "shy", "reg", "macr", "deg", "plusmn", "sup2", "sup3", "acute", "micro", "para", "middot",
    "cedil", "sup1", "ordm", "raquo", "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",
    "Atilde", "Auml", "Aring", "AElig", "Ccedil", "Egrave", "Eacute", "Ecirc", "Euml", "Igrave", "Iacute",
    "Icirc", "Iuml", "ETH", "Ntilde", "Ograve", "Oacute", "Ocirc", "Otilde", "Ouml", "times", "Oslash",
    "Ugrave", "Uacute", "Ucirc", "Uuml", "Yacute", "THORN", "szlig", "agrave", "aacute", "acirc", "atilde",
    "auml", "aring", "aelig", "ccedil", "egrave", "eacute", "ecirc", "euml", "igrave", "iacute", "icirc",
    "iuml", "eth", "ntilde", "ograve", "oacute", "ocirc", "otilde", "ouml", "divide", "oslash", "ugrave",
    "uacute", "ucirc", "uuml", "yacute", "thorn", "yuml"};
// Index i of the table names the character U+00A0 + i, so the size must stay 96 for the lookup in
// readReference to end exactly at U+00FF.
static_assert(std::size(kLatin1Entities) == 96);

bool isNameStart(QChar c)
{
    // Any character at or above 0x80 is accepted, so names outside ASCII are checked only loosely;
    // digits, '-' and '.' may follow the first character but not start a name.
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char(':') || c.unicode() >= 0x80;
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.');
}

bool isBlank(QChar c)
{
    // Only these four characters count as blanks; other Unicode spaces are treated as text.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

} // namespace

QString TXmlParser::decode(const QByteArray &bytes)
{
    // True only when the buffer holds at least n bytes and they equal the mark; the mark itself is
    // left out of the decoded text.
    auto starts = [&](const char *bom, int n) { return bytes.size() >= n && memcmp(bytes.constData(), bom, size_t(n)) == 0; };
    if (starts("\xEF\xBB\xBF", 3))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    // The four-byte UTF-32 little-endian mark begins with the two-byte UTF-16 little-endian one,
    // so it must be tested first or such files would be read as UTF-16.
    if (starts("\xFF\xFE\x00\x00", 4))
        return QStringDecoder(QStringConverter::Utf32LE).decode(QByteArrayView(bytes).sliced(4));
    if (starts("\x00\x00\xFE\xFF", 4))
        return QStringDecoder(QStringConverter::Utf32BE).decode(QByteArrayView(bytes).sliced(4));
    if (starts("\xFF\xFE", 2))
        return QStringDecoder(QStringConverter::Utf16LE).decode(QByteArrayView(bytes).sliced(2));
    if (starts("\xFE\xFF", 2))
        return QStringDecoder(QStringConverter::Utf16BE).decode(QByteArrayView(bytes).sliced(2));
    // Without a mark: UTF-8 unless the declaration names another encoding.
    if (bytes.startsWith("<?xml")) {
        const qsizetype end = bytes.indexOf("?>");
        // The declaration is searched only up to "?>", or within the first 256 bytes when "?>" is
        // missing; reading it as Latin-1 is enough because the pattern matches only ASCII.
        const QString decl = QString::fromLatin1(bytes.left(end < 0 ? qMin<qsizetype>(bytes.size(), 256) : end));
        static const QRegularExpression re(QStringLiteral("encoding\\s*=\\s*[\"']([A-Za-z0-9._:-]+)[\"']"));
        const QRegularExpressionMatch m = re.match(decl);
        if (m.hasMatch()) {
            const QByteArray name = m.captured(1).toLatin1();
            QStringDecoder dec(name.constData(), QStringConverter::Flag::ConvertInitialBom);
            // QStringDecoder is invalid for an encoding name it does not know, and the text then
            // falls through to UTF-8 like a file with no declaration.
            if (dec.isValid())
                return dec.decode(bytes);
        }
    }
    return QString::fromUtf8(bytes);
}

std::unique_ptr<TXmlNode> TXmlParser::parse(const QByteArray &bytes)
{
    // The tree is returned even when run stopped on an error, so the caller gets whatever was read
    // up to that point; it is null only when no start tag was parsed.
    TXmlParser p(decode(bytes));
    p.run();
    return std::move(p.m_root);
}

void TXmlParser::run()
{
    while (!atEnd()) {
        // Everything from m_pos up to the next '<', or to the end of the text when there is none,
        // is character data.
        const qsizetype lt = m_text.indexOf(QLatin1Char('<'), m_pos);
        const qsizetype textEnd = lt < 0 ? m_text.size() : lt;
        // Character data: kept for the node form, with references decoded.
        while (m_pos < textEnd) {
            const QChar c = m_text.at(m_pos);
            // A reference is decoded and appended as one unit, and an unknown or malformed one
            // ends the parse; outside any element the decoded character is dropped.
            if (c == QLatin1Char('&')) {
                QString ref;
                if (!readReference(ref))
                    return;
                if (!m_open.empty())
                    m_open.back()->appendText(ref);
                continue;
            }
            // Before the root opens or after it has closed, only blanks may appear; any other
            // character stops the parse and keeps what was read.
            if (m_open.empty() && !isBlank(c))
                return; // text outside the root
            // The run is cut at the next '&' so that the reference branch above decodes it on the
            // next pass; for example "a&lt;b" appends "a", then "<", then "b".
            const qsizetype amp = QStringView(m_text).mid(m_pos, textEnd - m_pos).indexOf(QLatin1Char('&'));
            const qsizetype runEnd = amp < 0 ? textEnd : m_pos + amp;
            if (!m_open.empty())
                m_open.back()->appendText(QStringView(m_text).mid(m_pos, runEnd - m_pos));
            else if (QStringView(m_text).mid(m_pos, runEnd - m_pos).trimmed().size() != 0)
                return;
            m_pos = runEnd;
        }
        if (lt < 0)
            return;
        QStringView rest = QStringView(m_text).mid(lt);
        bool ok;
        // Processing instructions, the XML declaration among them, and comments are skipped
        // wherever they appear; their content is never inspected.
        if (rest.startsWith(QLatin1String("<?"))) {
            m_pos = lt + 2;
            ok = skipPast(u"?>");
        } else if (rest.startsWith(QLatin1String("<!--"))) {
            m_pos = lt + 4;
            ok = skipPast(u"-->");
        } else if (rest.startsWith(QLatin1String("<![CDATA["))) {
            m_pos = lt + 9;
            const qsizetype end = m_text.indexOf(QLatin1String("]]>"), m_pos);
            // CDATA content is appended exactly as written, with no reference decoding, and is
            // accepted only inside an element.
            ok = end >= 0 && !m_open.empty();
            if (ok) {
                m_open.back()->appendText(QStringView(m_text).mid(m_pos, end - m_pos));
                m_pos = end + 3;
            }
        } else if (rest.startsWith(QLatin1String("<!"))) {
            m_pos = lt + 2;
            // Any other "<!" markup is taken as a document type declaration and is accepted only
            // before the first element.
            ok = m_root == nullptr && skipDoctype();
        } else if (rest.startsWith(QLatin1String("</"))) {
            m_pos = lt + 2;
            ok = parseEndTag();
        } else {
            m_pos = lt + 1;
            ok = parseStartTag();
        }
        if (!ok)
            return;
    }
}

bool TXmlParser::skipPast(QStringView terminator)
{
    // On success m_pos moves just past the terminator; when the terminator is missing the cursor
    // stays where it is and the caller stops.
    const qsizetype end = m_text.indexOf(terminator, m_pos);
    if (end < 0)
        return false;
    m_pos = end + terminator.size();
    return true;
}

bool TXmlParser::skipDoctype()
{
    // Brackets are counted so that a '>' inside an internal subset, as in <!DOCTYPE a [<!ENTITY e
    // 'x'>]>, does not end the declaration.
    int depth = 0;
    for (; m_pos < m_text.size(); ++m_pos) {
        const QChar c = m_text.at(m_pos);
        if (c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char(']'))
            --depth;
        else if (c == QLatin1Char('>') && depth <= 0) {
            ++m_pos;
            return true;
        }
    }
    return false;
}

void TXmlParser::skipBlanks()
{
    while (m_pos < m_text.size() && isBlank(m_text.at(m_pos)))
        ++m_pos;
}

bool TXmlParser::readName(QString &name)
{
    const qsizetype start = m_pos;
    // Fails without moving m_pos when the current character cannot start a name.
    if (atEnd() || !isNameStart(m_text.at(m_pos)))
        return false;
    while (m_pos < m_text.size() && isNameChar(m_text.at(m_pos)))
        ++m_pos;
    name = m_text.mid(start, m_pos - start);
    return true;
}

bool TXmlParser::readReference(QString &out)
{
    // m_pos is at '&'.
    // The longest reference the reader knows ("&#x10FFFF;", "&frac34;") is short: look no further.
    const qsizetype found = QStringView(m_text).mid(m_pos + 1, 12).indexOf(QLatin1Char(';'));
    // Only the twelve characters after '&' are searched for ';'; a reference without one in that
    // window, such as a bare "&" followed by text, is an error.
    if (found < 0)
        return false;
    const qsizetype semi = m_pos + 1 + found;
    const QStringView ref = QStringView(m_text).mid(m_pos + 1, semi - m_pos - 1);
    char32_t code = 0;
    if (ref.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        uint v;
        // "#x" followed by at least one more character is read as hexadecimal, and anything else
        // after '#' as decimal; for example "&#x41;" gives v = 0x41, the letter A.
        if (ref.size() > 2 && (ref.at(1) == QLatin1Char('x')))
            v = ref.mid(2).toUInt(&ok, 16);
        else
            v = ref.mid(1).toUInt(&ok, 10);
        // toUInt accepts a leading sign, so a sign is rejected here; zero, values beyond U+10FFFF
        // and surrogate code points are also refused.
        if (!ok || ref.mid(1).startsWith(QLatin1Char('+')) || ref.mid(1).startsWith(QLatin1Char('-')) || v == 0
            || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
            return false;
        code = char32_t(v);
    } else if (ref == u"quot") {
        code = '"';
    } else if (ref == u"amp") {
        code = '&';
    } else if (ref == u"apos") {
        code = '\'';
    } else if (ref == u"lt") {
        code = '<';
    } else if (ref == u"gt") {
        code = '>';
    } else {
        // A Latin-1 name maps to U+00A0 plus its index; for example "copy" is at index 9 and
        // yields U+00A9.
        for (int i = 0; i < 96; ++i) {
            if (ref == QLatin1String(kLatin1Entities[i])) {
                code = char32_t(0xA0 + i);
                break;
            }
        }
        // No named reference maps to 0, so a code that is still 0 here means the name matched no
        // entry.
        if (code == 0)
            return false;
    }
    out = QString::fromUcs4(&code, 1);
    // The cursor moves past ';' only on success; on failure it is left on '&'.
    m_pos = semi + 1;
    return true;
}

bool TXmlParser::parseStartTag()
{
    // A second top-level element, or nesting deeper than kMaxDepth, counts as a syntax error and
    // ends the parse.
    if (m_rootClosed || int(m_open.size()) >= kMaxDepth)
        return false;
    QString name;
    if (!readName(name))
        return false;
    TXmlNode *node;
    if (!m_root) {
        m_root = std::make_unique<TXmlNode>(name);
        node = m_root.get();
    } else {
        node = m_open.back()->addChild(name);
    }
    // The element is linked into the tree and pushed before its attributes are read, so an error
    // inside the tag keeps the element with the attributes completed so far.
    m_open.push_back(node);
    QSet<QString> seen;
    for (;;) {
        // The position before the blanks are skipped is kept so that an attribute glued to the
        // previous one can be detected.
        const qsizetype before = m_pos;
        skipBlanks();
        if (atEnd())
            return false;
        const QChar c = m_text.at(m_pos);
        if (c == QLatin1Char('>')) {
            ++m_pos;
            return true;
        }
        // An empty-element tag "/>" closes the element at once; when the element is the root, this
        // also sets m_rootClosed.
        if (c == QLatin1Char('/')) {
            if (m_pos + 1 >= m_text.size() || m_text.at(m_pos + 1) != QLatin1Char('>'))
                return false;
            m_pos += 2;
            m_open.pop_back();
            m_rootClosed = m_open.empty();
            return true;
        }
        // When no blank was skipped, the next attribute directly follows the name or the previous
        // value, as in <a x="1"y="2">, and the tag is rejected.
        if (m_pos == before)
            return false; // attributes must be separated by blanks
        QString attr;
        if (!readName(attr))
            return false;
        skipBlanks();
        if (atEnd() || m_text.at(m_pos) != QLatin1Char('='))
            return false;
        ++m_pos;
        skipBlanks();
        if (atEnd())
            return false;
        const QChar quote = m_text.at(m_pos);
        if (quote != QLatin1Char('"') && quote != QLatin1Char('\''))
            return false;
        ++m_pos;
        QString value;
        for (;;) {
            if (atEnd())
                return false;
            const QChar v = m_text.at(m_pos);
            if (v == quote) {
                ++m_pos;
                break;
            }
            // A raw '<' is not allowed inside an attribute value; references in values are decoded
            // as in character data.
            if (v == QLatin1Char('<'))
                return false;
            if (v == QLatin1Char('&')) {
                QString ref;
                if (!readReference(ref))
                    return false;
                value += ref;
                continue;
            }
            value += v;
            ++m_pos;
        }
        // The duplicate check runs after the value is read, so the earlier value stays on the node
        // and the repeated one is discarded as the parse ends.
        if (seen.contains(attr))
            return false; // a repeated attribute is not well-formed
        seen.insert(attr);
        node->addAttribute(attr, value);
    }
}

bool TXmlParser::parseEndTag()
{
    QString name;
    // The end tag must name the innermost open element exactly, letter case included; otherwise
    // parsing stops with that element still open.
    if (!readName(name) || m_open.empty() || m_open.back()->name() != name)
        return false;
    skipBlanks();
    if (atEnd() || m_text.at(m_pos) != QLatin1Char('>'))
        return false;
    ++m_pos;
    m_open.pop_back();
    // Once the stack is empty the root is done, and parseStartTag refuses any further element.
    m_rootClosed = m_open.empty();
    return true;
}
