/*
 * Gives callers a QSettings working on a private temporary copy of a settings file read through
 * StoredFile. When that object is destroyed, the copy is written back with FileSaver, but only if
 * its bytes changed. Failures to make the copy, read the file or write it back go as messages to
 * the handler set by setWriteFailureHandler, if one is set. nativePath gives an empty path on
 * Windows and elsewhere a .conf path under the generic config folder.
 */
#include "platform/ui/settingsfile.h"

#include "styles/filesaver.h"
#include "styles/storedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

std::function<void(const QString &)> &failureHandler()
{
    // One handler for the whole process; until setWriteFailureHandler sets one, failure messages
    // are dropped.
    static std::function<void(const QString &)> handler;
    return handler;
}

void reportFailure(const QString &message)
{
    if (failureHandler())
        failureHandler()(message);
}

QString notSaved()
{
    return QStringLiteral("The window and option settings of this run were not saved.");
}

// Settings on a private copy of the file, which goes back to the file when they are destroyed
// unless the file could not be read (unread gives the reason).
class CopiedSettings final : public QSettings
{
public:
    CopiedSettings(std::unique_ptr<QTemporaryDir> folder, const QString &copy, const QString &fileName,
                   const QByteArray &read, const QString &unread)
        : QSettings(copy, QSettings::IniFormat), m_folder(std::move(folder)), m_copy(copy), m_fileName(fileName),
          m_read(read), m_unread(unread)
    {
    }
    // Write-back happens in the destructor, so settings reach the file only when the object
    // returned by open is destroyed.
    ~CopiedSettings() override { writeBack(); }

private:
    void writeBack()
    {
        // sync flushes pending values into the copy, and status then shows whether that worked.
        sync();
        const QString name = QDir::toNativeSeparators(m_fileName);
        if (status() != QSettings::NoError) {
            reportFailure(QStringLiteral("Cannot write the settings of \"%1\".\n\n%2").arg(name, notSaved()));
            return;
        }
        QFile copy(m_copy);
        const QByteArray bytes = copy.open(QIODevice::ReadOnly) ? copy.readAll() : QByteArray();
        // Unchanged bytes mean nothing to save, including a file that could not be read and whose
        // settings were never touched.
        if (bytes == m_read)
            return;
        // A file that could not be read is not overwritten, since the new bytes would replace
        // content that was never loaded.
        if (!m_unread.isEmpty()) {
            reportFailure(QStringLiteral("Cannot open file \"%1\". %2 It is left as it is.\n\n%3")
                              .arg(name, m_unread, notSaved()));
            return;
        }
        QString reason;
        // The target folder is made first, for a file that does not exist yet.
        QDir().mkpath(QFileInfo(m_fileName).absolutePath());
        if (!FileSaver::save(m_fileName, bytes, &reason))
            reportFailure(QStringLiteral("Cannot create file \"%1\". %2\n\n%3").arg(name, reason, notSaved()));
    }

    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_copy;
    QString m_fileName;
    QByteArray m_read;
    QString m_unread;
};

} // namespace

namespace SettingsFile {

QString nativePath(const QString &organization, const QString &application)
{
#ifdef Q_OS_WIN
    Q_UNUSED(organization);
    Q_UNUSED(application);
    return QString();
#else
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.config");
    return folder + u'/' + organization + u'/' + application + QStringLiteral(".conf");
#endif
}

std::unique_ptr<QSettings> open(const QString &fileName)
{
    StoredFile::Result read = StoredFile::read(fileName, StoredFile::ListLimit);
    // A missing file is not an error: the settings start empty and the file is made on write-back.
    if (read.status == StoredFile::Status::Missing)
        read.error.clear();
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid()) {
        // Without a private copy: QSettings keeps what is set in memory only.
        reportFailure(QStringLiteral("Cannot make a temporary folder for the settings. %1\n\n%2")
                          .arg(folder->errorString(), notSaved()));
        return std::make_unique<QSettings>(QString(), QSettings::IniFormat);
    }
    const QString copy = folder->filePath(QStringLiteral("settings.ini"));
    if (!read.bytes.isEmpty()) {
        QFile f(copy);
        // If the copy cannot be written, its bytes are cleared and the error kept, so write-back
        // treats the file as unread and leaves it as it is.
        if (!f.open(QIODevice::WriteOnly) || f.write(read.bytes) != read.bytes.size() || !f.flush()) {
            read.error = f.errorString();
            read.bytes.clear();
        }
    }
    return std::make_unique<CopiedSettings>(std::move(folder), copy, fileName, read.bytes, read.error);
}

void setWriteFailureHandler(std::function<void(const QString &message)> handler)
{
    failureHandler() = std::move(handler);
}

} // namespace SettingsFile
