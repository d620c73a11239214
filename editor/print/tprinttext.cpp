/*
 * Holds a print job's text either as a copied string list or as one copy of the UTF-8 bytes with
 * the offset where each line starts. fromUtf8 finds the breaks once, utf8Line cuts a line out of
 * the bytes without its break, and line and lines decode on every call.
 */
#include "editor/print/tprinttext.h"

#include <cstring>

std::shared_ptr<const TPrintText> TPrintText::fromLines(const QStringList &lines)
{
    auto text = std::make_shared<TPrintText>();
    text->m_list = lines;
    return text;
}

std::shared_ptr<const TPrintText> TPrintText::fromUtf8(QByteArrayView utf8, int lineCount)
{
    auto text = std::make_shared<TPrintText>();
    text->m_utf8Lines = true;
    text->m_bytes = utf8.toByteArray();
    // An empty text keeps no starts and has 0 lines.
    if (text->m_bytes.isEmpty())
        return text;
    const char *data = text->m_bytes.constData();
    const qsizetype size = text->m_bytes.size();
    QList<qsizetype> &starts = text->m_starts;
    // lineCount is used only as a capacity hint.
    starts.reserve(qMax(1, lineCount) + 1);
    starts.append(0);
    if (!std::memchr(data, '\r', size_t(size))) {
        // Most texts break lines with LF alone, which memchr finds a block at a time.
        for (const char *p = data; (p = static_cast<const char *>(std::memchr(p, '\n', size_t(data + size - p))));)
            starts.append(++p - data);
    } else {
        // CR LF is one break: the CR is skipped so the LF records the next start, and a lone CR or
        // LF also ends a line. "a\r\nb\n" gives starts 0, 3 and 5: three lines, the last empty.
        for (qsizetype i = 0; i < size; ++i) {
            if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')
                ++i;
            if (data[i] == '\r' || data[i] == '\n')
                starts.append(i + 1);
        }
    }
    // A text ending in a break has an empty last line.
    text->m_lineCount = int(starts.size());
    // The entry past the end lets every line read its end from the next entry; utf8Line clamps it
    // to the size.
    starts.append(size + 1);
    return text;
}

QByteArrayView TPrintText::utf8Line(int i) const
{
    const qsizetype start = m_starts.at(i);
    qsizetype end = qMin(m_starts.at(i + 1), m_bytes.size());
    // Every line but the last ends in its break: LF, CR or CR LF.
    if (i + 1 < m_lineCount) {
        if (end > start && m_bytes.at(end - 1) == '\n')
            --end;
        if (end > start && m_bytes.at(end - 1) == '\r')
            --end;
    }
    return QByteArrayView(m_bytes.constData() + start, end - start);
}

QString TPrintText::line(int i) const
{
    // A line outside the text is an empty string.
    if (i < 0 || i >= lineCount())
        return {};
    return m_utf8Lines ? QString::fromUtf8(utf8Line(i)) : m_list.at(i);
}

bool TPrintText::sameUtf8(QByteArrayView utf8) const
{
    // Two empty texts match without comparing bytes.
    return m_utf8Lines && utf8.size() == m_bytes.size()
            && (utf8.isEmpty() || std::memcmp(utf8.data(), m_bytes.constData(), size_t(utf8.size())) == 0);
}

QStringList TPrintText::lines() const
{
    if (!m_utf8Lines)
        return m_list;
    QStringList out;
    out.reserve(m_lineCount);
    for (int i = 0; i < m_lineCount; ++i)
        out.append(line(i));
    return out;
}
