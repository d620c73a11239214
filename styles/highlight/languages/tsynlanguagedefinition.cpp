/*
 * Reads a line-based language description into a TSynLanguageDefinition: attributes with colours
 * and styles, word tables, number formats and at most 250 opening rules for comments, regions,
 * prefixes and similar constructs. load keeps one parsed result per path in a mutex-guarded cache,
 * failed results included. parse makes two passes, the first for the case rule and the second
 * through parseLine for each command. For rules, parseLine passes every option to the overloaded
 * parseOption functions and then checks region options with regionError. The first error stops
 * parsing and leaves its message in m_error.
 */
#include "styles/highlight/languages/tsynlanguagedefinition.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

namespace {

QString unescape(const QString &token)
{
    if (!token.contains(QLatin1Char('\\')))
        return token;
    QString out;
    for (qsizetype i = 0; i < token.size(); ++i) {
        QChar c = token[i];
        if (c == QLatin1Char('\\') && i + 1 < token.size()) {
            QChar n = token[++i];
            if (n == QLatin1Char('s'))
                out += QLatin1Char(' ');
            else if (n == QLatin1Char('t'))
                out += QLatin1Char('\t');
            else
                out += n;
        } else {
            out += c;
        }
    }
    return out;
}

// Accepts a colour name from the table, a hexadecimal number after a 0x prefix in either case, or
// a decimal number, cut to 32 bits; on failure, for example with '0xZZ' or an empty text, color is
// left untouched and false is returned.
bool parseColor(const QString &text, TColor &color)
{
    static const QHash<QString, TColor> names = {
        {QStringLiteral("clNone"), clNone},     {QStringLiteral("clBlack"), clBlack},
        {QStringLiteral("clMaroon"), clMaroon}, {QStringLiteral("clGreen"), clGreen},
        {QStringLiteral("clNavy"), clNavy},     {QStringLiteral("clBlue"), clBlue},
        {QStringLiteral("clRed"), clRed},       {QStringLiteral("clGray"), clGray},
        {QStringLiteral("clSilver"), clSilver}, {QStringLiteral("clWhite"), clWhite},
        {QStringLiteral("clPurple"), 0x800080}, {QStringLiteral("clTeal"), 0x808000},
        {QStringLiteral("clOlive"), 0x008080},  {QStringLiteral("clFuchsia"), 0xFF00FF},
    };
    auto it = names.constFind(text);
    if (it != names.constEnd()) {
        color = *it;
        return true;
    }
    bool ok = false;
    qlonglong v = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? text.mid(2).toLongLong(&ok, 16)
                                                                             : text.toLongLong(&ok, 10);
    if (ok)
        color = TColor(quint32(v));
    return ok;
}

// Each kind of rule reads its own options; false: not an option of that kind.
bool parseOption(const QString &o, TSynRuleOpening &at)
{
    // These are opening options, tried for every rule kind. 'lead=' is taken even with nothing
    // after it and still records that a lead was given. nextnot=, then= and notafter= need a
    // value, and notafter= may repeat, each use adding one entry.
    if (o == QLatin1String("bol")) at.bol = true;
    else if (o == QLatin1String("col0")) at.col0 = true;
    else if (o == QLatin1String("word")) at.word = true;
    else if (o == QLatin1String("wordstart")) at.wordStart = true;
    else if (o == QLatin1String("wordnext")) at.wordNext = true;
    else if (o.startsWith(QLatin1String("lead="))) { at.leadSet = true; at.lead = o.mid(5); }
    else if (o == QLatin1String("afteroperator")) at.afterOperator = true;
    else if (o == QLatin1String("argspace")) at.argSpace = true;
    else if (o.startsWith(QLatin1String("nextnot=")) && o.size() > 8) at.nextNot = o.mid(8);
    else if (o.startsWith(QLatin1String("then=")) && o.size() > 5) at.then = o.mid(5);
    else if (o.startsWith(QLatin1String("notafter=")) && o.size() > 9) at.notAfter << o.mid(9);
    else return false;
    return true;
}

bool parseOption(const QString &o, TSynLineCommentOptions &c)
{
    if (o != QLatin1String("continued"))
        return false;
    c.continued = true;
    return true;
}

bool parseOption(const QString &o, TSynRegionOptions &r)
{
    // inner= may repeat, each use adding one entry. code= needs a value ending in '{', '(' or '['.
    // escape= takes exactly one character, so 'escape=' and 'escape=ab' fall through and end as a
    // bad rule option.
    if (o == QLatin1String("doubled")) r.doubled = true;
    else if (o == QLatin1String("multiline")) r.multiline = true;
    else if (o == QLatin1String("nested")) r.nested = true;
    else if (o == QLatin1String("closecol0")) r.closeCol0 = true;
    else if (o == QLatin1String("twice")) r.twice = true;
    else if (o == QLatin1String("charclass")) r.charClass = true;
    else if (o == QLatin1String("softescape")) r.softEscape = true;
    else if (o == QLatin1String("braced")) r.braced = true;
    else if (o.startsWith(QLatin1String("inner=")) && o.size() > 6) r.inner << o.mid(6);
    else if (o.startsWith(QLatin1String("code=")) && o.size() > 5
             && (o.endsWith(QLatin1Char('{')) || o.endsWith(QLatin1Char('(')) || o.endsWith(QLatin1Char('['))))
        r.code = o.mid(5);
    else if (o.startsWith(QLatin1String("escape=")) && o.size() == 8) r.escape = o[7].unicode();
    else return false;
    return true;
}

bool parseOption(const QString &o, TSynPrefixOptions &p)
{
    // single= accepts an empty value; suffix= and escape= take exactly one character.
    if (o == QLatin1String("singleonly")) p.singleOnly = true;
    else if (o.startsWith(QLatin1String("single="))) p.single = o.mid(7);
    else if (o.startsWith(QLatin1String("suffix=")) && o.size() == 8) p.suffix = o[7];
    else if (o.startsWith(QLatin1String("escape=")) && o.size() == 8) p.escape = o[7].unicode();
    else return false;
    return true;
}

bool parseOption(const QString &o, TSynHereDocOptions &h)
{
    if (o == QLatin1String("looseend")) h.looseEnd = true;
    else if (o == QLatin1String("spaced")) h.spaced = true;
    else if (o == QLatin1String("anyword")) h.anyWord = true;
    else if (o == QLatin1String("spacedquote")) h.spacedQuote = true;
    else if (o == QLatin1String("arith")) h.arith = true;
    else return false;
    return true;
}

// Directive and charcode rules have no options of their own, so only the opening options apply to
// them.
bool parseOption(const QString &, std::monostate &)
{
    return false;
}

// The checks that tie a region's options together; an empty text when they hold.
QString regionError(TSynRule::Kind kind, const TSynRegionOptions &r)
{
    // A region that runs to the end of the text can't nest or hold other regions or code.
    // softescape needs a plain region with an escape character and a one-character close.
    if (r.toEnd && (r.nested || r.twice || !r.inner.isEmpty() || !r.code.isEmpty()))
        return QStringLiteral("a region to the end of the text holds nothing");
    if (r.softEscape && (kind != TSynRule::Region || !r.escape || r.close.size() != 1))
        return QStringLiteral("softescape needs an escape and a closing character");
    // parseLine fills close only for region rules whose closing text is neither EOL nor EOF, so
    // any other rule given nested fails here; code= is still allowed on quote-like rules.
    if (r.nested && r.close.isEmpty())
        return QStringLiteral("a nested region needs a closing text");
    if (!r.inner.isEmpty() && (kind != TSynRule::Region || r.close.isEmpty()))
        return QStringLiteral("only a region with a closing text holds others");
    if (!r.code.isEmpty() && !(kind == TSynRule::QuoteLike || (kind == TSynRule::Region && !r.close.isEmpty())))
        return QStringLiteral("only a region with a closing text holds others");
    return {};
}

} // namespace

