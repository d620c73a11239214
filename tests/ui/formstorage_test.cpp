/*
 * Tests TFormStorage. It keeps named control properties, window placement and extra values of a
 * widget in a settings file under the widget's object name, as "MForm/barZoom.Position". Values
 * are restored at first show or by an explicit restore(), and unreadable stored texts leave design
 * values in place. Saving happens on close, reject, explicit save or destruction, but only after a
 * restore. The later cases cover TStoredValueScrambler, custom accessors and what SettingsFile
 * reports when the file cannot be read or written. init gives every test a fresh settings.ini in
 * its own temporary folder.
 */
#include "platform/ui/formstorage.h"
#include "platform/ui/settingsfile.h"
#include "platform/ui/storedvaluescrambler.h"
#include "styles/filesaver.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWidget>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// A form as the programs build them: a few named controls, then the storage.
struct Form
{
    QWidget *widget = nullptr;
    QCheckBox *chkReopen = nullptr;
    QSlider *barZoom = nullptr;
    QComboBox *cbUnits = nullptr;
    QAction *wrapAction = nullptr;
    QToolButton *btnWWrap = nullptr;
    TFormStorage *storage = nullptr;

    explicit Form(QWidget *w = nullptr)
    {
        // With no widget given, a bare QWidget is made that the test must delete.
        widget = w ? w : new QWidget;
        // The object name becomes the settings group of every stored key.
        widget->setObjectName(QStringLiteral("MForm"));
        widget->resize(400, 300);
        chkReopen = new QCheckBox(widget);
        chkReopen->setObjectName(QStringLiteral("chkReopen"));
        chkReopen->setChecked(true);
        barZoom = new QSlider(widget);
        barZoom->setObjectName(QStringLiteral("barZoom"));
        barZoom->setRange(50, 250);
        barZoom->setValue(100);
        cbUnits = new QComboBox(widget);
        cbUnits->setObjectName(QStringLiteral("cbUnits"));
        cbUnits->addItems({QStringLiteral("mm"), QStringLiteral("cm"), QStringLiteral("in")});
        wrapAction = new QAction(QStringLiteral("Word Wrap"), widget);
        wrapAction->setCheckable(true);
        btnWWrap = new QToolButton(widget);
        btnWWrap->setObjectName(QStringLiteral("btnWWrap"));
        btnWWrap->setDefaultAction(wrapAction);
        // The storage is created last, after the controls it stores.
        storage = new TFormStorage(widget);
        // Each entry names a control by object name and the property stored for it.
        for (const char *name : {"chkReopen.Checked", "barZoom.Position", "cbUnits.ItemIndex", "btnWWrap.Down"})
            storage->addStoredProperty(QString::fromLatin1(name));
        // LastCheckUpd has the default 0.0; scrambledValueRoundTrip shows that it reaches the file
        // scrambled.
        storage->addStoredValue(QStringLiteral("LastCheckUpd"), 0.0, true);
    }
};

QByteArray TestBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString stored(const QString &key)
{
    // A missing key reads as an empty string.
    return TFormStorage::openSettings()->value(key).toString();
}

void store(const QString &key, const QString &value)
{
    auto settings = TFormStorage::openSettings();
    settings->setValue(key, value);
    // The sync writes the value out before the form under test reads the file.
    settings->sync();
}

} // namespace

class FormStorageTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void restoresOnFirstShow();
    void booleanTexts_data();
    void booleanTexts();
    void unreadableValuesKeepDesign();
    void explicitRestoreComesFirst();
    void nothingWrittenWithoutRestore();
    void savesOnClose();
    void destroySavesOnlyWhenNotSavedSince();
    void destroyKeepsValuesOfControlsGoneFirst();
    void dialogCancelSavesPosition();
    void placementRoundTrip_data();
    void placementRoundTrip();
    void maximisedStateRoundTrip();
    void scrambledValueRoundTrip();
    void unscrambledTextIsUnreadable();
    void scramblerRoundTrip_data();
    void scramblerRoundTrip();
    void scramblerRejectsForeignText_data();
    void scramblerRejectsForeignText();
    void customAccessors();
    void accessorsAtDestruction_data();
    void accessorsAtDestruction();
    void unreadableSettingsFileIsPassedOver_data();
    void unreadableSettingsFileIsPassedOver();
    void unwritableSettingsAreReported();
    void lockBesideTheFileIsNotWaitedFor();

