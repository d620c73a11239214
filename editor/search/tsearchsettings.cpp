/*
 * Keeps one shared set of search settings for the run and converts text histories between lists
 * and single CR LF-joined strings.
 */
#include "editor/search/tsearchsettings.h"

#include <QRegularExpression>

TSearchSettings &TSearchSettings::instance()
{
    static TSearchSettings settings;
    return settings;
}

QString TSearchSettings::joinHistory(const QStringList &items)
{
    // mid(0, 10) keeps the first ten items; a shorter list is joined whole, and an empty list
    // gives an empty string.
    return items.mid(0, 10).join(QStringLiteral("\r\n"));
}

QStringList TSearchSettings::splitHistory(const QString &history)
{
    // Without this, splitting an empty string would give one empty entry instead of none.
    if (history.isEmpty())
        return {};
    // "\r\n" is tried before the single characters, so a CR LF pair counts as one break, not two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    return history.split(breaks);
}

QStringList TSearchSettings::pushHistory(QStringList items, const QString &text)
{
    if (text.isEmpty())
        return items;
    // Only the first case-insensitive match is removed; e.g. items [Foo, bar] with text FOO give
    // [FOO, bar].
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).compare(text, Qt::CaseInsensitive) == 0) {
            items.removeAt(i);
            break;
        }
    }
    items.prepend(text);
    return items;
}
