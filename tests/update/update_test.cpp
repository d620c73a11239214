/*
 * Tests the update check from end to end. A TLicRTC call goes over HTTP to a FakeServer on the
 * loopback address, which opens the sealed call with TCallCipher and answers in correct or
 * deliberately broken ways; only a properly sealed, compressed string answer yields a version.
 * Other tests drive TUpdateCheck's due rule, its date values, its announcement dialog and link
 * label, and how it reads the stored LastCheckUpd time, as well as TMakerLinks in the ribbon
 * status bar. ShellOpen and DialogSeam handlers installed once record targets and texts in lists
 * that init() empties before each test.
 */
#include "editor/update/tmakerlinks.h"
#include "editor/update/tupdatecheck.h"
#include "engines/update/tcallcipher.h"
#include "engines/update/tlicrtc.h"
#include "platform/ui/dialogseam.h"
#include "platform/ui/formstorage.h"
#include "platform/ui/ribbonstatusbar.h"
#include "platform/ui/shellopen.h"
#include "platform/ui/storedvaluescrambler.h"
#include "styles/appversion.h"

#include <QFrame>
#include <QFutureWatcher>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QtConcurrent/QtConcurrentRun>

#include <functional>

// A stand-in for the update server on 127.0.0.1: it answers each request with the reply made
// from the request's body, and keeps what it was asked.
class FakeServer : public QObject
{
    Q_OBJECT
public:
    using Reply = std::function<QByteArray(const QByteArray &body)>;
    // Wraps the fixed reply in a function that ignores the body, so both constructors share a
    // single path.
    explicit FakeServer(QByteArray reply) : FakeServer([reply](const QByteArray &) { return reply; }) {}
    explicit FakeServer(Reply reply) : m_reply(std::move(reply))
    {
        // Listens on a free port on loopback; url() reads back whichever port was chosen.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] {
                    // Bytes can arrive in pieces, so they build up in m_request until the headers
                    // have ended and the body is as long as Content-Length says.
                    m_request += s->readAll();
                    const qsizetype head = m_request.indexOf("\r\n\r\n");
                    if (head < 0)
                        return;
                    // The header name is matched without regard to case by searching a lowered
                    // copy; its value runs to the next carriage return, and 15 is the length of
                    // "content-length:".
                    const qsizetype lengthAt = m_request.toLower().indexOf("content-length:");
                    const qsizetype length = m_request.mid(lengthAt + 15, m_request.indexOf('\r', lengthAt) - lengthAt - 15).trimmed().toLongLong();
                    if (m_request.size() - head - 4 < length)
                        return;
                    // m_body keeps the last complete body so the tests can inspect the call after
                    // the reply has been sent.
                    m_body = m_request.mid(head + 4);
                    s->write(m_reply(m_body));
                    // Closing after the reply lets a client that reads up to the close finish,
                    // which the row without a Content-Length depends on.
                    s->disconnectFromHost();
                });
            }
        });
    }
    // The path is the one remoteCall expects to see in the request line.
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/rovq10.dll/LM10").arg(m_server.serverPort()); }
    static QByteArray ok(const QByteArray &body)
    {
        // A minimal 200 reply whose Content-Length is the exact size of the body.
        return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }
    // A server that speaks the format: it opens the call with the shared key and seals the answer
    // text for that call.
    static Reply answering(const QByteArray &text)
    {
        // A call that does not open gets a 400, so the client sees a failure; otherwise the text
        // is compressed with encodeBody and sealed with the call's own nonce, as a valid answer
        // must be.
        return [text](const QByteArray &body) {
            const TCallCipher cipher;
            QByteArray call, nonce;
            if (!cipher.openCall(body, &call, &nonce))
                return QByteArray("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
            return ok(cipher.sealAnswer(TLicRTC::encodeBody(text), nonce));
        };
    }
    // Public so the tests can read what was asked after a query.
    QByteArray m_request, m_body;

private:
    QTcpServer m_server;
    Reply m_reply;
};

class UpdateTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void sevenDayRule_data();
    void sevenDayRule();
    void dateTimeValue();
    void remoteCall_data();
    void remoteCall();
    void freshNoncePerCall();
    void unreachableServerFailsSilently();
    void announcement_data();
    void announcement();
    void serverTextShownAsItIs_data();
    void serverTextShownAsItIs();
    void notDueStartsNothing();
    void unreadableStoredTimeReported();
    void storedTimeNotANumber_data();
    void storedTimeNotANumber();
    void makerLinks_data();
    void makerLinks();

private:
    static QString query(const QUrl &url);
    // Holds the settings file for the whole run, so stored values go there and not into the user's
    // real settings.
    QTemporaryDir m_dir;
    // Targets handed to ShellOpen, recorded rather than opened.
    QStringList m_opened;
    // Title and informative text of each message box, joined by " | ".
    QStringList m_dialogs;
    // Texts of messages passed to the DialogSeam message handler.
    QStringList m_messages;
};

void UpdateTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    TFormStorage::setSettingsFile(m_dir.filePath(QStringLiteral("settings.ini")));
    // The handlers are set once for the whole run and write into lists that init() clears before
    // each test.
    ShellOpen::setHandler([this](const ShellOpen::Request &r) { m_opened << r.target; });
    DialogSeam::setMessageHandler([this](const DialogSeam::Message &m) {
        m_messages << m.text;
        // Answering Ok lets the code under test carry on without a user.
        return QMessageBox::Ok;
    });
}

void UpdateTest::init()
{
    m_opened.clear();
    m_dialogs.clear();
    m_messages.clear();
}

void UpdateTest::sevenDayRule_data()
{
    QTest::addColumn<double>("now");
    QTest::addColumn<double>("last");
    QTest::addColumn<bool>("due");
    const double now = 46003.6180555556; // an afternoon in December 2025
    // Values count days, with the fraction as part of a day, so one second is 1/86400.
    const double second = 1.0 / 86400.0;
    QTest::newRow("first start") << now << 0.0 << true;
    // Exactly seven days is not yet due; as the next row shows, the gap must be strictly more than
    // seven days.
    QTest::newRow("exactly seven days") << now << now - 7.0 << false;
    QTest::newRow("seven days and a second") << now << now - 7.0 - second << true;
    QTest::newRow("six days") << now << now - 6.0 << false;
    // A stored time three days ahead gives a negative gap and so is not due; the next row is due
    // because now + 10 + a second is seven days and one second past now + 3.
    QTest::newRow("stored time in the future") << now << now + 3.0 << false;
    QTest::newRow("seven days after a future time") << now + 10.0 + second << now + 3.0 << true;
}

void UpdateTest::sevenDayRule()
{
    QFETCH(double, now);
    QFETCH(double, last);
    QFETCH(bool, due);
    QCOMPARE(TUpdateCheck::IsCheckDue(now, last), due);
}

