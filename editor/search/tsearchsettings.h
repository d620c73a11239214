#pragma once

#include <QString>
#include <QStringList>

// The search settings remembered for the rest of the run and shared by every document:
// changed only when a search or replace dialog is confirmed, never stored to disk.
struct TSearchSettings
{
    bool LastSearchBackwards = false;
    bool LastSearchCaseSensitive = false;
    bool LastSearchFromCaret = false;
    bool LastSearchSelectionOnly = false;
    bool LastSearchWholeWords = false;
    bool LastSearchRegex = false;
    QString LastSearchText;
    QString LastSearchTextHistory;  // at most 10 texts, most recent first, joined with CR LF
    QString LastReplaceText;
    QString LastReplaceTextHistory;

    // The one set of the run.
    static TSearchSettings &instance();

    // A history list as kept in the settings: the first ten items joined with CR LF.
    static QString joinHistory(const QStringList &items);
    // The lines of a kept history (CR LF, LF or CR breaks).
    static QStringList splitHistory(const QString &history);
    // Puts text first in items, removing an entry that differs only in letter case;
    // an empty text leaves the list alone.
    static QStringList pushHistory(QStringList items, const QString &text);
};
