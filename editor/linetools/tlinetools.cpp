#include "editor/linetools/tlinetools.h"

#include "platform/editorcontrol/tsynedit.h"
#include "styles/highlight/highlighternames.h"
#include "styles/texttrim.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

QString withoutMarks(QStringView line)
{
    QString out;
    out.reserve(line.size());
    for (QChar c : line)
        if (!IsWordSortMark(c))
            out += c;
    return out;
}

QCollator lineCollator()
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// Whether the collation's keys tell case apart although told not to: those of the C locale
// (LANG=C, C.UTF-8) are the text's own code points. Lines are then keyed by their folded case.
bool keysKeepCase(const QCollator &collator)
{
    return collator.sortKey(QStringLiteral("a")).compare(collator.sortKey(QStringLiteral("A"))) != 0;
}

// Lines the collation finds equal once the marks are passed over: a mark sorts after the letter
// it stands beside ("coop" before "co-op"); case never decides.
int compareMarks(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype k = 0; k < n; ++k) {
        const bool ma = IsWordSortMark(a[k]), mb = IsWordSortMark(b[k]);
        if (ma != mb)
            return ma ? 1 : -1;
    }
    const auto marks = [](QStringView s) { return std::count_if(s.begin(), s.end(), IsWordSortMark); };
    const qsizetype d = marks(a) - marks(b);
    return (d > 0) - (d < 0);
}

} // namespace

bool TLineTools::isBlank(QStringView line)
{
    return IsBlankText(line);
}

QString TLineTools::trimmed(QStringView line)
{
    return TrimControls(line);
}

QStringList TLineTools::removeBlankLines(const QStringList &lines)
{
    QStringList result;
    result.reserve(lines.size());
    for (const QString &line : lines)
        if (!isBlank(line))
            result << line;
    return result;
}

QStringList TLineTools::trimLines(const QStringList &lines)
{
    QStringList result;
    result.reserve(lines.size());
    for (const QString &line : lines)
        result << trimmed(line);
    return result;
}

QStringList TLineTools::sortLines(const QStringList &lines, bool descending)
{
    // The lines are cut into consecutive parts, collated and sorted on threads of their own (one
    // collation key per line, so a line is not collated again at every comparison), then merged
    // pairwise, the merges of each round side by side.
    const qsizetype n = lines.size();
    const qsizetype parts = n < 20000 ? 1 : qBound(1, QThread::idealThreadCount(), 16);
    const qsizetype partSize = qMax<qsizetype>(1, (n + parts - 1) / parts);
    std::vector<QList<QCollatorSortKey>> keys(parts);
    std::vector<char> marked(n);
    QList<qsizetype> order(n);
    std::iota(order.begin(), order.end(), 0);
    const auto key = [&](qsizetype i) -> const QCollatorSortKey & { return keys[i / partSize].at(i % partSize); };
    // Lines the collation finds equal keep their order, unless the marks it passed over tell them
    // apart.
    const auto less = [&](qsizetype a, qsizetype b) {
        const int c = key(a).compare(key(b));
        if (c != 0)
            return c < 0;
        return (marked[a] || marked[b]) && compareMarks(lines.at(a), lines.at(b)) < 0;
    };
    std::vector<qsizetype> starts;
    for (qsizetype from = 0; from < n; from += partSize)
        starts.push_back(from);
    const bool fold = keysKeepCase(lineCollator());
    QtConcurrent::blockingMap(starts, [&](qsizetype from) {
        const QCollator collator = lineCollator();
        const qsizetype to = qMin(n, from + partSize);
        QList<QCollatorSortKey> &partKeys = keys[from / partSize];
        partKeys.reserve(to - from);
        for (qsizetype i = from; i < to; ++i) {
            const QString &line = lines.at(i);
            marked[i] = std::any_of(line.begin(), line.end(), IsWordSortMark);
            const QString plain = marked[i] ? withoutMarks(line) : line;
            partKeys.append(collator.sortKey(fold ? plain.toCaseFolded() : plain));
        }
        std::stable_sort(order.begin() + from, order.begin() + to, less);
    });
    for (qsizetype width = partSize; width < n; width *= 2) {
        starts.clear();
        for (qsizetype from = 0; from + width < n; from += 2 * width)
            starts.push_back(from);
        QtConcurrent::blockingMap(starts, [&](qsizetype from) {
            std::inplace_merge(order.begin() + from, order.begin() + from + width,
                               order.begin() + qMin(n, from + 2 * width), less);
        });
    }
    if (descending)
        std::reverse(order.begin(), order.end());
    QStringList result;
    result.reserve(n);
    for (qsizetype i : std::as_const(order))
        result << lines.at(i);
    return result;
}

QStringList TLineTools::linesOf(const TSynEdit *editor)
{
    QStringList lines;
    if (!editor)
        return lines;
    lines.reserve(editor->lineCount());
    editor->forEachLine([&lines](QByteArrayView line) {
        lines << QString::fromUtf8(line);
        return true;
    });
    return lines;
}

bool TLineTools::setLines(TSynEdit *editor, const QStringList &before, const QStringList &after)
{
    if (!editor || after == before)
        return false;
    editor->replaceText(after.join(u'\n'));
    return true;
}
