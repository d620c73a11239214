// Input: byte 0 picks the highlighter, byte 1 the first line's state and the decoding (odd: raw
// UTF-16 so unpaired surrogates occur, even: UTF-8), the rest is the text, split at line feeds.
// Any gap, overlap or foreign attribute in a line's tokens stops the run.
#include "fuzz/common/highlighterinput.h"
#include "styles/highlight/tsynhighlighter.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const auto &all = HighlighterInput::highlighters();
    const TSynCustomHighlighter &h = *all[data[0] % all.size()];
    static const TSynLineState firstStates[] = {0u, 1u, 2u, 0xFFFFFFFFu, 0x80000001u, 0x10000000u, 0x20000005u, 3u};
    TSynLineState state = firstStates[(data[1] >> 1) % 8];
    const QString text = HighlighterInput::text(data + 2, size - 2, data[1] & 1);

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
