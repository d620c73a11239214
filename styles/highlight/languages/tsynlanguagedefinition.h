#pragma once

#include "styles/highlight/languages/tsynwordtable.h"
#include "styles/tcolor.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <variant>

// Where a rule's opening text counts: the conditions every kind of rule may carry.
struct TSynRuleOpening
{
    bool bol = false;       // only after blanks at the start of the line
    bool col0 = false;      // only in the first column
    bool word = false;      // open is a word: the next character must not be a word character
    bool wordStart = false; // the character before must not be a word character
    bool wordNext = false;  // the open must be followed by a letter (=head1, =doc)
    bool leadSet = false;   // the character before must be a blank or one of lead (a shell word's start)
    QString lead;
    bool afterOperator = false; // only where an operand may start (a regular expression, not a division);
                                // a here-document: not after a number or a closing bracket (1<<FLAG)
    bool argSpace = false;  // afteroperator: after a word too, with a blank before and none after (puts /a/)
    QString nextNot;        // the open does not count where one of these follows it (/**/ , #[)
    QString then;           // the open counts only where blanks and one of these follow it (; # why)
    QStringList notAfter;   // words after which the open does not count (class <<self)
};

// LineComment: open .. end of line.
struct TSynLineCommentOptions
{
    bool continued = false; // a final backslash carries it over to the next line
};

// Region: open .. close, maybe across lines, nested, with escapes. QuoteLike (open is a word
// followed by a delimiter of its own choice: q{...}, s,a,b,) and RawString (open, a delimiter
// word and "(", up to ")", that word and a quote: R"x(...)x") go on as regions once open.
struct TSynRegionOptions
{
    QString close;          // empty: the region ends with the line (QuoteLike, RawString: chosen when it opens)
    int delimAttr = -1;     // opening and closing text, -1 = body
    char16_t escape = 0;    // character that makes the next one literal
    bool doubled = false;   // a doubled close character stands for itself ('it''s')
    bool multiline = false; // an unclosed region carries over to the next line
    bool nested = false;    // open inside the region nests
    bool closeCol0 = false; // the closing text counts only in the first column (=cut)
    bool twice = false;     // the close text ends it at its second occurrence (s/a/b/)
    bool charClass = false; // a close text inside [...] does not end it (/[/]/)
    bool toEnd = false;     // no closing text, it runs to the end of the text (__END__)
    bool braced = false;    // inside braces (bracedepth) it ends at the brace that closes them
    bool softEscape = false; // escape quotes the close only where that balances the line ('O\'R' / 'C:\')
    QStringList inner;      // open texts of other regions that nest inside it ("${x:-"a"}")
    QString code;           // opens code inside it up to the matching bracket (`a ${b} c`, "$(c)", "[c]")
    QChar suffix;           // QuoteLike: a character that follows the closing delimiter (q'[it's]')
};

// Prefix: open followed by word characters ($name, @name).
struct TSynPrefixOptions
{
    QString single;          // characters that may follow open alone ($?, $1)
    QChar suffix;            // a character that ends the name when it follows it (%NAME%)
    bool singleOnly = false; // only one of single may follow (?a), or an escape and its character
    char16_t escape = 0;     // singleonly: the escape that may come before that character
};

// HereDoc: open followed by an end word; the following lines up to it.
struct TSynHereDocOptions
{
    bool looseEnd = false;    // the end word may be indented and followed by other text (EOT;)
    bool spaced = false;      // blanks may stand between open and the end word (<< EOF)
    bool anyWord = false;     // the end word is any run of characters but blanks and ;&|()<> (<<=cut, <<!)
    bool spacedQuote = false; // blanks may stand before a quoted end word (<< "EOF")
    bool arith = false;       // not inside (( )) or a let command, where << shifts
};

// One rule of a language definition: something that starts at a fixed text. Each kind owns its
// options; Directive (open at line start .. end of line, continued by a final backslash) and
// CharCode (open followed by digits or $hex: #65, #$41) have none.
struct TSynRule
{
    enum Kind : quint8 { LineComment, Region, Prefix, Directive, CharCode, HereDoc, QuoteLike, RawString };
    Kind kind = Region;
    QString open;
    int attr = -1; // body
    TSynRuleOpening opening;
    std::variant<std::monostate, TSynLineCommentOptions, TSynRegionOptions, TSynPrefixOptions, TSynHereDocOptions>
        options;

    bool isRegion() const { return kind == Region || kind == QuoteLike || kind == RawString; }
    // The options of the kind; only for a rule of that kind.
    const TSynRegionOptions &region() const { return *std::get_if<TSynRegionOptions>(&options); }
    const TSynPrefixOptions &prefix() const { return *std::get_if<TSynPrefixOptions>(&options); }
    const TSynHereDocOptions &hereDoc() const { return *std::get_if<TSynHereDocOptions>(&options); }
    const TSynLineCommentOptions &lineComment() const { return *std::get_if<TSynLineCommentOptions>(&options); }
};

