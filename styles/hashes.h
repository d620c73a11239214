#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The six digests of the hash routines; the values are what callers pass.
enum THashKind : quint8 { hkMD5 = 0, hkSHA1 = 1, hkSHA256 = 2, hkSHA512 = 3, hkRIPEMD160 = 4, hkCRC32 = 5 };

// Lower-case hexadecimal digest of a text, hashing the low byte of each UTF-16 code unit.
QString GetStringHash(const QString &text, THashKind kind);
// The same of bytes as they are.
QString GetBytesHash(QByteArrayView bytes, THashKind kind);
// Lower-case hexadecimal digest of a file's whole contents. Throws EFileError
// ("Cannot open file "%s". %s") when the file cannot be opened or read: also for a pipe, socket or
// device, and for one of the kernel's files that would wait for data or never end. Those files
// (which report no size, or one that is not their contents) are read to their end.
QString GetFileHash(const QString &fileName, THashKind kind);
// The whole contents of such a file of the kernel's, read once, so that several digests tell of the
// same contents although it gives other ones at each read (/proc/cpuinfo); false, with nothing read,
// for a file that has a size of its own. Throws as GetFileHash.
bool ReadPseudoFile(const QString &fileName, QByteArray &contents);
// The CRC32 variant of hkCRC32 (initial 0, no final inversion) continued over more bytes.
quint32 UpdateCrc32Variant(quint32 crc, const uchar *data, qsizetype len);
