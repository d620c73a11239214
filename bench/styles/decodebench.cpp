// Piecewise decoding of a 100 MB document (1 MiB chunks) against Qt's one-piece decoding of the same bytes.
#include "styles/ttextdecoder.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

// 100,000,000 bytes, fed in pieces of 1,048,576. For the ANSI buffer of exactly kSize, that is 95
// full pieces and a last piece of 385,280 bytes.
constexpr qsizetype kSize = 100 * 1000 * 1000;
constexpr qsizetype kChunk = 1 << 20;

// The better of two runs: the first also pays for the fresh pages of the string.
template <typename F>
double best(F f)
{
    double t = 1e9;
    for (int i = 0; i < 2; ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        t = qMin(t, timer.nsecsElapsed() / 1e9);
    }
    return t;
}

void run(const char *figure, TTextEncoding enc, const QByteArray &bytes, const char *refName,
         QString (*reference)(const QByteArray &))
{
    QString ours;
    const double t = best([&] {
        ours.clear();
        // Reserving bytes.size() code units is enough for both encodings here, since each byte
        // gives at most one UTF-16 unit.
        ours.reserve(bytes.size());
        TTextDecoder dec(enc);
        for (qsizetype i = 0; i < bytes.size(); i += kChunk)
            dec.feed(QByteArrayView(bytes).sliced(i, qMin(kChunk, bytes.size() - i)), ours);
        dec.finish(ours);
    });
    QString ref;
    const double r = best([&] { ref = reference(bytes); });
    // MISMATCH is appended when the piecewise result differs from the one-piece result.
    std::printf("%s: %.3f s (ratio %.2f x reference \"%s\": %.3f s)%s\n", figure, t, t / r, refName, r,
                ours == ref ? "" : " MISMATCH");
}

} // namespace

int main()
{
    QByteArray text;
    // The loop appends whole lines until the size reaches kSize, so it overshoots by less than one
    // line; the reserve covers that.
    text.reserve(kSize + 100);
    // The line holds a two-byte and a three-byte UTF-8 sequence, so some sequences can fall across
    // a 1 MiB boundary.
    const QByteArray line = "Kavrel \xC3\xA9\xE2\x82\xAC line of text with some words in it, 0123456789.\r\n";
    while (text.size() < kSize)
        text += line;
    run("UTF-8 decode, 100 MB in 1 MiB pieces", TTextEncoding::Utf8NoBom, text, "QString::fromUtf8, one piece",
        [](const QByteArray &b) { return QString::fromUtf8(b); });
    QByteArray ansi(kSize, Qt::Uninitialized);
    for (qsizetype i = 0; i < ansi.size(); ++i)
        ansi[i] = char(0x20 + (i * 7) % 0x5F);
    run("ANSI decode, 100 MB in 1 MiB pieces", TTextEncoding::Ansi, ansi, "QString::fromLatin1, one piece",
        [](const QByteArray &b) { return QString::fromLatin1(b); });
    return 0;
}
