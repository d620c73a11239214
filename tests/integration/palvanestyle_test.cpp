/*
 * Drives the style editor through choosing the dark skin, picking two colours and saving a style.
 * Then it opens the main window, finds that style in the gallery, opens a Pascal file and clicks
 * the style. The dialog seams stand in for the user: message boxes are recorded in m_messages and
 * answered Ok, modal dialogs return at once, file dialogs return m_answer, and the colour dialog
 * returns whatever value the test sets before each button click.
 */
#include "editor/gallery/lastusedstyle.h"
#include "editor/gallery/teditingsurface.h"
#include "editor/tchildform.h"
#include "editor/tmform.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/dialogseam.h"
#include "platform/ui/formstorage.h"
#include "platform/ui/ribbongallerymodel.h"
#include "platform/ui/skins.h"
#include "style-editor/colordialogseam.h"
#include "style-editor/tform1.h"
#include "styles/datafolders.h"
#include "styles/highlight/tgendm.h"
#include "styles/highlight/tsynhighlighter.h"
#include "tests/common/mainwindowfixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A style designed in the style editor and saved into the all-users folder is offered by the
// editor's styles gallery, and choosing it recolours an open document.
class PalvaneStyleTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void savedStyleIsListedAndApplied();
    void cleanupTestCase();

private:
    QStringList m_messages;
    QString m_answer;
};

void PalvaneStyleTest::initTestCase()
{
    // Test mode, together with the removals below, gives a fresh data folder and fresh settings,
    // so a style or last-used entry left by an earlier run cannot make the checks pass.
    QStandardPaths::setTestModeEnabled(true);
    DialogSeam::setMessageHandler([this](const DialogSeam::Message &m) {
        m_messages << m.text;
        return QMessageBox::Ok;
    });
    DialogSeam::setExecHandler([](QDialog *) { return 0; });
    DialogSeam::setFileHandler([this](const DialogSeam::FileRequest &, bool) {
        return m_answer.isEmpty() ? QStringList() : QStringList{m_answer};
    });
    QDir(GetCommonDataFolder()).removeRecursively();
    QDir(GetUserDataFolder()).removeRecursively();
    TFormStorage::openSettings()->clear();
}

void PalvaneStyleTest::cleanupTestCase()
{
    // Drops the colour handler that the test installed.
    ColorDialogSeam::setHandler({});
}

void PalvaneStyleTest::savedStyleIsListedAndApplied()
{
    const QString folder = GetCommonDataFolder();
    {
        TForm1 palvane;
        quint32 answer = 0;
        ColorDialogSeam::setHandler([&answer](quint32 &alpha) {
            alpha = answer;
            return true;
        });
        auto *skin = palvane.findChild<QComboBox *>(QStringLiteral("cbSkin"));
        auto *elem = palvane.findChild<QComboBox *>(QStringLiteral("cbElem"));
        QVERIFY(skin && elem);
        skin->setCurrentIndex(1);
        // setCurrentIndex alone does not emit activated, which is the signal the form reacts to,
        // so it is emitted by hand.
        emit skin->activated(1);
        // Alpha in the top byte, then red, green and blue; the editor later reports this colour as
        // QColor(0x10, 0x20, 0x30).
        answer = 0xFF102030u; // editor background
        palvane.findChild<QPushButton *>(QStringLiteral("Button6"))->click();
        // The keyword colour is later compared as TColor(0x1040C0), which holds the same three
        // colour bytes in reverse order.
        answer = 0xFFC04010u; // keyword text
        elem->setCurrentIndex(1);
        emit elem->activated(1);
        palvane.findChild<QPushButton *>(QStringLiteral("Button10"))->click();
        m_answer = folder + QStringLiteral("/Harbour"); // typed without the extension
        palvane.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'\n')));
        QVERIFY(QFile::exists(folder + QStringLiteral("/Harbour.ustyle")));
    }
    // The light skin again, so that choosing the style visibly switches to the dark one.
    ApplySkin(QStringLiteral("Office2013LightGray"));

    TGenDM dm;
    std::unique_ptr<TMForm> form = MainWindowFixture::create();
    TEditingSurface *surface = TEditingSurface::attach(form.get());
    TRibbonGalleryModel *gallery = surface->gallery();
    int index = -1;
    // If several items carry the caption, the last one wins.
    for (int i = 0; i < gallery->itemCount(0); ++i)
        if (gallery->item(0, i).caption == QLatin1String("Harbour"))
            index = i;
    QVERIFY2(index >= 0, "the style is not listed");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("sample.pas"));
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A Pascal file, so the editor's highlighter publishes a KeyAttri for the style to recolour.
    file.write("begin end.\r\n");
    file.close();
    TChildForm *child = form->OpenFile(source);
    QVERIFY(child);
    QVERIFY(child->Editor->Highlighter());
    TSynHighlighterAttributes *keywords = child->Editor->Highlighter()->attribute(u"KeyAttri");
    QVERIFY(keywords);
    // The keyword colour must differ before the click, so the comparison after it proves the style
    // changed it.
    QVERIFY(keywords->Foreground() != TColor(0x1040C0));

    gallery->click(0, index);
    // An empty list means no error message appeared while the style was applied.
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'\n')));
    QCOMPARE(child->Editor->EditorColor(), QColor(0x10, 0x20, 0x30));
    QCOMPARE(keywords->Foreground(), TColor(0x1040C0));
    QCOMPARE(CurrentSkin(), QStringLiteral("Office2013DarkGray"));
    QCOMPARE(LastUsedStyle::read(), QStringLiteral("Harbour"));

    MainWindowFixture::destroy(form);
}

QTEST_MAIN(PalvaneStyleTest)
#include "palvanestyle_test.moc"
