#pragma once

#include "editor/print/tprinttext.h"

#include <QFont>
#include <QFontMetricsF>
#include <QList>

#include <memory>
#include <vector>

class QPaintDevice;

// A part of a line printed on one row of a page.
struct TPrintRow
{
    int line = 0;   // from 0
    int start = 0;  // in the line's text with tabs expanded
    int length = 0;
    bool first = true; // the line's first row, which shows the line number
    bool operator==(const TPrintRow &other) const = default;
};

// The document's lines cut into rows (wrapped at the body's width or left whole) and the rows
// into pages. Breaking needs widths, not colours: the one pass over the text keeps only where
// each page starts, and takes a line as one row without measuring it when even its widest
// characters would fit. The rows of a page are broken again when the page is asked for.
class TPrintRows
{
public:
    struct Key
    {
        std::shared_ptr<const TPrintText> text;
        QFont font; // sized for the layout's resolution
        int tabWidth = 8;
        bool wrap = true;
        double width = 1;
        int rowsPerPage = 1;
        bool operator==(const Key &other) const = default;
    };

    TPrintRows(const Key &key, QPaintDevice *device);

    const Key &key() const { return m_key; }
    int pageCount() const { return int(m_pageStarts.size()); }
    // The rows of a page (from 1); empty for a page that does not exist.
    QList<TPrintRow> pageRows(int page) const;
    // The rows of line i, whose text with tabs expanded is expanded: at most most rows, from the
    // row that starts at column from.
    QList<TPrintRow> lineRows(int line, const QString &expanded, int from = 0, qsizetype most = INT_MAX) const;

    // text with tabs expanded to the next multiple of tabWidth; map (when given) takes each
    // position of text to its position in the result, with one entry past the end.
    static QString expandTabs(QStringView text, int tabWidth, QList<int> *map = nullptr);

private:
    struct PageStart
    {
        int line = 0;
        int column = 0; // where the page's first row starts in the line with tabs expanded
    };
    int rowCount(int line) const;
    // Rows of a line of size units, or -1 when it needs decoding first (not ASCII).
    template<typename Unit>
    int asciiRowCount(const Unit *units, qsizetype size) const;
    // Breaks text into rows from column start, calling row(start, length) for each until it
    // returns false; printable: only characters from space to tilde.
    template<typename Row>
    void breakLine(const QChar *text, int size, int start, bool printable, Row row) const;
    double advance(QChar c) const
    {
        double &w = m_advances[c.unicode()];
        // Control characters print as nothing; what the font's metrics say of them depends on
        // which fallback fonts happen to be loaded.
        if (w < 0)
            w = c.category() == QChar::Other_Control ? 0 : m_metrics.horizontalAdvance(c);
        return w;
    }

    Key m_key;
    QFontMetricsF m_metrics;
    double m_widestAscii = 0;
    // When every character from space to tilde has the same advance, the number of them a row
    // holds (summed as the breaking sums them); 0 otherwise.
    int m_uniformRow = 0;
    mutable std::vector<double> m_advances; // by UTF-16 unit; negative until measured
    QList<PageStart> m_pageStarts;
    mutable QString m_expanded; // reused while counting rows
};
