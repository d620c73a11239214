/*
 * Drives TForm1's save and load buttons end to end, with the file dialog and the message box
 * replaced by handlers set once in initTestCase. Those handlers record every file request and
 * message, and they answer the file dialog with m_answer, so an empty m_answer means cancel. Each
 * test gets a new temporary folder and a new form. cleanup removes both and clears the colour and
 * font handlers that some tests install. styleBytes serialises whatever the form would save, and
 * it is the common way the tests compare form states before and after a load.
 */
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/dialogseam.h"
#include "platform/ui/skins.h"
#include "style-editor/colordialogseam.h"
#include "style-editor/elementstylemodel.h"
#include "style-editor/fontdialogseam.h"
#include "style-editor/previewstate.h"
#include "style-editor/tform1.h"
#include "styles/datafolders.h"
#include "styles/highlight/tsynhighlighter.h"
#include "styles/tunistyle.h"
#include "styles/xmlproperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Saving and loading style files through the window's two buttons, dialogs answered by the test.
class StyleFileTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dialogs_data();
    void dialogs();
    void saveAtStartWritesNoSkin();
    void saveAddsExtension_data();
    void saveAddsExtension();
    void roundTripRestoresEverything();
    void skinOnLoad_data();
    void skinOnLoad();
    void loadWithoutStyleElement_data();
    void loadWithoutStyleElement();
    void loadMissingAttributes();
    void failedLoadChangesNothing_data();
    void failedLoadChangesNothing();
    void failedSaveIsReported();
    void loadKeepsStyleBoxes();

private:
    // Looks a control up by object name and aborts the whole run with qFatal if it is missing, so
    // callers can use the pointer without a check.
    template<typename T> T *child(TForm1 *form, const char *name) const
    {
        auto *w = form->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    // setCurrentIndex alone does not emit QComboBox::activated, which is the signal the form
    // reacts to, so the definition emits it by hand after setting the index.
    void choose(TForm1 *form, const char *combo, int index);
    QString path(const QString &name) const { return m_dir->filePath(name); }
    void writeFile(const QString &name, const QByteArray &bytes) const;
    void save(TForm1 *form, const QString &fileName);
    void load(TForm1 *form, const QString &fileName);
    static QByteArray styleBytes(TForm1 *form);

    // Owned here so that every test writes into its own empty folder; resetting it in cleanup
    // deletes the folder and its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TForm1> m_form;
    // The path the file-dialog handler returns. When it is empty the handler returns an empty
    // list, which the form treats as a cancelled dialog.
    QString m_answer;
    // Request, save flag and message lists are filled by the handlers in call order and cleared in
    // init, so their sizes count what one test caused.
    QList<DialogSeam::FileRequest> m_requests;
    QList<bool> m_saveFlags;
    QList<DialogSeam::Message> m_messages;
};

void StyleFileTest::initTestCase()
{
    // Test mode keeps QStandardPaths locations apart from the user's real ones, so the common data
    // folder the tests inspect starts empty.
    QStandardPaths::setTestModeEnabled(true);
    // Installed once for the whole run and capturing this, so each answer comes from the test
    // object's current members.
    DialogSeam::setFileHandler([this](const DialogSeam::FileRequest &request, bool save) {
        m_requests << request;
        m_saveFlags << save;
        return m_answer.isEmpty() ? QStringList() : QStringList{m_answer};
    });
    DialogSeam::setMessageHandler([this](const DialogSeam::Message &message) {
        m_messages << message;
        return QMessageBox::Ok;
    });
}

void StyleFileTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_form = std::make_unique<TForm1>();
    m_answer.clear();
    m_requests.clear();
    m_saveFlags.clear();
    m_messages.clear();
}

void StyleFileTest::cleanup()
{
    m_form.reset();
    m_dir.reset();
    // Empty handlers undo the colour and font answers that roundTripRestoresEverything installs,
    // so they cannot leak into a later test.
    ColorDialogSeam::setHandler({});
    FontDialogSeam::setHandler({});
}

