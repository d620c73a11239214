/*
 * Tests TSingleInstance, which decides whether a start is the first for a program path, user and
 * desktop session, and passes a later start's parameters to the first over a local socket. Each
 * test uses its own temporary folder and program path, set up in init, so no test meets another's
 * instance. Some cases use in-process instances; others run the helper program UI_INSTANCE_HELPER
 * in modes such as "send", "serve" and "crash", and check its exit code, its standard output and
 * the log file it writes. DesktopSessionKey and PrivateRuntimeFolder are also checked, and the
 * process-wide peer check set with setPeerCheck is reset to nullptr after each use.
 */
#include "platform/ui/instanceplace.h"
#include "platform/ui/singleinstance.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// User name given to in-process instances; an instance made with a different name is expected to
// be separate.
const QString kUser = QStringLiteral("tester");

// Waits for a helper without blocking this thread's event loop, which may be the first instance.
bool waitFinished(QProcess &process)
{
    // Without this, a process that has already ended would never emit finished again, and the spy
    // would wait the full 60 seconds and fail.
    if (process.state() == QProcess::NotRunning)
        return true;
    // QSignalSpy::wait runs the event loop, so an in-process first instance can accept the
    // helper's connection and emit parametersReceived; QProcess::waitForFinished would block that.
    QSignalSpy finished(&process, &QProcess::finished);
    return finished.wait(60000);
}

// Sets an environment variable for the life of the object; an empty value removes it.
class EnvironmentOverride
{
public:
    // Saves whether the variable was set, and its value, before changing it; m_had lets the
    // destructor tell "unset" apart from "set to empty".
    EnvironmentOverride(const char *name, const QByteArray &value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Restores the state recorded by the constructor, so the next test sees the environment as it
    // was.
    ~EnvironmentOverride()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is stored, so the name must outlive the object; callers pass string
    // literals.
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

// WAYLAND_DISPLAY is removed because it takes precedence over DISPLAY (see
// sessionKeyFollowsTheDisplay), so the helper's session key follows the given X display.
QProcessEnvironment onDisplay(const QString &display)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("DISPLAY"), display);
    return env;
}

} // namespace

class SingleInstanceTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void serverNameIgnoresCaseOfPath_data();
    void serverNameIgnoresCaseOfPath();
    void parametersSplitBack_data();
    void parametersSplitBack();
    void firstInstanceIsDecidedOnce();
    void secondProcessHandsOver_data();
    void secondProcessHandsOver();
    void handOverWaitsForTheHandler();
    void simultaneousStartsYieldOneFirst();
    void staleSocketIsTakenOver();
    void garbageConnectionIsIgnored();
    void sessionKeyFollowsTheDisplay_data();
    void sessionKeyFollowsTheDisplay();
    void eachDisplayHasItsOwnInstance();
#ifdef Q_OS_UNIX
    void socketLivesInThePrivateFolder();
    void privateFolderMustBeTheUsers_data();
    void privateFolderMustBeTheUsers();
#endif
    void plantedSocketIsNotTalkedTo();
    void foreignPeerHandsNothingOver();
    void unusableLockIsNotWaitedFor_data();
    void unusableLockIsNotWaitedFor();

private:
    // Recreated by init before each test; the previous folder is deleted when the pointer is
    // replaced.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Program path inside the test's own folder, passed as the key to every instance and helper.
    QString m_key;
};

void SingleInstanceTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // A program path of our own per test, so tests never meet each other's instances.
    m_key = m_dir->filePath(QStringLiteral("Tarnel"));
}

// The first name is always built from (a, userA, "x11:0") and the second from (b, userB,
// sessionB). Only ASCII letters lose case: "/opt/Kavrel" matches "/OPT/kavrel", but U+00C4 and
// U+00E4 still differ. Dot segments are resolved, and user and session are part of the name.
void SingleInstanceTest::serverNameIgnoresCaseOfPath_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("userA");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("userB");
    QTest::addColumn<QString>("sessionB");
    QTest::addColumn<bool>("same");
    const QString x0 = QStringLiteral("x11:0");
    QTest::newRow("case of letters") << "/opt/Kavrel/Tarnel" << "ann" << "/OPT/kavrel/TARNEL" << "ann" << x0 << true;
    QTest::newRow("dot segments") << "/opt/kavrel/../kavrel/Tarnel" << "ann" << "/opt/kavrel/Tarnel" << "ann" << x0 << true;
    QTest::newRow("other path") << "/opt/kavrel/Tarnel" << "ann" << "/home/ann/Tarnel" << "ann" << x0 << false;
    QTest::newRow("other user") << "/opt/kavrel/Tarnel" << "ann" << "/opt/kavrel/Tarnel" << "bob" << x0 << false;
    QTest::newRow("non-ASCII letters keep case") << "/opt/\u00c4/Tarnel" << "ann" << "/opt/\u00e4/Tarnel" << "ann" << x0 << false;
    QTest::newRow("other display") << "/opt/kavrel/Tarnel" << "ann" << "/opt/kavrel/Tarnel" << "ann" << "x11:1" << false;
}

