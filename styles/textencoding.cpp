#include "styles/textencoding.h"
QByteArray TTextEncoding::preamble() const { return {}; }
QString TTextEncoding::name() const { return {}; }
bool TTextEncoding::decode(QByteArrayView, QString &) const { return false; }
QByteArray TTextEncoding::encode(QStringView) const { return {}; }