void StyleFileTest::choose(TForm1 *form, const char *combo, int index)
{
    auto *box = child<QComboBox>(form, combo);
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Writes raw bytes, even empty or invalid ones, into the test folder; QVERIFY returns from this
// helper only, not from the calling test.
void StyleFileTest::writeFile(const QString &name, const QByteArray &bytes) const
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The answer must be set before the click, because the handler reads m_answer while the click
// runs.
void StyleFileTest::save(TForm1 *form, const QString &fileName)
{
    m_answer = fileName;
    child<QPushButton>(form, "Button1")->click();
}

void StyleFileTest::load(TForm1 *form, const QString &fileName)
{
    m_answer = fileName;
    child<QPushButton>(form, "Button2")->click();
}

// Fills a TUniStyle from the form and serialises it to XML, so two forms compare equal exactly
// when they would save the same bytes.
QByteArray StyleFileTest::styleBytes(TForm1 *form)
{
    TUniStyle style;
    form->fillStyle(style);
    return SaveToXMLBytes(&style);
}

void StyleFileTest::dialogs_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("save");
    QTest::newRow("save") << "Button1" << true;
    QTest::newRow("load") << "Button2" << false;
}

void StyleFileTest::dialogs()
{
    QFETCH(QString, button);
    QFETCH(bool, save);
    const QByteArray before = styleBytes(m_form.get());
    // m_answer is empty after init, so the dialog is cancelled.
    m_form->findChild<QPushButton *>(button)->click(); // answered with cancel
    QCOMPARE(m_requests.size(), 1);
    QCOMPARE(m_saveFlags.value(0), save);
    // Both dialogs open in the common data folder with the ustyle default suffix and no filter;
    // only the save dialog also asks before overwriting.
    QCOMPARE(m_requests[0].directory, GetCommonDataFolder());
    QCOMPARE(m_requests[0].defaultSuffix, QStringLiteral("ustyle"));
    QVERIFY(m_requests[0].filter.isEmpty());
    if (save)
        QVERIFY(m_requests[0].overwritePrompt);
    // A cancel writes no file into the common data folder and leaves the form state and the
    // message list untouched.
    QCOMPARE(QDir(GetCommonDataFolder()).entryList(QDir::Files), QStringList());
    QCOMPARE(styleBytes(m_form.get()), before);
    QVERIFY(m_messages.isEmpty());
}

void StyleFileTest::saveAtStartWritesNoSkin()
{
    save(m_form.get(), path("start.ustyle"));
    QFile file(path("start.ustyle"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Checks the exact opening of the file, including CRLF line ends and two-space indent, and
    // shows its first 120 bytes on failure. Skin -1 is what a form with no skin chosen writes.
    QVERIFY2(text.startsWith("<data PropFormat=\"attr\">\r\n  <TUniStyle Skin=\"-1\" GutterBackground=\"8801317\" "),
             text.left(120).constData());
    QVERIFY(text.contains(" KeywFG=\"8801317\" KeywStyle=\"[fsBold]\" "));
    QVERIFY(text.contains(" StrBG=\"536870911\" "));
    QVERIFY(text.contains("<Font Charset=\"1\" Color=\"-16777208\" Height=\"-13\" Name=\"Consolas\" Pitch=\"fpFixed\""));

    TForm1 other;
    // The other form first chooses index 1. Loading Skin -1 then clears the combo to -1 but keeps
    // the skin that index 1 applied, as both the form and the global skin show.
    choose(&other, "cbSkin", 1);
    load(&other, path("start.ustyle"));
    QCOMPARE(child<QComboBox>(&other, "cbSkin")->currentIndex(), -1);
    QCOMPARE(other.skinName(), QStringLiteral("Office2013DarkGray"));
    QCOMPARE(CurrentSkin(), QStringLiteral("Office2013DarkGray"));
    QVERIFY(m_messages.isEmpty());
}

void StyleFileTest::saveAddsExtension_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("stored");
    // A name with no extension gets .ustyle appended; a name with any other extension is written
    // as given.
    QTest::newRow("no extension") << "Night" << "Night.ustyle";
    QTest::newRow("other extension kept") << "Night.xml" << "Night.xml";
}

void StyleFileTest::saveAddsExtension()
{
    QFETCH(QString, answer);
    QFETCH(QString, stored);
    save(m_form.get(), path(answer));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{stored});
}