private:
    QString settingsFile() const { return m_dir->filePath(QStringLiteral("settings.ini")); }
    QTemporaryDir *m_dir = nullptr;
};

void FormStorageTest::init()
{
    // Test mode keeps standard paths away from the user's real locations.
    QStandardPaths::setTestModeEnabled(true);
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    // Every test gets its own settings file.
    TFormStorage::setSettingsFile(m_dir->filePath(QStringLiteral("settings.ini")));
}

void FormStorageTest::cleanup()
{
    // The settings file is unset before its folder is deleted.
    TFormStorage::setSettingsFile(QString());
    delete m_dir;
    m_dir = nullptr;
}

void FormStorageTest::restoresOnFirstShow()
{
    store(QStringLiteral("MForm/chkReopen.Checked"), QStringLiteral("FALSE"));
    store(QStringLiteral("MForm/barZoom.Position"), QStringLiteral("150"));
    store(QStringLiteral("MForm/cbUnits.ItemIndex"), QStringLiteral("2"));
    store(QStringLiteral("MForm/btnWWrap.Down"), QStringLiteral("TRUE"));
    Form f;
    QSignalSpy triggered(f.wrapAction, &QAction::triggered);
    // Creating the form restores nothing; the first show does.
    QVERIFY(!f.storage->isRestored());
    QVERIFY(f.chkReopen->isChecked());
    f.widget->show();
    QVERIFY(f.storage->isRestored());
    QVERIFY(!f.chkReopen->isChecked());
    QCOMPARE(f.barZoom->value(), 150);
    QCOMPARE(f.cbUnits->currentIndex(), 2);
    // btnWWrap.Down is applied to the button's default action, and the button follows it.
    QVERIFY(f.wrapAction->isChecked());
    QVERIFY(f.btnWWrap->isChecked());
    // Restoring a toggle state must not run its click handler.
    QCOMPARE(triggered.count(), 0);
    delete f.widget;
}

void FormStorageTest::booleanTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    // Stored booleans are read regardless of case and surrounding blanks, with Y/N and 1/0
    // accepted.
    for (const char *t : {"TRUE", "YES", "Y", "yes", "y", "1", " True "})
        QTest::newRow(t) << QString::fromLatin1(t) << true;
    for (const char *t : {"FALSE", "NO", "N", "no", "0"})
        QTest::newRow(t) << QString::fromLatin1(t) << false;
}

void FormStorageTest::booleanTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    // Both design states are tried, so the result can only come from the stored text.
    for (const bool design : {true, false}) {
        store(QStringLiteral("MForm/chkReopen.Checked"), text);
        Form f;
        f.chkReopen->setChecked(design);
        f.storage->restore();
        QCOMPARE(f.chkReopen->isChecked(), expected);
        delete f.widget;
    }
}

// Texts that are not a boolean or a number, or are empty, leave each control at its design value.
void FormStorageTest::unreadableValuesKeepDesign()
{
    store(QStringLiteral("MForm/chkReopen.Checked"), QStringLiteral("maybe"));
    store(QStringLiteral("MForm/barZoom.Position"), QStringLiteral("12x"));
    store(QStringLiteral("MForm/cbUnits.ItemIndex"), QString());
    Form f;
    f.cbUnits->setCurrentIndex(1);
    f.storage->restore();
    QVERIFY(f.chkReopen->isChecked());
    QCOMPARE(f.barZoom->value(), 100);
    QCOMPARE(f.cbUnits->currentIndex(), 1);
    delete f.widget;
}