void UpdateTest::dateTimeValue()
{
    // Days counted from the zero point, with the time of day as the fraction: two days past it at
    // noon gives 2 + 0.5 = 2.5, and six in the morning adds 0.25.
    QCOMPARE(TUpdateCheck::toDateTimeValue(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    QCOMPARE(TUpdateCheck::toDateTimeValue(QDateTime(QDate(1900, 1, 1), QTime(12, 0))), 2.5);
    QCOMPARE(TUpdateCheck::toDateTimeValue(QDateTime(QDate(2025, 12, 12), QTime(6, 0))), 46003.25);
}

QString UpdateTest::query(const QUrl &url)
{
    // GetLatestVer blocks, so it runs on a pool thread while the spy's wait spins this thread's
    // event loop, which lets the FakeServer living on this thread accept the call and answer it.
    QFutureWatcher<QString> watcher;
    QSignalSpy done(&watcher, &QFutureWatcher<QString>::finished);
    watcher.setFuture(QtConcurrent::run([url] { return TLicRTC(url).GetLatestVer(); }));
    // "no answer" matches no expected version, so a call that hangs fails the comparison instead
    // of blocking the run.
    if (!done.wait(30000))
        return QStringLiteral("no answer");
    return watcher.result();
}

// How the server answers, and what the call makes of it. Only an answer sealed with the shared
// key for this very call counts; anything else is an unreachable server.
void UpdateTest::remoteCall_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("version");
    QTest::newRow("string answer") << "sealed string:1.2.3.4" << "1.2.3.4";
    QTest::newRow("number answer") << "sealed integer:5" << "0.0.0.0";
    QTest::newRow("error answer") << "sealed exception:no such function" << "0.0.0.0";
    QTest::newRow("answer up to the close") << "sealed, no length string:2.0.0.1" << "2.0.0.1";
    QTest::newRow("not encrypted") << "compressed string:1.2.3.4" << "0.0.0.0";
    QTest::newRow("other key") << "other key string:1.2.3.4" << "0.0.0.0";
    QTest::newRow("longer key") << "AES-256 string:1.2.3.4" << "0.0.0.0";
    QTest::newRow("one bit changed") << "flipped string:1.2.3.4" << "0.0.0.0";
    QTest::newRow("tag cut off") << "cut string:1.2.3.4" << "0.0.0.0";
    QTest::newRow("answer of another call") << "replayed string:1.2.3.4" << "0.0.0.0";
    QTest::newRow("the call sent back") << "echo" << "0.0.0.0";
    QTest::newRow("uncompressed inside") << "sealed raw string:1.2.3.4" << "0.0.0.0";
    QTest::newRow("length lies inside") << "sealed lying length" << "0.0.0.0";
    QTest::newRow("server error") << "500" << "0.0.0.0";
    QTest::newRow("closed without answer") << "nothing" << "0.0.0.0";
}

void UpdateTest::remoteCall()
{
    QFETCH(QString, answer);
    QFETCH(QString, version);
    const QByteArray how = answer.toUtf8();
    const QByteArray text = how.mid(how.lastIndexOf(' ') + 1);
    const TCallCipher cipher;
    // Captures by reference; cipher, how and text outlive the server, which is destroyed at the
    // end of this test.
    FakeServer server([&](const QByteArray &body) -> QByteArray {
        QByteArray call, nonce;
        if (!cipher.openCall(body, &call, &nonce))
            return "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n";
        const QByteArray compressed = TLicRTC::encodeBody(text);
        if (how.startsWith("sealed, no length"))
            return "HTTP/1.1 200 OK\r\n\r\n" + cipher.sealAnswer(compressed, nonce);
        if (how.startsWith("sealed raw"))
            return FakeServer::ok(cipher.sealAnswer(text, nonce));
        if (how.startsWith("sealed lying length"))
            return FakeServer::ok(cipher.sealAnswer(QByteArray::fromHex("7fffffff") + TLicRTC::encodeBody("string:1").mid(4), nonce));
        // The more specific "sealed ..." prefixes are checked above, or they would all fall into
        // this branch.
        if (how.startsWith("sealed"))
            return FakeServer::ok(cipher.sealAnswer(compressed, nonce));
        if (how.startsWith("compressed"))
            return FakeServer::ok(compressed);
        if (how.startsWith("other key"))
            return FakeServer::ok(TCallCipher("qmw8zr6").sealAnswer(compressed, nonce));
        if (how.startsWith("AES-256"))
            return FakeServer::ok(TCallCipher(TCallCipher::SecureKey, 32).sealAnswer(compressed, nonce));
        if (how.startsWith("flipped")) {
            QByteArray sealed = cipher.sealAnswer(compressed, nonce);
            // Flips one bit just past the nonce, inside the sealed data.
            sealed[TCallCipher::NonceSize + 2] = char(sealed[TCallCipher::NonceSize + 2] ^ 0x01);
            return FakeServer::ok(sealed);
        }
        if (how.startsWith("cut"))
            return FakeServer::ok(cipher.sealAnswer(compressed, nonce).chopped(TCallCipher::TagSize));
        if (how.startsWith("replayed"))
            return FakeServer::ok(cipher.sealAnswer(compressed, QByteArray(TCallCipher::NonceSize, 'n')));
        if (how == "echo")
            return FakeServer::ok(body);
        if (how == "500")
            return "HTTP/1.1 500 Oops\r\nContent-Length: 0\r\n\r\n";
        // "nothing" falls through to an empty reply, so the server closes without answering.
        return QByteArray();
    });
    QCOMPARE(query(QUrl(server.url())), version);
    // The request line is checked whatever the answer was.
    QVERIFY(server.m_request.startsWith("POST /rovq10.dll/LM10 HTTP/1.1\r\n"));
    // The call itself: encrypted for the server, compressed inside.
    QVERIFY(!server.m_body.contains("GetLatestVer"));
    QByteArray sealed, call;
    // Opening the recorded body with the same cipher and then decoding it must give the plain call
    // text, which shows it was sealed and compressed.
    QVERIFY(cipher.openCall(server.m_body, &sealed, nullptr));
    QVERIFY(TLicRTC::decodeBody(sealed, call));
    QCOMPARE(call, QByteArray("call:GetLatestVer"));
}

// Every call has a nonce of its own, so no two calls look alike on the wire.
void UpdateTest::freshNoncePerCall()
{
    FakeServer server(FakeServer::answering("string:1.0"));
    QCOMPARE(query(QUrl(server.url())), QStringLiteral("1.0"));
    const QByteArray first = server.m_body;
    // m_request builds up across connections, so it is cleared to let the second request be parsed
    // from its start.
    server.m_request.clear();
    QCOMPARE(query(QUrl(server.url())), QStringLiteral("1.0"));
    QCOMPARE(server.m_body.size(), first.size());
    // Same size, but a different leading nonce-sized block, and the bodies differ overall.
    QVERIFY(server.m_body.left(TCallCipher::NonceSize) != first.left(TCallCipher::NonceSize));
    QVERIFY(server.m_body != first);
}

void UpdateTest::unreachableServerFailsSilently()
{
    // A probe takes a free port and closes it at the end of the block, so the first query finds
    // nobody listening there.
    quint16 port;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    QCOMPARE(query(QUrl(QStringLiteral("http://127.0.0.1:%1/rovq10.dll/LM10").arg(port))), QStringLiteral("0.0.0.0"));
    // A host that cannot be resolved and a string that is not a URL must also give 0.0.0.0.
    QCOMPARE(query(QUrl(QStringLiteral("http://update.example.invalid/rovq10.dll/LM10"))), QStringLiteral("0.0.0.0"));
    QCOMPARE(query(QUrl(QStringLiteral("not a url"))), QStringLiteral("0.0.0.0"));
}

void UpdateTest::announcement_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("announced");
    QTest::addColumn<bool>("downloaded");
    QTest::newRow("newer, download") << "9.9.9.9" << int(TUpdateCheck::DownloadButton) << true << true;
    QTest::newRow("older, cancel") << "0.9" << int(QMessageBox::Cancel) << true << false;
    // The app's own version is not announced, and no dialog is shown, so the button column is
    // never used.
    QTest::newRow("own version") << GetAppFileVersion() << 0 << false << false;
    QTest::newRow("no answer") << "0.0.0.0" << 0 << false << false;
}

