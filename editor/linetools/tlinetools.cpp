#include "editor/linetools/tlinetools.h"

#include "platform/editorcontrol/tsynedit.h"
#include "styles/highlight/highlighternames.h"
#include "styles/texttrim.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include <algorithm>
#include <numeric>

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
    // One collation key per line, so a long list is not collated again at every comparison.
    const QCollator collator = lineCollator();
    QList<QCollatorSortKey> keys;
    keys.reserve(lines.size());
    for (const QString &line : lines)
        keys.append(collator.sortKey(withoutMarks(line)));
    QList<qsizetype> order(lines.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const int c = keys.at(a).compare(keys.at(b));
        return c != 0 ? c < 0 : compareMarks(lines.at(a), lines.at(b)) < 0;
    });
    if (descending)
        std::reverse(order.begin(), order.end());
    QStringList result;
    result.reserve(lines.size());
    for (qsizetype i : std::as_const(order))
        result << lines.at(i);
    return result;
}

QStringList TLineTools::linesOf(const TSynEdit *editor)
{
    QStringList lines;
    if (!editor)
        return lines;
    const int n = editor->lineCount();
    lines.reserve(n);
    for (int i = 0; i < n; ++i)
        lines << editor->lineText(i);
    return lines;
}

bool TLineTools::setLines(TSynEdit *editor, const QStringList &lines)
{
    if (!editor)
        return false;
    const QString text = lines.join(u'\n');
    if (linesOf(editor).join(u'\n') == text)
        return false;
    editor->replaceText(text);
    return true;
}