void SingleInstanceTest::serverNameIgnoresCaseOfPath()
{
    QFETCH(QString, a);
    QFETCH(QString, userA);
    QFETCH(QString, b);
    QFETCH(QString, userB);
    QFETCH(QString, sessionB);
    QFETCH(bool, same);
    QCOMPARE(TSingleInstance::serverNameFor(a, userA, QStringLiteral("x11:0"))
                 == TSingleInstance::serverNameFor(b, userB, sessionB),
             same);
}

// Each parameter is followed by CRLF, so n parameters give n CRLF pairs; an empty list gives an
// empty string, and an empty parameter shows up as a bare leading "\r\n".
void SingleInstanceTest::parametersSplitBack_data()
{
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << QStringList() << QString();
    QTest::newRow("one") << QStringList{QStringLiteral("a.txt")} << QStringLiteral("a.txt\r\n");
    QTest::newRow("two") << QStringList{QStringLiteral("a b.txt"), QStringLiteral("c")}
                         << QStringLiteral("a b.txt\r\nc\r\n");
    QTest::newRow("empty parameter") << QStringList{QString(), QStringLiteral("x")} << QStringLiteral("\r\nx\r\n");
}

void SingleInstanceTest::parametersSplitBack()
{
    QFETCH(QStringList, parameters);
    QFETCH(QString, text);
    QCOMPARE(TSingleInstance::joinParameters(parameters), text);
    // splitParameters must undo joinParameters exactly, including the empty-parameter case.
    QCOMPARE(TSingleInstance::splitParameters(text), parameters);
}

// Each instance is asked twice to show the decision is kept: the first instance does not later
// mistake its own listener for another's. The same path under another user is a separate instance
// and is first too.
void SingleInstanceTest::firstInstanceIsDecidedOnce()
{
    TSingleInstance first(m_key, kUser);
    QVERIFY(first.isFirst());
    QVERIFY(first.isFirst());
    TSingleInstance second(m_key, kUser);
    QVERIFY(!second.isFirst());
    QVERIFY(!second.isFirst());
    TSingleInstance otherUser(m_key, QStringLiteral("someone"));
    QVERIFY(otherUser.isFirst());
}

// Rows cover spaces, padding, characters outside the Basic Multilingual Plane, and 3000 paths
// (tens of thousands of characters) to exercise one large hand-over.
void SingleInstanceTest::secondProcessHandsOver_data()
{
    QTest::addColumn<QStringList>("parameters");
    QTest::newRow("one file") << QStringList{QStringLiteral("/tmp/some file.txt")};
    QTest::newRow("two files") << QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")};
    QTest::newRow("no parameters") << QStringList();
    QTest::newRow("blanks kept") << QStringList{QStringLiteral("  padded.txt  ")};
    QTest::newRow("non-latin") << QStringList{QStringLiteral("\u00e9t\u00e9 \u4e2d\u6587 \U0001F600.txt")};
    QStringList many;
    for (int i = 0; i < 3000; ++i)
        many.append(QStringLiteral("/some/folder/file-%1.txt").arg(i));
    QTest::newRow("thousands") << many;
}

void SingleInstanceTest::secondProcessHandsOver()
{
    QFETCH(QStringList, parameters);
    TSingleInstance first(m_key, kUser);
    QVERIFY(first.isFirst());
    QSignalSpy received(&first, &TSingleInstance::parametersReceived);

    QProcess second;
    // Helper arguments are the key, the mode "send", then the parameters to hand over.
    second.start(QStringLiteral(UI_INSTANCE_HELPER), QStringList{m_key, QStringLiteral("send")} + parameters);
    QVERIFY(second.waitForStarted());
    QVERIFY(waitFinished(second));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    // Exactly one signal is expected, carrying the joined text rather than the list.
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toString(), TSingleInstance::joinParameters(parameters));
}

