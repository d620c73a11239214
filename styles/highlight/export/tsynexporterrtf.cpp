/*
 * Builds an RTF document as bytes. writeToken escapes each token into m_body inside a group that
 * sets its colours and style; the group is built once per attribute and cached in m_openGroups.
 * closeLine ends each line but the last with \par. Colours get their table numbers through
 * colorIndex as groups are built. finishExport then writes the font table, the colour table in
 * that order, the title and the body.
 */
#include "styles/highlight/export/tsynexporterrtf.h"

#include "styles/highlight/export/tsyntokenlook.h"

namespace {

const QByteArray kBreak = QByteArrayLiteral("\r\n");

} // namespace

TSynExporterRTF::TSynExporterRTF(QObject *parent) : TSynCustomExporter(parent)
{
    setDefaultFilter(QStringLiteral("Rich Text Format Documents (*.rtf)|*.rtf"));
}

QByteArray TSynExporterRTF::escaped(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    appendEscaped(out, text);
    return out;
}

void TSynExporterRTF::appendEscaped(QByteArray &out, QStringView text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u < 0x20) {
            // Other controls become a two-digit hex escape: line feed 0x0A gives \'0a.
            out += "\\'" + QByteArray::number(u, 16).rightJustified(2, '0');
        } else if (u < 0x80) {
            out += char(u);
        } else {
            // Each UTF-16 unit as a signed 16-bit number, with "?" for readers without Unicode.
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
}

int TSynExporterRTF::colorIndex(TColor color)
{
    // Masked to 24 bits so that equal colours compare equal. The number is one-based because the
    // colour table starts with an empty entry 0.
    const quint32 rgb = quint32(ColorToRGB(color)) & 0xFFFFFF;
    qsizetype i = m_colors.indexOf(rgb);
    if (i < 0) {
        m_colors << rgb;
        i = m_colors.size() - 1;
    }
    return int(i + 1);
}

void TSynExporterRTF::beginExport()
{
    m_body.clear();
    m_colors.clear();
    m_openGroups.clear();
    // The text colour is registered first so it takes number 1, which the header's \cf1 relies on.
    colorIndex(FontColor());
    colorIndex(Color());
}

void TSynExporterRTF::openLine(int) {}

void TSynExporterRTF::writeToken(QStringView text, const TSynHighlighterAttributes *attr)
{
    auto open = m_openGroups.constFind(attr);
    if (open == m_openGroups.cend())
        open = m_openGroups.insert(attr, openGroup(TSynTokenLook::of(attr, UseBackground())));
    if (open->isEmpty()) {
        appendEscaped(m_body, text);
        return;
    }
    m_body += *open;
    appendEscaped(m_body, text);
    m_body += '}';
}

QByteArray TSynExporterRTF::openGroup(const TSynTokenLook &look)
{
    // A plain look gets no group, and writeToken then writes its text bare.
    if (look.isPlain())
        return {};
    QByteArray group = "{";
    if (look.foreground != clNone)
        group += "\\cf" + QByteArray::number(colorIndex(look.foreground));
    if (look.background != clNone)
        group += "\\highlight" + QByteArray::number(colorIndex(look.background));
    if (look.style & fsBold)
        group += "\\b";
    if (look.style & fsItalic)
        group += "\\i";
    if (look.style & fsUnderline)
        group += "\\ul";
    if (look.style & fsStrikeOut)
        group += "\\strike";
    // The space ends the last control word so the text does not run into it: a bold look with a
    // foreground gives "{\cfN\b ".
    return group + ' ';
}

void TSynExporterRTF::closeLine(int, bool last)
{
    // Line breaks in RTF source are not text, so only \par starts a new paragraph; the last line
    // gets none.
    m_body += last ? kBreak : QByteArrayLiteral("\\par") + kBreak;
}

QByteArray TSynExporterRTF::finishExport()
{
    QString font = FontName();
    // A semicolon ends a font-table entry, and braces and backslash are RTF syntax, so they are
    // dropped from the name.
    font.remove(u';').remove(u'{').remove(u'}').remove(u'\\');
    QByteArray doc;
    doc += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033" + kBreak;
    doc += "{\\fonttbl{\\f0\\fmodern\\fcharset0 " + escaped(font) + ";}}" + kBreak;
    // The lone semicolon is entry 0; each colour follows in m_colors order, with red taken from
    // the low byte.
    doc += "{\\colortbl;";
    for (quint32 rgb : std::as_const(m_colors))
        doc += "\\red" + QByteArray::number(rgb & 0xFF) + "\\green" + QByteArray::number((rgb >> 8) & 0xFF)
               + "\\blue" + QByteArray::number((rgb >> 16) & 0xFF) + ';';
    doc += "}" + kBreak;
    doc += "{\\info{\\title " + escaped(Title()) + "}}" + kBreak;
    // \fs counts half-points, so 10 points give \fs20.
    doc += "\\viewkind4\\uc1\\pard\\f0\\fs" + QByteArray::number(fontPointSize() * 2) + "\\cf1 " + kBreak;
    doc += m_body;
    // Closes the group opened by {\rtf1.
    doc += "}" + kBreak;
    m_body.clear();
    return doc;
}
