// Input: byte 0 picks the highlighter, byte 1 the format (bit 0: RTF), token backgrounds (bit 1)
// and the decoding (bit 2: raw UTF-16 so unpaired surrogates occur, else UTF-8); the rest is the
// text, split at line feeds. An RTF result must be plain ASCII with balanced groups; an HTML result
// must be whole and hold no unescaped "<" from the text.
#include "fuzz/common/highlighterinput.h"
#include "styles/highlight/export/tsynexporterhtml.h"
#include "styles/highlight/export/tsynexporterrtf.h"
#include "styles/highlight/tsynhighlighter.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

void checkRtf(const QByteArray &rtf)
{
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf.at(i);
        if (uchar(c) >= 0x80)
            abort();
        if (c == '\\') {
            ++i; // the escaped character or the control word's first letter
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth < 0)
                abort();
        }
    }
    if (depth != 0)
        abort();
}

void checkHtml(const QByteArray &html)
{
    const qsizetype start = html.indexOf("<pre>\r\n");
    const qsizetype end = html.lastIndexOf("</pre>");
    if (start < 0 || end < start || !html.endsWith("</html>\r\n"))
        abort();
    // Inside the block only span tags open.
    for (qsizetype i = html.indexOf('<', start + 5); i >= 0 && i < end; i = html.indexOf('<', i + 1)) {
        const QByteArray rest = html.mid(i, 7);
        if (!rest.startsWith("<span c") && !rest.startsWith("</span>"))
            abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const auto &all = HighlighterInput::highlighters();
    TSynCustomHighlighter *h = all[data[0] % all.size()].get();
    const QString text = HighlighterInput::text(data + 2, size - 2, data[1] & 4);
    const QStringList lines = text.split(QLatin1Char('\n'));

    std::unique_ptr<TSynCustomExporter> exporter;
    if (data[1] & 1)
        exporter = std::make_unique<TSynExporterRTF>();
    else
        exporter = std::make_unique<TSynExporterHTML>();
    exporter->setHighlighter(h);
    exporter->setUseBackground(data[1] & 2);
    exporter->setTitle(lines.first());
    exporter->ExportAll(lines);
    if (exporter->buffer().isEmpty()) {
        if (!(lines.size() == 1 && lines.first().isEmpty()))
            abort();
        return 0;
    }
    if (data[1] & 1)
        checkRtf(exporter->buffer());
    else
        checkHtml(exporter->buffer());
    return 0;
}