// After an explicit restore the first show does not restore again, so the value 70 set in between
// survives.
void FormStorageTest::explicitRestoreComesFirst()
{
    store(QStringLiteral("MForm/barZoom.Position"), QStringLiteral("150"));
    Form f;
    f.storage->restore();
    QCOMPARE(f.barZoom->value(), 150);
    f.barZoom->setValue(70);
    f.widget->show();
    QCOMPARE(f.barZoom->value(), 70);
    delete f.widget;
}

// Without a restore nothing is written, not even at destruction, so the file holds no keys.
void FormStorageTest::nothingWrittenWithoutRestore()
{
    {
        Form f;
        f.barZoom->setValue(200);
        f.widget->hide();
        delete f.widget;
    }
    QVERIFY(TFormStorage::openSettings()->allKeys().isEmpty());
}

// Closing a restored form saves once, including its size: Width is 400 from the resize in Form.
void FormStorageTest::savesOnClose()
{
    Form f;
    QSignalSpy saved(f.storage, &TFormStorage::saved);
    f.widget->show();
    f.chkReopen->setChecked(false);
    f.barZoom->setValue(180);
    f.wrapAction->setChecked(true);
    f.widget->close();
    QCOMPARE(saved.count(), 1);
    QCOMPARE(stored(QStringLiteral("MForm/chkReopen.Checked")), QStringLiteral("FALSE"));
    QCOMPARE(stored(QStringLiteral("MForm/barZoom.Position")), QStringLiteral("180"));
    QCOMPARE(stored(QStringLiteral("MForm/btnWWrap.Down")), QStringLiteral("TRUE"));
    QCOMPARE(stored(QStringLiteral("MForm/Width")), QStringLiteral("400"));
    delete f.widget;
    // Saved at the close and nothing since: the destruction writes nothing more.
    QCOMPARE(saved.count(), 1);
}

// After a save the destruction writes only if nothing has been saved since the restore: the first
// block's late 222 is lost, while the second block, never saved, writes 222.
void FormStorageTest::destroySavesOnlyWhenNotSavedSince()
{
    {
        Form f;
        f.widget->show();
        f.widget->close();
        f.barZoom->setValue(222);
        delete f.widget;
    }
    QCOMPARE(stored(QStringLiteral("MForm/barZoom.Position")), QStringLiteral("100"));
    {
        Form f;
        f.storage->restore();
        f.barZoom->setValue(222);
        delete f.widget;
    }
    QCOMPARE(stored(QStringLiteral("MForm/barZoom.Position")), QStringLiteral("222"));
}

void FormStorageTest::destroyKeepsValuesOfControlsGoneFirst()
{
    // The storage is created after the controls, so they are destroyed before it.
    Form f;
    // The values set after the restore reach the file even though the controls are destroyed
    // before the storage.
    f.storage->restore();
    f.chkReopen->setChecked(false);
    f.cbUnits->setCurrentIndex(2);
    delete f.widget;
    QCOMPARE(stored(QStringLiteral("MForm/chkReopen.Checked")), QStringLiteral("FALSE"));
    QCOMPARE(stored(QStringLiteral("MForm/cbUnits.ItemIndex")), QStringLiteral("2"));
}

// Rejecting a dialog saves its position; with PositionOnly no size is written.
void FormStorageTest::dialogCancelSavesPosition()
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("TextSearchDialog"));
    auto *storage = new TFormStorage(&dialog);
    storage->setPlacement(TFormStorage::Placement::PositionOnly);
    dialog.resize(300, 120);
    dialog.show();
    dialog.move(40, 60);
    const QPoint at = dialog.geometry().topLeft();
    dialog.reject();
    QCOMPARE(stored(QStringLiteral("TextSearchDialog/PosX")), QString::number(at.x()));
    QCOMPARE(stored(QStringLiteral("TextSearchDialog/PosY")), QString::number(at.y()));
    QVERIFY(stored(QStringLiteral("TextSearchDialog/Width")).isEmpty());
}

