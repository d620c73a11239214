/*
 * Finds web, mail, news and file addresses in plain text and colours them: highlightLine asks
 * uriLengthAt at each position, gives each match the address or the visited attribute, and leaves
 * the text between them with no attribute. setVisited and isVisited keep the set of addresses,
 * compared as exact strings, that take the visited attribute, and a change to that set emits
 * settingsChanged.
 */
#include "styles/highlight/languages/tsynurisyn.h"

#include "styles/highlight/languages/tsynsamples.h"
#include "styles/highlight/languages/tsynscan.h"
#include "styles/highlight/languages/tsyntokenwriter.h"

using namespace SynScan;

TSynURISyn::TSynURISyn(QObject *parent) : TSynCustomHighlighter(parent)
{
    m_uri = addAttribute(QStringLiteral("URIAttri"), clNone, clBlue, fsUnderline);
    m_visited = addAttribute(QStringLiteral("VisitedURIAttri"), clNone, 0x800080, fsUnderline);
}

QString TSynURISyn::FriendlyLanguageName()
{
    return QStringLiteral("Text");
}

QString TSynURISyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynURISyn::GetDefaultFilter() const
{
    return QStringLiteral("Text Files (*.txt)|*.txt");
}

QString TSynURISyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("uri"));
}

void TSynURISyn::setVisited(const QString &uri, bool visited)
{
    // When the address is already in the wanted state nothing changes and no signal is sent.
    if (visited == m_visitedUris.contains(uri))
        return;
    if (visited)
        m_visitedUris.insert(uri);
    else
        m_visitedUris.remove(uri);
    emit settingsChanged();
}

namespace {

bool isUriChar(char16_t c)
{
    // Controls, spaces, DEL, the delimiters listed below and surrogate halves end an address, so a
    // character outside the basic plane stops it too.
    if (c <= ' ' || c == 0x7F)
        return false;
    switch (c) {
    case '<': case '>': case '"': case '{': case '}': case '|': case '\\': case '^': case '`':
        return false;
    default:
        return !isSpace(c) && !QChar::isSurrogate(c);
    }
}

} // namespace

qsizetype TSynURISyn::uriLengthAt(QStringView line, qsizetype pos)
{
    static const char *const starts[] = {"http://", "https://", "ftp://", "file://", "mailto:", "news:",
                                         "nntp://", "telnet://", "gopher://", "prospero://", "wais://",
                                         "www.", "ftp."};
    if (pos > 0 && (isWordChar(line[pos - 1].unicode()) || line[pos - 1] == QLatin1Char('.')))
        return 0;
    const char16_t c = lowerAscii(line[pos].unicode());
    // This is a cheap first test: only these letters begin one of the prefixes.
    if (!(c == 'h' || c == 'f' || c == 'm' || c == 'n' || c == 't' || c == 'g' || c == 'p' || c == 'w'))
        return 0;
    qsizetype schemeEnd = -1;
    const QStringView rest = line.mid(pos);
    for (const char *s : starts) {
        const QLatin1String scheme(s);
        if (rest.startsWith(scheme, Qt::CaseInsensitive)) {
            schemeEnd = pos + scheme.size();
            break;
        }
    }
    if (schemeEnd < 0)
        return 0;
    qsizetype j = schemeEnd;
    while (j < line.size() && isUriChar(line[j].unicode()))
        ++j;
    // Sentence punctuation after an address is not part of it, nor a closing bracket it did not open.
    const bool hasParen = line.mid(pos, j - pos).contains(QLatin1Char('('));
    const bool hasBracket = line.mid(pos, j - pos).contains(QLatin1Char('['));
    while (j > schemeEnd) {
        const QChar last = line[j - 1];
        if (QStringView(u".,;:!?'").contains(last))
            --j;
        else if ((last == QLatin1Char(')') && !hasParen) || (last == QLatin1Char(']') && !hasBracket))
            --j;
        else
            break;
    }
    return j > schemeEnd ? j - pos : 0;
}

TSynLineState TSynURISyn::highlightLine(QStringView line, TSynLineState, QList<TSynToken> &tokens) const
{
    tokens.clear();
    TSynTokenWriter out(tokens);
    qsizetype plain = 0;
    qsizetype i = 0;
    while (i < line.size()) {
        // Positions are tried one by one, and plain marks where the uncoloured text still waiting
        // to be written began.
        const qsizetype len = uriLengthAt(line, i);
        if (len == 0) {
            ++i;
            continue;
        }
        out.add(plain, i, nullptr);
        // With no visited addresses, the substring is never built.
        const bool visited = !m_visitedUris.isEmpty() && m_visitedUris.contains(line.mid(i, len).toString());
        out.add(i, i + len, visited ? m_visited : m_uri);
        i += len;
        plain = i;
    }
    out.add(plain, line.size(), nullptr);
    // No state crosses lines, because addresses are found within a single line.
    return 0;
}
