/*
 * Matches names against masks without regard to case. WildcardMatch takes plain star and question
 * mark. NameMaskMatch uses DOS mask rules, in which '?', '*' and '.' treat dots and the end of the
 * name specially. dosMatch turns the mask into tokens, then advances a set of mask positions one
 * name character at a time, so its cost stays at mask length times name length.
 */
#include "engines/findfiles/wildcardmatch.h"

#include <QVarLengthArray>

namespace {

// Case folding lets 'A' match 'a'.
bool sameChar(QChar a, QChar b)
{
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

// The mask's characters as the file system reads them.
enum class Token { Char, Star, DosStar, DosQm, DosDot };

// A '*' before '.' becomes DosStar, and a '.' before '?' or '*' becomes DosDot. For example,
// "*.t?t" reads as DosStar, Char, Char, DosQm, Char.
Token tokenAt(QStringView mask, qsizetype i)
{
    const QChar c = mask[i];
    const QChar next = i + 1 < mask.size() ? mask[i + 1] : QChar();
    if (c == QLatin1Char('?'))
        return Token::DosQm;
    if (c == QLatin1Char('*'))
        return next == QLatin1Char('.') ? Token::DosStar : Token::Star;
    if (c == QLatin1Char('.') && (next == QLatin1Char('?') || next == QLatin1Char('*')))
        return Token::DosDot;
    return Token::Char;
}

// Runs the mask as a set of positions over the name, so that no input makes it backtrack.
bool dosMatch(QStringView mask, QStringView name)
{
    const qsizetype m = mask.size();
    QVarLengthArray<Token, 64> tokens(m);
    QVarLengthArray<qsizetype, 64> afterQmRun(m);
    for (qsizetype i = 0; i < m; ++i)
        tokens[i] = tokenAt(mask, i);
    for (qsizetype i = m - 1; i >= 0; --i)
        afterQmRun[i] = tokens[i] == Token::DosQm ? (i + 1 < m && tokens[i + 1] == Token::DosQm ? afterQmRun[i + 1] : i + 1) : i;
    const qsizetype lastDot = name.lastIndexOf(QLatin1Char('.'));

    // now[i] set means the first i mask tokens have consumed the name so far. Slot m means the
    // whole mask is used.
    QVarLengthArray<char, 64> now(m + 1), next(m + 1);
    std::fill(now.begin(), now.end(), 0);
    now[0] = 1;
    // Moves that take no character of the name at position j.
    auto close = [&](QVarLengthArray<char, 64> &set, qsizetype j) {
        const bool atDotOrEnd = j >= name.size() || name[j] == QLatin1Char('.');
        for (qsizetype i = 0; i < m; ++i) {
            if (!set[i])
                continue;
            switch (tokens[i]) {
            case Token::Star:
            case Token::DosStar:
                set[i + 1] = 1;
                break;
            case Token::DosQm:
                if (atDotOrEnd)
                    set[afterQmRun[i]] = 1;
                break;
            case Token::DosDot:
                if (j >= name.size())
                    set[i + 1] = 1;
                break;
            case Token::Char:
                break;
            }
        }
    };
    for (qsizetype j = 0; j < name.size(); ++j) {
        close(now, j);
        std::fill(next.begin(), next.end(), 0);
        bool any = false;
        const QChar c = name[j];
        for (qsizetype i = 0; i < m; ++i) {
            if (!now[i])
                continue;
            switch (tokens[i]) {
            case Token::Char:
                if (sameChar(mask[i], c))
                    next[i + 1] = any = 1;
                break;
            case Token::Star:
                next[i] = any = 1;
                break;
            case Token::DosStar:
                // DosStar only takes characters before the name's last dot. For "a.b.txt", lastDot
                // is 3, so the star covers at most "a.b".
                if (lastDot < 0 || j < lastDot)
                    next[i] = any = 1;
                break;
            case Token::DosQm:
                if (c != QLatin1Char('.'))
                    next[i + 1] = any = 1;
                break;
            case Token::DosDot:
                if (c == QLatin1Char('.'))
                    next[i + 1] = any = 1;
                break;
            }
        }
        // When no position survives a character, the match fails without reading the rest of the
        // name.
        if (!any)
            return false;
        std::swap(now, next);
    }
    // The last closure lets trailing stars, '?' runs and dots match nothing.
    close(now, name.size());
    return now[m];
}

} // namespace

bool WildcardMatch(QStringView pattern, QStringView text)
{
    // Iterative matching with one backtrack point: linear in practice, no recursion on long names.
    qsizetype p = 0, t = 0, starP = -1, starT = 0;
    // After a mismatch, the last star takes one more character and the pattern after it is tried
    // again. For "*b" against "ab", the star first takes nothing, fails at 'a', then takes 'a' and
    // matches.
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && (pattern[p] == QLatin1Char('?') || sameChar(pattern[p], text[t]))) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

bool NameMaskMatch(QStringView mask, QStringView name)
{
    if (mask == u"*" || mask == u"*.*")
        return true;
    // The usual "*.ext": a star before plain text means the name ends with that text, however
    // the star reads.
    const QStringView tail = mask.mid(1);
    // For "*.txt", tail is ".txt", so "a.b.txt" matches by its ending alone.
    const bool starThenText = mask.startsWith(QLatin1Char('*')) && !tail.contains(QLatin1Char('*'))
        && !tail.contains(QLatin1Char('?'));
    if (starThenText ? name.endsWith(tail, Qt::CaseInsensitive) : dosMatch(mask, name))
        return true;
    // "name." finds "name"; "*." finds every name without a dot.
    if (mask.endsWith(QLatin1Char('.')) && !name.contains(QLatin1Char('.')))
        return dosMatch(mask.chopped(1), name);
    return false;
}