// Repeated calls with one path return the same shared definition, and the mutex keeps the static
// cache consistent across threads; a file that cannot be opened or fails to parse is cached with
// its error and is not read again.
QSharedPointer<const TSynLanguageDefinition> TSynLanguageDefinition::load(const QString &path)
{
    static QMutex mutex;
    static QHash<QString, QSharedPointer<const TSynLanguageDefinition>> cache;
    QMutexLocker lock(&mutex);
    auto it = cache.constFind(path);
    if (it != cache.constEnd())
        return *it;
    QFile file(path);
    QSharedPointer<TSynLanguageDefinition> def;
    if (!file.open(QIODevice::ReadOnly)) {
        def.reset(new TSynLanguageDefinition);
        def->m_error = QStringLiteral("cannot read %1").arg(path);
    } else {
        def = parse(QString::fromUtf8(file.readAll()));
        // Parse errors already carry their line number; the path is put in front, giving messages
        // such as 'path: line N: reason'.
        if (!def->m_error.isEmpty())
            def->m_error = path + QStringLiteral(": ") + def->m_error;
    }
    cache.insert(path, def);
    return def;
}

// Always returns a definition. On an error its rules are emptied and m_error names the line, while
// the attributes and words read so far remain; the fallback attributes are assigned only after a
// complete parse.
QSharedPointer<TSynLanguageDefinition> TSynLanguageDefinition::parse(const QString &text)
{
    QSharedPointer<TSynLanguageDefinition> def(new TSynLanguageDefinition);
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The case rule must hold before words are stored, wherever it stands in the file.
    for (const QString &raw : lines)
        if (raw.trimmed() == QLatin1String("case insensitive"))
            def->caseless = true;
    def->words.setCaseless(def->caseless);
    def->afterWords.setCaseless(def->caseless);
    // Line numbers in messages start at 1; blank lines and lines whose first non-blank character
    // is '#' are skipped, so p always holds at least one word.
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (!def->parseLine(line, line.split(blanks, Qt::SkipEmptyParts), n + 1)) {
            def->rules.clear();
            return def;
        }
    }
    // Any attribute role that no command set falls back to the attribute with the conventional
    // name, and stays -1 when there is none.
    auto byName = [&](const char *name) { return def->attrIndex(QString::fromLatin1(name)); };
    if (def->keyAttr < 0) def->keyAttr = byName("KeyAttri");
    if (def->commentAttr < 0) def->commentAttr = byName("CommentAttri");
    if (def->identAttr < 0) def->identAttr = byName("IdentifierAttri");
    if (def->numberAttr < 0) def->numberAttr = byName("NumberAttri");
    if (def->floatAttr < 0) def->floatAttr = byName("FloatAttri");
    if (def->hexAttr < 0) def->hexAttr = byName("HexAttri");
    if (def->octalAttr < 0) def->octalAttr = byName("OctalAttri");
    if (def->spaceAttr < 0) def->spaceAttr = byName("SpaceAttri");
    if (def->stringAttr < 0) def->stringAttr = byName("StringAttri");
    if (def->symbolAttr < 0) def->symbolAttr = byName("SymbolAttri");
    // Float, hex and octal numbers then fall back to the number attribute, so a file that defines
    // only NumberAttri colours all numbers alike.
    if (def->floatAttr < 0) def->floatAttr = def->numberAttr;
    if (def->hexAttr < 0) def->hexAttr = def->numberAttr;
    if (def->octalAttr < 0) def->octalAttr = def->numberAttr;
    return def;
}

