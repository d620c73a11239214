/*
 * Colours XML one line at a time as a state machine: highlightLine starts from the state the
 * previous line returned, walks the line through a switch on that state, and returns the state it
 * ends in, so comments, CDATA, processing instructions, tags, quoted values and document types can
 * continue onto later lines. Two local lambdas do the shared work: until colours text up to a
 * closing string, and content splits text or values so that entity references, and optionally
 * braces, get their own tokens. All tokens pass through TSynTokenWriter, which merges touching
 * runs of one attribute.
 */
#include "styles/highlight/languages/tsynxmlsyn.h"

#include "styles/highlight/languages/tsynsamples.h"
#include "styles/highlight/languages/tsynscan.h"
#include "styles/highlight/languages/tsyntokenwriter.h"

using namespace SynScan;

namespace {

// Each value is returned by one line's highlightLine and passed into the next line's call; a
// previous value at or above StateCount is read as Text.
enum State : TSynLineState {
    Text = 0,
    InTag,          // after the element name, among attributes
    InTagNsValue,   // after xmlns...= and before its value
    InTagValue,     // after an ordinary name= and before its value
    ValueDouble,    // inside "..." of an ordinary attribute
    ValueSingle,
    NsValueDouble,  // inside "..." of a namespace declaration
    NsValueSingle,
    Comment,
    CData,
    ProcessingInstruction,
    DocType,
    DocTypeSubset,  // inside the [...] of a document type
    DocTypeDouble,  // inside "..." of a declaration outside the [...], as a public or system name
    DocTypeSingle,
    SubsetDouble,   // inside "..." of a declaration in the [...], as an entity value
    SubsetSingle,
    SubsetComment,  // a comment in the [...]
    SubsetProcessingInstruction,
    DeclComment,    // -- ... -- inside a declaration, as SGML document types have them
    SubsetDeclComment,
    StateCount
};

// These characters may continue an element or attribute name: word characters plus -, ., : and
// 0xB7; a name stops at the first character outside this set.
bool isNameChar(char16_t c)
{
    return isWordChar(c) || c == '-' || c == '.' || c == ':' || c == 0xB7;
}

// A name can begin only with a word-start character or a colon, so a leading - or . does not begin
// one.
bool isNameStart(char16_t c)
{
    return isWordStart(c) || c == ':';
}

} // namespace

// Thirteen attributes are registered here; SpaceAttri takes only the defaults of addAttribute.
TSynXMLSyn::TSynXMLSyn(QObject *parent) : TSynCustomHighlighter(parent)
{
    m_attribute = addAttribute(QStringLiteral("AttributeAttri"), clNone, clMaroon, 0);
    m_attributeValue = addAttribute(QStringLiteral("AttributeValueAttri"), clNone, clNavy, fsBold);
    m_cdata = addAttribute(QStringLiteral("CDATAAttri"), clNone, 0x808000, fsItalic);
    m_comment = addAttribute(QStringLiteral("CommentAttri"), clNone, clGray, fsItalic);
    m_docType = addAttribute(QStringLiteral("DocTypeAttri"), clNone, clBlue, fsItalic);
    m_element = addAttribute(QStringLiteral("ElementAttri"), clNone, clMaroon, fsBold);
    m_entityRef = addAttribute(QStringLiteral("EntityRefAttri"), clNone, clBlue, fsBold);
    m_nsAttribute = addAttribute(QStringLiteral("NamespaceAttributeAttri"), clNone, clRed, 0);
    m_nsAttributeValue = addAttribute(QStringLiteral("NamespaceAttributeValueAttri"), clNone, clRed, fsBold);
    m_pi = addAttribute(QStringLiteral("ProcessingInstructionAttri"), clNone, clBlue, 0);
    m_space = addAttribute(QStringLiteral("SpaceAttri"));
    m_symbol = addAttribute(QStringLiteral("SymbolAttri"), clNone, clBlue, 0);
    m_text = addAttribute(QStringLiteral("TextAttri"), clNone, clBlack, fsBold);
}

QString TSynXMLSyn::FriendlyLanguageName()
{
    return QStringLiteral("XML");
}

