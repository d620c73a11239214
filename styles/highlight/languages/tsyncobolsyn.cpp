/*
 * Highlights COBOL by columns: a sequence area before the indicator column, code from area A up to
 * the code end, and a tag area after that. The indicator decides whether a line is a comment, a
 * debug line or a continuation, and the code area is then tokenized from left to right. A literal
 * still open at the code end is returned as the line state; the next line picks it up only if its
 * indicator is '-'. The column setters clamp their values and emit settingsChanged only when a
 * value really changes.
 */
#include "styles/highlight/languages/tsyncobolsyn.h"

#include "styles/highlight/languages/tsynsamples.h"
#include "styles/highlight/languages/tsynscan.h"
#include "styles/highlight/languages/tsyntokenwriter.h"

using namespace SynScan;

namespace {

// These are the values stored in m_words. A word that is not there reads as 0, which falls through
// to an identifier.
enum WordKind { Keyword = 1, Boolean = 2, Preprocessor = 3 };

// A literal left open at the end of the code area continues on a line whose indicator is '-'.
enum : TSynLineState { NoString = 0, OpenDouble = 1, OpenSingle = 2 };

// Split on single spaces in the constructor, and each word is stored as Keyword.
const char *const kKeywords =
    "accept access add advancing after all alphabet alphabetic also alter alternate and any are area areas "
    "ascending assign at author before binary blank block bottom by call cancel cd cf ch character characters "
    "class close code collating column comma common communication comp comp-1 comp-2 comp-3 comp-4 "
    "computational compute configuration contains content continue control controls converting copy corr "
    "corresponding count currency data date date-compiled date-written day day-of-week de debugging decimal-point "
    "declaratives delete delimited delimiter depending descending destination detail display divide division down "
    "duplicates dynamic else end end-add end-call end-compute end-delete end-divide end-evaluate end-if "
    "end-multiply end-of-page end-perform end-read end-receive end-return end-rewrite end-search end-start "
    "end-string end-subtract end-unstring end-write environment eop equal error evaluate every exception exit "
    "extend external fd file file-control filler final first footing for from function generate giving global go "
    "goback greater group heading high-value high-values i-o i-o-control identification if in index indexed "
    "initial initialize initiate input input-output inspect installation into invalid is just justified key label "
    "last leading left length less limit limits linage line line-counter lines linkage local-storage lock "
    "low-value low-values memory merge message mode modules move multiple multiply native negative next no not "
    "number numeric object-computer occurs of off omitted on open optional or order organization other output "
    "overflow packed-decimal padding page page-counter perform pic picture plus pointer position positive "
    "printing procedure procedures proceed program program-id purge queue quote quotes random rd read receive "
    "record records redefines reel reference relative release remainder removal renames replacing report "
    "reporting reports rerun reserve return returning reversed rewind rewrite rf rh right rounded run same sd "
    "search section security segment select send sentence separate sequence sequential set sign size sort "
    "sort-merge source source-computer space spaces special-names standard standard-1 standard-2 start status "
    "stop string sub-queue-1 sub-queue-2 sub-queue-3 subtract sum suppress symbolic sync synchronized table "
    "tallying tape terminal terminate test text than then through thru time times to top trailing type unit "
    "unstring until up upon usage use using value values varying when with words working-storage write zero "
    "zeroes zeros";

// A hyphen joins the parts of a word, so "end-if" and "working-storage" each scan as one word. A
// word must still begin with an isWordChar character.
bool isCobolWordChar(char16_t c)
{
    return isWordChar(c) || c == '-';
}

} // namespace

