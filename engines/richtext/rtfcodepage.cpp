/*
 * Maps a font's \fcharset number to a Windows code page, and appends bytes decoded in a given code
 * page to a string. On Windows the system converter does the decoding. Elsewhere QStringDecoder
 * does it under a codec name built from the number, and the program's own Windows-1252 table takes
 * whatever that cannot handle.
 */
#include "engines/richtext/rtfcodepage.h"

#include "styles/ansicodepage.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QStringDecoder>
#endif

namespace RtfCodePage {

int ofCharset(int charset)
{
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    default: return 0; // ANSI, default and symbol sets
    }
}

#ifdef Q_OS_WIN

void decode(int cp, QByteArrayView bytes, QString &out)
{
    if (bytes.isEmpty())
        return;
    const int n = int(bytes.size());
    // This first call only measures the output. A count of zero or less means the code page cannot
    // be used, so the bytes are measured again as 1252.
    int wide = MultiByteToWideChar(UINT(cp), 0, bytes.data(), n, nullptr, 0);
    if (wide <= 0) {
        cp = 1252;
        wide = MultiByteToWideChar(UINT(cp), 0, bytes.data(), n, nullptr, 0);
    }
    const qsizetype start = out.size();
    // The string grows by the measured count and the second call writes straight into the new
    // tail, so text already in out stays as it was.
    out.resize(start + wide);
    MultiByteToWideChar(UINT(cp), 0, bytes.data(), n, reinterpret_cast<wchar_t *>(out.data() + start), wide);
}

#else

namespace {

QByteArray decoderName(int cp)
{
    switch (cp) {
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 1361: return "johab";
    case 10000: return "macintosh";
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 65001: return "UTF-8";
    // Any other page gets the windows- prefix, so 1250 becomes windows-1250. A name the decoder
    // does not know fails isValid below.
    default: return "windows-" + QByteArray::number(cp);
    }
}

} // namespace

void decode(int cp, QByteArrayView bytes, QString &out)
{
    if (bytes.isEmpty())
        return;
    // The program's own Windows-1252 keeps the five bytes the code page leaves undefined.
    if (cp != 1252 && cp > 0) {
        QStringDecoder decoder(decoderName(cp).constData());
        if (decoder.isValid()) {
            out += decoder.decode(bytes);
            return;
        }
    }
    TAnsiCodePage::decode(bytes, out);
}

#endif

} // namespace RtfCodePage
