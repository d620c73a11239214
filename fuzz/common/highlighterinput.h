#pragma once

#include "styles/highlight/languages/highlighterclasses.h"
#include "styles/highlight/languages/highlighterfactory.h"
#include "styles/highlight/tsynhighlighter.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// What the highlighter harnesses share: one instance of every highlighter, made once, and the
// text of an input in either of two decodings.
namespace HighlighterInput {

inline const std::vector<std::unique_ptr<TSynCustomHighlighter>> &highlighters()
{
    static const auto all = [] {
        std::vector<std::unique_ptr<TSynCustomHighlighter>> v;
        for (const QString &name : HighlighterClassNames())
            v.emplace_back(CreateHighlighter(name, nullptr));
        return v;
    }();
    return all;
}

// The bytes as raw UTF-16, so that unpaired surrogates occur, or as UTF-8.
inline QString text(const uint8_t *data, size_t size, bool rawUtf16)
{
    if (rawUtf16)
        return QString(reinterpret_cast<const QChar *>(data), qsizetype(size / 2));
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace HighlighterInput
