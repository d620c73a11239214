/*
 * Qt Test cases that build a full TMForm with TEditingSurface attached and check start-up style
 * loading, the style gallery and its drop-down, the zoom bar, command enabling, per-document
 * editor options, error reporting and keyboard focus. Message boxes and modal dialogs go through
 * DialogSeam handlers installed once, so every reported message lands in m_errors and nothing
 * waits for a user. init wipes the data folders and stored settings and writes exactly two styles,
 * Default (skin 0, 10 pt) and Solar (skin 1, 12 pt), and cleanup destroys the form so each test
 * builds a fresh one.
 */
#include "editor/gallery/lastusedstyle.h"
#include "editor/gallery/teditingsurface.h"
#include "editor/search/tsearchsettings.h"
#include "editor/tchildform.h"
#include "editor/tmform.h"
#include "engines/stored/lastsession.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/dialogseam.h"
#include "platform/ui/formstorage.h"
#include "platform/ui/ribbon.h"
#include "platform/ui/ribbongallerymodel.h"
#include "styles/datafolders.h"
#include "styles/filesaver.h"
#include "styles/highlight/highlighterprocs.h"
#include "styles/highlight/tgendm.h"
#include "styles/tfont.h"
#include "styles/tunistyle.h"
#include "styles/xmlproperties.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSettings>
#include <QSlider>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// The editing surface inside the main window: start-up style, gallery, zoom bar, enabling.
class MainWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startUpStyle_data();
    void startUpStyle();
    void startGoesOnWhenTheStyleFails_data();
    void startGoesOnWhenTheStyleFails();
    void commandsFollowTheActiveDocument();
    void zoomResizesEveryEditor();
    void galleryClickRecoloursAndRemembers();
    void stylesDropDownListsAndApplies();
    void stylesDropDownOpensWithoutStyles();
    void editorConfOfNewDocuments();
    void damagedFilesAreReportedOncePerStart();
    void findKeysWhereverTheFocusIsInTheWindow_data();
    void findKeysWhereverTheFocusIsInTheWindow();
    void ribbonButtonLeavesTheFocusInTheDocument();

private:
    TChildForm *shownWithDocument(const QString &text);
    void writeStyle(const QString &name, int skin, int fontSize);
    TMForm *makeForm();
    // Created once for the whole run in initTestCase and shared by every form.
    std::unique_ptr<TGenDM> m_dm;
    // Owns the form that makeForm built; reset after every test.
    std::unique_ptr<TMForm> m_form;
    // Text of each message box shown since the last init; tests count these to check that a fault
    // is reported exactly once.
    QStringList m_errors;
};

void MainWindowTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // Every message box is recorded and answered with Ok instead of being shown.
    DialogSeam::setMessageHandler([this](const DialogSeam::Message &m) {
        m_errors << m.text;
        return QMessageBox::Ok;
    });
    // Any modal dialog the form would run gets 0 back at once.
    DialogSeam::setExecHandler([](QDialog *) { return 0; });
    m_dm = std::make_unique<TGenDM>();
}

void MainWindowTest::writeStyle(const QString &name, int skin, int fontSize)
{
    TUniStyle style;
    style.setSkin(skin);
    style.Font()->setSize(fontSize);
    // The gutter font is always two points below the editor font, so the Default style gives 10
    // and 8.
    style.GutterFont()->setSize(fontSize - 2);
    SaveToXMLFile(&style, GetCommonDataFolder() + u'/' + name + QStringLiteral(".ustyle"));
}

void MainWindowTest::init()
{
    m_errors.clear();
    // Removing both folders and clearing the stored form settings keeps earlier tests' files,
    // last-used names and options from leaking into this one.
    QDir(GetCommonDataFolder()).removeRecursively();
    QDir(GetUserDataFolder()).removeRecursively();
    TFormStorage::openSettings()->clear();
    writeStyle(QStringLiteral("Default"), 0, 10);
    writeStyle(QStringLiteral("Solar"), 1, 12);
}

void MainWindowTest::cleanup()
{
    m_form.reset();
}

// The surface is attached before the form is shown; tests then find it as a child of the form.
TMForm *MainWindowTest::makeForm()
{
    m_form = std::make_unique<TMForm>();
    TEditingSurface::attach(m_form.get());
    return m_form.get();
}