void UpdateTest::announcement()
{
    QFETCH(QString, answer);
    QFETCH(int, button);
    QFETCH(bool, announced);
    QFETCH(bool, downloaded);
    FakeServer server(FakeServer::answering("string:" + answer.toUtf8()));
    // Points the check at the FakeServer; it is unset after the wait so later tests do not reach
    // it.
    qputenv("TARNEL_UPDATE_URL", server.url().toUtf8());
    QWidget window;
    QWidget tab(&window);
    auto *storage = new TFormStorage(&window, QStringLiteral("MForm"));
    // Starts at 0.0, which the due rule treats as a first start.
    storage->addStoredValue(QStringLiteral("LastCheckUpd"), 0.0, true);
    auto *check = new TUpdateCheck(&window, storage, &tab);
    DialogSeam::setExecHandler([&](QDialog *d) {
        auto *box = qobject_cast<QMessageBox *>(d);
        m_dialogs << (box ? box->windowTitle() + " | " + box->informativeText() : QString());
        return button;
    });
    QSignalSpy finished(check, &TUpdateCheck::checkFinished);
    const double before = TUpdateCheck::toDateTimeValue(QDateTime::currentDateTime());
    QVERIFY(check->ShowTimerTimer());
    // The first call starts a query; a second call in the same run returns false.
    QVERIFY(!check->ShowTimerTimer()); // one check per run
    QVERIFY(finished.wait(30000));
    DialogSeam::setExecHandler({});
    qunsetenv("TARNEL_UPDATE_URL");

    QCOMPARE(finished.first().first().toString(), answer);
    // After the check, the stored time is at least the time read just before it started.
    QVERIFY(storage->storedValue(QStringLiteral("LastCheckUpd")).toDouble() >= before);
    QCOMPARE(!check->updateLink()->isHidden(), announced);
    QCOMPARE(!check->updateHighlight()->isHidden(), announced);
    if (announced) {
        QCOMPARE(check->updateLink()->parentWidget(), &tab);
        QVERIFY(check->updateLink()->text().startsWith("A new version (" + answer + ") is available, you can <a "));
        QVERIFY(check->updateLink()->text().endsWith("download it here</a>..."));
        // The highlight is one pixel wider than the link and sits at a fixed spot on the tab.
        QCOMPARE(check->updateHighlight()->width(), check->updateLink()->width() + 1);
        QCOMPARE(check->updateHighlight()->pos(), QPoint(42, 140));
        QCOMPARE(m_dialogs, QStringList{"Update available! | The version of Kavrel Tarnel! you're running is not up to "
                                        "date. Please update your Tarnel! to version " + answer});
    } else {
        QVERIFY(m_dialogs.isEmpty());
    }
    QCOMPARE(m_opened, downloaded ? QStringList{TUpdateCheck::DownloadPage} : QStringList{});
    // A link click opens whatever URL it is given, not only the download page.
    check->lbUpdLinkClick(QStringLiteral("https://example.invalid/x"));
    QCOMPARE(m_opened.last(), QStringLiteral("https://example.invalid/x"));
}

