/*
 * Tokenizes HTML line by line, switching among text, tag interiors, quoted attribute values,
 * comments and script or style bodies. The state passed between lines packs the mode, the kind of
 * tag being read and the saved state of the embedded tokenizer. Body text up to the closing tag
 * goes to that tokenizer's highlightRange, and addEmbedded maps its attributes onto this
 * highlighter's own. A tag's kind is recorded when its name is read and takes effect at its
 * closing '>'.
 */
#include "styles/highlight/languages/tsynhtmlsyn.h"

#include "styles/highlight/languages/tsyncsssyn.h"
#include "styles/highlight/languages/tsynhtmltags.h"
#include "styles/highlight/languages/tsynsamples.h"
#include "styles/highlight/languages/tsynscan.h"
#include "styles/highlight/languages/tsyntablelanguages.h"
#include "styles/highlight/languages/tsyntokenwriter.h"

using namespace SynScan;

namespace {

// State: bits 28-31 the mode, bits 24-27 the kind of the open tag, bits 0-23 the state of the
// embedded script or style tokenizer.
enum Mode : quint32 { Text = 0, InTag, ValueDouble, ValueSingle, Comment, Script, Style, ModeCount };
enum TagKind : quint32 { Plain = 0, ScriptTag = 1, StyleTag = 2 };

// Mode and kind take four bits each and sub is cut to 24 bits: Style (6) with Plain and sub 0x12
// packs to 0x60000012.
TSynLineState pack(quint32 mode, quint32 kind, quint32 sub)
{
    return (mode << 28) | (kind << 24) | (sub & 0xFFFFFFu);
}

// Where a comment that is open at pos ends (after its -->, or --!>), or -1.
qsizetype commentEnd(QStringView line, qsizetype pos)
{
    // The search restarts one past each match, so in ---> the pair at offset 0 fails, the pair at
    // 1 is followed by '>', and 4 is returned.
    for (qsizetype at = line.indexOf(u"--", pos); at >= 0; at = line.indexOf(u"--", at + 1)) {
        if (matchAt(line, at + 2, u">", false))
            return at + 3;
        if (matchAt(line, at + 2, u"!>", false))
            return at + 4;
    }
    return -1;
}

bool isNameChar(char16_t c)
{
    // Besides word characters a name may contain - : . and !, so <!DOCTYPE and names like my-tag
    // or svg:rect read as one name.
    return isWordChar(c) || c == '-' || c == ':' || c == '.' || c == '!';
}

} // namespace

TSynHTMLSyn::TSynHTMLSyn(QObject *parent) : TSynCustomHighlighter(parent)
{
    m_and = addAttribute(QStringLiteral("AndAttri"), clNone, 0x0080FF, 0);
    m_comment = addAttribute(QStringLiteral("CommentAttri"), clNone, clGray, fsItalic);
    m_identifier = addAttribute(QStringLiteral("IdentifierAttri"), clNone, clMaroon, 0);
    m_key = addAttribute(QStringLiteral("KeyAttri"), clNone, 8801317, fsBold);
    m_space = addAttribute(QStringLiteral("SpaceAttri"));
    m_symbol = addAttribute(QStringLiteral("SymbolAttri"), clNone, clNavy, 0);
    m_text = addAttribute(QStringLiteral("TextAttri"));
    m_undefKey = addAttribute(QStringLiteral("UndefKeyAttri"), clNone, clRed, fsBold);
    m_value = addAttribute(QStringLiteral("ValueAttri"), clNone, clBlue, 0);

    m_script = std::make_unique<TSynJScriptSyn>();
    m_style = std::make_unique<TSynCssSyn>();
    // Embedded attributes are matched by name; a name missing here is drawn as plain text.
    const QHash<QString, TSynHighlighterAttributes *> byName = {
        {QStringLiteral("KeyAttri"), m_key},          {QStringLiteral("CommentAttri"), m_comment},
        {QStringLiteral("StringAttri"), m_value},     {QStringLiteral("NumberAttri"), m_value},
        {QStringLiteral("IdentifierAttri"), m_text},  {QStringLiteral("NonReservedKeyAttri"), m_key},
        {QStringLiteral("EventAttri"), m_identifier}, {QStringLiteral("SpaceAttri"), m_space},
        {QStringLiteral("SymbolAttri"), m_symbol},    {QStringLiteral("PropertyAttri"), m_identifier},
        {QStringLiteral("UndefPropertyAttri"), m_undefKey}, {QStringLiteral("ValueAttri"), m_value},
        {QStringLiteral("ColorAttri"), m_value},      {QStringLiteral("TextAttri"), m_text},
    };
    for (const TSynCustomHighlighter *h : {static_cast<TSynCustomHighlighter *>(m_script.get()),
                                           static_cast<TSynCustomHighlighter *>(m_style.get())})
        for (const TSynHighlighterAttributes *a : h->Attributes())
            m_embeddedMap.insert(a, byName.value(a->Name(), m_text));
}