void FormStorageTest::placementRoundTrip_data()
{
    QTest::addColumn<int>("placement");
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<QRect>("expected");
    // Position only restores the top-left corner and keeps the design size of 400 by 300; None
    // restores nothing.
    QTest::newRow("size and position") << int(TFormStorage::Placement::SizeAndPosition) << QRect(30, 40, 500, 350)
                                       << QRect(30, 40, 500, 350);
    QTest::newRow("position only") << int(TFormStorage::Placement::PositionOnly) << QRect(30, 40, 500, 350)
                                   << QRect(30, 40, 400, 300);
    QTest::newRow("none") << int(TFormStorage::Placement::None) << QRect(30, 40, 500, 350) << QRect(0, 0, 400, 300);
}

void FormStorageTest::placementRoundTrip()
{
    QFETCH(int, placement);
    QFETCH(QRect, saved);
    QFETCH(QRect, expected);
    {
        Form f;
        f.storage->setPlacement(TFormStorage::Placement(placement));
        f.storage->restore();
        f.widget->setGeometry(saved);
        // An explicit save is needed because the widget is never shown or closed.
        f.storage->save();
        delete f.widget;
    }
    Form f;
    f.storage->setPlacement(TFormStorage::Placement(placement));
    // The geometry is set before restore so that the result shows only what restore changed.
    f.widget->setGeometry(QRect(0, 0, 400, 300));
    f.storage->restore();
    QCOMPARE(f.widget->geometry(), expected);
    delete f.widget;
}

void FormStorageTest::maximisedStateRoundTrip()
{
    {
        Form f;
        f.widget->show();
        f.widget->setGeometry(QRect(20, 30, 420, 310));
        // The maximised state is stored at close and brought back at the next show.
        f.widget->showMaximized();
        QVERIFY(f.widget->isMaximized());
        f.widget->close();
        QCOMPARE(stored(QStringLiteral("MForm/WindowState")), QStringLiteral("2"));
        delete f.widget;
    }
    Form f;
    f.widget->show();
    QVERIFY(f.widget->windowState().testFlag(Qt::WindowMaximized));
    delete f.widget;
}

void FormStorageTest::scrambledValueRoundTrip()
{
    // The value is a double with many digits, so the round trip shows that no precision is lost.
    const double when = 46368.6234953704;
    {
        Form f;
        f.widget->show();
        QCOMPARE(f.storage->storedValue(QStringLiteral("LastCheckUpd")).toDouble(), 0.0);
        f.storage->setStoredValue(QStringLiteral("LastCheckUpd"), when);
        f.widget->close();
        delete f.widget;
    }
    const QString raw = stored(QStringLiteral("MForm/LastCheckUpd"));
    QVERIFY(!raw.isEmpty());
    // The raw stored text must not reveal the digits of the value.
    QVERIFY(!raw.contains(QStringLiteral("4636")));
    Form f;
    f.widget->show();
    QCOMPARE(f.storage->storedValue(QStringLiteral("LastCheckUpd")).toDouble(), when);
    delete f.widget;
}

void FormStorageTest::unscrambledTextIsUnreadable()
{
    // Not scrambled with the storage's key: even a text that looks like a number is none.
    store(QStringLiteral("MForm/LastCheckUpd"), QStringLiteral("45000.5"));
    Form f;
    f.storage->restore();
    const QVariant value = f.storage->storedValue(QStringLiteral("LastCheckUpd"));
    bool ok = true;
    QCOMPARE(value.toDouble(&ok), 0.0);
    QVERIFY(!ok);
    // The unreadable text is still kept as a string and written back unchanged on save.
    QCOMPARE(value.toString(), QStringLiteral("45000.5"));
    f.storage->save();
    QCOMPARE(stored(QStringLiteral("MForm/LastCheckUpd")), QStringLiteral("45000.5"));
    delete f.widget;
}

void FormStorageTest::scramblerRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("date value") << QStringLiteral("46368.6234953704");
    QTest::newRow("zero") << QStringLiteral("0");
    QTest::newRow("repeated") << QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaa");
    QTest::newRow("non-latin") << QStringLiteral("\u00e9\u4e2d\U0001F600");
}

