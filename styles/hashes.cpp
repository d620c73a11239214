#include "styles/hashes.h"
QString GetStringHash(const QString &, THashKind) { return {}; }
QString GetFileHash(const QString &, THashKind) { return {}; }
quint32 UpdateCrc32Variant(quint32 crc, const uchar *, qsizetype) { return crc; }
