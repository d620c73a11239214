#include "platform/ui/singleinstance.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString kUser = QStringLiteral("tester");

// Waits for a helper without blocking this thread's event loop, which may be the first instance.
bool waitFinished(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return true;
    QSignalSpy finished(&process, &QProcess::finished);
    return finished.wait(60000);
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

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_key;
};

void SingleInstanceTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // A program path of our own per test, so tests never meet each other's instances.
    m_key = m_dir->filePath(QStringLiteral("Tarnel"));
}

void SingleInstanceTest::serverNameIgnoresCaseOfPath_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("userA");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("userB");
    QTest::addColumn<bool>("same");
    QTest::newRow("case of letters") << "/opt/Kavrel/Tarnel" << "ann" << "/OPT/kavrel/TARNEL" << "ann" << true;
    QTest::newRow("dot segments") << "/opt/kavrel/../kavrel/Tarnel" << "ann" << "/opt/kavrel/Tarnel" << "ann" << true;
    QTest::newRow("other path") << "/opt/kavrel/Tarnel" << "ann" << "/home/ann/Tarnel" << "ann" << false;
    QTest::newRow("other user") << "/opt/kavrel/Tarnel" << "ann" << "/opt/kavrel/Tarnel" << "bob" << false;
    QTest::newRow("non-ASCII letters keep case") << "/opt/\u00c4/Tarnel" << "ann" << "/opt/\u00e4/Tarnel" << "ann" << false;
}

void SingleInstanceTest::serverNameIgnoresCaseOfPath()
{
    QFETCH(QString, a);
    QFETCH(QString, userA);
    QFETCH(QString, b);
    QFETCH(QString, userB);
    QFETCH(bool, same);
    QCOMPARE(TSingleInstance::serverNameFor(a, userA) == TSingleInstance::serverNameFor(b, userB), same);
}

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
    QCOMPARE(TSingleInstance::splitParameters(text), parameters);
}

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
    second.start(QStringLiteral(UI_INSTANCE_HELPER), QStringList{m_key, QStringLiteral("send")} + parameters);
    QVERIFY(second.waitForStarted());
    QVERIFY(waitFinished(second));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toString(), TSingleInstance::joinParameters(parameters));
}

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
    QTRY_COMPARE_WITH_TIMEOUT(finishedCount(), starts - 1, 60000);
    QProcess *firstProcess = nullptr;
    for (auto &p : processes) {
        if (p->state() != QProcess::NotRunning) {
            firstProcess = p.get();
        } else {
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
        }
    }
    QVERIFY(firstProcess);
    if (firstProcess->bytesAvailable() == 0)
        QVERIFY(firstProcess->waitForReadyRead(60000));
    QVERIFY(firstProcess->readAllStandardOutput().startsWith("first"));

    TSingleInstance me(m_key, kUser);
    QVERIFY(!me.isFirst());
    QVERIFY(me.sendParameters({QStringLiteral("quit")}));
    QVERIFY(firstProcess->waitForFinished(60000));
    QCOMPARE(firstProcess->exitCode(), 10);

    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(file.readAll());
    QCOMPARE(content.count(QStringLiteral("start-")), starts - 1);
    QCOMPARE(content.count(QStringLiteral("|\n")), starts);
}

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

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "singleinstance_test.moc"