TSynHTMLSyn::~TSynHTMLSyn() = default;

QString TSynHTMLSyn::FriendlyLanguageName()
{
    return QStringLiteral("HTML");
}

QString TSynHTMLSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynHTMLSyn::GetDefaultFilter() const
{
    return QStringLiteral("HTML Documents (*.htm;*.html)|*.htm;*.html");
}

QString TSynHTMLSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("html"));
}

TSynLineState TSynHTMLSyn::highlightLine(QStringView line, TSynLineState previous, QList<TSynToken> &tokens) const
{
    tokens.clear();
    return highlightRange(line, 0, line.size(), previous, tokens);
}

void TSynHTMLSyn::addEmbedded(QList<TSynToken> &tokens, qsizetype firstNew) const
{
    // Tokens from firstNew on come from an embedded tokenizer; an attribute not in the map becomes
    // text.
    for (qsizetype k = firstNew; k < tokens.size(); ++k)
        tokens[k].attr = m_embeddedMap.value(tokens[k].attr, m_text);
    // Mapping may leave neighbours with the same attribute; join them as the writer would.
    qsizetype w = qMax<qsizetype>(firstNew - 1, 0);
    // Merging starts one token before firstNew so a mapped token can join the last HTML token:
    // text at 0..3 followed by embedded tokens at 3..5 and 5..6 that both map to text ends as one
    // token 0..6.
    for (qsizetype k = w + 1; k < tokens.size(); ++k) {
        if (tokens[k].attr == tokens[w].attr && tokens[w].start + tokens[w].length == tokens[k].start)
            tokens[w].length += tokens[k].length;
        else
            tokens[++w] = tokens[k];
    }
    // On an empty list w is 0 and resizing to one would add a token, so it is skipped.
    if (!tokens.isEmpty())
        tokens.resize(w + 1);
}

