// Detection and decoding of any bytes: never a crash; ANSI and UTF-16 never fail; a UTF-8 text
// that decodes whole decodes the same piece by piece.
#include "styles/encodingdetection.h"
#include "styles/ttextdecoder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const TTextEncoding enc(DetectEncoding(bytes));
    QString whole;
    const bool ok = enc.decode(bytes, whole);
    if (!ok && !enc.isUtf8())
        std::abort();
    TTextDecoder dec(enc);
    QString pieces;
    const qsizetype step = size > 0 ? qsizetype(data[0] % 7) + 1 : 1;
    bool pieceOk = true;
    for (qsizetype i = 0; i < bytes.size() && pieceOk; i += step)
        pieceOk = dec.feed(bytes.sliced(i, qMin(step, bytes.size() - i)), pieces);
    pieceOk = pieceOk && dec.finish(pieces);
    if (pieceOk != ok || (ok && pieces != whole))
        std::abort();
    if (enc.kind() == TTextEncoding::Ansi && enc.encode(whole) != bytes.toByteArray()) {
#ifndef Q_OS_WIN
        std::abort(); // every byte read as ANSI must write back unchanged
#endif
    }
    return 0;
}
