/*
 * Turns highlighter output into text for the golden tests and checks token coverage for the
 * robustness tests. DumpTokens and CheckTokenCover both start at state zero and pass each line's
 * returned state into the next line, as an editor would. quoted and splitLines keep the dump plain
 * ASCII and free of line-ending differences, and UnifiedDiff shows a mismatch against the stored
 * reference.
 */
#include "tokendump.h"

#include "styles/highlight/tsynhighlighter.h"

#include <QVector>

namespace {

QString quoted(QStringView text)
{
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '"' || u == '\\')
            out += QLatin1Char('\\') + c;
        else if (u == '\t')
            out += QLatin1String("\\t");
        else if (u < 0x20 || u == 0x7F)
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else if (u >= 0x80)
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

// CRLF becomes LF and a trailing empty piece is dropped, so "a\r\nb\n" gives ["a", "b"], with no
// empty third line. A lone \r stays inside its line.
QStringList splitLines(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = t.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

QString DumpTokens(const TSynCustomHighlighter &highlighter, const QString &text)
{
    QString out;
    TSynLineState state = 0;
    QList<TSynToken> tokens;
    const QStringList lines = splitLines(text);
    for (int n = 0; n < lines.size(); ++n) {
        // The same list is handed in for every line and dumped as highlightLine leaves it.
        state = highlighter.highlightLine(lines[n], state, tokens);
        for (const TSynToken &t : tokens)
            out += QStringLiteral("%1:%2 %3 %4 %5\n")
                       .arg(n + 1)
                       .arg(t.start + 1)
                       .arg(t.length)
                       .arg(t.attr ? t.attr->Name() : QStringLiteral("-"))
                       .arg(quoted(QStringView(lines[n]).mid(t.start, t.length)));
    }
    return out;
}

QString CheckTokenCover(const TSynCustomHighlighter &highlighter, const QStringList &lines)
{
    TSynLineState state = 0;
    QList<TSynToken> tokens;
    for (int n = 0; n < lines.size(); ++n) {
        const QString &line = lines[n];
        state = highlighter.highlightLine(line, state, tokens);
        int pos = 0;
        for (const TSynToken &t : tokens) {
            // Reports only the first fault and stops: a start other than the running end, a length
            // of zero or below, then an attribute not published by this highlighter, then a line
            // whose tokens stop short of its end or run past it.
            if (t.start != pos || t.length <= 0)
                return QStringLiteral("line %1: token at %2 length %3, expected start %4")
                    .arg(n + 1).arg(t.start).arg(t.length).arg(pos);
            if (t.attr && !highlighter.Attributes().contains(t.attr))
                return QStringLiteral("line %1: token at %2 has a foreign attribute").arg(n + 1).arg(t.start);
            pos += t.length;
        }
        if (pos != line.size())
            return QStringLiteral("line %1: tokens end at %2 of %3").arg(n + 1).arg(pos).arg(line.size());
    }
    return {};
}

QString UnifiedDiff(const QStringList &a, const QStringList &b, const QString &aName, const QString &bName)
{
    // Longest common subsequence table; golden files are small.
    const int n = int(a.size()), m = int(b.size());
    // lcs[i][j] is the length of the longest common subsequence of a from i and b from j, filled
    // from the ends backwards so both neighbours are ready.
    QVector<QVector<int>> lcs(n + 1, QVector<int>(m + 1, 0));
    for (int i = n - 1; i >= 0; --i)
        for (int j = m - 1; j >= 0; --j)
            lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : qMax(lcs[i + 1][j], lcs[i][j + 1]);
    struct Op { char kind; int ai; int bi; };
    QVector<Op> ops;
    int i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) {
            ops.append({' ', i++, j++});
        } else if (i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1])) {
            ops.append({'-', i++, j});
        } else {
            ops.append({'+', i, j++});
        }
    }
    QString out = QStringLiteral("--- %1\n+++ %2\n").arg(aName, bName);
    const int context = 3;
    int k = 0;
    while (k < ops.size()) {
        if (ops[k].kind == ' ') {
            ++k;
            continue;
        }
        // A hunk begins up to three steps before its first change; changes separated by no more
        // than six unchanged steps join one hunk, and the end is then cut to three steps after the
        // last change.
        int start = qMax(0, k - context);
        int end = k;
        // Extend the hunk while changes are closer than twice the context.
        int lastChange = k;
        while (end < ops.size() && (ops[end].kind != ' ' || end - lastChange <= 2 * context)) {
            if (ops[end].kind != ' ')
                lastChange = end;
            ++end;
        }
        end = qMin(int(ops.size()), lastChange + context + 1);
        // A '+' step records in ai the position in a where it is inserted, so the header is right
        // even when a hunk opens with an insertion. The x/y/z example gives "@@ -1,2 +1,2 @@".
        int aStart = ops[start].ai, bStart = ops[start].bi, aLen = 0, bLen = 0;
        QString body;
        for (int h = start; h < end; ++h) {
            const Op &op = ops[h];
            if (op.kind != '+') ++aLen;
            if (op.kind != '-') ++bLen;
            body += QLatin1Char(op.kind) + (op.kind == '+' ? b[op.bi] : a[op.ai]) + QLatin1Char('\n');
        }
        out += QStringLiteral("@@ -%1,%2 +%3,%4 @@\n").arg(aStart + 1).arg(aLen).arg(bStart + 1).arg(bLen) + body;
        k = end;
    }
    return out;
}
