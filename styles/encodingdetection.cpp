#include "styles/encodingdetection.h"
TTextEncoding::Kind DetectEncoding(QByteArrayView) { return TTextEncoding::Ansi; }
bool IsUtf8Text(QByteArrayView, bool *) { return false; }
