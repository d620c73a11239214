#include "styles/ttextdecoder.h"
TTextDecoder::TTextDecoder(TTextEncoding e) : m_encoding(e) {}
bool TTextDecoder::feed(QByteArrayView, QString &) { return false; }
bool TTextDecoder::finish(QString &) { return false; }
void TTextDecoder::decodeBody(QByteArrayView, QString &) {}
