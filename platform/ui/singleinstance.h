#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;

// One running instance per program file (full path, letter case ignored), user and desktop session
// (X display or Wayland socket). The first start listens, on a socket in a folder of the user's own,
// for later starts of the same user; a later start hands over its parameters and waits until the first
// instance has handled them, then the caller exits with code 0 before creating any window.
class TSingleInstance : public QObject
{
    Q_OBJECT
public:
    // programPath: the program file; empty means the running program. userName: empty means the
    // current user.
    explicit TSingleInstance(const QString &programPath = QString(), const QString &userName = QString(),
                             QObject *parent = nullptr);
    ~TSingleInstance() override;

    // Decides once (later calls return the same answer): true when this process is the first
    // instance and now listens; false when another instance runs.
    bool isFirst();

    // Second start only: sends the parameters (one per line, each followed by CR LF, as UTF-16) and
    // waits until the first instance acknowledges them; timeoutMs < 0 waits as long as the first
    // instance lives. Returns whether the acknowledgement came.
    bool sendParameters(const QStringList &parameters, int timeoutMs = -1);

    // The socket's full path; empty when there is no private folder for it (the start then runs alone).
    QString serverName() const;
    static QString serverNameFor(const QString &programPath, const QString &userName, const QString &session);
    // The hand-over text for a list of parameters and back.
    static QString joinParameters(const QStringList &parameters);
    static QStringList splitParameters(const QString &text);

    // Test hook: runs after nobody answered and before this process starts to listen, the moment
    // where two simultaneous starts would both take themselves for the first.
    static void setDecisionHook(std::function<void()> hook);
    // Test hook: replaces the check that the other end of a connection runs as this user (both ways).
    static void setPeerCheck(std::function<bool(qintptr)> check);

signals:
    // First instance: a later start handed over its parameters; the acknowledgement is sent when
    // every connected slot has returned.
    void parametersReceived(const QString &text);

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket *socket);

    QString m_folder;
    QString m_serverName;
    QString m_lockPath;
    int m_decision = -1; // -1 undecided, 0 second, 1 first
    QLocalServer *m_server = nullptr;
    QLocalSocket *m_client = nullptr;
};