// lastUsed is written as the raw last-used file before the form starts; baseSize is the editor
// base size expected after show, 0 when no style was applied.
void MainWindowTest::startUpStyle_data()
{
    QTest::addColumn<QByteArray>("lastUsed"); // empty: no file
    QTest::addColumn<int>("baseSize");
    QTest::addColumn<QByteArray>("lastUsedAfter");
    QTest::newRow("no file: Default") << QByteArray() << 10 << QByteArray("Default\r\n");
    // Blanks are trimmed, Solar is applied and the name is written back in its clean form.
    QTest::newRow("blanks around the name") << QByteArray(" Solar \r\n") << 12 << QByteArray("Solar\r\n");
    // Style names match only with the same letter case: nothing is applied and the file is left as
    // it was.
    QTest::newRow("other letter case: nothing") << QByteArray("solar\r\n") << 0 << QByteArray("solar\r\n");
    // A named style that no longer exists is not replaced by Default, and no message is shown for
    // it.
    QTest::newRow("style gone: no fall-back") << QByteArray("Gone\r\n") << 0 << QByteArray("Gone\r\n");
}

void MainWindowTest::startUpStyle()
{
    QFETCH(QByteArray, lastUsed);
    QFETCH(int, baseSize);
    QFETCH(QByteArray, lastUsedAfter);
    if (!lastUsed.isEmpty()) {
        QFile f(LastUsedStyle::path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(lastUsed);
    }
    TMForm *form = makeForm();
    auto *surface = form->findChild<TEditingSurface *>();
    QVERIFY(surface);
    // The gallery already lists both style files before show; the style itself is applied only at
    // show.
    QCOMPARE(surface->gallery()->itemCount(0), 2);
    form->show();
    QCOMPARE(form->FSkinDefFontSize, baseSize);
    QFile f(LastUsedStyle::path());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), lastUsedAfter);
    QVERIFY(m_errors.isEmpty());
}

// The last used style or its file cannot be read, or the name cannot be written back: the start
// says so once and still opens the last run's documents and the command line's file, and fills
// the syntax box.
void MainWindowTest::startGoesOnWhenTheStyleFails_data()
{
    QTest::addColumn<QString>("file"); // "lastused" or "style"
    QTest::addColumn<QString>("kind"); // "huge", "pipe", "full disk"
    QTest::newRow("LastUsed.style of 100 MB") << "lastused" << "huge";
    QTest::newRow("style file of 100 MB") << "style" << "huge";
#ifdef Q_OS_UNIX
    QTest::newRow("pipe in place of LastUsed.style") << "lastused" << "pipe";
    QTest::newRow("pipe in place of the style file") << "style" << "pipe";
#endif
    QTest::newRow("LastUsed.style on a full disk") << "lastused" << "full disk";
}

void MainWindowTest::startGoesOnWhenTheStyleFails()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QStringList documents;
    for (const char *name : {"a.txt", "b.txt"}) {
        // The documents sit in the parent of the user data folder.
        documents << QDir::cleanPath(GetUserDataFolder() + QStringLiteral("/../") + QLatin1String(name));
        QFile f(documents.last());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("text");
    }
    // The session file names a.txt and the command line names b.txt, so a start that goes on must
    // open both.
    QVERIFY(LastSession::write(LastSession::fileName(GetUserDataFolder()), {documents[0]}));
    const QString path = file == "lastused" ? LastUsedStyle::path() : GetCommonDataFolder() + "/Default.ustyle";
    // Removed first so mkfifo does not fail on an existing file and the resize starts from an
    // empty one.
    QFile::remove(path);
    if (kind == "huge") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Resized to 100 MB without writing data, a file too large to be read as a style or a
        // name.
        QVERIFY(f.resize(100 * 1024 * 1024));
    } else if (kind == "pipe") {
#ifdef Q_OS_UNIX
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
    }
    // The seam is installed only for the full-disk row and taken down right after show, so later
    // saves are not affected.
    FileSaver::Seam seam;
    seam.failCall = 0; // the first save of the start: LastUsed.style
    if (kind == "full disk")
        FileSaver::setSeam(&seam);

    TMForm *form = makeForm();
    form->setCommandLine({documents[1]});
    form->show();
    FileSaver::setSeam(nullptr);
    // Exactly one message, and it names the failing file in native separators; the failure-message
    // text is printed when the check fails.
    QCOMPARE(m_errors.size(), 1);
    QVERIFY2(m_errors.first().contains(QDir::toNativeSeparators(path)), qPrintable(m_errors.first()));
    QCOMPARE(form->mdiArea()->subWindowList().size(), 2);
    // The command-line document is opened after the session one and ends up active.
    QCOMPARE(form->ActiveChild()->FileName(), documents[1]);
    // The syntax box is still filled with the known languages after the failure.
    QVERIFY(form->findChild<QComboBox *>(QStringLiteral("cbSyntax"))->count() > 30);
    QFile::remove(path);
}