void StyleFileTest::roundTripRestoresEverything()
{
    // Change every setting of the preview through the window's own controls.
    quint32 next = 0xFF102030u;
    // Each colour dialog answers a different value: the first answer is 0xFF102030, the second
    // 0xFF112233, and so on, so no two targets get the same colour.
    ColorDialogSeam::setHandler([&next](quint32 &alpha) {
        alpha = next;
        next += 0x010203u;
        return true;
    });
    int fontCalls = 0;
    // The first call serves Button3 and the second Button5, which the list below clicks in that
    // order. This is why the loaded gutter font keeps the first call's quality and the text font
    // has the second call's name.
    FontDialogSeam::setHandler([&fontCalls](TFont &font) {
        ++fontCalls;
        font.setName(fontCalls == 1 ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Serif"));
        font.setHeight(-15 - fontCalls);
        font.setStyle(fontCalls == 1 ? fsItalic : (fsBold | fsStrikeOut));
        font.setColor(fontCalls == 1 ? clRed : clNavy);
        font.setCharset(fontCalls == 1 ? 238 : 204);
        font.setPitch(fontCalls == 1 ? TFont::fpFixed : TFont::fpVariable);
        font.setQuality(fontCalls == 1 ? TFont::fqAntialiased : TFont::fqDraft);
        return true;
    });
    choose(m_form.get(), "cbSkin", 1);
    // Button3 and Button5 change the two fonts; the others change the preview colours. Button8 is
    // not clicked here.
    for (const char *button : {"Button3", "Button5", "Button4", "Button6", "Button7", "Button11",
                               "Button12", "Button13", "Button14"})
        child<QPushButton>(m_form.get(), button)->click();
    m_form->preview().setSelectedForeground(clNone); // no colour has to survive as well
    const char *boxes[] = {"cbBold", "cbIta", "cbUnder", "cbStrike"};
    // Every element gets a new background, and every element except 7 gets a new foreground, so
    // element 7's unchanged foreground must also survive the round trip.
    for (int e = 0; e < 12; ++e) {
        choose(m_form.get(), "cbElem", e);
        child<QPushButton>(m_form.get(), "Button9")->click();
        if (e != 7)
            child<QPushButton>(m_form.get(), "Button10")->click();
        for (int b = 0; b < 4; ++b) {
            auto *box = child<QCheckBox>(m_form.get(), boxes[b]);
            // The boxes are set to the bits of e+1; for example, element 2 gets 3, which checks
            // cbBold and cbIta, and the comparison below proves that box b maps to bit 1<<b.
            if (box->isChecked() != bool((e + 1) & (1 << b)))
                box->click();
        }
        QCOMPARE(m_form->elements()->attribute(e)->Style(), TFontStyles((e + 1) & 15));
    }
    QCOMPARE(fontCalls, 2);
    save(m_form.get(), path("all.ustyle"));

    TForm1 other;
    load(&other, path("all.ustyle"));
    QVERIFY(m_messages.isEmpty());
    // The loaded form would save exactly the same bytes, which covers every colour, font and style
    // at once.
    QCOMPARE(styleBytes(&other), styleBytes(m_form.get()));
    QCOMPARE(child<QComboBox>(&other, "cbSkin")->currentIndex(), 1);
    QCOMPARE(other.skinName(), QStringLiteral("Office2013DarkGray"));
    QCOMPARE(other.preview().color(PreviewState::SelForeground), clNone);
    QCOMPARE(other.preview().textFont().Name(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(other.preview().gutterFont().Quality(), TFont::fqAntialiased);
    // These checks compare what the editor shows, not only the stored state, so the load must also
    // reach the preview control.
    QCOMPARE(other.editor()->GutterColor(), m_form->editor()->GutterColor());
    QCOMPARE(other.editor()->LineSavedColor(), m_form->editor()->LineSavedColor());
    QCOMPARE(other.editor()->EditorFont().family(), m_form->editor()->EditorFont().family());
    QCOMPARE(other.elements()->attribute(7)->Foreground(), clNone);
}

void StyleFileTest::skinOnLoad_data()
{
    QTest::addColumn<QByteArray>("skin");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");
    // before is the skin index chosen first. Skin 0 or 1 selects that index, while -1, an
    // out-of-range 7 or a missing attribute clear the combo to -1 and keep the skin already
    // applied.
    QTest::newRow("1 selects Dark") << QByteArray(" Skin=\"1\"") << 0 << 1 << "Office2013DarkGray";
    QTest::newRow("0 selects Light") << QByteArray(" Skin=\"0\"") << 1 << 0 << "Office2013LightGray";
    QTest::newRow("-1 keeps Dark") << QByteArray(" Skin=\"-1\"") << 1 << -1 << "Office2013DarkGray";
    QTest::newRow("7 keeps Light") << QByteArray(" Skin=\"7\"") << 0 << -1 << "Office2013LightGray";
    QTest::newRow("missing keeps Dark") << QByteArray() << 1 << -1 << "Office2013DarkGray";
}

void StyleFileTest::skinOnLoad()
{
    QFETCH(QByteArray, skin);
    QFETCH(int, before);
    QFETCH(int, index);
    QFETCH(QString, shown);
    choose(m_form.get(), "cbSkin", before);
    // A minimal file holding only a TUniStyle element, with or without a Skin attribute.
    writeFile("s.ustyle", "<data PropFormat=\"attr\">\r\n  <TUniStyle" + skin + " />\r\n</data>");
    load(m_form.get(), path("s.ustyle"));
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(child<QComboBox>(m_form.get(), "cbSkin")->currentIndex(), index);
    QCOMPARE(m_form->skinName(), shown);
    QCOMPARE(CurrentSkin(), shown);
}

void StyleFileTest::loadWithoutStyleElement_data()
{
    QTest::addColumn<QByteArray>("content");
    // None of these holds a readable TUniStyle element: a data element with no children, another
    // settings file, an empty file, non-XML bytes, and a file cut off mid-tag.
    QTest::newRow("empty XML document") << QByteArray("<data PropFormat=\"attr\" />");
    QTest::newRow("EditorConf.xml")
        << QByteArray("<data PropFormat=\"attr\">\r\n  <TSynEditorOptionsContainer Options=\"[eoAutoIndent]\" "
                      "TabWidth=\"4\">\r\n    <Keystrokes>\r\n      <o Command=\"1\" ShortCut=\"37\" />\r\n"
                      "    </Keystrokes>\r\n  </TSynEditorOptionsContainer>\r\n</data>");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("not XML") << QByteArray("Skin=1\r\nKeywStyle=[fsBold]\r\n\x00\xff\xfe garbage <<<");
    QTest::newRow("cut off before the style") << QByteArray("<data PropFormat=\"attr\">\r\n  <TUniSt");
}

void StyleFileTest::loadWithoutStyleElement()
{
    QFETCH(QByteArray, content);
    writeFile("EditorConf.xml", content);
    // The dark skin and element 1 are chosen first, so the reset that the load causes becomes
    // visible.
    choose(m_form.get(), "cbSkin", 1);
    choose(m_form.get(), "cbElem", 1);
    load(m_form.get(), path("EditorConf.xml"));
    QVERIFY(m_messages.isEmpty());

    // A fresh style: the light skin, every colour black, no font styles, default fonts.
    TUniStyle fresh;
    QCOMPARE(styleBytes(m_form.get()), SaveToXMLBytes(&fresh));
    // After such a load the skin combo shows index 0 rather than -1, unlike a file whose Skin
    // value is -1.
    QCOMPARE(child<QComboBox>(m_form.get(), "cbSkin")->currentIndex(), 0);
    QCOMPARE(m_form->skinName(), QStringLiteral("Office2013LightGray"));
    QCOMPARE(m_form->preview().color(PreviewState::EditorColor), clBlack);
    QCOMPARE(m_form->highlighter()->attribute(u"KeyAttri")->Style(), TFontStyles(0));
    QCOMPARE(m_form->preview().textFont().Name(), TFont::DefaultName());
}

void StyleFileTest::loadMissingAttributes()
{
    // Only the skin, the keyword style, the string foreground and the text font's name and height
    // are given; every other value must take its default.
    writeFile("part.ustyle", "<data PropFormat=\"attr\">\r\n  <TUniStyle Skin=\"1\" KeywStyle=\"[fsUnderline]\" "
                             "StrFG=\"255\">\r\n    <Font Height=\"-20\" Name=\"DejaVu Sans\" />\r\n"
                             "  </TUniStyle>\r\n</data>");
    load(m_form.get(), path("part.ustyle"));
    QVERIFY(m_messages.isEmpty());
    const PreviewState &p = m_form->preview();
    // Each colour target takes the same default value rather than keeping the form's starting
    // colour.
    for (int t = 0; t < PreviewState::ColorTargetCount; ++t)
        QCOMPARE(p.color(PreviewState::ColorTarget(t)), TColor(0x80000000));
    TSynCustomHighlighter *hl = m_form->highlighter();
    QCOMPARE(hl->attribute(u"KeyAttri")->Style(), TFontStyles(fsUnderline));
    // Comment falls back to no style rather than keeping its italic starting style.
    QCOMPARE(hl->attribute(u"CommentAttri")->Style(), TFontStyles(0));
    // StrFG 255 reads back as clRed.
    QCOMPARE(hl->attribute(u"StringAttri")->Foreground(), clRed);
    QCOMPARE(hl->attribute(u"StringAttri")->Background(), TColor(0x80000000));
    QCOMPARE(p.textFont().Name(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(p.textFont().Height(), -20);
    // The gutter font is absent from the file and takes the default name even though the text font
    // was given.
    QCOMPARE(p.gutterFont().Name(), TFont::DefaultName());
}

void StyleFileTest::failedLoadChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: the file does not exist
    QTest::addColumn<QString>("message");
    // For a missing file the message only has to name the file; for the other rows the parser's
    // text must match exactly.
    QTest::newRow("missing file") << QByteArray() << QString();
    QTest::newRow("bad integer")
        << QByteArray("<data PropFormat=\"attr\"><TUniStyle Skin=\"0\" GutterBackground=\"dark\" /></data>")
        << "Invalid integer value (dark).";
    QTest::newRow("bad font style")
        << QByteArray("<data PropFormat=\"attr\"><TUniStyle Skin=\"0\" KeywStyle=\"[fsHeavy]\" /></data>")
        << "Invalid property element: fsHeavy.";
    QTest::newRow("auto format")
        << QByteArray("<data PropFormat=\"auto\"><TUniStyle Skin=\"0\" /></data>")
        << "Auto PropFormat not allowed here.";
}

void StyleFileTest::failedLoadChangesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    // An empty row writes nothing, so the load fails on a file that does not exist.
    if (!content.isEmpty())
        writeFile("bad.ustyle", content);
    // The dark skin is chosen first, so the test can show that a failed load keeps it.
    choose(m_form.get(), "cbSkin", 1);
    const QByteArray before = styleBytes(m_form.get());
    load(m_form.get(), path("bad.ustyle"));
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].icon, QMessageBox::Critical);
    QCOMPARE(m_messages[0].title, QStringLiteral("Palvane for Kavrel Tarnel!"));
    if (message.isEmpty())
        QVERIFY(m_messages[0].text.contains(QStringLiteral("bad.ustyle")));
    else
        QCOMPARE(m_messages[0].text, message);
    // A failed load leaves the form byte-identical and its skin unchanged: nothing is applied
    // partway.
    QCOMPARE(styleBytes(m_form.get()), before);
    QCOMPARE(m_form->skinName(), QStringLiteral("Office2013DarkGray"));
}

void StyleFileTest::failedSaveIsReported()
{
    // The folder does not exist, so the write fails; the test expects one critical message and no
    // file.
    save(m_form.get(), path("no/such/folder/x.ustyle"));
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].icon, QMessageBox::Critical);
    QVERIFY(!QFile::exists(path("no/such/folder/x.ustyle")));
}

