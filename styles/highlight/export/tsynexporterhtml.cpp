/*
 * Builds an HTML page from the exporter's calls. writeToken escapes each token into m_body,
 * wrapping it in a span whose tag is chosen once per attribute and cached in m_openTags, and
 * closeLine separates lines with CRLF. finishExport writes the head with the page colours, the
 * font and one .sN rule per look held in m_looks, then wraps the body in pre and returns it as
 * UTF-8. beginExport resets all three members, so each export starts afresh.
 */
#include "styles/highlight/export/tsynexporterhtml.h"

namespace {

const QString kBreak = QStringLiteral("\r\n");

// Joins the look's CSS declarations; underline and strike-out share one text-decoration, e.g.
// "color: #FF0000; font-weight: bold; text-decoration: underline line-through;".
QString lookCss(const TSynTokenLook &look)
{
    QStringList parts;
    if (look.foreground != clNone)
        parts << QStringLiteral("color: %1;").arg(TSynExporterHTML::htmlColor(look.foreground));
    if (look.background != clNone)
        parts << QStringLiteral("background-color: %1;").arg(TSynExporterHTML::htmlColor(look.background));
    if (look.style & fsBold)
        parts << QStringLiteral("font-weight: bold;");
    if (look.style & fsItalic)
        parts << QStringLiteral("font-style: italic;");
    QStringList decoration;
    if (look.style & fsUnderline)
        decoration << QStringLiteral("underline");
    if (look.style & fsStrikeOut)
        decoration << QStringLiteral("line-through");
    if (!decoration.isEmpty())
        parts << QStringLiteral("text-decoration: %1;").arg(decoration.join(u' '));
    return parts.join(u' ');
}

} // namespace

TSynExporterHTML::TSynExporterHTML(QObject *parent) : TSynCustomExporter(parent)
{
    setDefaultFilter(QStringLiteral("HTML Documents (*.htm;*.html)|*.htm;*.html"));
}

QString TSynExporterHTML::htmlColor(TColor color)
{
    // Red sits in the low byte of the RGB value, so bytes are taken low to high: a value of
    // 0x0000FF gives "#FF0000".
    const quint32 rgb = quint32(ColorToRGB(color));
    return QStringLiteral("#%1%2%3")
        .arg(rgb & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((rgb >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((rgb >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString TSynExporterHTML::escaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    appendEscaped(out, text);
    return out;
}

namespace {

// Characters an HTML page may not hold, neither as they are nor as a character reference: the
// controls other than blanks and line breaks, and the noncharacters.
bool forbiddenInHtml(char16_t c)
{
    // Tab, line feed, carriage return and form feed are the only controls below 0x20 that pass.
    if (c < 0x20)
        return c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f';
    return (c >= 0x7F && c <= 0x9F) || (c >= 0xFDD0 && c <= 0xFDEF) || c == 0xFFFE || c == 0xFFFF;
}

} // namespace

void TSynExporterHTML::appendEscaped(QString &out, QStringView text)
{
    // Works unit by unit, so a surrogate pair passes as its two halves, and forbidden characters
    // are dropped rather than replaced.
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        // A page break of the text stays as a reference, out of the way of tools that cut at it.
        case u'\f': out += QStringLiteral("&#12;"); break;
        default:
            if (!forbiddenInHtml(c.unicode()))
                out += c;
            break;
        }
    }
}

void TSynExporterHTML::beginExport()
{
    m_body.clear();
    m_looks.clear();
    m_openTags.clear();
}

void TSynExporterHTML::openLine(int) {}

void TSynExporterHTML::writeToken(QStringView text, const TSynHighlighterAttributes *attr)
{
    // The tag is worked out once per attribute pointer in this export; later tokens with that
    // attribute reuse the cached string.
    auto tag = m_openTags.constFind(attr);
    if (tag == m_openTags.cend()) {
        const TSynTokenLook look = TSynTokenLook::of(attr, UseBackground());
        // The class number is the look's index in m_looks plus one, matching the .sN rules that
        // finishExport numbers from m_looks.looks(). A plain look gets an empty tag.
        tag = m_openTags.insert(attr, look.isPlain() ? QString()
                                                     : QStringLiteral("<span class=\"s%1\">").arg(m_looks.indexOf(look) + 1));
    }
    if (tag->isEmpty()) {
        appendEscaped(m_body, text);
        return;
    }
    // Each span is closed right after its token, so none stays open across the line break that
    // closeLine adds.
    m_body += *tag;
    appendEscaped(m_body, text);
    m_body += QLatin1String("</span>");
}

void TSynExporterHTML::closeLine(int, bool last)
{
    // There is no break after the last line, and finishExport puts </pre> straight after the body,
    // so no empty line is added at the end.
    if (!last)
        m_body += kBreak;
}

QByteArray TSynExporterHTML::finishExport()
{
    QString font = FontName();
    // The name goes into a single-quoted CSS string inside a style element, so quote, backslash
    // and angle brackets are removed from it.
    font.remove(u'\'').remove(u'<').remove(u'>').remove(u'\\');
    QString page;
    page += QStringLiteral("<!DOCTYPE html>") + kBreak;
    page += QStringLiteral("<html>") + kBreak;
    page += QStringLiteral("<head>") + kBreak;
    page += QStringLiteral("<meta charset=\"utf-8\">") + kBreak;
    page += QStringLiteral("<title>%1</title>").arg(escaped(Title())) + kBreak;
    page += QStringLiteral("<style>") + kBreak;
    page += QStringLiteral("body { color: %1; background-color: %2; }")
                .arg(htmlColor(FontColor()), htmlColor(Color())) + kBreak;
    // The font size in pixels is the height without its sign: -13 gives 13px.
    page += QStringLiteral("pre { font-family: '%1', monospace; font-size: %2px; }")
                .arg(font)
                .arg(qAbs(FontHeight())) + kBreak;
    const QList<TSynTokenLook> &looks = m_looks.looks();
    for (qsizetype i = 0; i < looks.size(); ++i)
        page += QStringLiteral(".s%1 { %2 }").arg(i + 1).arg(lookCss(looks.at(i))) + kBreak;
    page += QStringLiteral("</style>") + kBreak;
    page += QStringLiteral("</head>") + kBreak;
    page += QStringLiteral("<body>") + kBreak;
    // A browser drops one line break right after <pre>, which would swallow an empty first line.
    page += QStringLiteral("<pre>") + kBreak;
    page += m_body;
    page += QStringLiteral("</pre>") + kBreak;
    page += QStringLiteral("</body>") + kBreak;
    page += QStringLiteral("</html>") + kBreak;
    // The body is cleared once it has been copied into the page, so the next export does not find
    // it.
    m_body.clear();
    return page.toUtf8();
}
