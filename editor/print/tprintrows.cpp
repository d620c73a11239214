/*
 * Splits the print text into rows and the rows into pages. The constructor makes one pass that
 * counts each line's rows and records only where each page starts; pageRows breaks that page's
 * lines again from the recorded column. lineRows, rowCount and asciiRowCount all end in breakLine,
 * so counting and painting cut lines at the same places. Advances are measured once per UTF-16
 * unit and cached. An ASCII line skips measuring when even its widest possible width fits, and a
 * font whose printable ASCII characters share one advance breaks rows by count alone.
 */
#include "editor/print/tprintrows.h"

#include <algorithm>
#include <cstring>

TPrintRows::TPrintRows(const Key &key, QPaintDevice *device)
    : m_key(key)
    , m_metrics(key.font, device)
{
    // Both are clamped to at least 1 because they are divisors below: tab stops and page
    // boundaries.
    m_key.tabWidth = qMax(1, m_key.tabWidth);
    m_key.rowsPerPage = qMax(1, m_key.rowsPerPage);
    // One slot per UTF-16 unit, filled on first use by advance().
    m_advances.assign(0x10000, -1.0);
    // Bounds the width of any ASCII line; control characters count as 0 through advance().
    for (int c = 0; c < 0x80; ++c)
        if (c != '\t') // tabs are printed as spaces
            m_widestAscii = qMax(m_widestAscii, advance(QChar(c)));
    const double space = advance(QLatin1Char(' '));
    bool uniform = space > 0;
    for (char16_t c = 0x21; c < 0x7F; ++c)
        uniform = uniform && advance(QChar(c)) == space;
    // Counts how many spaces fit by adding advances one at a time, as breakLine adds them, so
    // rounding matches: advance 7 and width 50 give 7 (49 fits, 56 does not). The cap keeps the
    // loop finite for a huge width, and the minimum of 1 keeps every row from being empty.
    if (uniform) {
        double used = 0;
        while (used + space <= m_key.width && m_uniformRow < 1 << 20) {
            used += space;
            ++m_uniformRow;
        }
        m_uniformRow = qMax(1, m_uniformRow);
    }

    const int lines = key.text ? key.text->lineCount() : 0;
    const qint64 perPage = m_key.rowsPerPage;
    qint64 rows = 0;
    for (int i = 0; i < lines; ++i) {
        const int count = m_key.wrap ? rowCount(i) : 1;
        // Pages start at every multiple of rowsPerPage rows: at the line's start, or within it.
        qint64 next = (rows + perPage - 1) / perPage * perPage;
        if (next == rows) {
            m_pageStarts.append(PageStart{i, 0});
            next += perPage;
        }
        // Only a line crossing a page boundary is broken into its rows here; the index next - rows
        // relies on rowCount agreeing with lineRows. With no lines there are no page starts and
        // pageCount is 0.
        if (next < rows + count) {
            const QList<TPrintRow> rowsOfLine = lineRows(i, expandTabs(key.text->line(i), m_key.tabWidth));
            for (; next < rows + count; next += perPage)
                m_pageStarts.append(PageStart{i, rowsOfLine.at(next - rows).start});
        }
        rows += count;
    }
}

// A tab expands to the next multiple of tabWidth in the output: at output column 3 with width 4 it
// adds 1 space, at column 4 it adds 4. A tab's map entry is where its spaces begin.
QString TPrintRows::expandTabs(QStringView text, int tabWidth, QList<int> *map)
{
    QString out;
    if (map)
        map->resize(text.size() + 1);
    // Without tabs the map is the identity and the text is returned unchanged.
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
    // The extra entry maps the end of text to the end of the result.
    if (map)
        (*map)[text.size()] = int(out.size());
    return out;
}

template<typename Unit>
int TPrintRows::asciiRowCount(const Unit *units, qsizetype size) const
{
    // Only a line of ASCII characters is bounded by the widest of them.
    if constexpr (sizeof(Unit) == 1) {
        quint64 bits = 0;
        qsizetype i = 0;
        // Eight bytes are ORed at a time; any byte with its high bit set means UTF-8 beyond ASCII,
        // which must be decoded, so -1 is returned.
        for (; i + 8 <= size; i += 8) {
            quint64 word;
            std::memcpy(&word, units + i, 8);
            bits |= word;
        }
        for (; i < size; ++i)
            bits |= units[i];
        if (bits & 0x8080808080808080ull)
            return -1;
    } else {
        unsigned bits = 0;
        for (qsizetype i = 0; i < size; ++i)
            bits |= units[i];
        if (bits >= 0x80)
            return -1;
    }
    // Measured sums of the same advances may round a little above the product.
    const double room = m_key.width / (m_widestAscii * (1 + 1e-9));
    // Even if every unit were a tab of tabWidth columns the line would fit, so it is one row
    // without scanning further.
    if (double(size) * m_key.tabWidth <= room)
        return 1;
    const Unit *const end = units + size;
    bool tabs = false;
    if constexpr (sizeof(Unit) == 1)
        tabs = std::memchr(units, '\t', size_t(size));
    else
        tabs = std::find(units, end, Unit('\t')) != end;
    // Without tabs each unit is exactly one column.
    if (!tabs && double(size) <= room)
        return 1;
    // Counts columns with tab stops as expandTabs does: at column 5 with tabWidth 4 a tab moves to
    // 8. printable stays true only for space to tilde, which lets breakLine use its count-only
    // path; tabs become spaces and so keep it true.
    qsizetype columns = 0;
    bool printable = true;
    for (const Unit *u = units; u != end; ++u) {
        if (*u == Unit('\t')) {
            columns = (columns / m_key.tabWidth + 1) * m_key.tabWidth;
        } else {
            printable = printable && *u >= Unit(' ') && *u < Unit(0x7F);
            ++columns;
        }
    }
    if (double(columns) <= room)
        return 1;
    // Too wide for the bound: measured, with tabs expanded into a buffer kept from line to line.
    m_expanded.resize(columns);
    QChar *out = m_expanded.data();
    for (const Unit *u = units; u != end; ++u) {
        if (*u == Unit('\t')) {
            const qsizetype to = ((out - m_expanded.constData()) / m_key.tabWidth + 1) * m_key.tabWidth;
            out = std::fill_n(out, to - (out - m_expanded.constData()), QLatin1Char(' '));
        } else {
            *out++ = QChar(char16_t(*u));
        }
    }
    int rows = 0;
    breakLine(m_expanded.constData(), int(columns), 0, printable, [&rows](int, int) {
        ++rows;
        return true;
    });
    return rows;
}

