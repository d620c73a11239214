/*
 * Tests the hash table model THashTable and the hash window THashForm. The table computes six
 * digests of a text or a file into rows, or "n/a" when there is no input. The window picks its
 * source from the selection, the whole active document, free text or a file, and refreshes its
 * MemData table. codes reads the hash code column in row order, and digestsOf builds expected
 * codes for any text through the same GetStringHash routine. Unix-only cases cover a locked file,
 * a kernel file and a named pipe. The last case covers Execute and the stored placement.
 */
#include "editor/hash/thashform.h"
#include "editor/tchildform.h"
#include "editor/tmform.h"
#include "engines/hash/thashtable.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/dialogseam.h"
#include "platform/ui/formstorage.h"
#include "styles/efileerror.h"
#include "styles/highlight/tgendm.h"
#include "tests/common/windowtestfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <memory>

namespace {

// Expected codes for the text "abc", in the order of kNames.
const QStringList kAbc = {
    "d09865ca",
    "900150983cd24fb0d6963f7d28e17f72",
    "8eb208f7e05d987a9b044a8e98c6b087f15a0bfc",
    "a9993e364706816aba3e25717850c26c9cd0d89d",
    "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
    "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f",
};
// Expected codes for zero bytes of input, such as an empty file.
const QStringList kEmpty = {
    "00000000",
    "d41d8cd98f00b204e9800998ecf8427e",
    "9c1185a5c5e9fc54612808977ee8f548b2258d31",
    "da39a3ee5e6b4b0d3255bfef95601890afd80709",
    "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
    "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e",
};
// What every row shows when there is no input at all.
const QStringList kNA(6, QStringLiteral("n/a"));
// Row i holds algorithm kNames[i], with RecId i + 1.
const QStringList kNames = {"CRC32", "MD5", "RIPE-MD160", "SHA1", "SHA256", "SHA512"};

QStringList codes(const THashTable *t)
{
    QStringList result;
    for (const THashTable::Row &r : t->rows())
        result << r.hashCode;
    return result;
}

// The digests of a text through the shared routine, in table order.
QStringList digestsOf(const QString &text)
{
    QStringList result;
    // The second member of each pair selects the algorithm for GetStringHash.
    for (const auto &a : THashTable::algorithms())
        result << GetStringHash(text, a.second);
    return result;
}

} // namespace

class HashTest : public QObject, protected WindowTestFixture
{
    Q_OBJECT

private:
    std::unique_ptr<THashForm> openWindow()
    {
        // Owned by the returned pointer, not by the form, so each test frees its window on return.
        auto w = std::make_unique<THashForm>(nullptr, m_form.get());
        // Run before any check, since the tests expect the source buttons and the table to be set
        // when this returns.
        w->FormShow();
        return w;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        startCase();
    }
    void init() { startTest(); }
    void cleanup() { endTest(); }

    void textRows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("abc") << "abc" << kAbc;
        // Empty text gives "n/a", whereas a zero-byte file gives the empty-input digests.
        QTest::newRow("empty text is absent") << "" << kNA;
    }
    void textRows()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        THashTable t;
        t.CalcTextHashes(text);
        // Six rows even when there is no input.
        QCOMPARE(t.rowCount(), 6);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(t.data(t.index(i, THashTable::HashAlg)).toString(), kNames.at(i));
            QCOMPARE(t.data(t.index(i, THashTable::RecId)).toInt(), i + 1);
        }
        QCOMPARE(codes(&t), expected);
    }

    void fileRows_data()
    {
        QTest::addColumn<QString>("name"); // below the temporary folder; "" = empty name
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("zero bytes") << "empty.bin" << kEmpty;
        QTest::newRow("abc") << "abc.txt" << kAbc;
        QTest::newRow("missing") << "gone.txt" << kNA;
        // An empty name is passed as a null QString.
        QTest::newRow("empty name") << "" << kNA;
        // "." names the temporary folder itself.
        QTest::newRow("a folder") << "." << kNA;
    }
    void fileRows()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        // Both files are rewritten for each row, so every row can rely on them.
        writeFile(QStringLiteral("empty.bin"), QByteArray());
        writeFile(QStringLiteral("abc.txt"), "abc");
        THashTable t;
        t.CalcFileHashes(name.isEmpty() ? QString() : m_dir.filePath(name));
        QCOMPARE(codes(&t), expected);
    }

