#pragma once

#include "styles/filelayer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// The one way the programs write a file. The new contents go to a new file beside the old one,
// which gets the old file's owner, group, permission bits and extended attributes, is synced and
// then renamed over it; a file that must keep its identity (more hard links, an owner the saver
// cannot give a new file, a folder where no file can be made) is overwritten in place once its
// new contents are complete, with room reserved first, the written size verified and the old
// contents put back if writing fails. Any failing write, flush, sync, link or rename fails the
// save, leaves the old file as it was and says why in the system's words.
class FileSaver
{
public:
    explicit FileSaver(const QString &fileName);
    ~FileSaver();
    FileSaver(const FileSaver &) = delete;
    FileSaver &operator=(const FileSaver &) = delete;

    bool open();
    bool write(QByteArrayView bytes);
    // Puts the written bytes in the file's place; false when anything failed since open().
    bool commit();
    void cancel();
    // The system's reason for the first failure, e.g. "No space left on device".
    QString errorString() const { return m_error; }

    // open(), write(bytes), commit(); reason gets errorString() on failure.
    static bool save(const QString &fileName, QByteArrayView bytes, QString *reason = nullptr);

    // Test seam: records the file-layer calls of every save while it is set, and makes the one
    // numbered failCall (from 0), or the write that would take the bytes written past failByte
    // (which writes up to that byte first), fail with error, or end the process with exit code
    // 137 to stand for a kill at that point. The seam fires once.
    enum class Call { Inspect, Open, Read, Reserve, Write, Truncate, Size, Attributes, Sync, Link, Close, Rename };
    struct Seam {
        int failCall = -1;
        qint64 failByte = -1;
        int error = FileLayer::diskFullError();
        bool exit = false;
        QList<Call> calls;
        qint64 written = 0;
    };
    static void setSeam(Seam *seam);
    static QString callName(Call call);

private:
    bool fail(int error);
    bool fail(const QString &reason);
    int step(Call call);
    int writeAt(qint64 offset, const char *data, qint64 size);
    bool flush();
    bool commitReplacement();
    bool commitInPlace();
    void restore(const QByteArray &old);
    void closeHandle();

    QString m_fileName;
    FileLayer::Target m_target;
    FileLayer::Handle m_handle = FileLayer::kNoHandle;
    QString m_tempName;
    QByteArray m_buffer;
    qint64 m_offset = 0;
    qint64 m_writtenBack = 0; // the bytes before it are on their way to the disk
    bool m_open = false;
    QString m_error;
};
