#include "editor/print/tprintrows.h"

#include <cstring>

TPrintRows::TPrintRows(const Key &key, QPaintDevice *device)
    : m_key(key)
    , m_metrics(key.font, device)
{
    m_key.tabWidth = qMax(1, m_key.tabWidth);
    m_key.rowsPerPage = qMax(1, m_key.rowsPerPage);
    m_advances.assign(0x10000, -1.0);
    for (int c = 0; c < 0x80; ++c)
        if (c != '\t') // tabs are printed as spaces
            m_widestAscii = qMax(m_widestAscii, advance(QChar(c)));

    const int lines = key.text ? key.text->lineCount() : 0;
    const qint64 perPage = m_key.rowsPerPage;
    qint64 rows = 0;
    for (int i = 0; i < lines; ++i) {
        const int count = m_key.wrap ? rowCount(i) : 1;
        // Pages start at every multiple of rowsPerPage rows, here within the line's rows.
        for (qint64 next = (rows + perPage - 1) / perPage * perPage; next < rows + count; next += perPage)
            m_pageStarts.append(PageStart{i, int(next - rows)});
        rows += count;
    }
}

double TPrintRows::advance(QChar c) const
{
    double &w = m_advances[c.unicode()];
    if (w < 0)
        w = m_metrics.horizontalAdvance(c);
    return w;
}

QString TPrintRows::expandTabs(QStringView text, int tabWidth, QList<int> *map)
{
    QString out;
    if (map)
        map->resize(text.size() + 1);
    if (!text.contains(u'\t')) {
        if (map)
            for (qsizetype i = 0; i <= text.size(); ++i)
                (*map)[i] = int(i);
        return text.toString();
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (map)
            (*map)[i] = int(out.size());
        if (text.at(i) == u'\t')
            out += QString(tabWidth - int(out.size() % tabWidth), QLatin1Char(' '));
        else
            out += text.at(i);
    }
    if (map)
        (*map)[text.size()] = int(out.size());
    return out;
}

template<typename Unit>
bool TPrintRows::fitsUnmeasured(const Unit *units, qsizetype size) const
{
    // Only a line of ASCII characters is bounded by the widest of them.
    unsigned bits = 0;
    for (qsizetype i = 0; i < size; ++i)
        bits |= unsigned(units[i]);
    if (bits >= 0x80)
        return false;
    // Measured sums of the same advances may round a little above the product.
    const double room = m_key.width / (m_widestAscii * (1 + 1e-9));
    if (double(size) * m_key.tabWidth <= room)
        return true;
    qsizetype columns = 0;
    for (qsizetype i = 0; i < size; ++i)
        columns = units[i] == Unit('\t') ? (columns / m_key.tabWidth + 1) * m_key.tabWidth : columns + 1;
    return double(columns) <= room;
}

int TPrintRows::rowCount(int line) const
{
    const TPrintText &text = *m_key.text;
    if (text.isUtf8()) {
        const QByteArrayView bytes = text.utf8Line(line);
        if (bytes.isEmpty() || fitsUnmeasured(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size()))
            return 1;
    } else {
        const QStringView units = text.listLine(line);
        if (units.isEmpty() || fitsUnmeasured(units.utf16(), units.size()))
            return 1;
    }
    return int(lineRows(line, expandTabs(text.line(line), m_key.tabWidth)).size());
}

QList<TPrintRow> TPrintRows::lineRows(int line, const QString &text) const
{
    if (!m_key.wrap || text.isEmpty())
        return {TPrintRow{line, 0, int(text.size()), true}};
    QList<TPrintRow> rows;
    const double width = m_key.width;
    int start = 0;
    while (start < text.size()) {
        double used = 0;
        int end = start;
        int lastSpace = -1;
        while (end < text.size()) {
            const double w = advance(text.at(end));
            if (used + w > width && end > start)
                break;
            used += w;
            if (text.at(end).isSpace())
                lastSpace = end;
            ++end;
        }
        // Break after the last blank of the row when the line goes on and a word would be cut.
        if (end < text.size() && lastSpace >= start && lastSpace + 1 < end && !text.at(end).isSpace())
            end = lastSpace + 1;
        rows.append(TPrintRow{line, start, end - start, start == 0});
        start = end;
    }
    return rows;
}

QList<TPrintRow> TPrintRows::pageRows(int page) const
{
    if (page < 1 || page > m_pageStarts.size())
        return {};
    const PageStart from = m_pageStarts.at(page - 1);
    QList<TPrintRow> rows;
    rows.reserve(m_key.rowsPerPage);
    const int lines = m_key.text->lineCount();
    for (int i = from.line; i < lines && rows.size() < m_key.rowsPerPage; ++i) {
        const QList<TPrintRow> more = lineRows(i, expandTabs(m_key.text->line(i), m_key.tabWidth));
        for (qsizetype r = i == from.line ? from.row : 0; r < more.size() && rows.size() < m_key.rowsPerPage; ++r)
            rows.append(more.at(r));
    }
    return rows;
}