// The sender must stay running until the first instance's handler has returned. The handler blocks
// for 300 ms, and if the helper ends meanwhile, the check fails.
void SingleInstanceTest::handOverWaitsForTheHandler()
{
    TSingleInstance first(m_key, kUser);
    QVERIFY(first.isFirst());
    QProcess second;
    bool stillRunningInHandler = false;
    connect(&first, &TSingleInstance::parametersReceived, this, [&] {
        // The second process must not have ended before the handler returns.
        stillRunningInHandler = second.state() == QProcess::Running && !second.waitForFinished(300);
    });
    second.start(QStringLiteral(UI_INSTANCE_HELPER), QStringList{m_key, QStringLiteral("send"), QStringLiteral("x")});
    QVERIFY(second.waitForStarted());
    QVERIFY(waitFinished(second));
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(stillRunningInHandler);
}

// Six helpers race for the same key, each with TARNEL_TEST_DECISION_PAUSE set to 1; exactly one
// may become first, and it keeps serving while the other five hand over and exit.
void SingleInstanceTest::simultaneousStartsYieldOneFirst()
{
    const QString log = m_dir->filePath(QStringLiteral("log.txt"));
    constexpr int starts = 6;
    std::vector<std::unique_ptr<QProcess>> processes;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARNEL_TEST_DECISION_PAUSE"), QStringLiteral("1"));
    for (int i = 0; i < starts; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(UI_INSTANCE_HELPER),
                 {m_key, QStringLiteral("serve"), log, QStringLiteral("start-%1").arg(i)});
        processes.push_back(std::move(p));
    }
    for (auto &p : processes)
        QVERIFY(p->waitForStarted());
    // Every later start ends once the first has taken its parameters; the first keeps running.
    const auto finishedCount = [&] {
        int n = 0;
        for (auto &p : processes)
            n += p->state() == QProcess::NotRunning ? 1 : 0;
        return n;
    };
    // Polls, with the event loop running, until five of the six have ended.
    QTRY_COMPARE_WITH_TIMEOUT(finishedCount(), starts - 1, 60000);
    QProcess *firstProcess = nullptr;
    // The single process still running is the first; each process that has ended must have exited
    // normally with code 0.
    for (auto &p : processes) {
        if (p->state() != QProcess::NotRunning) {
            firstProcess = p.get();
        } else {
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
        }
    }
    QVERIFY(firstProcess);
    // The "first" line may not have been read yet, so this waits for it before checking.
    if (firstProcess->bytesAvailable() == 0)
        QVERIFY(firstProcess->waitForReadyRead(60000));
    QVERIFY(firstProcess->readAllStandardOutput().startsWith("first"));

    // From this process the serving helper is not first; sending "quit" makes it exit, and the
    // test expects code 10.
    TSingleInstance me(m_key, kUser);
    QVERIFY(!me.isFirst());
    QVERIFY(me.sendParameters({QStringLiteral("quit")}));
    QVERIFY(firstProcess->waitForFinished(60000));
    QCOMPARE(firstProcess->exitCode(), 10);

    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(file.readAll());
    // The log holds one entry per received hand-over, each ending in "|\n": five "start-" entries
    // from the later starts, plus "quit", making six. The first's own "start-" argument is never
    // logged.
    QCOMPARE(content.count(QStringLiteral("start-")), starts - 1);
    QCOMPARE(content.count(QStringLiteral("|\n")), starts);
}

// The "crash" helper becomes first and exits with code 9, leaving its listener behind. The next
// start must still become first and receive hand-overs.
void SingleInstanceTest::staleSocketIsTakenOver()
{
    QProcess crashed;
    crashed.start(QStringLiteral(UI_INSTANCE_HELPER), {m_key, QStringLiteral("crash")});
    QVERIFY(crashed.waitForFinished(60000));
    QCOMPARE(crashed.exitCode(), 9);
    QVERIFY(crashed.readAllStandardOutput().startsWith("first"));

    TSingleInstance next(m_key, kUser);
    QVERIFY(next.isFirst());
    QSignalSpy received(&next, &TSingleInstance::parametersReceived);
    QProcess second;
    second.start(QStringLiteral(UI_INSTANCE_HELPER), {m_key, QStringLiteral("send"), QStringLiteral("after.txt")});
    QVERIFY(second.waitForStarted());
    QVERIFY(waitFinished(second));
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("after.txt\r\n"));
}

