#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

class TSynCustomHighlighter;

// One entry of the highlighter list: a friendly language name and its highlighter (not owned).
struct THighlighterEntry
{
    QString name;
    TSynCustomHighlighter *highlighter = nullptr;
};

// The highlighters keyed by friendly language name, in the syntax list's order once sorted.
// Names are looked up with CompareHighlighterNames, so another letter case finds the entry.
class THighlighterList
{
public:
    int count() const { return int(m_entries.size()); }
    const QList<THighlighterEntry> &entries() const { return m_entries; }
    QString name(int index) const { return m_entries.at(index).name; }
    TSynCustomHighlighter *highlighter(int index) const { return m_entries.at(index).highlighter; }
    QStringList names() const;

    void clear() { m_entries.clear(); }
    void add(const QString &name, TSynCustomHighlighter *highlighter);
    // Index of the entry whose name compares equal, or -1.
    int indexOf(QStringView name) const;
    // Sorts once; the list does not keep itself sorted.
    void sort();

private:
    QList<THighlighterEntry> m_entries;
};
