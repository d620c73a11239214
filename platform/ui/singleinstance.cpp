#include "platform/ui/singleinstance.h"

#include "platform/ui/dialogseam.h"
#include "platform/ui/instanceplace.h"
#include "platform/ui/windowutil.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QtEndian>

#include <exception>

namespace {

// Frame: 4-byte little-endian length of the UTF-16LE payload, then the payload. The answer is one
// byte once the first instance has handled it.
constexpr quint32 kMaxPayload = 256u * 1024u * 1024u;
constexpr char kAck = '\x06';
const char kBufferProperty[] = "tarnelHandOverBuffer";

std::function<void()> &decisionHook()
{
    static std::function<void()> hook;
    return hook;
}

std::function<bool(qintptr)> &peerCheck()
{
    static std::function<bool(qintptr)> check = PeerIsCurrentUser;
    return check;
}

// Room the socket's name needs in its folder: a socket path has at most 107 bytes on Linux.
constexpr qsizetype kSocketNameLength = 24;

QString currentUserName()
{
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("USERNAME");
    if (name.isEmpty())
        name = QDir::home().dirName();
    return name;
}

QString lowerAZ(const QString &text)
{
    // Only A to Z fold, as file names are compared elsewhere.
    QString out = text;
    for (QChar &ch : out) {
        if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
            ch = QChar(ch.unicode() + 32);
    }
    return out;
}

QByteArray frameFor(const QString &text)
{
    QByteArray payload;
    payload.resize(text.size() * 2);
    qToLittleEndian<quint16>(text.utf16(), text.size(), payload.data());
    QByteArray frame(4, '\0');
    qToLittleEndian<quint32>(static_cast<quint32>(payload.size()), frame.data());
    return frame + payload;
}

// A lock this user cannot write (one left by another user, or something else in its place) can
// never be taken nor found stale, so waiting for it only delays the start: it is removed, which
// the user's private folder allows; true when the lock can be waited for now.
bool clearUnusableLock(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isFile() && !info.isSymLink() && info.isWritable())
        return true;
    if (info.isDir() && !info.isSymLink())
        return QDir().rmdir(path);
    return QFile::remove(path);
}

} // namespace

TSingleInstance::TSingleInstance(const QString &programPath, const QString &userName, QObject *parent)
    : QObject(parent)
{
    QString path = programPath;
    if (path.isEmpty())
        path = QCoreApplication::applicationFilePath();
    const QString name = serverNameFor(path, userName.isEmpty() ? currentUserName() : userName, DesktopSessionKey());
    // The channel lives in a folder of this user's own, so nobody else can take its name first.
    m_folder = PrivateRuntimeFolder(kSocketNameLength);
    if (m_folder.isEmpty())
        return;
    m_serverName = QDir(m_folder).filePath(name);
    m_lockPath = m_serverName + QStringLiteral(".lock");
}

TSingleInstance::~TSingleInstance()
{
    if (m_server)
        m_server->close();
}

QString TSingleInstance::serverNameFor(const QString &programPath, const QString &userName, const QString &session)
{
    const QString path = QDir::cleanPath(QFileInfo(programPath).absoluteFilePath());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(lowerAZ(QDir::toNativeSeparators(path)).toUtf8());
    hash.addData(QByteArrayView("\n"));
    hash.addData(userName.toUtf8());
    hash.addData(QByteArrayView("\n"));
    hash.addData(session.toUtf8());
    return QStringLiteral("tarnel-") + QString::fromLatin1(hash.result().toHex().left(16));
}

QString TSingleInstance::serverName() const
{
    return m_serverName;
}

QString TSingleInstance::joinParameters(const QStringList &parameters)
{
    QString text;
    for (const QString &p : parameters)
        text += p + QStringLiteral("\r\n");
    return text;
}

