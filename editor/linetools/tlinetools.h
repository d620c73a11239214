#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

class TSynEdit;

// The rewriting behind the line tools, on plain lists of lines: removing blank lines, trimming
// and sorting. "Blank" and "trimmed" count every character of code U+0020 or less (blanks, tabs,
// other control characters) as white space, but not a no-break space.
class TLineTools
{
public:
    static bool isBlank(QStringView line);
    static QString trimmed(QStringView line);

    static QStringList removeBlankLines(const QStringList &lines);
    static QStringList trimLines(const QStringList &lines);
    // By the collation of the user's locale in word mode with case ignored, in every locale, the C
    // locale too (a hyphen or apostrophe
    // inside a line is passed over unless the lines are otherwise equal). Ascending keeps lines
    // that compare equal in their order; descending is the ascending result read from the last
    // line to the first.
    static QStringList sortLines(const QStringList &lines, bool descending);

    // The editor's lines (an empty document has none, a text ending in a break has an empty
    // last line).
    static QStringList linesOf(const TSynEdit *editor);
    // Replaces the editor's whole text, whose lines are before, by the lines after as one
    // undoable step; nothing happens when they are the same. True when the text changed.
    static bool setLines(TSynEdit *editor, const QStringList &before, const QStringList &after);
};