// ASCII lines are counted from the stored bytes or units without building a QString; other lines
// are decoded, expanded and broken by lineRows.
int TPrintRows::rowCount(int line) const
{
    const TPrintText &text = *m_key.text;
    int rows = -1;
    if (text.isUtf8()) {
        const QByteArrayView bytes = text.utf8Line(line);
        rows = asciiRowCount(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
    } else {
        const QStringView units = text.listLine(line);
        rows = asciiRowCount(units.utf16(), units.size());
    }
    // At least one row per line, since an empty line still takes a row.
    if (rows >= 0)
        return qMax(1, rows);
    return int(lineRows(line, expandTabs(text.line(line), m_key.tabWidth)).size());
}

template<typename Row>
void TPrintRows::breakLine(const QChar *text, int size, int start, bool printable, Row row) const
{
    const double width = m_key.width;
    // With equal advances a row is m_uniformRow characters, cut back to just after the last space
    // when the next character would split a word; a row already ending in a space, or with no
    // space, keeps its full length. A row of 10 over "hello world again" gives "hello ", "world ",
    // "again".
    if (printable && m_uniformRow > 0) {
        // Every row holds as many characters as the first, less the part of a word it would cut.
        while (start < size) {
            int end = qMin(size, start + m_uniformRow);
            if (end < size && text[end] != u' ') {
                int blank = end - 1;
                while (blank >= start && text[blank] != u' ')
                    --blank;
                if (blank >= start && blank + 1 < end)
                    end = blank + 1;
            }
            if (!row(start, end - start))
                return;
            start = end;
        }
        return;
    }
    while (start < size) {
        double used = 0;
        int end = start;
        int lastSpace = -1;
        while (end < size) {
            const double w = advance(text[end]);
            // A character is always taken into an empty row, so one wider than the body still gets
            // a row of its own and the loop moves on.
            if (used + w > width && end > start)
                break;
            used += w;
            if (text[end].isSpace())
                lastSpace = end;
            ++end;
        }
        // Break after the last blank of the row when the line goes on and a word would be cut.
        if (end < size && lastSpace >= start && lastSpace + 1 < end && !text[end].isSpace())
            end = lastSpace + 1;
        // The callback returning false ends breaking early, as lineRows does once it has most
        // rows.
        if (!row(start, end - start))
            return;
        start = end;
    }
}

QList<TPrintRow> TPrintRows::lineRows(int line, const QString &text, int from, qsizetype most) const
{
    // A line that is not wrapped, or is empty, is one row of its whole text.
    if (!m_key.wrap || text.isEmpty())
        return {TPrintRow{line, 0, int(text.size()), true}};
    QList<TPrintRow> rows;
    const bool printable = std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u' ' && c < u'\x7F'; });
    breakLine(text.constData(), int(text.size()), from, printable, [&](int start, int length) {
        // first holds only for the row at column 0, so a page starting mid-line shows no line
        // number on its first row.
        rows.append(TPrintRow{line, start, length, start == 0});
        return rows.size() < most;
    });
    return rows;
}

QList<TPrintRow> TPrintRows::pageRows(int page) const
{
    // Pages are numbered from 1; an empty text has none.
    if (page < 1 || page > m_pageStarts.size())
        return {};
    const PageStart from = m_pageStarts.at(page - 1);
    QList<TPrintRow> rows;
    rows.reserve(m_key.rowsPerPage);
    const int lines = m_key.text->lineCount();
    // The first line restarts at the recorded column, which breakLine itself produced, so breaking
    // from there repeats the constructor's rows; later lines start at 0 and take only the rows
    // still missing.
    for (int i = from.line; i < lines && rows.size() < m_key.rowsPerPage; ++i)
        rows += lineRows(i, expandTabs(m_key.text->line(i), m_key.tabWidth), i == from.line ? from.column : 0,
                         m_key.rowsPerPage - rows.size());
    return rows;
}