TSynLineState TSynHTMLSyn::highlightRange(QStringView line, qsizetype from, qsizetype to, TSynLineState previous,
                                          QList<TSynToken> &tokens) const
{
    TSynTokenWriter out(tokens);
    const qsizetype n = qMin(to, line.size());
    quint32 mode = previous >> 28;
    quint32 kind = (previous >> 24) & 0xF;
    quint32 sub = previous & 0xFFFFFFu;
    // A mode or kind outside its enum cannot come from pack here, so everything starts over in
    // text.
    if (mode >= ModeCount || kind > StyleTag) {
        mode = Text;
        kind = Plain;
        sub = 0;
    }
    qsizetype i = from;

    auto reference = [&](qsizetype stop, TSynHighlighterAttributes *attr) {
        // A character reference (&amp; &#38; &#x26;) or a lone ampersand.
        qsizetype j = i + 1;
        // At most 39 name characters follow the &; it counts as a reference only with a closing
        // semicolon and at least one of them, so &amp; gets m_and while & alone, or &x without ;,
        // is one character of attr.
        while (j < stop && j - i < 40 && (isWordChar(line[j].unicode()) || line[j] == QLatin1Char('#')))
            ++j;
        if (j < stop && line[j] == QLatin1Char(';') && j > i + 1) {
            out.add(i, j + 1, m_and);
            i = j + 1;
        } else {
            out.add(i, i + 1, attr);
            ++i;
        }
    };

    while (i < n) {
        const char16_t c = line[i].unicode();
        if (mode == Comment) {
            // A comment ends at -->, or at --!> as browsers read it.
            const qsizetype j = commentEnd(line.first(n), i);
            out.add(i, j < 0 ? n : j, m_comment);
            i = j < 0 ? n : j;
            // Without an end the comment mode carries on to the next line.
            if (j >= 0)
                mode = Text;
            continue;
        }
        if (mode == Script || mode == Style) {
            const QStringView close = mode == Script ? u"</script" : u"</style";
            // Only the start of the closing tag is searched, case-insensitively and within the
            // range; the tag itself is left for text mode, which reads it as an ordinary closing
            // tag.
            const qsizetype end = line.first(n).indexOf(close, i, Qt::CaseInsensitive);
            const qsizetype stop = end < 0 ? n : end;
            const qsizetype firstNew = tokens.size();
            // The embedded tokenizer resumes from its own saved state and appends to tokens, so
            // firstNew marks where its output begins.
            sub = mode == Script ? m_script->highlightRange(line, i, stop, sub, tokens)
                                 : m_style->highlightRange(line, i, stop, sub, tokens);
            // The embedded state must fit beside the mode; an odd one starts over.
            if (sub > 0xFFFFFFu)
                sub = 0;
            addEmbedded(tokens, firstNew);
            i = stop;
            // Once the element closes, its saved state is cleared so the next script or style body
            // starts fresh.
            if (end >= 0) {
                mode = Text;
                sub = 0;
            }
            continue;
        }
        if (mode == ValueDouble || mode == ValueSingle) {
            const QChar quote = mode == ValueDouble ? QLatin1Char('"') : QLatin1Char('\'');
            if (line[i] == quote) {
                out.add(i, i + 1, m_value);
                ++i;
                mode = InTag;
            } else if (c == '&') {
                reference(n, m_value);
            } else {
                qsizetype j = i + 1;
                // Value text runs up to the quote or an ampersand, so references inside values are
                // coloured separately.
                while (j < n && line[j] != quote && line[j] != QLatin1Char('&'))
                    ++j;
                out.add(i, j, m_value);
                i = j;
            }
            continue;
        }
        if (mode == InTag) {
            qsizetype j = i + 1;
            if (isSpace(c)) {
                while (j < n && isSpace(line[j].unicode()))
                    ++j;
                out.add(i, j, m_space);
            } else if (c == '>') {
                out.add(i, j, m_symbol);
                // The tag's kind decides what follows its '>': a script or style body, or text;
                // the kind is then cleared.
                mode = kind == ScriptTag ? Script : kind == StyleTag ? Style : Text;
                kind = Plain;
                sub = 0;
            } else if (c == '/' || c == '=') {
                out.add(i, j, m_symbol);
            } else if (c == '"' || c == '\'') {
                out.add(i, j, m_value);
                mode = c == '"' ? ValueDouble : ValueSingle;
            } else if (c == '<') {
                // A '<' inside a tag ends it without being consumed, so the text branch reads it
                // as a new tag on the next pass.
                mode = Text;
                kind = Plain;
                continue;
            } else {
                // An attribute name, or an unquoted value right after '='.
                const bool value = i > from && line[i - 1] == QLatin1Char('=');
                // A slash ends an attribute name but not an unquoted value, so href=a/b stays one
                // value while in <input disabled/> the name stops at '/'.
                while (j < n && !isSpace(line[j].unicode()) && line[j] != QLatin1Char('>')
                       && line[j] != QLatin1Char('=') && line[j] != QLatin1Char('<')
                       && (value || line[j] != QLatin1Char('/')))
                    ++j;
                out.add(i, j, value ? m_value : m_identifier);
            }
            i = j;
            continue;
        }
        // Text
        if (c == '<') {
            // The comment opener is tested before tag names, since ! is also a name character.
            if (matchAt(line.first(n), i, u"<!--", false)) {
                // <!--> and <!---> are whole, empty comments.
                const qsizetype j = matchAt(line.first(n), i + 4, u">", false)    ? i + 5
                                    : matchAt(line.first(n), i + 4, u"->", false) ? i + 6
                                                                                  : i + 4;
                out.add(i, j, m_comment);
                // Only a bare <!-- opens a comment that continues; the short forms end here.
                mode = j == i + 4 ? Comment : Text;
                i = j;
                continue;
            }
            qsizetype j = i + 1;
            const bool closing = j < n && line[j] == QLatin1Char('/');
            if (closing)
                ++j;
            const qsizetype nameStart = j;
            while (j < n && isNameChar(line[j].unicode()))
                ++j;
            // A '<' followed by neither a name nor '/' is plain text, as in a < b.
            if (j == nameStart && !closing) {
                out.add(i, i + 1, m_text);
                ++i;
                continue;
            }
            // The symbol covers '<' or '</'; the name is a key if it is a known tag, otherwise
            // m_undefKey.
            out.add(i, nameStart, m_symbol);
            const QStringView name = line.mid(nameStart, j - nameStart);
            out.add(nameStart, j, SynHtmlTagNames().value(name) >= 0 ? m_key : m_undefKey);
            i = j;
            mode = InTag;
            kind = Plain;
            // Only opening script and style tags set a kind, so their bodies begin after the '>'
            // that closes the tag.
            if (!closing && name.compare(u"script", Qt::CaseInsensitive) == 0)
                kind = ScriptTag;
            else if (!closing && name.compare(u"style", Qt::CaseInsensitive) == 0)
                kind = StyleTag;
            continue;
        }
        if (c == '&') {
            reference(n, m_text);
            continue;
        }
        qsizetype j = i + 1;
        if (isSpace(c)) {
            while (j < n && isSpace(line[j].unicode()))
                ++j;
            out.add(i, j, m_space);
        } else {
            while (j < n && !isSpace(line[j].unicode()) && line[j] != QLatin1Char('<') && line[j] != QLatin1Char('&'))
                ++j;
            out.add(i, j, m_text);
        }
        i = j;
    }
    // The final mode, pending tag kind and embedded state go on to the next line.
    return pack(mode, kind, sub);
}
