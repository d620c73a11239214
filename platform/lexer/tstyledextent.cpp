#include "platform/lexer/tstyledextent.h"

#include <QHash>

#include <algorithm>

std::shared_ptr<TStyledExtent> TStyledExtent::of(const void *document)
{
    static QHash<const void *, std::weak_ptr<TStyledExtent>> records;
    for (auto it = records.begin(); it != records.end();)
        it = it->expired() ? records.erase(it) : std::next(it);
    std::weak_ptr<TStyledExtent> &slot = records[document];
    std::shared_ptr<TStyledExtent> record = slot.lock();
    if (!record) {
        record = std::make_shared<TStyledExtent>();
        slot = record;
    }
    return record;
}

bool TStyledExtent::beforeEdit(bool insert, qint64 position, qint64 length, int line, qint64 docLength, int lines)
{
    // Every view of the document hears of an edit before it is made, one after the other.
    if (m_edit.pending && m_edit.insert == insert && m_edit.position == position && m_edit.length == length
        && m_edit.docLength == docLength)
        return false;
    sync(docLength, lines);
    m_edit = {insert, position, length, docLength, line, lines, true};
    m_length = insert ? docLength + length : docLength - length;
    return true;
}

void TStyledExtent::sync(qint64 docLength, int lines)
{
    if (m_edit.pending) {
        m_edit.pending = false;
        const int change = lines - m_edit.linesBefore;
        if (m_edit.insert && change >= 0)
            inserted(m_edit.line, change);
        else if (!m_edit.insert && change <= 0)
            removed(m_edit.line, -change);
        else
            forget();
        m_lines = lines;
    }
    if (docLength != m_length || lines != m_lines)
        forget();
    m_length = docLength;
    m_lines = lines;
}

void TStyledExtent::inserted(int line, int added)
{
    if (line >= m_styledLines)
        return;
    m_styledLines += added;
    if (m_trustFrom > line)
        m_trustFrom += added;
    // The edited lines end in states of their own; a new line holds a copied state, so the line
    // after the last new one must be restyled as well before its state says anything.
    m_trustFrom = std::max(m_trustFrom, added ? line + added + 1 : line);
}

void TStyledExtent::removed(int line, int count)
{
    if (line >= m_styledLines)
        return;
    const int last = line + count;
    m_styledLines = m_styledLines > last ? m_styledLines - count : std::min(m_styledLines, line + 1);
    if (m_trustFrom > last)
        m_trustFrom -= count;
    else if (m_trustFrom > line)
        m_trustFrom = line + 1;
    m_trustFrom = std::max(m_trustFrom, count ? line + 1 : line);
}

void TStyledExtent::restyled(int last, bool settled)
{
    m_styledLines = std::max(m_styledLines, last + 1);
    if (last >= m_trustFrom)
        m_trustFrom = -1;
    // The next line was styled after the state this run left behind.
    if (!settled)
        m_trustFrom = std::max(m_trustFrom, last + 1);
}

void TStyledExtent::forget()
{
    m_styledLines = 0;
    m_trustFrom = -1;
}
