// Input: byte 0 picks the highlighter, byte 1 the first line's state and the decoding (odd: raw
// UTF-16 so unpaired surrogates occur, even: UTF-8), the rest is the text, split at line feeds.
// Any gap, overlap or foreign attribute in a line's tokens stops the run.
#include "styles/highlight/languages/highlighterclasses.h"
#include "styles/highlight/languages/highlighterfactory.h"
#include "styles/highlight/tsynhighlighter.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

const std::vector<std::unique_ptr<TSynCustomHighlighter>> &highlighters()
{
    static const auto all = [] {
        std::vector<std::unique_ptr<TSynCustomHighlighter>> v;
        for (const QString &name : HighlighterClassNames())
            v.emplace_back(CreateHighlighter(name, nullptr));
        return v;
    }();
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const auto &all = highlighters();
    const TSynCustomHighlighter &h = *all[data[0] % all.size()];
    static const TSynLineState firstStates[] = {0u, 1u, 2u, 0xFFFFFFFFu, 0x80000001u, 0x10000000u, 0x20000005u, 3u};
    TSynLineState state = firstStates[(data[1] >> 1) % 8];
    QString text;
    if (data[1] & 1)
        text = QString(reinterpret_cast<const QChar *>(data + 2), qsizetype((size - 2) / 2));
    else
        text = QString::fromUtf8(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));

    QList<TSynToken> tokens;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        state = h.highlightLine(line, state, tokens);
        qsizetype pos = 0;
        for (const TSynToken &t : tokens) {
            if (t.start != pos || t.length <= 0 || (t.attr && !h.Attributes().contains(t.attr)))
                abort();
            pos += t.length;
        }
        if (pos != line.size())
            abort();
    }
    return 0;
}
