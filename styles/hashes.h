#pragma once

#include <QByteArrayView>
#include <QString>

// The six digests of the hash routines; the values are what callers pass.
enum THashKind : quint8 { hkMD5 = 0, hkSHA1 = 1, hkSHA256 = 2, hkSHA512 = 3, hkRIPEMD160 = 4, hkCRC32 = 5 };

// Lower-case hexadecimal digest of a text, hashing the low byte of each UTF-16 code unit.
QString GetStringHash(const QString &text, THashKind kind);
// The same of bytes as they are.
QString GetBytesHash(QByteArrayView bytes, THashKind kind);
// Lower-case hexadecimal digest of a file's whole contents. Throws EFileError
// ("Cannot open file "%s". %s") when the file cannot be opened or read.
QString GetFileHash(const QString &fileName, THashKind kind);
// The CRC32 variant of hkCRC32 (initial 0, no final inversion) continued over more bytes.
quint32 UpdateCrc32Variant(quint32 crc, const uchar *data, qsizetype len);
