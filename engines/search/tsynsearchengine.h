#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>

#include <functional>

// The matching core: search criteria applied to a text, without any editor or window.
// Plain text or Perl-style regular expressions (multi-line: ^ and $ match at every line break).
class TSynSearchEngine
{
public:
    struct Match
    {
        qsizetype start = 0;
        qsizetype length = 0;
        QRegularExpressionMatch groups; // regular expressions only: the captured groups
    };

    // Returns false, with errorString() set, for an invalid regular expression.
    bool setPattern(const QString &pattern, bool regex, bool matchCase, bool wholeWord);
    bool isValid() const { return m_valid; }
    bool isEmpty() const { return m_pattern.isEmpty(); }
    bool isRegex() const { return m_regex; }
    // Whether a match may hold a line break (a regular expression with \n, \s, [^x] and the like;
    // when unsure, true): only then can a match run over a line start.
    bool canMatchLineBreak() const { return m_crossesLines; }
    QString errorString() const { return m_error; }

    // Calls found(match) for every match lying inside [from, to), left to right, without overlaps;
    // an empty match never repeats at one place. Stops early when found returns false.
    void forEachMatch(const QString &text, qsizetype from, qsizetype to,
                      const std::function<bool(const Match &)> &found) const;
    // First match inside [from, to); false when there is none. skipEmptyAtFrom passes over an empty
    // match at from.
    bool findFirst(const QString &text, qsizetype from, qsizetype to, Match &match,
                   bool skipEmptyAtFrom = false) const;
    // The match inside [from, to) that starts last (for plain text: that ends nearest before to);
    // skipEmptyAtTo passes over an empty match at to.
    bool findLast(const QString &text, qsizetype from, qsizetype to, Match &match,
                  bool skipEmptyAtTo = false) const;

    enum PieceAnswer { paNone, paFound, paNeedMore };
    // First match starting at or after from and ending by to in a piece of a longer text; more tells
    // that text follows the piece, and paNeedMore that it could change the answer.
    PieceAnswer findInPiece(const QString &piece, qsizetype from, qsizetype to, bool more, Match &match,
                            bool skipEmptyAtFrom = false) const;

    // Prepares a replacement text: for a regular expression \0-\9, $0-$9 and $& stand for the groups and
    // \n, \r, \t, \\ for themselves; plain searches take the text literally.
    void setReplacement(const QString &replacement);
    // The replacement of one match found in text.
    QString replacementFor(const QString &text, const Match &match) const;
    // Appends the replacement of one match to out (no temporary string for plain replacements).
    void appendReplacement(QString &out, const QString &text, const Match &match) const;

private:
    bool isWordBoundaryMatch(const QString &text, qsizetype start, qsizetype end) const;
    qsizetype plainIndexOf(const QString &text, qsizetype from, qsizetype to) const;

    struct Piece
    {
        int group = -1; // -1: literal text
        QString text;
    };

    QString m_pattern;
    bool m_regex = false;
    bool m_matchCase = false;
    bool m_wholeWord = false;
    bool m_crossesLines = false;
    bool m_valid = true;
    QString m_error;
    QRegularExpression m_re;
    QString m_replacement;
    QList<Piece> m_pieces;
    bool m_replacementUsesGroups = false;
};