void UpdateTest::serverTextShownAsItIs_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("markup with a link") << "<a href='file:///etc/passwd'>click</a>";
    // 1 << 20 is 1048576 characters.
    QTest::newRow("one megabyte") << QString(1 << 20, u'9');
}

// Whatever the server answers is shown as text, never as markup that could hold a link, and no
// longer than a version can be.
void UpdateTest::serverTextShownAsItIs()
{
    QFETCH(QString, answer);
    QWidget window;
    QWidget tab(&window);
    auto *storage = new TFormStorage(&window, QStringLiteral("MForm"));
    auto *check = new TUpdateCheck(&window, storage, &tab);
    int labels = 0;
    QStringList wrong;
    QString informative;
    DialogSeam::setExecHandler([&](QDialog *d) {
        if (auto *box = qobject_cast<QMessageBox *>(d)) {
            informative = box->informativeText();
            for (const QLabel *l : box->findChildren<QLabel *>()) {
                ++labels;
                const bool markup = l->textFormat() == Qt::RichText
                                    || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
                // The first 64 characters are enough to recognise the answer; any label of 1000
                // characters or more counts as wrong, markup or not.
                if ((markup && l->text().contains(answer.left(64))) || l->text().size() >= 1000)
                    wrong << l->text().left(200);
            }
        }
        return int(QMessageBox::Cancel);
    });
    check->AnnounceUpdate(answer);
    DialogSeam::setExecHandler({});
    QVERIFY(labels > 0);
    QCOMPARE(wrong, QStringList());
    QVERIFY(informative.contains(answer.left(64)));
    const QString link = check->updateLink()->text();
    QVERIFY(link.size() < 1000);
    QCOMPARE(link.count(QStringLiteral("<a ")), 1);
    // The link may quote the answer only when the answer holds no '<'.
    QVERIFY(!link.contains(answer.left(64)) || !answer.contains(u'<'));
    QVERIFY(m_opened.isEmpty());
}

void UpdateTest::notDueStartsNothing()
{
    QWidget window;
    auto *storage = new TFormStorage(&window, QStringLiteral("MForm"));
    storage->addStoredValue(QStringLiteral("LastCheckUpd"), 0.0, true);
    // Six days ago, so the check is not due and nothing starts.
    storage->setStoredValue(QStringLiteral("LastCheckUpd"),
                            TUpdateCheck::toDateTimeValue(QDateTime::currentDateTime().addDays(-6)));
    TUpdateCheck check(nullptr, storage, &window);
    QVERIFY(!check.ShowTimerTimer());
    QVERIFY(!check.isQueryRunning());
}

