/*
 * Drives every export. ExportAll clears the buffer and calls beginExport. For each line it runs
 * the highlighter with the state the previous line left, brackets the line with openLine and
 * closeLine, and turns its token list into runs for writeToken. The bytes that finishExport
 * returns become the buffer, which SaveToFile hands to FileSaver, turning its failure reason into
 * an EFileError.
 */
#include "styles/highlight/export/tsynexporter.h"

#include "styles/efileerror.h"
#include "styles/filesaver.h"
#include "styles/highlight/tsynhighlighter.h"

#include <QDir>
#include <QFile>

#include <cmath>

TSynCustomExporter::TSynCustomExporter(QObject *parent) : QObject(parent) {}

int TSynCustomExporter::fontPointSize() const
{
    // Pixels to points at 96 per inch with the sign dropped: the default -13 gives 13 × 72 / 96 =
    // 9.75, rounded to 10.
    return int(std::lround(std::abs(m_fontHeight) * 72.0 / 96.0));
}

void TSynCustomExporter::ExportAll(const QStringList &lines)
{
    m_buffer.clear();
    if (!m_highlighter || lines.isEmpty() || (lines.size() == 1 && lines.first().isEmpty()))
        return;

    beginExport();
    QList<TSynToken> tokens;
    TSynLineState state = 0;
    const int count = int(lines.size());
    for (int i = 0; i < count; ++i) {
        const QString &line = lines.at(i);
        tokens.clear();
        // The state returned for one line is passed in for the next, so a construct that spans
        // lines carries on.
        state = m_highlighter->highlightLine(line, state, tokens);
        openLine(i);
        // Runs of one attribute go out as one token; text that a faulty token list leaves out or
        // covers twice is written once, plain where no token covers it.
        qsizetype pos = 0, runStart = 0;
        const TSynHighlighterAttributes *runAttr = nullptr;
        // Flushes the pending run only when the attribute changes, so neighbouring text of one
        // attribute merges into one writeToken call; a span that ends at or before pos changes
        // nothing.
        auto extend = [&](qsizetype end, const TSynHighlighterAttributes *attr) {
            if (end <= pos)
                return;
            if (attr != runAttr) {
                if (pos > runStart)
                    writeToken(QStringView(line).mid(runStart, pos - runStart), runAttr);
                runStart = pos;
                runAttr = attr;
            }
            pos = end;
        };
        for (const TSynToken &t : tokens) {
            // Clamping the start to pos skips text an earlier token already covered. E.g. on "ab
            // cd", tokens {0,2,A} and {3,2,A} give "ab" as A, " " plain and "cd" as A.
            const qsizetype start = qBound<qsizetype>(pos, t.start, line.size());
            const qsizetype end = qBound<qsizetype>(start, qsizetype(t.start) + t.length, line.size());
            extend(start, nullptr);
            extend(end, t.attr);
        }
        extend(line.size(), nullptr);
        if (pos > runStart)
            writeToken(QStringView(line).mid(runStart, pos - runStart), runAttr);
        // last tells the format not to add a separator after the final line.
        closeLine(i, i == count - 1);
    }
    m_buffer = finishExport();
}

void TSynCustomExporter::SaveToFile(const QString &fileName) const
{
    QString reason;
    if (!FileSaver::save(fileName, m_buffer, &reason))
        throw EFileError(QStringLiteral("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(fileName), reason));
}