TSynCobolSyn::TSynCobolSyn(QObject *parent) : TSynCustomHighlighter(parent)
{
    m_areaAIdent = addAttribute(QStringLiteral("AreaAIdentifierAttri"), clNone, 0x808000, fsBold);
    m_boolean = addAttribute(QStringLiteral("BooleanAttri"), clNone, clNavy, 0);
    m_comment = addAttribute(QStringLiteral("CommentAttri"), clNone, clGreen, fsItalic);
    m_debug = addAttribute(QStringLiteral("DebugLinesAttri"), clNone, clGray, 0);
    m_ident = addAttribute(QStringLiteral("IdentifierAttri"));
    m_indicator = addAttribute(QStringLiteral("IndicatorAttri"));
    m_key = addAttribute(QStringLiteral("KeyAttri"), clNone, 8801317, fsBold);
    m_number = addAttribute(QStringLiteral("NumberAttri"), clNone, clNavy, 0);
    m_preprocessor = addAttribute(QStringLiteral("PreprocessorAttri"), clNone, clMaroon, 0);
    m_sequence = addAttribute(QStringLiteral("SequenceAttri"), clNone, clGray, 0);
    m_space = addAttribute(QStringLiteral("SpaceAttri"));
    m_string = addAttribute(QStringLiteral("StringAttri"), clNone, clBlue, 0);
    m_tagArea = addAttribute(QStringLiteral("TagAreaAttri"), clNone, clGray, 0);

    // A later insert replaces an earlier one. "copy", which is also in the keyword list, therefore
    // ends as Preprocessor, and "delete" is put back as a keyword below.
    for (const QString &w : QString::fromLatin1(kKeywords).split(QLatin1Char(' ')))
        m_words.insert(w, Keyword);
    for (const char *w : {"true", "false"})
        m_words.insert(QString::fromLatin1(w), Boolean);
    for (const char *w : {"copy", "replace", "eject", "skip1", "skip2", "skip3", "title", "basis", "cbl",
                          "process", "insert", "delete"})
        m_words.insert(QString::fromLatin1(w), Preprocessor);
    // "delete" is a statement as well; the statement wins.
    m_words.insert(u"delete", Keyword);
}

QString TSynCobolSyn::FriendlyLanguageName()
{
    return QStringLiteral("COBOL");
}

QString TSynCobolSyn::GetFriendlyLanguageName() const
{
    return FriendlyLanguageName();
}

QString TSynCobolSyn::GetDefaultFilter() const
{
    return QStringLiteral("COBOL Files (*.cbl;*.cob)|*.cbl;*.cob");
}

QString TSynCobolSyn::SampleSource() const
{
    return SynSampleText(QStringLiteral("cobol"));
}

void TSynCobolSyn::setAreaAStartPos(int pos)
{
    // Area A starts at column 1 or later, so the indicator index m_areaA - 1 is never below 0.
    pos = qMax(1, pos);
    if (pos == m_areaA)
        return;
    m_areaA = pos;
    emit settingsChanged();
}

void TSynCobolSyn::setAreaBStartPos(int pos)
{
    // Negative values are clamped to 0. An unchanged value emits no signal.
    pos = qMax(0, pos);
    if (pos == m_areaB)
        return;
    m_areaB = pos;
    emit settingsChanged();
}

void TSynCobolSyn::setCodeEndPos(int pos)
{
    pos = qMax(0, pos);
    if (pos == m_codeEnd)
        return;
    m_codeEnd = pos;
    emit settingsChanged();
}