// A language as data: attributes with their default look, keyword sets, comment, string and
// number forms. Read from a small text file; the same file is parsed once per run.
//
// One statement per line, blanks between the parts, # starts a comment line; in texts \s is a
// blank, \t a tab and a backslash makes the next character literal. The statements:
//   name Friendly language name   filter Description (*.x;*.y)|*.x;*.y   (the rest of the line, as it stands)
//   attr Name [fg=colour] [bg=colour] [style=bius]   published in the order of the file
//   case insensitive | case sensitive
//   words Attr w1 w2 ...          after Attr w1 ...   (the word after w1 gets Attr)
//   identstart chars              identpart chars
//   linecomment open Attr [options]
//   region open close|EOL|EOF Attr [options]        prefix open Attr [single=chars] [suffix=c] [options]
//   directive open Attr           charcode open Attr          heredoc open Attr [options]
//   quotelike word Attr [options]               rawstring open Attr
//   escapechar c Attr             (outside regions c and the character after it are one token)
//   hex|octal|binary prefixes...  hexsuffix  zerooctal        stringprefix p1 p2 ...
//   digitseparator chars          dotwords (words between dots, .and., are looked up as words)
//   wordregion openword closeword Attr [before=c]   label Attr      brackets Attr UnbalancedAttr
//   chars chars Attr              symbol|ident|number|string|keyattr|nonascii Attr
//   operatorwords Attr            (words of Attr are operators: an operand follows them, $a or /b/)
//   bracedepth                    (braces are counted, for regions that end with them: braced)
//   valuewords w1 w2 ...          (keywords that are values: an operator follows them, self / 2)
// Options of where any rule opens: bol col0 word wordstart wordnext lead=chars afteroperator argspace
// nextnot=chars then=chars notafter=word. Options of one kind of rule: linecomment continued;
// region (and quotelike, rawstring) delim=Attr escape=c doubled multiline nested closecol0 twice
// charclass braced softescape inner=open code=open, quotelike also suffix=c; prefix single=chars
// suffix=c singleonly escape=c; heredoc looseend spaced anyword spacedquote arith.
// Rules are tried in the order of the file.
class TSynLanguageDefinition
{
public:
    struct Attr
    {
        QString name;
        TColor background = clNone;
        TColor foreground = clNone;
        TFontStyles style = 0;
    };

    // The parsed definition of a resource or file path, cached; on a parse error the returned
    // definition has errorString() set and no rules.
    static QSharedPointer<const TSynLanguageDefinition> load(const QString &path);
    // Parses definition text; errors go to errorString().
    static QSharedPointer<TSynLanguageDefinition> parse(const QString &text);

    QString errorString() const { return m_error; }
    int attrIndex(QStringView name) const;

    QString languageName; // the friendly language name users see ("C/C++")
    QString fileFilter;   // the file filter: description, "|", masks separated by ";" (empty: none)

    QVector<Attr> attrs;
    bool caseless = false;
    QString identStart; // characters beyond letters and _ that may start a word
    QString identPart;  // characters beyond letters, digits and _ inside a word
    TSynWordTable words;                    // word -> attribute
    TSynWordTable afterWords;               // word -> attribute of the next word
    QVector<TSynRule> rules;
    QString charClassChars;                 // symbol characters with their own attribute
    QVector<int> charClassAttrs;
    QStringList hexPrefixes;                // 0x, $, &H
    QStringList octalPrefixes;              // 0o, &O
    QStringList binaryPrefixes;             // 0b
    bool hexSuffix = false;                 // 0FFh
    bool leadingZeroOctal = false;          // 017
    bool dotWords = false;                  // .and. .gt. .true. are words of the tables
    QString digitSeparators;                // ' between digits (1'000), beyond the always accepted _
    QStringList stringPrefixes;             // r, b, rb before a quote
    bool braceDepth = false;                // braces are counted (in the bracket depth of the state)
    QStringList valueWords;                 // keywords that are values: an operator follows them (self / 2)
    QString wordRegionOpen, wordRegionClose;
    QChar wordRegionBefore;                 // the region opens only where this or the line's end follows
    int wordRegionAttr = -1;
    int labelAttr = -1;                     // a word in the first column
    int bracketAttr = -1, unbalancedAttr = -1;
    int nonAsciiAttr = -1;                  // a character above ASCII that is no letter, outside strings
    int operatorWordAttr = -1;              // the attribute of words that are operators (and, or, eq)
    QChar escapeChar;                       // outside regions, makes the next character plain text
    int escapeAttr = -1;

    int keyAttr = -1, commentAttr = -1, identAttr = -1, numberAttr = -1, floatAttr = -1,
        hexAttr = -1, octalAttr = -1, spaceAttr = -1, stringAttr = -1, symbolAttr = -1;

private:
    bool parseLine(const QString &line, const QStringList &parts, int lineNo);
    int needAttr(const QString &name, int lineNo);
    QString m_error;
};