void FormStorageTest::scramblerRoundTrip()
{
    QFETCH(QString, text);
    // A scrambler made without arguments uses its default key.
    const TStoredValueScrambler scrambler;
    const QString scrambled = scrambler.scramble(text);
    // An empty text is in every string, so the check applies only to non-empty texts.
    if (!text.isEmpty())
        QVERIFY(!scrambled.contains(text));
    // Preset text shows that unscramble overwrites the output when it succeeds.
    QString back = QStringLiteral("unchanged");
    QVERIFY(scrambler.unscramble(scrambled, &back));
    QCOMPARE(back, text);
}

void FormStorageTest::scramblerRejectsForeignText_data()
{
    QTest::addColumn<QString>("input");
    QTest::newRow("plain number") << QStringLiteral("45000.5");
    // "~ABC" has an odd number of hex digits, and "~ZZ" holds no hex at all.
    QTest::newRow("odd hex") << QStringLiteral("~ABC");
    QTest::newRow("not hex") << QStringLiteral("~ZZ");
    // Text scrambled under another key must be refused by the default key.
    QTest::newRow("other key") << TStoredValueScrambler(QStringLiteral("abcdefghijkl")).scramble(QStringLiteral("\u00e9\u00e9"));
}

void FormStorageTest::scramblerRejectsForeignText()
{
    QFETCH(QString, input);
    QString out = QStringLiteral("unchanged");
    QVERIFY(!TStoredValueScrambler().unscramble(input, &out));
    // A refused text leaves the output untouched.
    QCOMPARE(out, QStringLiteral("unchanged"));
}

void FormStorageTest::customAccessors()
{
    QWidget form;
    form.setObjectName(QStringLiteral("HashForm"));
    QString value = QStringLiteral("design");
    auto *storage = new TFormStorage(&form);
    storage->setPlacement(TFormStorage::Placement::None);
    // Custom accessors replace the property lookup; the key is still stored under the form's name.
    storage->addStoredProperty(QStringLiteral("Edit.Text"), [&] { return QVariant(value); },
                               [&](const QVariant &v) { value = v.toString(); });
    storage->restore();
    // Nothing is stored yet, so restore leaves the design value alone.
    QCOMPARE(value, QStringLiteral("design"));
    value = QStringLiteral("typed text");
    storage->save();
    QCOMPARE(stored(QStringLiteral("HashForm/Edit.Text")), QStringLiteral("typed text"));
    value.clear();
    storage->restore();
    QCOMPARE(value, QStringLiteral("typed text"));
}

void FormStorageTest::accessorsAtDestruction_data()
{
    QTest::addColumn<bool>("saveFirst");
    QTest::addColumn<QString>("expected");
    QTest::newRow("owner saves in its destructor") << true << "150";
    QTest::newRow("storage goes alone: last read value") << false << "100";
}

void FormStorageTest::accessorsAtDestruction()
{
    QFETCH(bool, saveFirst);
    QFETCH(QString, expected);
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("MForm"));
    // A shared pointer keeps the value alive for as long as the storage holds its lambdas.
    auto zoom = std::make_shared<int>(100);
    auto *storage = new TFormStorage(form);
    storage->addStoredProperty(QStringLiteral("barZoom.Position"), [zoom] { return QVariant(*zoom); },
                               [zoom](const QVariant &v) { *zoom = v.toInt(); });
    storage->restore();
    *zoom = 150;
    // Saving before the destruction writes the getter's current 150; otherwise the destruction
    // writes 100, the value read at restore.
    if (saveFirst)
        storage->saveIfNeeded();
    delete form;
    QCOMPARE(stored(QStringLiteral("MForm/barZoom.Position")), expected);
}

// A pipe, a folder or a 100 MB file in place of the settings file: the form keeps its design
// values without waiting for anything, and a save leaves the file as it is and says so.
void FormStorageTest::unreadableSettingsFileIsPassedOver_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("100 MB file") << "huge";
    QTest::newRow("folder") << "folder";