TSynLineState TSynCobolSyn::highlightLine(QStringView line, TSynLineState previous,
                                          QList<TSynToken> &tokens) const
{
    tokens.clear();
    TSynTokenWriter out(tokens);
    const qsizetype n = line.size();
    // Indexes here start at 0. With m_areaA = 8, the indicator is at index 7 and the code starts
    // at index 8.
    const qsizetype indicatorPos = m_areaA - 1;
    const qsizetype codeStart = qMin<qsizetype>(m_areaA, n);
    // The code runs through index m_codeEnd but never ends before area A. With m_codeEnd = 72 and
    // m_areaA = 8, an 80-character line has code up to index 73 and a tag area from 73 to 80. A
    // 40-character line has no tag area. With m_codeEnd = 0 the line has no code at all.
    const qsizetype codeEnd = qMin<qsizetype>(qMax<qsizetype>(qsizetype(m_codeEnd) + 1, m_areaA), n);

    // Everything before the indicator is the sequence area. On a line no longer than that, the
    // whole line is sequence and nothing else is tokenized.
    out.add(0, qMin(indicatorPos, n), m_sequence);
    TSynLineState state = NoString;
    if (indicatorPos < n) {
        const char16_t ind = line[indicatorPos].unicode();
        // A '*' or '/' indicator turns the indicator and the code area into one comment. NoString
        // is returned, so any open literal ends here.
        if (ind == '*' || ind == '/') {
            out.add(indicatorPos, codeEnd, m_comment);
            out.add(codeEnd, n, m_tagArea);
            return NoString;
        }
        // A debug line keeps the indicator as its own token and shows the whole code area in the
        // debug colour without tokenizing it.
        if (ind == 'D' || ind == 'd') {
            out.add(indicatorPos, indicatorPos + 1, m_indicator);
            out.add(codeStart, codeEnd, m_debug);
            out.add(codeEnd, n, m_tagArea);
            return NoString;
        }
        out.add(indicatorPos, indicatorPos + 1, isSpace(ind) ? m_space : m_indicator);
        // Only a '-' indicator takes over the previous line's open literal; any other indicator
        // drops it.
        if (ind == '-')
            state = previous;
    }

    qsizetype i = codeStart;
    // A continued literal resumes after the first quote of the line.
    if (state != NoString) {
        // The quote kind comes from the state, so a continued double-quoted literal closes only on
        // '"'.
        const QChar quote = state == OpenDouble ? QLatin1Char('"') : QLatin1Char('\'');
        qsizetype q = i;
        while (q < codeEnd && isSpace(line[q].unicode()))
            ++q;
        // Blanks before the resuming quote stay space. The string token starts at q, so it
        // includes that quote.
        out.add(i, q, m_space);
        i = q;
        if (i < codeEnd && line[i] == quote)
            ++i;
        state = NoString;
        qsizetype j = i;
        bool closed = false;
        while (j < codeEnd) {
            if (line[j] == quote) {
                // A doubled quote stands for one quote inside the literal and does not close it:
                // in 'it''s' the scan steps over the pair.
                if (j + 1 < codeEnd && line[j + 1] == quote) {
                    j += 2;
                    continue;
                }
                ++j;
                closed = true;
                break;
            }
            ++j;
        }
        out.add(q, j, m_string);
        // If the literal is still unclosed at the code end, it continues on the next line.
        if (!closed)
            state = quote == QLatin1Char('"') ? OpenDouble : OpenSingle;
        i = j;
    }

    while (i < codeEnd) {
        const char16_t c = line[i].unicode();
        qsizetype j = i + 1;
        if (isSpace(c)) {
            while (j < codeEnd && isSpace(line[j].unicode()))
                ++j;
            out.add(i, j, m_space);
        } else if (c == '*' && j < codeEnd && line[j] == QLatin1Char('>')) {
            j = codeEnd;
            out.add(i, j, m_comment);
        } else if (c == '>' && j < codeEnd && line[j] == QLatin1Char('>')) {
            j = codeEnd;
            out.add(i, j, m_preprocessor);
        } else if (c == '"' || c == '\'' || ((c | 0x20) == 'x' && j < codeEnd && (line[j] == QLatin1Char('"') || line[j] == QLatin1Char('\'')))) {
            const QChar quote = (c == '"' || c == '\'') ? QChar(c) : line[j];
            if (c != '"' && c != '\'')
                ++j;
            bool closed = false;
            while (j < codeEnd) {
                if (line[j] == quote) {
                    if (j + 1 < codeEnd && line[j + 1] == quote) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    closed = true;
                    break;
                }
                ++j;
            }
            out.add(i, j, m_string);
            if (!closed)
                state = quote == QLatin1Char('"') ? OpenDouble : OpenSingle;
        } else if (isDigit(c) || ((c == '+' || c == '-' || c == '.') && j < codeEnd && isDigit(line[j].unicode()))) {
            // A sign or dot begins a number only when a digit follows it. Inside a number, '.' or
            // ',' is taken only when a digit comes next, so "1.5" is one number, while "5." stops
            // before the period.
            while (j < codeEnd && (isDigit(line[j].unicode())
                                   || ((line[j] == QLatin1Char('.') || line[j] == QLatin1Char(','))
                                       && j + 1 < codeEnd && isDigit(line[j + 1].unicode()))))
                ++j;
            // A name may begin with digits (01-NAME, 2ND-VALUE).
            if (j < codeEnd && isCobolWordChar(line[j].unicode()) && isDigit(c)) {
                while (j < codeEnd && isCobolWordChar(line[j].unicode()))
                    ++j;
                // The token index starts at 0 and is compared with m_areaB. With m_areaB = 12, a
                // name that starts at index 11 or earlier gets the area-A colour.
                out.add(i, j, i < m_areaB ? m_areaAIdent : m_ident);
            } else {
                out.add(i, j, m_number);
            }
        } else if (isWordChar(c)) {
            while (j < codeEnd && isCobolWordChar(line[j].unicode()))
                ++j;
            // A word not in the table gives 0, so it becomes an identifier, coloured by the column
            // where it starts.
            const int kind = m_words.value(line.mid(i, j - i));
            TSynHighlighterAttributes *a = kind == Keyword ? m_key
                                           : kind == Boolean ? m_boolean
                                           : kind == Preprocessor ? m_preprocessor
                                           : i < m_areaB ? m_areaAIdent
                                                         : m_ident;
            out.add(i, j, a);
        } else {
            // Any other single character, such as a period or a parenthesis, becomes a
            // one-character indicator-coloured token.
            out.add(i, j, m_indicator);
        }
        i = j;
    }
    // The text past the code end is the tag area. The returned state carries an unclosed literal
    // on to the next line.
    out.add(codeEnd, n, m_tagArea);
    return state;
}
