/*
 * Tests the editor options layer: converting between Qt key codes and stored shortcut values,
 * zoomed font sizes, the EditorConf XML file, copying settings between editors and
 * TSynEditorOptionsContainer, and the options dialog's option list and key table. Dialogs and
 * message boxes never open. DialogSeam hands each exec to m_answer, which stands in for the user,
 * and hands each message to a recorder that answers with m_reply. init() resets these and deletes
 * the config file before each test, so tests that write the file or expect it absent cannot affect
 * each other. KeysFixture builds a dialog from a fresh editor's bindings for the key tests.
 */
#include "editor/options/editorconffile.h"
#include "editor/options/editoroptionscommand.h"
#include "editor/options/keycaptureedit.h"
#include "editor/options/synoptionnames.h"
#include "editor/options/synshortcut.h"
#include "editor/options/teditoroptionsdialog.h"
#include "editor/options/tsyneditoroptionscontainer.h"
#include "editor/options/zoomedsize.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/dialogseam.h"
#include "styles/etarnelerror.h"
#include "styles/xmlproperties.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>

class OptionsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void zoom_data();
    void zoom();
    void shortCuts_data();
    void shortCuts();
    void editorConfByteLayout();
    void editorConfRoundTrip();
    void invalidValueLeavesContainerUnchanged();
    void assignCopiesEditorSettings();
    void okAppliesToEveryEditorAndWritesFile();
    void cancelWritesNothing();
    void optionsShowReadableNames_data();
    void optionsShowReadableNames();
    void commandsShowNamesAndKeys();
    void pressedKeyIsAppliedAndStored();
    void takenKeyMovesOnlyWhenAgreed_data();
    void takenKeyMovesOnlyWhenAgreed();
    void unusableKeyKeepsBinding_data();
    void unusableKeyKeepsBinding();
    void clearRemovesOneBinding();
    void untouchedBindingsKeepStoredValues();

private:
    // Bytes of the reference EditorConf.xml, which holds exactly what fillSample sets; empty if
    // the file cannot be opened.
    static QByteArray golden();
    // Stands in for the user while a dialog is open; its return value becomes the dialog result.
    // When null, every dialog is rejected.
    std::function<int(QDialog *)> m_answer;
    // Button returned for every message box, so a test can agree to or refuse a question.
    QMessageBox::StandardButton m_reply = QMessageBox::Ok;
    // Text of every message shown during the current test, so tests can check that none or exactly
    // one appeared.
    QStringList m_messages;
};

namespace {

// Finds the table row whose first-column item carries command in Qt::UserRole, or -1 if there is
// none. Every row is expected to have a column-0 item.
int rowOfCommand(const QTableWidget *table, int command)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->data(Qt::UserRole).toInt() == command)
            return row;
    }
    return -1;
}

// A dialog showing the bindings of a fresh editor, with the row of command current.
struct KeysFixture
{
    explicit KeysFixture(int command)
    {
        // The editor lives only inside the constructor: Assign copies its bindings into container,
        // and the dialog is loaded from that copy.
        TSynEdit editor;
        container.Assign(&editor);
        dialog.loadFrom(container);
        table = dialog.findChild<QTableWidget *>(QStringLiteral("tblKeystrokes"));
        table->setCurrentCell(rowOfCommand(table, command), 0);
    }
    KeyCaptureEdit *edit(const char *name) { return dialog.findChild<KeyCaptureEdit *>(QLatin1String(name)); }
    TSynEditKeyStroke *stored(int command)
    {
        // Stores the dialog into container first so the lookup sees edits made through the dialog;
        // each call stores again.
        dialog.storeTo(container);
        return container.Keystrokes()->findCommand(command);
    }

    TSynEditorOptionsContainer container;
    TEditorOptionsDialog dialog;
    QTableWidget *table = nullptr;
};

} // namespace

void OptionsTest::initTestCase()
{
    // Standard writable locations now point at Qt's test directories, so saving options does not
    // touch the user's real settings.
    QStandardPaths::setTestModeEnabled(true);
    // Without a per-test answer, every dialog returns Rejected, as if cancelled.
    DialogSeam::setExecHandler([this](QDialog *d) { return m_answer ? m_answer(d) : int(QDialog::Rejected); });
    DialogSeam::setMessageHandler([this](const DialogSeam::Message &m) {
        m_messages << m.text;
        return m_reply;
    });
}