#ifdef Q_OS_UNIX
    QTest::newRow("pipe") << "pipe";
#endif
}

void FormStorageTest::unreadableSettingsFileIsPassedOver()
{
    QFETCH(QString, kind);
    if (kind == "huge") {
        QFile f(settingsFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[MForm]\nchkReopen.Checked=FALSE\n");
        // The valid first line would uncheck chkReopen if the file were read; growing it to 100 MB
        // must make it be passed over.
        QVERIFY(f.resize(100 * 1024 * 1024));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(settingsFile()));
    } else {
#ifdef Q_OS_UNIX
        // A named pipe would block a reader, which the storage must not wait on.
        QCOMPARE(::mkfifo(QFile::encodeName(settingsFile()).constData(), 0600), 0);
#endif
    }
    const QFileInfo before(settingsFile());
    QStringList messages;
    // The handler collects write failures; it is removed before messages goes out of scope.
    SettingsFile::setWriteFailureHandler([&messages](const QString &m) { messages << m; });
    Form f;
    f.widget->show();
    QVERIFY(f.chkReopen->isChecked());
    f.barZoom->setValue(150);
    f.storage->save();
    delete f.widget;
    SettingsFile::setWriteFailureHandler(nullptr);
    QVERIFY(!messages.isEmpty());
    // The message names the settings file in native separators.
    QVERIFY2(messages.first().contains(QDir::toNativeSeparators(settingsFile())), qPrintable(messages.first()));
    const QFileInfo after(settingsFile());
    // Neither the kind, the size nor the time of the thing in place of the file may change.
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.isFile(), before.isFile());
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.lastModified(), before.lastModified());
}

// Settings that cannot be written (a full disk, failing late) are reported with the reason, and
// the file keeps what it held.
void FormStorageTest::unwritableSettingsAreReported()
{
    store(QStringLiteral("MForm/barZoom.Position"), QStringLiteral("120"));
    QStringList messages;
    SettingsFile::setWriteFailureHandler([&messages](const QString &m) { messages << m; });
    Form f;
    f.widget->show();
    QCOMPARE(f.barZoom->value(), 120);
    f.barZoom->setValue(150);
    // The same save made beforehand tells which call of the file layer to fail: the sync.
    FileSaver::Seam seam;
    FileSaver::setSeam(&seam);
    // A dry run of the same save records the sequence of file-layer calls.
    QVERIFY(FileSaver::save(settingsFile(), TestBytes(settingsFile())));
    // Call numbers continue from the dry run. For example, 5 calls recorded with Sync at index 3
    // give failCall 8, the sync of the next save.
    seam.failCall = int(seam.calls.size() + seam.calls.indexOf(FileSaver::Call::Sync));
    f.storage->save();
    FileSaver::setSeam(nullptr);
    SettingsFile::setWriteFailureHandler(nullptr);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(QDir::toNativeSeparators(settingsFile())), qPrintable(messages.first()));
    // The message includes the disk-full reason text.
    QVERIFY2(messages.first().contains(qt_error_string(FileLayer::diskFullError())), qPrintable(messages.first()));
    // The failed save leaves the earlier stored 120 in the file.
    QCOMPARE(stored(QStringLiteral("MForm/barZoom.Position")), QStringLiteral("120"));
    delete f.widget;
}

// A lock file beside the settings that cannot be taken (a folder in its place) is not waited for.
void FormStorageTest::lockBesideTheFileIsNotWaitedFor()
{
    // A folder named like the lock file blocks taking the lock, yet the store and the read still
    // succeed at once.
    QVERIFY(QDir().mkpath(settingsFile() + QStringLiteral(".lock")));
    store(QStringLiteral("MForm/barZoom.Position"), QStringLiteral("130"));
    QCOMPARE(stored(QStringLiteral("MForm/barZoom.Position")), QStringLiteral("130"));
}

QTEST_MAIN(FormStorageTest)
#include "formstorage_test.moc"