void UpdateTest::unreadableStoredTimeReported()
{
    QWidget window;
    auto *storage = new TFormStorage(&window, QStringLiteral("MForm"));
    storage->addStoredValue(QStringLiteral("LastCheckUpd"), 0.0, true);
    // Text that the storage cannot turn into a number, so reading it reports a conversion error.
    storage->setStoredValue(QStringLiteral("LastCheckUpd"), QStringLiteral("yesterday"));
    TUpdateCheck check(nullptr, storage, &window);
    QVERIFY(!check.ShowTimerTimer());
    QCOMPARE(m_messages, QStringList{"'yesterday' is not a valid floating point value"});
}

// Whatever the stored text of "LastCheckUpd", the storage cannot make a number of it: the
// conversion error is reported and no check runs in that run.
void UpdateTest::storedTimeNotANumber_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // Stored scrambled, while the message shows the unscrambled text.
    QTest::newRow("scrambled, not a number") << TStoredValueScrambler().scramble(QStringLiteral("soon")) << "soon";
    QTest::newRow("not scrambled") << "garbage" << "garbage";
    QTest::newRow("not scrambled, looks like a number") << "45000.5" << "45000.5";
    QTest::newRow("prefix without hex digits") << "~zz" << "~zz";
}

void UpdateTest::storedTimeNotANumber()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    {
        // The block ends the settings object before the storage reads the file back.
        auto settings = TFormStorage::openSettings();
        settings->setValue(QStringLiteral("MForm/LastCheckUpd"), stored);
    }
    // Loopback address, so a check that started by mistake would reach no outside server.
    qputenv("TARNEL_UPDATE_URL", "http://127.0.0.1:9/rovq10.dll/LM10");
    QWidget window;
    auto *storage = new TFormStorage(&window, QStringLiteral("MForm"));
    storage->addStoredValue(QStringLiteral("LastCheckUpd"), 0.0, true);
    storage->restore();
    TUpdateCheck check(nullptr, storage, &window);
    const bool started = check.ShowTimerTimer();
    qunsetenv("TARNEL_UPDATE_URL");
    QVERIFY(!started);
    QVERIFY(!check.isQueryRunning());
    QCOMPARE(m_messages, QStringList{"'" + shown + "' is not a valid floating point value"});
    // Removes the group so the next row starts without a stored value.
    TFormStorage::openSettings()->remove(QStringLiteral("MForm"));
}

void UpdateTest::makerLinks_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("page");
    QTest::newRow("Facebook") << 0 << "dxBarLargeButton24" << "Like Kavrel on Facebook" << TMakerLinks::FacebookPage;
    QTest::newRow("Twitter") << 1 << "dxBarLargeButton25" << "Follow Kavrel on Twitter" << TMakerLinks::TwitterPage;
    QTest::newRow("Google+") << 2 << "dxBarLargeButton26" << "Add Kavrel on Google+" << TMakerLinks::GooglePlusPage;
}

void UpdateTest::makerLinks()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, hint);
    QFETCH(QString, page);
    TRibbonStatusBar bar;
    QWidget *info = bar.addToolPanel(QStringLiteral("StatusBarInfo"));
    // The line item is added before the links exist, so the links must insert ahead of it.
    QLabel *line = bar.addStaticItem(QStringLiteral("StatusBarInfo"), QStringLiteral("slbLine"), QStringLiteral("Line: 0"));
    auto *links = new TMakerLinks(&bar);
    QToolButton *button = links->button(index);
    QCOMPARE(button->objectName(), name);
    QCOMPARE(button->parentWidget(), info);
    QCOMPARE(button->defaultAction()->text(), QStringLiteral("New Button"));
    QCOMPARE(button->toolTip(), hint);
    // The links stand ahead of the panel's own items.
    QCOMPARE(info->layout()->indexOf(button), index);
    // The three buttons take the first three places, which pushes the line item to place 3.
    QCOMPARE(info->layout()->indexOf(line), 3);
    button->click();
    QCOMPARE(m_opened, QStringList{page});
    // The logo is registered as the bar's LogoPanel, and clicking it opens the products page.
    QCOMPARE(bar.panel(QStringLiteral("LogoPanel")), links->logo());
    QTest::mouseClick(links->logo(), Qt::LeftButton);
    QCOMPARE(m_opened.last(), QString::fromLatin1(TMakerLinks::ProductsPage));
}

QTEST_MAIN(UpdateTest)
#include "update_test.moc"
