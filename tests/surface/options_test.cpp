#include "editor/options/editorconffile.h"
#include "editor/options/editoroptionscommand.h"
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
#include <QStandardPaths>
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

private:
    static QByteArray golden();
    std::function<int(QDialog *)> m_answer;
};

void OptionsTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    DialogSeam::setExecHandler([this](QDialog *d) { return m_answer ? m_answer(d) : int(QDialog::Rejected); });
    DialogSeam::setMessageHandler([](const DialogSeam::Message &) { return QMessageBox::Ok; });
}

void OptionsTest::init()
{
    QFile::remove(EditorConfFile::path());
    m_answer = nullptr;
}

void OptionsTest::zoom_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("size");
    QTest::newRow("10 at 125: 12.5 to even") << 10 << 125 << 12;
    QTest::newRow("13 at 150") << 13 << 150 << 20;
    QTest::newRow("9 at 50: 4.5 to even") << 9 << 50 << 4;
    QTest::newRow("15 at 50: 7.5 to even") << 15 << 50 << 8;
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
    QTest::newRow("Ctrl+F") << int(Qt::CTRL | Qt::Key_F) << 16454;
    QTest::newRow("Shift+F3") << int(Qt::SHIFT | Qt::Key_F3) << 0x2072;
    QTest::newRow("Alt+Left") << int(Qt::ALT | Qt::Key_Left) << 0x8025;
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) << 0x605A;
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
    QVERIFY(!expected.isEmpty());
    QCOMPARE(SaveToXMLBytes(&c), expected);
}

void OptionsTest::editorConfRoundTrip()
{
    QFile f(EditorConfFile::path());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(golden());
    f.close();
    TSynEditorOptionsContainer c;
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
    bytes.replace("TabWidth=\"4\"", "TabWidth=\"four\"");
    QFile f(EditorConfFile::path());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    TSynEditorOptionsContainer c;
    const QByteArray before = SaveToXMLBytes(&c);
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
    a.standardCommands()->find(QsciCommand::LineDown)->setAlternateKey(Qt::CTRL | Qt::Key_J);
    TSynEditorOptionsContainer c;
    c.Assign(&a);
    c.AssignTo(&b);
    QCOMPARE(b.Options(), a.Options());
    QCOMPARE(b.TabWidth(), 3);
    QCOMPARE(b.RightEdge(), 72);
    QCOMPARE(b.MaxUndo(), 77);
    QVERIFY(!b.WantTabs());
    QCOMPARE(b.standardCommands()->find(QsciCommand::LineDown)->alternateKey(), int(Qt::CTRL | Qt::Key_J));
}

void OptionsTest::okAppliesToEveryEditorAndWritesFile()
{
    TSynEdit source, split, other, otherSplit;
    m_answer = [](QDialog *d) {
        auto *dlg = qobject_cast<TEditorOptionsDialog *>(d);
        TSynEditorOptionsContainer c;
        dlg->storeTo(c);
        c.setTabWidth(5);
        c.setOptions(c.Options() | int(eoShowSpecialChars));
        dlg->loadFrom(c);
        return int(QDialog::Accepted);
    };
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
    QVERIFY(!QFile::exists(EditorConfFile::path()));
    QCOMPARE(source.TabWidth(), 6);
}

QTEST_MAIN(OptionsTest)
#include "options_test.moc"
