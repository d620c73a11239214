#include "editor/tchildform.h"
#include "editor/tmform.h"
#include "platform/ui/dialogseam.h"
#include "platform/ui/formstorage.h"
#include "platform/ui/singleinstance.h"

#include <QCheckBox>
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
    QTemporaryDir m_dir;
    std::unique_ptr<TSingleInstance> m_first;
    std::unique_ptr<TMForm> m_form;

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
        DialogSeam::setMessageHandler([](const DialogSeam::Message &) { return QMessageBox::Ok; });
        TFormStorage::setSettingsFile(m_dir.filePath("settings.ini"));
        m_first = std::make_unique<TSingleInstance>(QStringLiteral(TARNEL_EXE));
        QVERIFY(m_first->isFirst());
        m_form = std::make_unique<TMForm>();
        m_form->setCommandLine({});
        m_form->chkBlank->setChecked(false);
        m_form->chkReopen->setChecked(false);
        m_form->show();
        connect(m_first.get(), &TSingleInstance::parametersReceived, m_form.get(), [this](const QString &text) {
            m_form->AppInstCmdLineReceived(TSingleInstance::splitParameters(text));
        });
    }
    void cleanupTestCase()
    {
        m_form.reset();
        m_first.reset();
    }

    void secondStartHandsOver_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("documents");
        QTest::addColumn<QString>("active");
        QTest::newRow("one file is opened") << QStringList{"a.txt"} << 1 << "a.txt";
        QTest::newRow("an open file is only activated") << QStringList{"a.txt"} << 1 << "a.txt";
        QTest::newRow("another file") << QStringList{"b.txt"} << 2 << "b.txt";
        QTest::newRow("two files open nothing") << QStringList{"a.txt", "b.txt"} << 2 << "b.txt";
        QTest::newRow("no parameters") << QStringList() << 2 << "b.txt";
    }
    void secondStartHandsOver()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, documents);
        QFETCH(QString, active);
        for (QString &a : arguments)
            a = file(a);

        QProcess second;
        QSignalSpy finished(&second, &QProcess::finished);
        second.start(QStringLiteral(TARNEL_EXE), arguments);
        QVERIFY(second.waitForStarted());
        QVERIFY(finished.wait(120000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(m_form->mdiArea()->subWindowList().size(), documents);
        QCOMPARE(QFileInfo(m_form->ActiveChild()->FileName()).fileName(), active);
    }
};

QTEST_MAIN(SingleInstanceTest)
#include "singleinstance_test.moc"