void MainWindowTest::commandsFollowTheActiveDocument()
{
    TMForm *form = makeForm();
    auto *surface = form->findChild<TEditingSurface *>();
    // With no document open, refresh disables Find, editor options and the syntax box; after a
    // child is created, the next refresh enables them.
    surface->refresh();
    QAction *find = form->findChild<QAction *>(QStringLiteral("actFind"));
    QAction *options = form->findChild<QAction *>(QStringLiteral("actEditOpt"));
    QVERIFY(find && options);
    QVERIFY(!find->isEnabled());
    QVERIFY(!options->isEnabled());
    QVERIFY(!surface->syntaxBox()->isEnabled());
    TChildForm *child = form->CreateNewChild();
    QVERIFY(child);
    surface->refresh();
    QVERIFY(find->isEnabled());
    QVERIFY(options->isEnabled());
    QVERIFY(surface->syntaxBox()->isEnabled());
    // The search state belongs to the child and the same object comes back on each call.
    QCOMPARE(TEditingSurface::searchOf(child), TEditingSurface::searchOf(child));
}

void MainWindowTest::zoomResizesEveryEditor()
{
    TMForm *form = makeForm();
    auto *surface = form->findChild<TEditingSurface *>();
    form->show();
    TChildForm *a = form->CreateNewChild();
    TChildForm *b = form->CreateNewChild();
    QCOMPARE(form->FSkinDefFontSize, 10);
    // Moving the zoom bar updates the percentage label and the form's stored position, and resizes
    // both the main and split editors of every open document from the base size 10.
    surface->zoomBar()->setValue(135);
    QCOMPARE(surface->zoomText()->text(), QStringLiteral("135%"));
    QCOMPARE(form->zoomPosition(), 135);
    for (TChildForm *c : {a, b}) {
        QCOMPARE(c->Editor->EditorFont().pointSize(), 14);     // 13.5 to even
        QCOMPARE(c->SplitEditor->EditorFont().pointSize(), 14);
        QCOMPARE(c->Editor->GutterFont().pointSize(), 11);     // 10.8
    }
}

void MainWindowTest::galleryClickRecoloursAndRemembers()
{
    TMForm *form = makeForm();
    auto *surface = form->findChild<TEditingSurface *>();
    form->show();
    TChildForm *c = form->CreateNewChild();
    // The gallery order is not assumed; Solar's index is taken from the first item's caption.
    const QList<int> solar = {surface->gallery()->item(0, 0).caption == QLatin1String("Solar") ? 0 : 1};
    surface->gallery()->click(0, solar.first());
    // Clicking Solar applies its 12 pt base size to the open document and records it as last used.
    QCOMPARE(form->FSkinDefFontSize, 12);
    QCOMPARE(c->Editor->EditorFont().pointSize(), 12);
    QCOMPARE(LastUsedStyle::read(), QStringLiteral("Solar"));

    // A style file deleted since start-up: the error box, nothing changed.
    QFile::remove(surface->gallery()->item(0, 1 - solar.first()).hint);
    surface->gallery()->click(0, 1 - solar.first());
    QCOMPARE(m_errors.size(), 1);
    QCOMPARE(form->FSkinDefFontSize, 12);
    QCOMPARE(LastUsedStyle::read(), QStringLiteral("Solar"));
}

