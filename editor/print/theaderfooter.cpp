/*
 * Holds the items of a header or footer, each with its text, font, colour, alignment and line
 * number, along with a default font and frame settings. Items are appended with Add in any order,
 * and FixLines can renumber them into consecutive lines. lineCount tells a painter how many lines
 * to lay out. expandFields turns an item's text into what is printed on a given page.
 */
#include "editor/print/theaderfooter.h"

#include <QLocale>

THeaderFooter::THeaderFooter()
{
    // A new header or footer starts in Arial at 13 pixels; the dialog gives this font to its edits
    // before any items are shown.
    m_defaultFont = QFont(QStringLiteral("Arial"));
    m_defaultFont.setPixelSize(13);
}

void THeaderFooter::Add(const QString &text, const QFont &font, const QColor &color, int alignment,
                        int lineNumber)
{
    THeaderFooterItem item;
    item.Text = text;
    item.Font = font;
    item.Color = color;
    item.Alignment = alignment;
    item.LineNumber = lineNumber;
    m_items.append(item);
}

void THeaderFooter::FixLines()
{
    // Renumbering goes by runs, so equal numbers that are not next to each other get separate
    // lines. Example: line numbers 2, 2, 5, 1 become 1, 1, 2, 3.
    int line = 0;
    int previous = 0;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (i == 0 || m_items[i].LineNumber != previous)
            ++line;
        previous = m_items[i].LineNumber;
        m_items[i].LineNumber = line;
    }
}

int THeaderFooter::lineCount() const
{
    // The result is 0 when there are no items.
    int n = 0;
    for (const THeaderFooterItem &item : m_items)
        n = qMax(n, item.LineNumber);
    return n;
}

QString THeaderFooter::expandFields(const QString &text, int page, int pageCount, const QString &title,
                                    const QDateTime &now)
{
    // Fields are filled in one pass so that a title holding "$PAGENUM$" stays as it is.
    static const QString fields[] = {QStringLiteral("$PAGENUM$"), QStringLiteral("$PAGECOUNT$"),
                                     QStringLiteral("$TIME$"), QStringLiteral("$DATE$"),
                                     QStringLiteral("$TITLE$")};
    const QLocale locale;
    QString out;
    qsizetype i = 0;
    // Text is copied one character at a time until a '$' starts a field name. Names match without
    // regard to case, so "$pagenum$" is filled too. A '$' that starts no field is copied as it is.
    // Example: "Page $PAGENUM$ of $PAGECOUNT$" on page 3 of 10 gives "Page 3 of 10".
    while (i < text.size()) {
        bool matched = false;
        if (text.at(i) == QLatin1Char('$')) {
            for (int f = 0; f < 5; ++f) {
                if (QStringView(text).mid(i).startsWith(fields[f], Qt::CaseInsensitive)) {
                    switch (f) {
                    case 0: out += QString::number(page); break;
                    case 1: out += QString::number(pageCount); break;
                    // Time and date use the default locale's short formats.
                    case 2: out += locale.toString(now.time(), QLocale::ShortFormat); break;
                    case 3: out += locale.toString(now.date(), QLocale::ShortFormat); break;
                    default: out += title; break;
                    }
                    i += fields[f].size();
                    matched = true;
                    break;
                }
            }
        }
        if (!matched)
            out += text.at(i++);
    }
    return out;
}
