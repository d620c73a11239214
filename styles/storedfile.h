#pragma once

#include <QByteArray>
#include <QString>

// The files the programs keep for themselves (settings, style files, session and recent lists,
// overrides, page-setup templates). A pipe or device in place of one must neither block a start nor
// feed it without end, so only a regular file is read, and never more than a bound fitting its kind.
namespace StoredFile {

// Bounds by kind, far above what the programs ever write.
constexpr qint64 NameLimit = 64 * 1024;            // a single name ("LastUsed.style")
constexpr qint64 ListLimit = 4 * 1024 * 1024;      // lists of paths or names, INI files, overrides
constexpr qint64 XmlLimit = 8 * 1024 * 1024;       // XML property files: settings and styles
constexpr qint64 TemplateLimit = 8 * 1024 * 1024;  // rich-text header and footer templates

enum class Status { Ok, Missing, NotRegular, TooLarge, Failed };

struct Result
{
    Status status = Status::Missing;
    QByteArray bytes;
    QString error; // the reason, for messages; empty when Ok
    bool ok() const { return status == Status::Ok; }
};

// Reads the whole file when it is a regular file of at most limit bytes.
Result read(const QString &fileName, qint64 limit);

// As read(); anything but success throws EFileError "Cannot open file "<name>". <reason>".
QByteArray readOrThrow(const QString &fileName, qint64 limit);

} // namespace StoredFile