void MainWindowTest::stylesDropDownListsAndApplies()
{
    TMForm *form = makeForm();
    auto *surface = form->findChild<TEditingSurface *>();
    form->show();
    // The drop-down may hang on the button's default action or on the button itself, so both are
    // tried.
    auto *button = form->findChild<QToolButton *>(QStringLiteral("gStylesWidget"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Styles"));
    QVERIFY(!button->icon().isNull());
    QMenu *menu = button->defaultAction() ? button->defaultAction()->menu() : button->menu();
    QVERIFY(menu);
    // The menu is built when it is about to show, so the signal is emitted by hand before its
    // actions are read.
    emit menu->aboutToShow();
    QStringList shown;
    QAction *solar = nullptr;
    for (QAction *a : menu->actions()) {
        // Separators are shown in brackets so the group caption is told apart from the style
        // names.
        shown << (a->isSeparator() ? u'[' + a->text() + u']' : a->text());
        if (a->text() == QLatin1String("Solar"))
            solar = a;
    }
    // The menu must list the group caption as a separator, followed by the gallery's captions in
    // the gallery's order.
    QStringList expected = {QStringLiteral("[Editor Visual Styles]")};
    for (int i = 0; i < surface->gallery()->itemCount(0); ++i)
        expected << surface->gallery()->item(0, i).caption;
    QCOMPARE(shown, expected);
    QVERIFY(solar);
    // Each style action carries its file path as the tooltip, and triggering it applies that
    // style.
    QCOMPARE(solar->toolTip(), GetCommonDataFolder() + QStringLiteral("/Solar.ustyle"));
    solar->trigger();
    QCOMPARE(form->FSkinDefFontSize, 12);
    QCOMPARE(LastUsedStyle::read(), QStringLiteral("Solar"));

    // The styles are a radio group that marks the one applied.
    emit menu->aboutToShow();
    QStringList marked;
    for (QAction *a : menu->actions()) {
        QVERIFY(a->isSeparator() || a->isCheckable());
        if (a->isChecked())
            marked << a->text();
    }
    QCOMPARE(marked, QStringList{QStringLiteral("Solar")});
}

// With no style file installed the drop-down still opens, showing its caption, instead of
// nothing happening at the click.
void MainWindowTest::stylesDropDownOpensWithoutStyles()
{
    QDir common(GetCommonDataFolder());
    for (const QString &name : common.entryList({QStringLiteral("*.ustyle")}))
        QVERIFY(common.remove(name));
    TMForm *form = makeForm();
    form->show();
    auto *button = form->findChild<QToolButton *>(QStringLiteral("gStylesWidget"));
    QVERIFY(button);
    QMenu *menu = button->defaultAction() ? button->defaultAction()->menu() : button->menu();
    QVERIFY(menu);
    // Popped up just below the button; a visible menu of non-zero height shows it opened instead
    // of staying empty.
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    QVERIFY(menu->isVisible());
    QVERIFY(menu->height() > 0);
    menu->hide();
}

void MainWindowTest::editorConfOfNewDocuments()
{
    TMForm *form = makeForm();
    // The options file is written after the form exists but before the document is made, so it is
    // read for each new document.
    const QString conf = GetUserDataFolder() + QStringLiteral("/EditorConf.xml");
    QFile f(conf);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<data PropFormat=\"attr\">\r\n  <TSynEditorOptionsContainer TabWidth=\"3\" Options=\"[eoShowSpecialChars]\">"
            "\r\n    <RightEdge Position=\"66\" />\r\n  </TSynEditorOptionsContainer>\r\n</data>");
    f.close();
    TChildForm *good = form->CreateNewChild();
    QVERIFY(good);
    QCOMPARE(good->Editor->TabWidth(), 3);
    // The right edge is checked on the split editor, so the options reach both editors of a
    // document.
    QCOMPARE(good->SplitEditor->RightEdge(), 66);
    QVERIFY(good->Editor->Options().testFlag(eoShowSpecialChars));
    QVERIFY(m_errors.isEmpty());

    // A damaged file: reported once, the document opens with its own settings.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<data PropFormat=\"attr\">\r\n  <TSynEditorOptionsContainer TabWidth=\"x\" />\r\n</data>");
    f.close();
    TChildForm *bad = form->CreateNewChild();
    QVERIFY(bad);
    QCOMPARE(m_errors.size(), 1);
    // After the damaged file the new document keeps its own tab width rather than the 3 from the
    // earlier good file.
    QVERIFY(bad->Editor->TabWidth() != 3);
}

// Every document reads the options file and the file-type overrides: damaged, each is reported
// once in a start, not once (or twice) per document.
void MainWindowTest::damagedFilesAreReportedOncePerStart()
{
    QFile conf(GetUserDataFolder() + QStringLiteral("/EditorConf.xml"));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("<data PropFormat=\"attr\">\r\n  <TSynEditorOptionsContainer TabWidth=\"x\" />\r\n</data>");
    conf.close();
    QFile overrides(HighlighterOverrideFileName());
    QVERIFY(overrides.open(QIODevice::WriteOnly));
    // A 100 MB override file is too large to read and counts as damaged.
    QVERIFY(overrides.resize(100 * 1024 * 1024));
    overrides.close();
    TMForm *form = makeForm();
    // No command-line file and no blank document, so the five opened files are the only documents.
    form->setCommandLine({});
    form->chkBlank->setChecked(false);
    form->show();
    for (int i = 0; i < 5; ++i)
        form->OpenFile(GetUserDataFolder() + QStringLiteral("/doc%1.txt").arg(i));
    QCOMPARE(form->mdiArea()->subWindowList().size(), 5);
    // Two messages: one for each damaged file, however many documents read them.
    QCOMPARE(m_errors.size(), 2);
    QFile::remove(overrides.fileName());
}

// Shows a fresh form holding one new document with the given text, the keyboard focus in its
// editor and the caret at the first character; returns null if the window never became active,
// since focus and key tests need an active window.
TChildForm *MainWindowTest::shownWithDocument(const QString &text)
{
    TMForm *form = makeForm();
    form->setCommandLine({});
    // Blank and reopen documents are switched off so the new document is the only child.
    form->chkBlank->setChecked(false);
    form->chkReopen->setChecked(false);
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form))
        return nullptr;
    TChildForm *doc = form->CreateNewChild();
    doc->Editor->setText(text);
    doc->Editor->setFocus();
    doc->Editor->setCaretXY(1, 1);
    return doc;
}

