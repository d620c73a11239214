#pragma once

#include "styles/filelayer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// The one way the programs write a file. The new contents go to a new file beside the old one,
// which gets the old file's owner, group, permission bits and extended attributes, is synced and
// then renamed over it; a file that must keep its identity (more hard links, an owner the saver
// cannot give a new file, a folder where no file can be made) is overwritten in place, after a
// copy of its old contents has been synced under a name of its own (see backupNames()); the copy
// goes once the new contents are synced, and is copied back if writing fails. Any failing write,
// flush, sync, link or rename fails the save, leaves the old file as it was and says why in the
// system's words. A copy that a crash left behind is never overwritten.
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

    // Where the copy of a file's old contents is kept while it is written in place, in the order
    // tried: beside it ("name.tarnel-backup", then "-2" to "-9") when its folder can be written,
    // else in the "Backups" folder of the per-user data folder, under its name and a digest of its
    // path.
    static QStringList backupNames(const QString &fileName);
    // The copies of fileName's old contents that interrupted saves have left.
    static QStringList leftBackups(const QString &fileName);

    // Test seam: records the file-layer calls of every save while it is set, and makes the one
    // numbered failCall (from 0), or the write that would take the bytes written past failByte
    // (which writes up to that byte first), fail with error, or end the process with exit code
    // 137 to stand for a kill at that point. The seam fires once.
    enum class Call { Inspect, Open, Read, Reserve, Write, Truncate, Size, Attributes, Sync, Link, Close, Rename, Copy };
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
    static QStringList backupNamesIn(const QString &path, bool beside);
    bool openInPlace();
    bool keepOldContents();
    bool commitInPlace();
    bool restore();
    void dropBackup();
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
    // Writing in place: the copy of the old contents, its name once it is whole, and whether the
    // file itself has been touched.
    FileLayer::Handle m_backup = FileLayer::kNoHandle;
    QString m_backupTemp;
    QString m_backupName;
    qint64 m_oldSize = 0;
    bool m_touched = false;
};