#ifndef Q_OS_WIN
    // A file another program holds: the error, and only the CRC32 row, without a digest.
    void lockedFile()
    {
        const QString path = writeFile(QStringLiteral("held.txt"), "abc");
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        // A shared flock on the file is held while the table tries to read it.
        QCOMPARE(flock(fd, LOCK_SH), 0);
        THashTable t;
        // Six rows are filled first, so the checks below show that the failure replaces them
        // rather than keeping them.
        t.CalcTextHashes(QStringLiteral("abc"));
        bool thrown = false;
        try {
            t.CalcFileHashes(path);
        } catch (const EFileError &e) {
            thrown = e.message().startsWith(QStringLiteral("Cannot open file \""));
        }
        ::close(fd);
        QVERIFY(thrown);
        // After the error, only the CRC32 row remains, with an empty code.
        QCOMPARE(t.rowCount(), 1);
        QCOMPARE(t.rows().first().hashAlg, QStringLiteral("CRC32"));
        QCOMPARE(t.rows().first().hashCode, QString());

        // Through the window: the error box, and the window goes on.
        const int fd2 = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        QCOMPARE(flock(fd2, LOCK_SH), 0);
        auto w = openWindow();
        w->rbFile->click();
        m_seam.openAnswer = path;
        w->edFileButton->click();
        ::close(fd2);
        QCOMPARE(m_seam.messages.size(), 1);
        QVERIFY(m_seam.texts().first().startsWith(QStringLiteral("Cannot open file \"")));
        // The window goes on after the error box, showing the single row left by the failure.
        QCOMPARE(w->MemData->rowCount(), 1);
    }
#endif

#ifndef Q_OS_WIN
    // A file of the kernel's own, which reports no size, gives the digests of what it holds; a named
    // pipe, which holds nothing that ends, is refused with the error box, as a file that cannot be
    // opened.
    void kernelFileAndNamedPipe()
    {
        // The expected codes come from reading the file through QFile, since its reported size is
        // no guide to its content.
        QFile proc(QStringLiteral("/proc/version"));
        if (!proc.open(QIODevice::ReadOnly))
            QSKIP("no /proc here");
        const QByteArray bytes = proc.readAll();
        QStringList expected;
        for (const auto &a : THashTable::algorithms())
            expected << GetBytesHash(bytes, a.second);
        THashTable t;
        t.CalcFileHashes(proc.fileName());
        QCOMPARE(codes(&t), expected);

        const QString pipe = m_dir.filePath(QStringLiteral("pipe"));
        // Nothing ever writes to the pipe, so reading it could not finish.
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        auto w = openWindow();
        w->rbFile->click();
        m_seam.openAnswer = pipe;
        w->edFileButton->click();
        QCOMPARE(m_seam.messages.size(), 1);
        // The message quotes the path as given, followed by ". ".
        QVERIFY2(m_seam.texts().first().startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(pipe)),
                 qPrintable(m_seam.texts().first()));
        QCOMPARE(w->MemData->rowCount(), 1);
    }
