#include "editor/linetools/tlinetools.h"

#include "platform/editorcontrol/tsynedit.h"
#include "styles/highlight/highlighternames.h"
#include "styles/texttrim.h"

#include <algorithm>

bool TLineTools::isBlank(QStringView line)
{
    return IsBlankText(line);
}

QString TLineTools::trimmed(QStringView line)
{
    return TrimControls(line);
}

int TLineTools::compareLines(QStringView a, QStringView b)
{
    // The same collation orders highlighter names, so the program sorts one way everywhere.
    return CompareHighlighterNames(a, b);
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
    QStringList result = lines;
    std::stable_sort(result.begin(), result.end(),
                     [](const QString &a, const QString &b) { return compareLines(a, b) < 0; });
    if (descending)
        std::reverse(result.begin(), result.end());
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