void OptionsTest::init()
{
    // Each test starts with no config file, so tests such as cancelWritesNothing can check that
    // none was written.
    QFile::remove(EditorConfFile::path());
    m_answer = nullptr;
    m_reply = QMessageBox::Ok;
    m_messages.clear();
}

void OptionsTest::zoom_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("size");
    // The first four rows are exact halves rounded to even: 10 at 125% is 12.5, giving 12, and 13
    // at 150% is 19.5, giving 20.
    QTest::newRow("10 at 125: 12.5 to even") << 10 << 125 << 12;
    QTest::newRow("13 at 150") << 13 << 150 << 20;
    QTest::newRow("9 at 50: 4.5 to even") << 9 << 50 << 4;
    QTest::newRow("15 at 50: 7.5 to even") << 15 << 50 << 8;
    // Exact arithmetic would give halves here, and half-to-even would give 32 and 54. The expected
    // 31 and 55 follow the row names, where the products fall just below or just above the half.
    QTest::newRow("45 at 70: just below 31.5") << 45 << 70 << 31;
    QTest::newRow("25 at 218: just above 54.5") << 25 << 218 << 55;
    QTest::newRow("10 at 250") << 10 << 250 << 25;
    QTest::newRow("0 at 175") << 0 << 175 << 0;
}

void OptionsTest::zoom()
{
    QFETCH(int, base);
    QFETCH(int, position);
    QFETCH(int, size);
    QCOMPARE(ZoomedSize(base, position), size);
}

void OptionsTest::shortCuts_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("shortCut");
    // Each row must convert in both directions. The last row checks that 0 stands for no key
    // either way.
    QTest::newRow("Ctrl+F") << (Qt::CTRL | Qt::Key_F).toCombined() << 16454;
    QTest::newRow("Shift+F3") << (Qt::SHIFT | Qt::Key_F3).toCombined() << 0x2072;
    QTest::newRow("Alt+Left") << (Qt::ALT | Qt::Key_Left).toCombined() << 0x8025;
    QTest::newRow("Ctrl+Shift+Z") << (Qt::CTRL | Qt::SHIFT | Qt::Key_Z).toCombined() << 0x605A;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0x2E;
    QTest::newRow("no key") << 0 << 0;
}

void OptionsTest::shortCuts()
{
    QFETCH(int, qtKey);
    QFETCH(int, shortCut);
    QCOMPARE(QtKeyToShortCut(qtKey), shortCut);
    QCOMPARE(ShortCutToQtKey(shortCut), qtKey);
}

