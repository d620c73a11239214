// The content search over any bytes: never a crash; the answer does not depend on the pieces the
// bytes come in, and a whole word found is a phrase found. The update answer of any bytes decodes
// to a version text or "0.0.0.0".
#include "engines/findfiles/tcontentsearch.h"
#include "engines/update/tlicrtc.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const int flags = data[0];
    const qsizetype phraseLength = qsizetype(data[1] % 8) + 1;
    if (size < size_t(2 + phraseLength))
        return 0;
    const QString phrase = QString::fromLatin1(reinterpret_cast<const char *>(data + 2), phraseLength);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 2 + phraseLength), qsizetype(size) - 2 - phraseLength);

    const bool caseSensitive = flags & 1;
    const TContentSearch word(phrase, caseSensitive, true);
    const TContentSearch plain(phrase, caseSensitive, false);
    const auto wholeWord = word.searchBytes(bytes);
    const auto anywhere = plain.searchBytes(bytes);
    const qsizetype piece = qsizetype(flags >> 1) + 1;
    if (word.searchBytes(bytes, piece) != wholeWord || plain.searchBytes(bytes, piece) != anywhere)
        std::abort();
    if (wholeWord == TContentSearch::Result::Found && anywhere != TContentSearch::Result::Found)
        std::abort();

    QByteArray text;
    if (TLicRTC::decodeBody(bytes, text))
        (void)TLicRTC::answerString(text);
    if (TLicRTC::answerString(bytes).isEmpty() && !bytes.startsWith("string:"))
        std::abort();
    return 0;
}
