#include "engines/update/tlicrtc.h"

#include "engines/update/tcallcipher.h"

#include "styles/ansicodepage.h"

#include <QDeadlineTimer>
#include <QTcpSocket>

#include <exception>

namespace {

const char *const NoVersion = "0.0.0.0";

} // namespace

TLicRTC::TLicRTC(const QUrl &endpoint) : m_endpoint(endpoint)
{
}

QUrl TLicRTC::defaultEndpoint()
{
    // The environment variable, when set and not empty, overrides any server chosen at build time.
    const QString fromEnvironment = qEnvironmentVariable("TARNEL_UPDATE_URL");
    if (!fromEnvironment.isEmpty())
        return QUrl(fromEnvironment);
#ifdef TARNEL_UPDATE_SERVER
    return QUrl(QStringLiteral(TARNEL_UPDATE_SERVER));
#else
    // No server is built in: the reserved domain never resolves, so the check ends at once.
    return QUrl(QStringLiteral("http://update.kavrel.invalid/rovq10.dll/LM10"));
#endif
}

QByteArray TLicRTC::encodeBody(const QByteArray &text)
{
    // qCompress writes exactly this: the length, then a zlib (deflate) stream.
    return qCompress(text, 1);
}

bool TLicRTC::decodeBody(const QByteArray &body, QByteArray &text)
{
    if (body.size() < 5)
        return false;
    // The first four bytes are the big-endian length of the text: 00 00 01 00 gives 256.
    const quint32 length = (quint32(uchar(body[0])) << 24) | (quint32(uchar(body[1])) << 16)
        | (quint32(uchar(body[2])) << 8) | quint32(uchar(body[3]));
    // The bound is checked before qUncompress would allocate for the declared length.
    if (length > 1 << 20)
        return false; // no answer of ours is this long; refuse to allocate for it
    text = qUncompress(body);
    // A stream that unpacks to another length than declared is refused.
    return !text.isNull() && quint32(text.size()) == length;
}

QByteArray TLicRTC::callText(const QString &function)
{
    return "call:" + function.toUtf8();
}

QString TLicRTC::answerString(const QByteArray &text)
{
    // An answer without the "string:" prefix counts as no version.
    if (!text.startsWith("string:"))
        return QString::fromLatin1(NoVersion);
    // The version is kept as 8-bit text of the ANSI code page.
    QString s;
    // The round trip through the ANSI code page leaves only what that code page can carry.
    TAnsiCodePage::decode(TAnsiCodePage::encode(QString::fromUtf8(text.mid(7))), s);
    return s;
}

QString TLicRTC::GetLatestVer() const
{
    try {
        // Compressed, then encrypted; an answer that does not open under our key for this very
        // call is no answer, as if the server could not be reached.
        const TCallCipher cipher;
        QByteArray nonce, answer, opened, text;
        const QByteArray call = cipher.sealCall(encodeBody(callText(QStringLiteral("GetLatestVer"))), &nonce);
        if (call.isEmpty() || !post(call, answer) || !cipher.openAnswer(answer, nonce, &opened)
            || !decodeBody(opened, text))
            return QString::fromLatin1(NoVersion);
        return answerString(text);
    } catch (const std::exception &) {
        return QString::fromLatin1(NoVersion);
    }
}

bool TLicRTC::post(const QByteArray &body, QByteArray &answer) const
{
    const QString host = m_endpoint.host();
    // Only plain http is tried, and hosts under ".invalid" are refused without a connection
    // attempt.
    if (!m_endpoint.isValid() || m_endpoint.scheme() != QLatin1String("http") || host.isEmpty()
        || host.endsWith(QLatin1String(".invalid"), Qt::CaseInsensitive))
        return false;

    QTcpSocket socket;
    socket.connectToHost(host, quint16(m_endpoint.port(80)));
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return false;
    QByteArray path = m_endpoint.path(QUrl::FullyEncoded).toUtf8();
    if (path.isEmpty())
        path = "/";
    // Connection: close lets an answer without Content-Length end when the server closes the
    // socket.
    QByteArray request = "POST " + path + " HTTP/1.1\r\nHost: " + m_endpoint.authority().toUtf8()
        + "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
    socket.write(request);
    if (!socket.waitForBytesWritten(ConnectTimeoutMs))
        return false;

    // Read the head, then exactly Content-Length bytes (or up to the close without one).
    const QDeadlineTimer deadline(ReadTimeoutMs);
    QByteArray data;
    qsizetype headEnd = -1;
    qint64 contentLength = -1;
    for (;;) {
        if (headEnd < 0) {
            // The search for the blank line ending the head repeats on each pass until it is
            // found.
            headEnd = data.indexOf("\r\n\r\n");
            if (headEnd >= 0) {
                const QByteArray head = data.left(headEnd);
                const QList<QByteArray> lines = head.split('\n');
                const QList<QByteArray> status = lines.value(0).trimmed().split(' ');
                // The status line must be HTTP/1.x with code 200; redirects and errors all fail.
                if (status.size() < 2 || !status[0].startsWith("HTTP/1.") || status[1] != "200")
                    return false;
                for (const QByteArray &line : lines) {
                    const qsizetype colon = line.indexOf(':');
                    // Header names compare without case; a later Content-Length overrides an
                    // earlier one, and any value above 1 MiB fails.
                    if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length") {
                        bool ok = false;
                        contentLength = line.mid(colon + 1).trimmed().toLongLong(&ok);
                        if (!ok || contentLength < 0 || contentLength > (1 << 20))
                            return false;
                    }
                }
            } else if (data.size() > 64 * 1024) {
                return false;
            }
        }
        // Bytes past Content-Length are ignored.
        if (headEnd >= 0 && contentLength >= 0 && data.size() - (headEnd + 4) >= contentLength) {
            answer = data.mid(headEnd + 4, contentLength);
            return true;
        }
        // Only once the socket is closed and drained does a head without Content-Length take the
        // rest as the body.
        if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0) {
            if (headEnd >= 0 && contentLength < 0) {
                answer = data.mid(headEnd + 4);
                return true;
            }
            return false;
        }
        if (deadline.hasExpired())
            return false;
        // Waiting at least 1 ms avoids a zero wait; a timeout on a live socket fails, while a
        // closed one loops back to the check for a finished answer.
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
            if (socket.state() == QAbstractSocket::ConnectedState)
                return false; // timed out
            continue;
        }
        data += socket.readAll();
        // All data read is held to 2 MiB, whatever the head says.
        if (data.size() > (2 << 20))
            return false;
    }
}
