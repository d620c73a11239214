#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// The client of the update server's module "/rovq10.dll/LM10": one remote call, GetLatestVer.
// A call is a compressed, then encrypted request (TCallCipher) posted over HTTP; its answer comes
// back the same way and is a typed value, of which only a string counts. Blocking: run it on a
// background thread.
class TLicRTC
{
public:
    // endpoint: the module's address; by default TARNEL_UPDATE_URL from the environment or the
    // address built in.
    explicit TLicRTC(const QUrl &endpoint = defaultEndpoint());

    static QUrl defaultEndpoint();

    // The latest version's text, or "0.0.0.0" for no usable answer. Never throws.
    QString GetLatestVer() const;

    // The compressed form, before encryption: a 4-byte big-endian length followed by the zlib
    // stream of the text. A call's text is "call:<name>"; an answer's is "<type>:<value>".
    static QByteArray encodeBody(const QByteArray &text);
    static bool decodeBody(const QByteArray &body, QByteArray &text);
    static QByteArray callText(const QString &function);
    // The string held by an answer's text; "0.0.0.0" for any other type.
    static QString answerString(const QByteArray &text);

    static constexpr int ConnectTimeoutMs = 5000;
    static constexpr int ReadTimeoutMs = 15000;

private:
    bool post(const QByteArray &body, QByteArray &answer) const;

    QUrl m_endpoint;
};