QString TSynXMLSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynXMLSyn::GetDefaultFilter() const
{
    return QStringLiteral("XML Files (*.xml;*.xsd;*.xsl;*.xslt;*.dtd)|*.xml;*.xsd;*.xsl;*.xslt;*.dtd");
}

QString TSynXMLSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("xml"));
}

void TSynXMLSyn::setWantBracesParsed(bool want)
{
    // This returns early when nothing changes, so settingsChanged is emitted only on a real
    // change; when the option is on, content gives each { and } the symbol attribute.
    if (want == m_wantBraces)
        return;
    m_wantBraces = want;
    emit settingsChanged();
}

TSynLineState TSynXMLSyn::highlightLine(QStringView line, TSynLineState previous,
                                        QList<TSynToken> &tokens) const
{
    tokens.clear();
    TSynTokenWriter out(tokens);
    const qsizetype n = line.size();
    // Without this guard, an out-of-range previous value would still be scanned as text through
    // the default branch, but it could be returned unchanged at the end of the line.
    TSynLineState state = previous < StateCount ? previous : Text;
    qsizetype i = 0;

    // Runs until the closing text, returning whether it was found.
    auto until = [&](QStringView close, TSynHighlighterAttributes *attr) {
        // When close is missing, j becomes n, so the rest of the line takes attr and the caller
        // keeps its state for the next line; for example, until("-->") on "a -->b" from i=0
        // colours 0..5 and leaves i at 5.
        const qsizetype end = line.indexOf(close, i);
        const qsizetype j = end < 0 ? n : end + close.size();
        out.add(i, j, attr);
        i = j;
        return end >= 0;
    };
    // Text or a value up to stop: entity references and, when wanted, braces stand out.
    auto content = [&](qsizetype stop, TSynHighlighterAttributes *attr, bool splitBlanks) {
        while (i < stop) {
            const char16_t c = line[i].unicode();
            qsizetype j = i + 1;
            if (c == '&') {
                // An entity reference is & followed by at most 63 characters and then ;, and the
                // scan stops at blanks, & or <; for "&amp;x", j stops at 4, so 0..5 becomes one
                // entity token.
                while (j < stop && j - i < 64 && line[j] != QLatin1Char(';') && !isSpace(line[j].unicode())
                       && line[j] != QLatin1Char('&') && line[j] != QLatin1Char('<'))
                    ++j;
                if (j < stop && line[j] == QLatin1Char(';')) {
                    out.add(i, j + 1, m_entityRef);
                    i = j + 1;
                    continue;
                }
                // With no ; in reach, only the & itself takes attr, and scanning resumes at the
                // next character, which may start another reference.
                j = i + 1;
                out.add(i, j, attr);
            } else if (m_wantBraces && (c == '{' || c == '}')) {
                out.add(i, j, m_symbol);
            } else if (splitBlanks && isSpace(c)) {
                while (j < stop && isSpace(line[j].unicode()))
                    ++j;
                out.add(i, j, m_space);
            } else {
                // A run of ordinary characters ends at anything the branches above would handle,
                // so each such character gets its own token on the next pass.
                while (j < stop && line[j] != QLatin1Char('&') && !(m_wantBraces && (line[j] == QLatin1Char('{') || line[j] == QLatin1Char('}')))
                       && !(splitBlanks && isSpace(line[j].unicode())))
                    ++j;
                out.add(i, j, attr);
            }
            i = j;
        }
    };

    // Each case either consumes input and continues, or falls out of the switch into the text
    // handling below; every pass moves i forward except a < inside a tag, which only changes the
    // state.
    while (i < n) {
        const char16_t c = line[i].unicode();
        switch (state) {
        case Comment:
            // The result of until decides whether the construct closed on this line; if it did
            // not, the rest of the line takes its attribute and the state carries over.
            state = until(u"-->", m_comment) ? Text : Comment;
            continue;
        case CData:
            state = until(u"]]>", m_cdata) ? Text : CData;
            continue;
        case ProcessingInstruction:
            state = until(u"?>", m_pi) ? Text : ProcessingInstruction;
            continue;
        case DocType:
        case DocTypeSubset: {
            // Markup declarations: quoted values, and in the [...] comments and processing
            // instructions, stand apart, so that no > or ] inside them ends the document type.
            const bool subset = state == DocTypeSubset;
            // j walks to the next character that needs its own handling; a [ enters the internal
            // subset, a ] leaves it, and a > outside it ends the document type, each kept in the
            // m_docType run before the break.
            qsizetype j = i;
            while (j < n) {
                const QChar ch = line[j];
                if (ch == QLatin1Char('"') || ch == QLatin1Char('\'') || matchAt(line, j, u"--", false)
                    || (subset && (matchAt(line, j, u"<!--", false) || matchAt(line, j, u"<?", false))))
                    break;
                ++j;
                if (!subset && ch == QLatin1Char('[')) {
                    state = DocTypeSubset;
                    break;
                }
                if (subset && ch == QLatin1Char(']')) {
                    state = DocType;
                    break;
                }
                if (!subset && ch == QLatin1Char('>')) {
                    state = Text;
                    break;
                }
            }
            out.add(i, j, m_docType);
            i = j;
            // Handling stops here when the line ended or a bracket or > changed the state;
            // otherwise j sits on a quote, on --, or, in the subset, on <!-- or <?.
            if (j == n || state != (subset ? DocTypeSubset : DocType))
                continue;
            if (line[j] == QLatin1Char('"') || line[j] == QLatin1Char('\'')) {
                const bool dbl = line[j] == QLatin1Char('"');
                out.add(j, j + 1, m_attributeValue);
                state = subset ? (dbl ? SubsetDouble : SubsetSingle) : (dbl ? DocTypeDouble : DocTypeSingle);
                i = j + 1;
            } else if (line[j] == QLatin1Char('-')) {
                out.add(j, j + 2, m_comment);
                state = subset ? SubsetDeclComment : DeclComment;
                i = j + 2;
            } else if (line[j + 1] == QLatin1Char('!')) {
                out.add(j, j + 4, m_comment);
                state = SubsetComment;
                i = j + 4;
            } else {
                out.add(j, j + 2, m_pi);
                state = SubsetProcessingInstruction;
                i = j + 2;
            }
            continue;
        }
        case DocTypeDouble:
        case DocTypeSingle:
        case SubsetDouble:
        case SubsetSingle: {
            // A closing quote returns to the part of the document type the quote opened in; a
            // missing quote colours the rest of the line and keeps the state for the next line.
            const QChar quote = (state == DocTypeDouble || state == SubsetDouble) ? QLatin1Char('"') : QLatin1Char('\'');
            const qsizetype end = line.indexOf(quote, i);
            content(end < 0 ? n : end, m_attributeValue, false);
            if (end >= 0) {
                out.add(end, end + 1, m_attributeValue);
                i = end + 1;
                state = (state == DocTypeDouble || state == DocTypeSingle) ? DocType : DocTypeSubset;
            }
            continue;
        }
        case SubsetComment:
            // Comments and processing instructions inside a declaration or the subset return to
            // the document type state they started from, not to Text.
            state = until(u"-->", m_comment) ? DocTypeSubset : SubsetComment;
            continue;
        case DeclComment:
            state = until(u"--", m_comment) ? DocType : DeclComment;
            continue;
        case SubsetDeclComment:
            state = until(u"--", m_comment) ? DocTypeSubset : SubsetDeclComment;
            continue;
        case SubsetProcessingInstruction:
            state = until(u"?>", m_pi) ? DocTypeSubset : SubsetProcessingInstruction;
            continue;
        case ValueDouble:
        case ValueSingle:
        case NsValueDouble:
        case NsValueSingle: {
            const QChar quote = (state == ValueDouble || state == NsValueDouble) ? QLatin1Char('"') : QLatin1Char('\'');
            // Namespace values keep their own colour through their text, their entity references
            // and the closing quote.
            const bool ns = state == NsValueDouble || state == NsValueSingle;
            const qsizetype end = line.indexOf(quote, i);
            const qsizetype stop = end < 0 ? n : end;
            content(stop, ns ? m_nsAttributeValue : m_attributeValue, false);
            if (end >= 0) {
                out.add(end, end + 1, ns ? m_nsAttributeValue : m_attributeValue);
                i = end + 1;
                // A closed value always returns to InTag, whatever kind of attribute it belonged
                // to.
                state = InTag;
            }
            continue;
        }
        case InTag:
        case InTagNsValue:
        case InTagValue: {
            // InTagValue and InTagNsValue differ from InTag only in how the next quote is
            // coloured; spaces and = keep the state, so name = "v" still finds its value.
            qsizetype j = i + 1;
            if (isSpace(c)) {
                while (j < n && isSpace(line[j].unicode()))
                    ++j;
                out.add(i, j, m_space);
            } else if (c == '>' || (c == '/' && j < n && line[j] == QLatin1Char('>'))
                       || (c == '?' && j < n && line[j] == QLatin1Char('>'))) {
                // /> and ?> are two characters long, while > alone is one, hence the extra step.
                if (c != '>')
                    ++j;
                out.add(i, j, m_symbol);
                state = Text;
            } else if (c == '=') {
                out.add(i, j, m_symbol);
            } else if ((c == '"' || c == '\'') && state != InTag) {
                out.add(i, j, state == InTagNsValue ? m_nsAttributeValue : m_attributeValue);
                state = state == InTagNsValue ? (c == '"' ? NsValueDouble : NsValueSingle)
                                              : (c == '"' ? ValueDouble : ValueSingle);
            } else if (c == '"' || c == '\'') {
                out.add(i, j, m_attributeValue);
                state = c == '"' ? ValueDouble : ValueSingle;
            } else if (isNameStart(c)) {
                while (j < n && isNameChar(line[j].unicode()))
                    ++j;
                const QStringView name = line.mid(i, j - i);
                // Only xmlns itself or names with the xmlns: prefix count as namespace
                // declarations, so xmlnsfoo is an ordinary attribute.
                const bool ns = name == u"xmlns" || name.startsWith(u"xmlns:");
                out.add(i, j, ns ? m_nsAttribute : m_attribute);
                state = ns ? InTagNsValue : InTagValue;
            } else if (c == '<') {
                // A tag left open; the new one starts over.
                state = Text;
                // i is not advanced, so the text code reads this < again as the start of the new
                // tag.
                continue;
            } else {
                // Any other character becomes a symbol, and the writer merges adjacent symbols
                // into one token.
                out.add(i, j, m_symbol);
            }
            i = j;
            continue;
        }
        // Text, and any state not listed above, falls through to the text handling below.
        default:
            break;
        }

        // Text
        if (c == '<') {
            // The longer openers are tested before <!, which would otherwise treat comments and
            // CDATA sections as document types.
            if (matchAt(line, i, u"<!--", false)) {
                out.add(i, i + 4, m_comment);
                i += 4;
                state = Comment;
            } else if (matchAt(line, i, u"<![CDATA[", false)) {
                out.add(i, i + 9, m_cdata);
                i += 9;
                state = CData;
            } else if (matchAt(line, i, u"<?", false)) {
                out.add(i, i + 2, m_pi);
                i += 2;
                state = ProcessingInstruction;
            } else if (matchAt(line, i, u"<!", false)) {
                out.add(i, i + 2, m_docType);
                i += 2;
                state = DocType;
            } else {
                // A plain < or </ is a symbol and the name after it is an element; with no name,
                // the element token is empty and the writer drops it, but the tag is still
                // entered.
                qsizetype j = i + 1;
                if (j < n && line[j] == QLatin1Char('/'))
                    ++j;
                out.add(i, j, m_symbol);
                const qsizetype nameStart = j;
                while (j < n && isNameChar(line[j].unicode()))
                    ++j;
                out.add(nameStart, j, m_element);
                i = j;
                state = InTag;
            }
            continue;
        }
        // Text runs to the next < or to the end of the line, and the next pass sees that < in the
        // Text state.
        qsizetype stop = line.indexOf(QLatin1Char('<'), i);
        if (stop < 0)
            stop = n;
        content(stop, m_text, true);
    }
    // The state left here becomes the next line's previous state, so an open comment, tag or value
    // continues on that line.
    return state;
}