void SingleInstanceTest::garbageConnectionIsIgnored()
{
    TSingleInstance first(m_key, kUser);
    QVERIFY(first.isFirst());
    QSignalSpy received(&first, &TSingleInstance::parametersReceived);
    {
        // A length far beyond any command line, then a length that is not whole UTF-16.
        for (const QByteArray &frame : {QByteArray("\xff\xff\xff\x7f", 4) + "abc", QByteArray("\x03\0\0\0abc", 7)}) {
            QLocalSocket socket;
            socket.connectToServer(first.serverName());
            QVERIFY(socket.waitForConnected(5000));
            socket.write(frame);
            QVERIFY(socket.waitForBytesWritten(5000));
            // The first instance must drop each bad connection; QTRY_COMPARE keeps the event loop
            // running so the server can read and close it.
            QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
        }
    }
    QCOMPARE(received.count(), 0);
    // A proper hand-over still works afterwards.
    TSingleInstance second(m_key, kUser);
    QVERIFY(!second.isFirst());
    QProcess helper;
    helper.start(QStringLiteral(UI_INSTANCE_HELPER), {m_key, QStringLiteral("send"), QStringLiteral("ok")});
    QVERIFY(helper.waitForStarted());
    QVERIFY(waitFinished(helper));
    QCOMPARE(helper.exitCode(), 0);
    QCOMPARE(received.count(), 1);
}

// A screen number and a "unix:" prefix are dropped from DISPLAY, a host name is kept,
// WAYLAND_DISPLAY wins when set, and with neither set the key is empty.
void SingleInstanceTest::sessionKeyFollowsTheDisplay_data()
{
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QString>("key");
    QTest::newRow("X display") << QByteArray() << QByteArray(":97") << "x11:97";
    QTest::newRow("screen left out") << QByteArray() << QByteArray(":97.1") << "x11:97";
    QTest::newRow("unix prefix") << QByteArray() << QByteArray("unix:87.0") << "x11:87";
    QTest::newRow("remote display") << QByteArray() << QByteArray("host:10.0") << "x11:host:10";
    QTest::newRow("Wayland first") << QByteArray("wayland-1") << QByteArray(":0") << "wayland:wayland-1";
    QTest::newRow("none") << QByteArray() << QByteArray() << QString();
}

void SingleInstanceTest::sessionKeyFollowsTheDisplay()
{
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, display);
    QFETCH(QString, key);
    // An empty QByteArray unsets the variable for the duration of the row.
    EnvironmentOverride w("WAYLAND_DISPLAY", wayland);
    EnvironmentOverride d("DISPLAY", display);
    QCOMPARE(DesktopSessionKey(), key);
}

// Two serving helpers share one key on displays :97 and :87, and both must be first. A send on
// ":97.0" must reach the :97 instance, and each log must hold only its own display's messages.
void SingleInstanceTest::eachDisplayHasItsOwnInstance()
{
    const QString log97 = m_dir->filePath(QStringLiteral("97.txt"));
    const QString log87 = m_dir->filePath(QStringLiteral("87.txt"));
    QProcess first97;
    QProcess first87;
    first97.setProcessEnvironment(onDisplay(QStringLiteral(":97")));
    first87.setProcessEnvironment(onDisplay(QStringLiteral(":87")));
    first97.start(QStringLiteral(UI_INSTANCE_HELPER), {m_key, QStringLiteral("serve"), log97});
    // Waiting for "first" ensures the :97 instance has decided and is listening before the :87
    // start.
    QVERIFY(first97.waitForReadyRead(60000));
    QVERIFY(first97.readAllStandardOutput().startsWith("first"));
    // A start on the other display does not find the first: it is a first instance itself.
    first87.start(QStringLiteral(UI_INSTANCE_HELPER), {m_key, QStringLiteral("serve"), log87});
    QVERIFY(first87.waitForReadyRead(60000));
    QVERIFY(first87.readAllStandardOutput().startsWith("first"));

    for (const auto &[display, name] : {std::pair{":97.0", "for-97"}, std::pair{":87", "for-87"}}) {
        QProcess second;
        second.setProcessEnvironment(onDisplay(QString::fromLatin1(display)));
        second.start(QStringLiteral(UI_INSTANCE_HELPER), {m_key, QStringLiteral("send"), QString::fromLatin1(name)});
        QVERIFY(waitFinished(second));
        QCOMPARE(second.exitCode(), 0);
    }
    for (QProcess *p : {&first97, &first87}) {
        QProcess quit;
        // "quit" is sent with the server's own environment, so it reaches that display's instance.
        quit.setProcessEnvironment(p->processEnvironment());
        quit.start(QStringLiteral(UI_INSTANCE_HELPER), {m_key, QStringLiteral("send"), QStringLiteral("quit")});
        QVERIFY(waitFinished(quit));
        QVERIFY(waitFinished(*p));
        QCOMPARE(p->exitCode(), 10);
    }
    QFile f97(log97);
    QFile f87(log87);
    QVERIFY(f97.open(QIODevice::ReadOnly));
    QVERIFY(f87.open(QIODevice::ReadOnly));
    QCOMPARE(f97.readAll(), QByteArray("for-97\r\n|\nquit\r\n|\n"));
    QCOMPARE(f87.readAll(), QByteArray("for-87\r\n|\nquit\r\n|\n"));
}