QByteArray OptionsTest::golden()
{
    QFile f(QStringLiteral(TARNEL_TEST_DATA "/EditorConf.xml"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

static void fillSample(TSynEditorOptionsContainer &c)
{
    c.setOptions(int(eoAutoIndent | eoShowSpecialChars | eoTabsToSpaces));
    c.setBookMarkKeys(true);
    c.setBookmarkVisible(false);
    c.setTabWidth(4);
    c.setMaxUndo(500);
    c.setMaxScrollWidth(2048);
    c.setInsertCaret(TSynEditorOptionsContainer::ctHalfBlock);
    c.setOverwriteCaret(TSynEditorOptionsContainer::ctBlock);
    c.RightEdge()->setPosition(100);
    c.RightEdge()->setColor(0x0000FF);
    c.RightEdge()->setStyle(TSynRightEdge::psDot);
    TSynEditKeyStroke *k = c.Keystrokes()->add();
    k->setCommand(2300);
    k->setShortCut(0x28);
    k = c.Keystrokes()->add();
    k->setCommand(2176);
    k->setShortCut(0x405A);
    k->setShortCut2(0x8008);
}

void OptionsTest::editorConfByteLayout()
{
    TSynEditorOptionsContainer c;
    fillSample(c);
    const QByteArray expected = golden();
    // A missing reference file must fail here rather than compare against empty bytes.
    QVERIFY(!expected.isEmpty());
    // Byte-for-byte comparison, so attribute order, formatting and number formats in the writer
    // are all fixed by the reference file.
    QCOMPARE(SaveToXMLBytes(&c), expected);
}

void OptionsTest::editorConfRoundTrip()
{
    QFile f(EditorConfFile::path());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(golden());
    f.close();
    TSynEditorOptionsContainer c;
    // These values are the ones fillSample sets, and the second keystroke's ShortCut2 shows that
    // both bindings of an entry are read. Saving again must reproduce the file exactly.
    QVERIFY(EditorConfFile::load(c));
    QCOMPARE(c.TabWidth(), 4);
    QCOMPARE(c.RightEdge()->Color(), 0x0000FF);
    QCOMPARE(c.Keystrokes()->count(), 2);
    QCOMPARE(c.Keystrokes()->item(1)->ShortCut2(), 0x8008);
    EditorConfFile::save(c);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), golden());
}

void OptionsTest::invalidValueLeavesContainerUnchanged()
{
    QByteArray bytes = golden();
    // Depends on the reference file containing this exact attribute text. If it did not, the load
    // would succeed and the test would fail.
    bytes.replace("TabWidth=\"4\"", "TabWidth=\"four\"");
    QFile f(EditorConfFile::path());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    TSynEditorOptionsContainer c;
    const QByteArray before = SaveToXMLBytes(&c);
    // load throws ETarnelError on a value it cannot parse, and the container must end up identical
    // to its state beforehand, not partly filled.
    QVERIFY_THROWS_EXCEPTION(ETarnelError, EditorConfFile::load(c));
    QCOMPARE(SaveToXMLBytes(&c), before);
}

void OptionsTest::assignCopiesEditorSettings()
{
    TSynEdit a, b;
    a.setOptions(TSynEditorOptions(eoShowSpecialChars | eoAutoIndent));
    a.setTabWidth(3);
    a.setRightEdge(72);
    a.setMaxUndo(77);
    a.setWantTabs(false);
    // A changed alternate key must also pass through Assign and AssignTo, not just the scalar
    // settings.
    a.standardCommands()->find(QsciCommand::LineDown)->setAlternateKey((Qt::CTRL | Qt::Key_J).toCombined());
    TSynEditorOptionsContainer c;
    c.Assign(&a);
    c.AssignTo(&b);
    QCOMPARE(b.Options(), a.Options());
    QCOMPARE(b.TabWidth(), 3);
    QCOMPARE(b.RightEdge(), 72);
    QCOMPARE(b.MaxUndo(), 77);
    QVERIFY(!b.WantTabs());
    QCOMPARE(b.standardCommands()->find(QsciCommand::LineDown)->alternateKey(), (Qt::CTRL | Qt::Key_J).toCombined());
}

void OptionsTest::okAppliesToEveryEditorAndWritesFile()
{
    TSynEdit source, split, other, otherSplit;
    // Plays the user: reads the dialog's current values, changes the tab width and one option
    // flag, puts them back, and presses OK.
    m_answer = [](QDialog *d) {
        auto *dlg = qobject_cast<TEditorOptionsDialog *>(d);
        TSynEditorOptionsContainer c;
        dlg->storeTo(c);
        c.setTabWidth(5);
        c.setOptions(c.Options() | int(eoShowSpecialChars));
        dlg->loadFrom(c);
        return int(QDialog::Accepted);
    };
    // The source editor also appears in the list of editors to update. After OK, all four editors
    // and the saved file must carry the change.
    QVERIFY(ExecEditorOptions(nullptr, &source, {&source, &split, &other, &otherSplit}));
    for (TSynEdit *e : {&source, &split, &other, &otherSplit}) {
        QCOMPARE(e->TabWidth(), 5);
        QVERIFY(e->Options().testFlag(eoShowSpecialChars));
    }
    TSynEditorOptionsContainer stored;
    QVERIFY(EditorConfFile::load(stored));
    QCOMPARE(stored.TabWidth(), 5);
}

void OptionsTest::cancelWritesNothing()
{
    TSynEdit source;
    source.setTabWidth(6);
    m_answer = [](QDialog *) { return int(QDialog::Rejected); };
    QVERIFY(!ExecEditorOptions(nullptr, &source, {&source}));
    // init() deleted the file, so its absence shows that Cancel saved nothing. The editor keeps
    // its own tab width.
    QVERIFY(!QFile::exists(EditorConfFile::path()));
    QCOMPARE(source.TabWidth(), 6);
}

void OptionsTest::optionsShowReadableNames_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("caption");
    // The rows cover the first, a middle and the last option bit, so an off-by-one mapping between
    // list rows and bits shows up at either end.
    QTest::newRow("first bit") << int(eoAltSetsColumnMode) << QStringLiteral("Alt sets column mode");
    QTest::newRow("middle bit") << int(eoShowSpecialChars) << QStringLiteral("Show special characters");
    QTest::newRow("last bit") << int(eoNonBlinkingCaret) << QStringLiteral("Non-blinking caret");
}