void StyleFileTest::loadKeepsStyleBoxes()
{
    // Keyword is chosen, so the boxes show its starting bold style.
    choose(m_form.get(), "cbElem", 1);
    auto *bold = child<QCheckBox>(m_form.get(), "cbBold");
    auto *italic = child<QCheckBox>(m_form.get(), "cbIta");
    QVERIFY(bold->isChecked());
    writeFile("italic.ustyle", "<data PropFormat=\"attr\"><TUniStyle Skin=\"0\" KeywStyle=\"[fsItalic]\" /></data>");
    // The file turns Keyword italic, but the boxes keep showing bold until the element is chosen
    // again, while the index stays 1.
    load(m_form.get(), path("italic.ustyle"));
    QCOMPARE(child<QComboBox>(m_form.get(), "cbElem")->currentIndex(), 1);
    QVERIFY(bold->isChecked());
    QVERIFY(!italic->isChecked());
    QCOMPARE(m_form->highlighter()->attribute(u"KeyAttri")->Style(), TFontStyles(fsItalic));
    // Choosing the same index again emits activated, which refreshes the boxes from the attribute
    // without changing its style.
    choose(m_form.get(), "cbElem", 1);
    QVERIFY(!bold->isChecked());
    QVERIFY(italic->isChecked());
    QCOMPARE(m_form->highlighter()->attribute(u"KeyAttri")->Style(), TFontStyles(fsItalic));
}

QTEST_MAIN(StyleFileTest)
#include "stylefile_test.moc"