#ifdef Q_OS_UNIX
void SingleInstanceTest::socketLivesInThePrivateFolder()
{
    TSingleInstance first(m_key, kUser);
    QVERIFY(first.isFirst());
    const QFileInfo socket(first.serverName());
    // The socket sits directly in the folder PrivateRuntimeFolder(24) returns, and that folder is
    // owned by the effective user.
    QCOMPARE(socket.absolutePath(), QFileInfo(PrivateRuntimeFolder(24)).absoluteFilePath());
    QVERIFY(socket.exists());
    QCOMPARE(QFileInfo(socket.absolutePath()).ownerId(), uint(geteuid()));
}

void SingleInstanceTest::privateFolderMustBeTheUsers_data()
{
    QTest::addColumn<QString>("runtimeMode");  // "0700", "0777" or "" (unset)
    QTest::addColumn<QString>("ownFolder");    // what lies at <temp>/tarnel-<uid>: "", "0700", "0777", "link"
    QTest::addColumn<QString>("expected");     // "runtime", "own" or ""
    QTest::newRow("runtime folder") << "0700" << "" << "runtime";
    QTest::newRow("no runtime folder: own one made") << "" << "" << "own";
    QTest::newRow("no runtime folder: own one kept") << "" << "0700" << "own";
    QTest::newRow("runtime folder open to all") << "0777" << "" << "own";
    QTest::newRow("planted open folder") << "" << "0777" << "";
    QTest::newRow("planted link") << "" << "link" << "";
}

// Builds a fake XDG_RUNTIME_DIR and TMPDIR inside the test folder. The runtime folder is expected
// only when its mode is 0700. Otherwise tarnel-<uid> under TMPDIR is made or reused, but only when
// it is private and not a symlink; in the remaining cases the result is empty and a reason is
// given.
void SingleInstanceTest::privateFolderMustBeTheUsers()
{
    QFETCH(QString, runtimeMode);
    QFETCH(QString, ownFolder);
    QFETCH(QString, expected);
    const QString runtime = m_dir->filePath(QStringLiteral("run"));
    const QString temp = m_dir->filePath(QStringLiteral("tmp"));
    const QString own = temp + QStringLiteral("/tarnel-%1").arg(geteuid());
    QVERIFY(QDir().mkpath(runtime));
    QVERIFY(QDir().mkpath(temp));
    if (!runtimeMode.isEmpty())
        QCOMPARE(::chmod(QFile::encodeName(runtime).constData(), runtimeMode.toUInt(nullptr, 8)), 0);
    if (ownFolder == QLatin1String("link")) {
        const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        QCOMPARE(::chmod(QFile::encodeName(elsewhere).constData(), 0700), 0);
        QVERIFY(QFile::link(elsewhere, own));
    } else if (!ownFolder.isEmpty()) {
        QVERIFY(QDir().mkpath(own));
        QCOMPARE(::chmod(QFile::encodeName(own).constData(), ownFolder.toUInt(nullptr, 8)), 0);
    }
    // With no runtime mode, XDG_RUNTIME_DIR is left unset instead of pointing at the created
    // folder.
    EnvironmentOverride r("XDG_RUNTIME_DIR", runtimeMode.isEmpty() ? QByteArray() : QFile::encodeName(runtime));
    EnvironmentOverride t("TMPDIR", QFile::encodeName(temp));
    QString reason;
    const QString folder = PrivateRuntimeFolder(24, &reason);
    const QString wanted = expected == QLatin1String("runtime") ? runtime : expected == QLatin1String("own") ? own : QString();
    QCOMPARE(folder, wanted);
    if (wanted.isEmpty())
        QVERIFY(!reason.isEmpty());
    // All group and other permission bits must be clear, whether the folder was made or kept.
    if (expected == QLatin1String("own")) {
        QFileInfo info(own);
        QVERIFY(info.isDir() && !info.isSymLink());
        QCOMPARE(int(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                           | QFile::WriteOther | QFile::ExeOther)),
                 0);
    }
    if (expected.isEmpty()) {
        // With no private place, a start runs on its own and listens nowhere.
        TSingleInstance alone(m_key, kUser);
        // With no private folder there is no server name, and the instance reports itself first.
        QVERIFY(alone.serverName().isEmpty());
        QVERIFY(alone.isFirst());
    }
}