// F3 and Shift+F3 repeat the search in the active document while the main window is active,
// whichever of its controls has the focus, and once per press.
void MainWindowTest::findKeysWhereverTheFocusIsInTheWindow_data()
{
    QTest::addColumn<QString>("focus"); // objectName of the focused control; empty: the editor
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("from");
    // The caret is at the start of "ab ab ab", whose matches begin at indexes 0, 3 and 6; F3
    // selects 0 to 2, and a press handled twice would land on 3.
    QTest::newRow("F3 in the editor: the first match") << QString() << int(Qt::NoModifier) << 0;
    QTest::newRow("F3 on the ribbon") << QStringLiteral("Ribbon") << int(Qt::NoModifier) << 0;
    // Searching backwards from the start, Shift+F3 is expected on the last match, 6 to 8.
    QTest::newRow("Shift+F3 on the ribbon: the last match") << QStringLiteral("Ribbon") << int(Qt::ShiftModifier) << 6;
    QTest::newRow("F3 on the zoom bar") << QStringLiteral("barZoom") << int(Qt::NoModifier) << 0;
}

void MainWindowTest::findKeysWhereverTheFocusIsInTheWindow()
{
    QFETCH(QString, focus);
    QFETCH(int, modifiers);
    QFETCH(int, from);
    TSearchSettings &settings = TSearchSettings::instance();
    // The settings are one shared instance, reset to defaults here and again at the end so the
    // search text does not carry into other tests.
    settings = TSearchSettings();
    settings.LastSearchText = QStringLiteral("ab");
    TChildForm *doc = shownWithDocument(QStringLiteral("ab ab ab"));
    QVERIFY(doc);
    QWidget *target = doc->Editor;
    if (!focus.isEmpty())
        target = m_form->findChild<QWidget *>(focus);
    QVERIFY(target);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);

    QTest::keyClick(target, Qt::Key_F3, Qt::KeyboardModifiers(modifiers));
    int lineFrom = -1, indexFrom = -1, lineTo = -1, indexTo = -1;
    doc->Editor->getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
    // getSelection reports 0-based line and index, while setCaretXY took 1-based values.
    QCOMPARE(lineFrom, 0);
    QCOMPARE(indexFrom, from);
    QCOMPARE(indexTo, from + 2);
    settings = TSearchSettings();
}

// A click on a ribbon button runs its command and leaves the keyboard with the document.
void MainWindowTest::ribbonButtonLeavesTheFocusInTheDocument()
{
    TChildForm *doc = shownWithDocument(QStringLiteral("some text"));
    QVERIFY(doc);
    QCOMPARE(QApplication::focusWidget(), doc->Editor);
    QToolButton *selectAll = nullptr;
    // The Select All button is found by its default action's object name among the ribbon's
    // buttons.
    for (QToolButton *b : m_form->ribbon()->findChildren<QToolButton *>()) {
        if (b->defaultAction() && b->defaultAction()->objectName() == QLatin1String("actSelectAll"))
            selectAll = b;
    }
    QVERIFY(selectAll && selectAll->isVisible());
    QTest::mouseClick(selectAll, Qt::LeftButton);
    QCOMPARE(doc->Editor->SelText(), QStringLiteral("some text"));
    // After the click the whole text is selected and the focus is back in the editor, not on the
    // button.
    QCOMPARE(QApplication::focusWidget(), doc->Editor);
}

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
