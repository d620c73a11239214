/*
 * Runs the real program a second time while this process holds the first instance for TARNEL_EXE,
 * and checks that the second start hands its files over and ends. The command line arrives as one
 * text through parametersReceived. splitParameters turns it back into a list, and
 * AppInstCmdLineReceived opens the files in the one TMForm. The data rows run in order against
 * that shared form, so each row's expected count includes what earlier rows opened. The last test
 * pairs two instances inside this process to see a start give up on a first instance that never
 * answers.
 */
#include "editor/secondstart.h"
#include "editor/tchildform.h"
#include "editor/tmform.h"
#include "platform/ui/dialogseam.h"
#include "platform/ui/formstorage.h"
#include "platform/ui/singleinstance.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// A real second start of the program hands its command line to this process, which plays the
// first instance of that program file.
class SingleInstanceTest : public QObject
{
    Q_OBJECT

private:
    // Holds the files the hand-overs name, the settings file and the folder "sub" for the whole
    // run.
    QTemporaryDir m_dir;
    // Kept alive for every row, so that each started program finds the program already claimed and
    // hands its parameters to this process.
    std::unique_ptr<TSingleInstance> m_first;
    std::unique_ptr<TMForm> m_form;

    // Creates or overwrites a one-byte file and returns its full path; a name with a folder part
    // needs that folder to exist already.
    QString file(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("x");
        return path;
    }

private slots:
    void initTestCase()
    {
        // Every dialog is answered with Ok, so no message box can wait for a user.
        DialogSeam::setMessageHandler([](const DialogSeam::Message &) { return QMessageBox::Ok; });
        TFormStorage::setSettingsFile(m_dir.filePath("settings.ini"));
        // Must be claimed before any second start; the check fails if another copy of the program
        // already holds it.
        m_first = std::make_unique<TSingleInstance>(QStringLiteral(TARNEL_EXE));
        QVERIFY(m_first->isFirst());
        m_form = std::make_unique<TMForm>();
        // An empty command line and both boxes cleared leave the form without documents, which the
        // first row's count of one relies on.
        m_form->setCommandLine({});
        m_form->chkBlank->setChecked(false);
        m_form->chkReopen->setChecked(false);
        m_form->show();
        // The text is split back into a list here, before it reaches the form.
        connect(m_first.get(), &TSingleInstance::parametersReceived, m_form.get(), [this](const QString &text) {
            m_form->AppInstCmdLineReceived(TSingleInstance::splitParameters(text));
        });
    }
    void cleanupTestCase()
    {
        // The form goes first, while the instance whose signal it listens to still exists.
        m_form.reset();
        m_first.reset();
    }

    // Counts add up across rows: a.txt, then b.txt, then c.txt give 1, 2 and 3, while rows that
    // open nothing keep the count and active document the row before left.
    void secondStartHandsOver_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("documents");
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("folder"); // the second start's current folder; empty: full names are given
        QTest::newRow("one file is opened") << QStringList{"a.txt"} << 1 << "a.txt" << QString();
        QTest::newRow("an open file is only activated") << QStringList{"a.txt"} << 1 << "a.txt" << QString();
        QTest::newRow("another file") << QStringList{"b.txt"} << 2 << "b.txt" << QString();
        // More than one name opens nothing, so the two documents and the active b.txt stay as they
        // were.
        QTest::newRow("two files open nothing") << QStringList{"a.txt", "b.txt"} << 2 << "b.txt" << QString();
        QStringList many;
        for (int i = 0; i < 2000; ++i)
            many << QStringLiteral("many-%1.txt").arg(i);
        // The names cross in full; joined into one name they name no file, as two do.
        QTest::newRow("two thousand files open nothing") << many << 2 << "b.txt" << QString();
        QTest::newRow("no parameters") << QStringList() << 2 << "b.txt" << QString();
        QTest::newRow("a name relative to the second start's folder") << QStringList{"c.txt"} << 3 << "c.txt" << "sub";
    }
    void secondStartHandsOver()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, documents);
        QFETCH(QString, active);
        QFETCH(QString, folder);
        QProcess second;
        // Without a folder each name becomes the full path of a new file; with one, the files are
        // made there and the program gets bare names to resolve against its working directory.
        if (folder.isEmpty()) {
            for (QString &a : arguments)
                a = file(a);
        } else {
            QVERIFY(QDir(m_dir.path()).mkpath(folder));
            second.setWorkingDirectory(m_dir.filePath(folder));
            for (const QString &a : arguments)
                file(folder + u'/' + a);
        }

        QSignalSpy finished(&second, &QProcess::finished);
        second.start(QStringLiteral(TARNEL_EXE), arguments);
        QVERIFY(second.waitForStarted());
        // Allows two minutes for the second start to end; it must end normally with code 0.
        QVERIFY(finished.wait(120000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(m_form->mdiArea()->subWindowList().size(), documents);
        QCOMPARE(QFileInfo(m_form->ActiveChild()->FileName()).fileName(), active);
        // Canonical paths on both sides keep a temporary folder reached through a link from
        // failing the comparison.
        if (!folder.isEmpty())
            QCOMPARE(QFileInfo(m_form->ActiveChild()->FileName()).canonicalPath(),
                     QFileInfo(m_dir.filePath(folder)).canonicalFilePath());
    }

    // A running instance that does not answer (here: one in this process, which handles no event
    // meanwhile) does not make a later start wait for ever: it tells the user and ends with code 1.
    void hungFirstInstanceIsReported()
    {
        const QString program = m_dir.filePath(QStringLiteral("hung/Tarnel"));
        // A program path of its own keeps this pair apart from the first instance held for the
        // whole run.
        TSingleInstance hung(program);
        QVERIFY(hung.isFirst());
        TSingleInstance later(program);
        QVERIFY(!later.isFirst());
        QStringList shown;
        DialogSeam::setMessageHandler([&shown](const DialogSeam::Message &m) {
            shown << m.text;
            return QMessageBox::Ok;
        });
        const QString name = file(QStringLiteral("a.txt"));
        // No events are handled during the call, so the first never answers and the hand-over
        // gives up after its limit of 300.
        const int code = SecondStart::handOver(later, {name}, 300);
        // The plain handler is restored before any check, because a failing check returns at once
        // and would leave a handler that writes into this local list.
        DialogSeam::setMessageHandler([](const DialogSeam::Message &) { return QMessageBox::Ok; });
        QCOMPARE(code, 1);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().contains(QStringLiteral("did not answer")), qPrintable(shown.first()));
        QVERIFY2(shown.first().contains(QDir::toNativeSeparators(name)), qPrintable(shown.first()));
    }
};

QTEST_MAIN(SingleInstanceTest)
#include "singleinstance_test.moc"