#endif

// A foreign listener is planted at the instance's own server name after any leftover is removed.
// With a peer check that rejects every peer, the instance must count itself first and send
// nothing, even if the planted server accepted a connection.
void SingleInstanceTest::plantedSocketIsNotTalkedTo()
{
    TSingleInstance probe(m_key, kUser);
    QLocalServer planted;
    QLocalServer::removeServer(probe.serverName());
    QVERIFY(planted.listen(probe.serverName()));
    // The planted listener is taken for another user's.
    TSingleInstance::setPeerCheck([](qintptr) { return false; });
    const bool first = probe.isFirst();
    // The check is reset before the QVERIFY, since a failing QVERIFY returns early and would leave
    // it in place for later tests.
    TSingleInstance::setPeerCheck(nullptr);
    QVERIFY(first);
    QVERIFY(!probe.sendParameters({QStringLiteral("secret.txt")}));
    if (planted.hasPendingConnections() || planted.waitForNewConnection(200)) {
        QLocalSocket *socket = planted.nextPendingConnection();
        QTest::qWait(100);
        QCOMPARE(socket->bytesAvailable(), qint64(0));
    }
}

void SingleInstanceTest::foreignPeerHandsNothingOver()
{
    TSingleInstance first(m_key, kUser);
    QVERIFY(first.isFirst());
    QSignalSpy received(&first, &TSingleInstance::parametersReceived);
    // The rejecting check also applies to the first instance in this process, so the helper's
    // connection is refused; the test expects exit code 2 and no signal.
    TSingleInstance::setPeerCheck([](qintptr) { return false; });
    QProcess second;
    second.start(QStringLiteral(UI_INSTANCE_HELPER), {m_key, QStringLiteral("send"), QStringLiteral("a.txt")});
    QVERIFY(second.waitForStarted());
    QVERIFY(waitFinished(second));
    TSingleInstance::setPeerCheck(nullptr);
    QCOMPARE(second.exitCode(), 2);
    QCOMPARE(received.count(), 0);
}

// A lock that this user cannot take (a folder in its place, or a file left by another user) is
// cleared instead of waited for until the lock's timeout.
void SingleInstanceTest::unusableLockIsNotWaitedFor_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder in place of the lock") << "folder";
#ifdef Q_OS_UNIX
    QTest::newRow("lock file without write access") << "read-only";
#endif
}

// The lock file is the server name plus ".lock". The check below confirms the server name is not
// empty, so the lock is not a bare ".lock" in the working folder.
void SingleInstanceTest::unusableLockIsNotWaitedFor()
{
    QFETCH(QString, kind);
    TSingleInstance first(m_key, kUser);
    const QString lock = first.serverName() + QStringLiteral(".lock");
    QVERIFY(!lock.startsWith(QStringLiteral(".")));
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(lock));
    } else {
#ifdef Q_OS_UNIX
        // root ignores file permission bits, so a read-only lock would not be unusable.
        if (::geteuid() == 0)
            QSKIP("root may write any file");
        QFile f(lock);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("12345\nsomewhere\nTarnel\n");
        f.close();
        QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
#endif
    }
    // isFirst must get past the unusable lock and decide.
    QVERIFY(first.isFirst());
    // The lock was taken and let go, which leaves nothing behind.
    QVERIFY(!QFileInfo::exists(lock));
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "singleinstance_test.moc"