QStringList TSingleInstance::splitParameters(const QString &text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

void TSingleInstance::setDecisionHook(std::function<void()> hook)
{
    decisionHook() = std::move(hook);
}

void TSingleInstance::setPeerCheck(std::function<bool(qintptr)> check)
{
    peerCheck() = check ? std::move(check) : std::function<bool(qintptr)>(PeerIsCurrentUser);
}

bool TSingleInstance::isFirst()
{
    if (m_decision >= 0)
        return m_decision == 1;
    if (m_serverName.isEmpty()) {
        // No private place for the channel: this start runs on its own rather than talk to a stranger.
        m_decision = 1;
        return true;
    }

    // The lock makes "nobody answers, so I listen" one step for simultaneous starts.
    QLockFile lock(m_lockPath);
    lock.setStaleLockTime(30000);
    const bool locked = lock.tryLock(clearUnusableLock(m_lockPath) ? 60000 : 0);

    auto *client = new QLocalSocket(this);
    client->connectToServer(m_serverName);
    if (client->waitForConnected(2000)) {
        if (peerCheck()(client->socketDescriptor())) {
            m_client = client;
            m_decision = 0;
            return false;
        }
        // Whoever listens there is not this user's instance: nothing is handed to it, and this start
        // runs on its own.
        client->abort();
        delete client;
        m_decision = 1;
        return true;
    }
    delete client;
    if (decisionHook())
        decisionHook()();

    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_serverName)) {
        // Nobody answered: what is left is the socket of an instance that is gone.
        QLocalServer::removeServer(m_serverName);
        m_server->listen(m_serverName);
    }
    connect(m_server, &QLocalServer::newConnection, this, &TSingleInstance::onNewConnection);
    if (locked)
        lock.unlock();
    m_decision = 1;
    return true;
}

bool TSingleInstance::sendParameters(const QStringList &parameters, int timeoutMs)
{
    if (m_decision != 0 || !m_client)
        return false;
    AllowOtherProcessForeground();
    const QDeadlineTimer deadline = timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
    m_client->write(frameFor(joinParameters(parameters)));
    while (m_client->bytesToWrite() > 0) {
        if (m_client->state() != QLocalSocket::ConnectedState || deadline.hasExpired())
            return false;
        m_client->waitForBytesWritten(deadline.isForever() ? 1000 : int(qMin<qint64>(deadline.remainingTime(), 1000)));
    }
    while (m_client->bytesAvailable() < 1) {
        if (m_client->state() != QLocalSocket::ConnectedState && m_client->bytesAvailable() < 1)
            return false;
        if (deadline.hasExpired())
            return false;
        m_client->waitForReadyRead(deadline.isForever() ? 1000 : int(qMin<qint64>(deadline.remainingTime(), 1000)));
    }
    char answer = 0;
    const bool ok = m_client->getChar(&answer) && answer == kAck;
    m_client->disconnectFromServer();
    return ok;
}

void TSingleInstance::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (!peerCheck()(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void TSingleInstance::onReadyRead(QLocalSocket *socket)
{
    QByteArray buffer = socket->property(kBufferProperty).toByteArray();
    if (buffer.isNull() && socket->property("tarnelDone").toBool())
        return;
    buffer += socket->readAll();
    if (buffer.size() < 4) {
        socket->setProperty(kBufferProperty, buffer);
        return;
    }
    const quint32 length = qFromLittleEndian<quint32>(buffer.constData());
    if (length > kMaxPayload || length % 2 != 0) {
        socket->abort();
        return;
    }
    if (quint32(buffer.size()) < 4 + length) {
        socket->setProperty(kBufferProperty, buffer);
        return;
    }
    socket->setProperty(kBufferProperty, QVariant());
    socket->setProperty("tarnelDone", true);
    QString text(qsizetype(length / 2), Qt::Uninitialized);
    qFromLittleEndian<quint16>(buffer.constData() + 4, length / 2, text.data());

    QPointer<QLocalSocket> guard(socket);
    try {
        emit parametersReceived(text);
    } catch (const std::exception &e) {
        DialogSeam::Message message;
        message.icon = QMessageBox::Critical;
        message.title = QCoreApplication::applicationName();
        message.text = QString::fromLocal8Bit(e.what());
        DialogSeam::showMessage(nullptr, message);
    }
    if (guard && guard->state() == QLocalSocket::ConnectedState) {
        guard->putChar(kAck);
        guard->flush();
        guard->disconnectFromServer();
    }
}