void OptionsTest::optionsShowReadableNames()
{
    QFETCH(int, option);
    QFETCH(QString, caption);
    TEditorOptionsDialog dialog;
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("lbOptions"));
    QCOMPARE(list->count(), SynEditorOptionNames().size());
    QSet<QString> seen;
    for (int i = 0; i < list->count(); ++i) {
        const QString text = list->item(i)->text();
        // Each caption must be readable text rather than an identifier: not empty, not starting
        // with the "eo" prefix, and not one of SynEditorOptionNames().
        QVERIFY2(!text.isEmpty() && !text.startsWith(QLatin1String("eo")) && !SynEditorOptionNames().contains(text),
                 qPrintable(text));
        QVERIFY(!list->item(i)->toolTip().isEmpty());
        seen.insert(text);
    }
    QCOMPARE(seen.size(), list->count());

    TSynEditorOptionsContainer c;
    c.setOptions(option);
    dialog.loadFrom(c);
    QStringList checked;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            checked << list->item(i)->text();
    }
    // With only one bit set, exactly one row is checked, the one with the expected caption.
    QCOMPARE(checked, QStringList{caption});
    c.setOptions(0);
    // Storing into a container whose options were cleared must bring back exactly that bit, so
    // reading the list sets no other flags.
    dialog.storeTo(c);
    QCOMPARE(c.Options(), option);
}

void OptionsTest::commandsShowNamesAndKeys()
{
    KeysFixture f(QsciCommand::LineDown);
    // Checks that the table lists the full command set rather than just a few entries.
    QVERIFY(f.table->rowCount() > 50);
    QSet<QString> names;
    for (int row = 0; row < f.table->rowCount(); ++row) {
        const QString name = f.table->item(row, 0)->text();
        bool number = false;
        name.toInt(&number);
        QVERIFY2(!name.isEmpty() && !number, qPrintable(name));
        names.insert(name);
        // Assumes table rows follow the order of the container's keystroke list. Empty cells stand
        // for a zero binding; others show the key in native text.
        const TSynEditKeyStroke *k = f.container.Keystrokes()->item(row);
        for (int slot : {1, 2}) {
            const int value = slot == 1 ? k->ShortCut() : k->ShortCut2();
            const QString keyText = value ? QKeySequence(ShortCutToQtKey(value)).toString(QKeySequence::NativeText) : QString();
            QCOMPARE(f.table->item(row, slot)->text(), keyText);
        }
    }
    QCOMPARE(names.size(), f.table->rowCount());
    const int row = rowOfCommand(f.table, QsciCommand::LineDown);
    QCOMPARE(f.table->item(row, 0)->text(), QStringLiteral("Move down one line"));
    QCOMPARE(f.table->item(row, 1)->text(), QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText));
    // The first-key editor shows the binding of the row made current in KeysFixture.
    QCOMPARE(f.edit("edShortCut")->text(), f.table->item(row, 1)->text());
}

void OptionsTest::pressedKeyIsAppliedAndStored()
{
    TSynEdit source, split;
    m_answer = [](QDialog *d) {
        auto *table = d->findChild<QTableWidget *>(QStringLiteral("tblKeystrokes"));
        table->setCurrentCell(rowOfCommand(table, QsciCommand::LineDown), 0);
        // Ctrl+J goes into the second-key field of LineDown. The first key must stay Down in both
        // editors, and the file stores the captured Ctrl+J as 0x404A.
        QTest::keyClick(d->findChild<KeyCaptureEdit *>(QStringLiteral("edShortCut2")), Qt::Key_J, Qt::ControlModifier);
        return int(QDialog::Accepted);
    };
    QVERIFY(ExecEditorOptions(nullptr, &source, {&source, &split}));
    for (TSynEdit *e : {&source, &split}) {
        const QsciCommand *c = e->standardCommands()->find(QsciCommand::LineDown);
        QCOMPARE(c->key(), int(Qt::Key_Down));
        QCOMPARE(c->alternateKey(), (Qt::CTRL | Qt::Key_J).toCombined());
    }
    TSynEditorOptionsContainer stored;
    QVERIFY(EditorConfFile::load(stored));
    QCOMPARE(stored.Keystrokes()->findCommand(QsciCommand::LineDown)->ShortCut2(), 0x404A);
    // Ctrl+J is unbound in a fresh editor, so no conflict question may appear.
    QVERIFY(m_messages.isEmpty());
}