#endif

    // A document's text is hashed as the low byte of each code unit with its line breaks, of
    // whatever kind, as CR LF (what the lines joined with CR LF gave).
    void hashedBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QString() << QByteArray();
        // Each of CR, LF and CR LF becomes CR LF.
        QTest::newRow("mixed breaks") << QStringLiteral("a\rb\nc\r\nd") << QByteArray("a\r\nb\r\nc\r\nd");
        // The sequence is CR, CR LF, LF, LF, CR, which gives five breaks.
        QTest::newRow("breaks in a row") << QStringLiteral("\r\r\n\n\n\r") << QByteArray("\r\n\r\n\r\n\r\n\r\n");
        QTest::newRow("final break kept") << QStringLiteral("x\n") << QByteArray("x\r\n");
        // Two code units whose low bytes are 0xE9 and 0xAC. The high byte of each is dropped.
        QTest::newRow("low bytes") << QString::fromUtf8("\xC3\xA9\xE2\x82\xAC") << QByteArray("\xE9\xAC");
    }
    void hashedBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(THashForm::hashedBytes(text), bytes);
    }

    void openingSources_data()
    {
        QTest::addColumn<int>("document"); // 0 none, 1 without selection, 2 with selection
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("selectedEnabled");
        QTest::addColumn<bool>("entireEnabled");
        QTest::addColumn<QString>("hashed"); // text whose digests the table shows; "n/a" for none
        QTest::newRow("no document") << 0 << "rbFree" << false << false << "n/a";
        // "one\ntwo\n" is hashed as "one\r\ntwo\r\n".
        QTest::newRow("no selection: entire text with CR LF, final break kept")
            << 1 << "rbEntire" << false << true << "one\r\ntwo\r\n";
        QTest::newRow("selection") << 2 << "rbSelected" << true << true << "ne\r\ntw";
    }
    void openingSources()
    {
        QFETCH(int, document);
        QFETCH(QString, chosen);
        QFETCH(bool, selectedEnabled);
        QFETCH(bool, entireEnabled);
        QFETCH(QString, hashed);
        if (document > 0) {
            TChildForm *child = m_form->CreateNewChild();
            child->Editor->setText(QStringLiteral("one\ntwo\n"));
            if (document == 2)
                child->Editor->setSelection(0, 1, 1, 2);
            // The split twin's selection is never the source.
            child->Split(true);
        }
        auto w = openWindow();
        QVERIFY(w->findChild<QRadioButton *>(chosen)->isChecked());
        QCOMPARE(w->rbSelected->isEnabled(), selectedEnabled);
        QCOMPARE(w->rbEntire->isEnabled(), entireEnabled);
        // The free text field is enabled only when rbFree is the chosen source, and the file field
        // starts disabled.
        QCOMPARE(w->edFree->isEnabled(), chosen == QLatin1String("rbFree"));
        QCOMPARE(w->edFile->isEnabled(), false);
        QCOMPARE(codes(w->MemData), hashed == QLatin1String("n/a") ? kNA : digestsOf(hashed));
        QCOMPARE(m_seam.texts(), QStringList());
    }

    void freeTextEveryKeystroke()
    {
        auto w = openWindow();
        // Each keystroke recomputes the table, so after typing "abc" it already shows kAbc.
        QTest::keyClicks(w->edFree, QStringLiteral("abc"));
        QCOMPARE(codes(w->MemData), kAbc);
        QTest::keyClick(w->edFree, Qt::Key_Backspace);
        QCOMPARE(codes(w->MemData), digestsOf(QStringLiteral("ab")));
        w->edFree->clear();
        // Clearing the field brings back "n/a" in every row.
        QCOMPARE(codes(w->MemData), kNA);
    }

    void fileSource()
    {
        const QString empty = writeFile(QStringLiteral("zero.bin"), QByteArray());
        auto w = openWindow();
        w->rbFile->click();
        QVERIFY(w->edFile->isEnabled());
        QVERIFY(!w->edFree->isEnabled());
        // The path field cannot be typed into; it is filled only through the button's dialog.
        QVERIFY(w->edFile->isReadOnly());
        QCOMPARE(codes(w->MemData), kNA);
        // A cancelled dialog changes nothing.
        w->edFileButton->click();
        QCOMPARE(w->edFile->text(), QString());
        m_seam.openAnswer = empty;
        w->edFileButton->click();
        // Canonical paths are compared, so another spelling of the same file still matches.
        QCOMPARE(QFileInfo(w->edFile->text()).canonicalFilePath(), QFileInfo(empty).canonicalFilePath());
        // A zero-byte file gives the empty-input digests, not "n/a".
        QCOMPARE(codes(w->MemData), kEmpty);
        // Back to the free text, which is still there.
        w->edFree->setText(QStringLiteral("abc"));
        w->rbFree->click();
        // Switching back recomputes from the free text that was set while the file source was
        // active.
        QCOMPARE(codes(w->MemData), kAbc);
        QCOMPARE(m_seam.texts(), QStringList());
    }

    void windowDescription()
    {
        auto w = openWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("Hash Code"));
        QCOMPARE(w->objectName(), QStringLiteral("HashForm"));
        QCOMPARE(w->FormStg->key(), QStringLiteral("HashForm"));
        QCOMPARE(w->FormStg->placement(), TFormStorage::Placement::SizeAndPosition);
        for (const char *n : {"cxGroupBox1", "rbSelected", "rbEntire", "rbFree", "edFree", "rbFile", "edFile", "Grid"})
            QVERIFY2(w->findChild<QWidget *>(QLatin1String(n)), n);
        QCOMPARE(w->rbSelected->text(), QStringLiteral("Selected text in the current active document"));
        QCOMPARE(w->rbEntire->text(), QStringLiteral("The entire text in the current active document"));
        const auto *model = w->Grid->model();
        QCOMPARE(model->headerData(THashTable::HashAlg, Qt::Horizontal).toString(), QStringLiteral("Algorithm"));
        QCOMPARE(model->headerData(THashTable::HashCode, Qt::Horizontal).toString(), QStringLiteral("Hash Code"));
        QVERIFY(w->Grid->isColumnHidden(THashTable::RecId));
        QVERIFY(!(model->flags(model->index(0, THashTable::HashCode)) & Qt::ItemIsEditable));
        QCOMPARE(model->data(model->index(0, THashTable::HashCode), Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(0x25, 0x4C, 0x86));

        // A cell's text can be copied.
        w->edFree->setText(QStringLiteral("abc"));
        // Row 3 is SHA1 in the order of kNames.
        w->Grid->setCurrentIndex(model->index(3, THashTable::HashCode));
        QGuiApplication::clipboard()->clear();
        w->findChild<QAction *>(QStringLiteral("actCopyCell"))->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), kAbc.at(3));
    }

    // Execute shows the window modally through the dialog layer and frees it afterwards; the
    // storage keeps its placement under the form's name.
    void executeAndStorage()
    {
        QString seen;
        // Replaces the modal run. It records whether the dialog shown is the global HashForm, and
        // under what name, then returns Rejected without waiting.
        DialogSeam::setExecHandler([&seen](QDialog *d) {
            seen = HashForm == d ? d->objectName() : QStringLiteral("other");
            d->show();
            d->hide();
            return int(QDialog::Rejected);
        });
        THashForm::Execute();
        DialogSeam::setExecHandler({});
        QCOMPARE(seen, QStringLiteral("HashForm"));
        // Execute clears the global pointer once the window is freed.
        QVERIFY(!HashForm);
        QSettings s(m_dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        // The form storage writes its placement under a group named after the form, in the test's
        // settings file.
        QVERIFY2(s.childGroups().contains(QStringLiteral("HashForm")), qPrintable(s.childGroups().join(u',')));
    }
};

QTEST_MAIN(HashTest)
#include "hash_test.moc"