// Linear search by exact, case-sensitive name.
int TSynLanguageDefinition::attrIndex(QStringView name) const
{
    for (int i = 0; i < attrs.size(); ++i)
        if (attrs[i].name == name)
            return i;
    return -1;
}

// Only the first unknown name is reported; later failed lookups leave m_error as it is.
int TSynLanguageDefinition::needAttr(const QString &name, int lineNo)
{
    int i = attrIndex(name);
    if (i < 0 && m_error.isEmpty())
        m_error = QStringLiteral("line %1: unknown attribute %2").arg(lineNo).arg(name);
    return i;
}

// line is the trimmed text and p its blank-separated words, never empty; the return is false once
// an error is stored in m_error, either through fail or through needAttr.
bool TSynLanguageDefinition::parseLine(const QString &line, const QStringList &p, int lineNo)
{
    const QString &cmd = p[0];
    auto fail = [&](const QString &why) {
        m_error = QStringLiteral("line %1: %2").arg(lineNo).arg(why);
        return false;
    };
    auto arg = [&](int i) { return i < p.size() ? unescape(p[i]) : QString(); };

    if (cmd == QLatin1String("name") || cmd == QLatin1String("filter")) {
        // name and filter take the rest of the raw line, inner spaces included and without
        // unescaping, so 'name Object Pascal' gives 'Object Pascal'.
        const QString text = line.mid(cmd.size()).trimmed();
        if (text.isEmpty())
            return fail(cmd + QStringLiteral(" without text"));
        (cmd == QLatin1String("name") ? languageName : fileFilter) = text;
        return true;
    }

    if (cmd == QLatin1String("attr")) {
        if (p.size() < 2)
            return fail(QStringLiteral("attr without name"));
        // A second attribute with the same name could never be found, because attrIndex returns
        // the first match.
        if (attrIndex(p[1]) >= 0)
            return fail(QStringLiteral("attribute %1 twice").arg(p[1]));
        Attr a;
        a.name = p[1];
        for (int i = 2; i < p.size(); ++i) {
            const QString &o = p[i];
            if (o.startsWith(QLatin1String("fg="))) {
                if (!parseColor(o.mid(3), a.foreground))
                    return fail(QStringLiteral("bad colour ") + o);
            } else if (o.startsWith(QLatin1String("bg="))) {
                if (!parseColor(o.mid(3), a.background))
                    return fail(QStringLiteral("bad colour ") + o);
            } else if (o.startsWith(QLatin1String("style="))) {
                // style= letters combine, so 'style=bi' gives bold italic; any other letter fails
                // the whole line.
                for (QChar c : o.mid(6)) {
                    switch (c.unicode()) {
                    case 'b': a.style |= fsBold; break;
                    case 'i': a.style |= fsItalic; break;
                    case 'u': a.style |= fsUnderline; break;
                    case 's': a.style |= fsStrikeOut; break;
                    default: return fail(QStringLiteral("bad style ") + o);
                    }
                }
            } else {
                return fail(QStringLiteral("bad attr option ") + o);
            }
        }
        attrs.append(a);
        return true;
    }
    // The line is only checked here; caseless is set only by parse's first pass.
    if (cmd == QLatin1String("case")) {
        if (arg(1) != QLatin1String("insensitive") && arg(1) != QLatin1String("sensitive"))
            return fail(QStringLiteral("case must be sensitive or insensitive"));
        return true;
    }
    if (cmd == QLatin1String("identstart")) { identStart += arg(1); return true; }
    if (cmd == QLatin1String("identpart")) { identPart += arg(1); return true; }
    if (cmd == QLatin1String("words") || cmd == QLatin1String("after")) {
        int a = needAttr(arg(1), lineNo);
        if (a < 0)
            return false;
        // words fills the main word table and after the second one; each word after the attribute
        // name maps to that attribute's index and is unescaped, so words can contain blanks.
        TSynWordTable &table = cmd == QLatin1String("words") ? words : afterWords;
        for (int i = 2; i < p.size(); ++i)
            table.insert(unescape(p[i]), a);
        return true;
    }
    // Number prefixes add up over repeated lines, one prefix per word.
    if (cmd == QLatin1String("hex")) { for (int i = 1; i < p.size(); ++i) hexPrefixes << arg(i); return true; }
    if (cmd == QLatin1String("octal")) { for (int i = 1; i < p.size(); ++i) octalPrefixes << arg(i); return true; }
    if (cmd == QLatin1String("binary")) { for (int i = 1; i < p.size(); ++i) binaryPrefixes << arg(i); return true; }
    if (cmd == QLatin1String("hexsuffix")) { hexSuffix = true; return true; }
    if (cmd == QLatin1String("zerooctal")) { leadingZeroOctal = true; return true; }
    if (cmd == QLatin1String("dotwords")) { dotWords = true; return true; }
    if (cmd == QLatin1String("digitseparator")) { digitSeparators += arg(1); return true; }
    if (cmd == QLatin1String("bracedepth")) { braceDepth = true; return true; }
    if (cmd == QLatin1String("valuewords")) { for (int i = 1; i < p.size(); ++i) valueWords << arg(i); return true; }
    if (cmd == QLatin1String("stringprefix")) { for (int i = 1; i < p.size(); ++i) stringPrefixes << arg(i).toLower(); return true; }
    if (cmd == QLatin1String("label")) { labelAttr = needAttr(arg(1), lineNo); return labelAttr >= 0; }
    if (cmd == QLatin1String("operatorwords")) { operatorWordAttr = needAttr(arg(1), lineNo); return operatorWordAttr >= 0; }
    if (cmd == QLatin1String("symbol")) { symbolAttr = needAttr(arg(1), lineNo); return symbolAttr >= 0; }
    if (cmd == QLatin1String("ident")) { identAttr = needAttr(arg(1), lineNo); return identAttr >= 0; }
    if (cmd == QLatin1String("number")) { numberAttr = needAttr(arg(1), lineNo); return numberAttr >= 0; }
    if (cmd == QLatin1String("string")) { stringAttr = needAttr(arg(1), lineNo); return stringAttr >= 0; }
    if (cmd == QLatin1String("nonascii")) { nonAsciiAttr = needAttr(arg(1), lineNo); return nonAsciiAttr >= 0; }
    if (cmd == QLatin1String("keyattr")) { keyAttr = needAttr(arg(1), lineNo); return keyAttr >= 0; }
    // Both names are looked up before the result is checked, so with two unknown names the first
    // is the one reported.
    if (cmd == QLatin1String("brackets")) {
        bracketAttr = needAttr(arg(1), lineNo);
        unbalancedAttr = needAttr(arg(2), lineNo);
        return bracketAttr >= 0 && unbalancedAttr >= 0;
    }
    // Each character gets its own entry, which keeps charClassChars and charClassAttrs the same
    // length; 'chars +- SymbolAttri' adds two entries.
    if (cmd == QLatin1String("chars")) {
        int a = needAttr(arg(2), lineNo);
        if (a < 0)
            return false;
        for (QChar c : arg(1)) {
            charClassChars += c;
            charClassAttrs.append(a);
        }
        return true;
    }
    if (cmd == QLatin1String("escapechar")) {
        escapeAttr = needAttr(arg(2), lineNo);
        if (arg(1).size() != 1)
            return fail(QStringLiteral("escapechar takes one character"));
        escapeChar = arg(1)[0];
        return escapeAttr >= 0;
    }
    // The form is 'wordregion open close attr [before=c]', where before= takes exactly one
    // character.
    if (cmd == QLatin1String("wordregion")) {
        wordRegionOpen = arg(1);
        wordRegionClose = arg(2);
        wordRegionAttr = needAttr(arg(3), lineNo);
        if (p.size() > 4) {
            const QString o = arg(4);
            if (!o.startsWith(QLatin1String("before=")) || o.size() != 8)
                return fail(QStringLiteral("bad wordregion option ") + o);
            wordRegionBefore = o[7];
        }
        return wordRegionAttr >= 0 && !wordRegionOpen.isEmpty() && !wordRegionClose.isEmpty();
    }

    // Any other command must name a rule kind. Rules are written 'kind open attr options', except
    // region, which takes 'region open close attr options'.
    static const QHash<QString, TSynRule::Kind> kinds = {
        {QStringLiteral("linecomment"), TSynRule::LineComment}, {QStringLiteral("region"), TSynRule::Region},
        {QStringLiteral("prefix"), TSynRule::Prefix},           {QStringLiteral("directive"), TSynRule::Directive},
        {QStringLiteral("charcode"), TSynRule::CharCode},       {QStringLiteral("heredoc"), TSynRule::HereDoc},
        {QStringLiteral("quotelike"), TSynRule::QuoteLike},     {QStringLiteral("rawstring"), TSynRule::RawString},
    };
    auto kind = kinds.constFind(cmd);
    if (kind == kinds.constEnd())
        return fail(QStringLiteral("unknown rule ") + cmd);
    // Adding a 251st rule fails the whole parse.
    if (rules.size() >= 250)
        return fail(QStringLiteral("too many rules"));
    TSynRule r;
    r.kind = *kind;
    r.open = arg(1);
    if (r.open.isEmpty())
        return fail(QStringLiteral("rule without opening text"));
    // The kind decides which options type the variant holds, and so which parseOption overload
    // std::visit picks below; a directive always starts with bol set.
    switch (r.kind) {
    case TSynRule::LineComment: r.options = TSynLineCommentOptions{}; break;
    case TSynRule::Region:
    case TSynRule::QuoteLike:
    case TSynRule::RawString: r.options = TSynRegionOptions{}; break;
    case TSynRule::Prefix: r.options = TSynPrefixOptions{}; break;
    case TSynRule::HereDoc: r.options = TSynHereDocOptions{}; break;
    case TSynRule::Directive: r.opening.bol = true; break;
    case TSynRule::CharCode: break;
    }
    // Null for line comments, prefixes, heredocs, directives and char codes.
    TSynRegionOptions *region = std::get_if<TSynRegionOptions>(&r.options);
    int next = 2;
    if (r.kind == TSynRule::Region) {
        region->close = arg(2);
        if (region->close == QLatin1String("EOL")) {
            region->close.clear();
        } else if (region->close == QLatin1String("EOF")) {
            region->close.clear();
            region->toEnd = region->multiline = true;
        }
        next = 3;
    }
    r.attr = needAttr(arg(next), lineNo);
    if (r.attr < 0)
        return false;
    // Each option is tried as an opening option, then as an option of the rule's own kind, then as
    // the quote-like suffix= or the region delim=; an option that none of these take fails the
    // line.
    for (int i = next + 1; i < p.size(); ++i) {
        const QString o = arg(i);
        if (parseOption(o, r.opening) || std::visit([&](auto &options) { return parseOption(o, options); }, r.options))
            continue;
        if (r.kind == TSynRule::QuoteLike && o.startsWith(QLatin1String("suffix=")) && o.size() == 8) {
            region->suffix = o[7];
        } else if (region && o.startsWith(QLatin1String("delim="))) {
            region->delimAttr = needAttr(o.mid(6), lineNo);
            if (region->delimAttr < 0)
                return false;
        } else {
            return fail(QStringLiteral("bad rule option ") + o);
        }
    }
    if (region) {
        const QString error = regionError(r.kind, *region);
        if (!error.isEmpty())
            return fail(error);
        // Their end is known only once they open, so they may run over lines.
        if (r.kind == TSynRule::QuoteLike || r.kind == TSynRule::RawString)
            region->multiline = true;
    }
    rules.append(r);
    return true;
}