void OptionsTest::takenKeyMovesOnlyWhenAgreed_data()
{
    QTest::addColumn<int>("reply");
    QTest::addColumn<int>("lineDownKey");
    QTest::addColumn<int>("copyKey");
    // Ctrl+C already belongs to SelectionCopy. On Yes it moves to LineDown and Copy's first slot
    // becomes 0. On No, LineDown keeps its default 0x28 and Copy keeps Ctrl+C.
    QTest::newRow("yes: Ctrl+C moves") << int(QMessageBox::Yes) << 0x4043 << 0;
    QTest::newRow("no: Ctrl+C stays") << int(QMessageBox::No) << 0x28 << 0x4043;
}

void OptionsTest::takenKeyMovesOnlyWhenAgreed()
{
    QFETCH(int, reply);
    QFETCH(int, lineDownKey);
    QFETCH(int, copyKey);
    m_reply = QMessageBox::StandardButton(reply);
    KeysFixture f(QsciCommand::LineDown);
    QTest::keyClick(f.edit("edShortCut"), Qt::Key_C, Qt::ControlModifier);
    // Exactly one question is asked, and it must name the command that currently holds the key.
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().contains(QLatin1String("Copy selection")), qPrintable(m_messages.first()));
    QCOMPARE(f.stored(QsciCommand::LineDown)->ShortCut(), lineDownKey);
    QCOMPARE(f.stored(QsciCommand::SelectionCopy)->ShortCut(), copyKey);
    // Copy's second binding is never affected by the move, whatever the answer.
    QCOMPARE(f.stored(QsciCommand::SelectionCopy)->ShortCut2(), 0x402D);
    QCOMPARE(f.edit("edShortCut")->text(), SynShortCutText(lineDownKey));
}

void OptionsTest::unusableKeyKeepsBinding_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Keys that would type text, keys with a modifier that has no stored form, and keys with no
    // stored form at all must each be refused.
    QTest::newRow("A types a letter") << int(Qt::Key_A) << int(Qt::NoModifier);
    QTest::newRow("Shift+A types a letter") << int(Qt::Key_A) << int(Qt::ShiftModifier);
    QTest::newRow("Meta+X cannot be stored") << int(Qt::Key_X) << int(Qt::MetaModifier);
    QTest::newRow("media key has no stored form") << int(Qt::Key_VolumeUp) << int(Qt::ControlModifier);
}

void OptionsTest::unusableKeyKeepsBinding()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    KeysFixture f(QsciCommand::LineDown);
    QTest::keyClick(f.edit("edShortCut"), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // LineDown keeps its default 0x28. The refusal is explained in the note label, not in a
    // message box.
    QCOMPARE(f.stored(QsciCommand::LineDown)->ShortCut(), 0x28);
    QVERIFY(!f.dialog.findChild<QLabel *>(QStringLiteral("lblKeyNote"))->text().isEmpty());
    QVERIFY(m_messages.isEmpty());
}

void OptionsTest::clearRemovesOneBinding()
{
    KeysFixture f(QsciCommand::Undo);
    // Clearing affects only the first slot. Undo keeps its second binding 0x8008 from the fresh
    // editor.
    f.dialog.findChild<QPushButton *>(QStringLiteral("btnClearShortCut"))->click();
    QCOMPARE(f.stored(QsciCommand::Undo)->ShortCut(), 0);
    QCOMPARE(f.stored(QsciCommand::Undo)->ShortCut2(), 0x8008);
    QVERIFY(f.edit("edShortCut")->text().isEmpty());
}

void OptionsTest::untouchedBindingsKeepStoredValues()
{
    // Values written by other versions, with bits that no key here stands for.
    TSynEditorOptionsContainer c;
    TSynEditKeyStroke *k = c.Keystrokes()->add();
    k->setCommand(QsciCommand::LineDown);
    // These values are kept exactly through load and store even though no key maps to them, so an
    // unedited entry is never rewritten.
    k->setShortCut(0x1128);
    k->setShortCut2(0x00FF);
    const QByteArray before = SaveToXMLBytes(&c);
    TEditorOptionsDialog dialog;
    dialog.loadFrom(c);
    dialog.storeTo(c);
    QCOMPARE(SaveToXMLBytes(&c), before);
}

QTEST_MAIN(OptionsTest)
#include "options_test.moc"
