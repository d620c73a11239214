// Every window and dialog of the editor, as it first shows, in the light and in the dark skin:
// no text cut, every text readable on its background, each window where its form places it.
#include "editor/commands/ticonset.h"
#include "editor/pagesetup/tpagesetupdlg.h"
#include "editor/print/tprintpage.h"
#include "editor/programextensions.h"
#include "editor/search/tconfirmreplacedialog.h"
#include "editor/search/ttextreplacedialog.h"
#include "editor/update/tupdatecheck.h"
#include "platform/ui/backstageview.h"
#include "platform/ui/dialogseam.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/radialmenu.h"
#include "platform/ui/ribbon.h"
#include "platform/ui/ribbongroup.h"
#include "platform/ui/ribbonstatusbar.h"
#include "platform/ui/skins.h"
#include "styles/datafolders.h"
#include "styles/tcolor.h"
#include "styles/tunistyle.h"
#include "styles/xmlproperties.h"
#include "tests/common/windowtestfixture.h"
#include "tests/look/lookcheck.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QMenu>
#include <QPainter>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

class LookTarnelTest : public QObject, public WindowTestFixture
{
    Q_OBJECT

private:
    QString m_skin;
    QStringList m_faults;

    bool m_touch = false;

    QString skinTag() const
    {
        return (SkinIsDark(m_skin) ? QStringLiteral("dark") : QStringLiteral("light"))
               + (m_touch ? QStringLiteral("-touch") : QString());
    }

    void inspect(QWidget *window, const QString &scene, bool centred = false, bool placed = true)
    {
        // A resize lays out the ribbon, whose groups then change size and lay out again.
        QStringList found = LookCheck::settle(window);
        const QString prefix = scene + QLatin1Char('/') + skinTag() + QStringLiteral(": ");
        found += LookCheck::cutTexts(window) + LookCheck::poorContrast(window) + LookCheck::strayControls(window);
        if (qobject_cast<QDialog *>(window)) {
            window->activateWindow();
            if (QTest::qWaitForWindowActive(window, 1000))
                found += LookCheck::hiddenFocus(window);
        }
        if (placed)
            found += LookCheck::misplaced(window, centred);
        // The window's own menus, each opened over it as a click would.
        for (QMenu *menu : window->findChildren<QMenu *>()) {
            if (menu->isVisible())
                continue;
            menu->popup(window->mapToGlobal(window->rect().center()));
            QCoreApplication::processEvents();
            if (!menu->actions().isEmpty())
                found += LookCheck::menuFaults(menu);
            menu->hide();
        }
        for (const QString &f : std::as_const(found))
            m_faults << prefix + f;
        LookCheck::keepShot(window, QStringLiteral("tarnel-%1-%2").arg(scene, skinTag()));
    }

    // The menus of the buttons shown in a part of the window, each opened by its button as a click
    // does: on the screen and within the window's edges.
    void inspectButtonMenus(QWidget *within, const QString &scene)
    {
        for (QToolButton *button : within->findChildren<QToolButton *>()) {
            QMenu *menu = button->menu() ? button->menu() : button->defaultAction() ? button->defaultAction()->menu() : nullptr;
            if (!menu || !button->isVisible() || !button->isEnabled())
                continue;
            bool seen = false;
            QTimer::singleShot(0, menu, [&] {
                seen = menu->isVisible();
                for (const QString &f : LookCheck::outsideWindow(menu, m_form.get()) + LookCheck::menuFaults(menu))
                    m_faults << QStringLiteral("%1-%2/%3: %4").arg(scene, button->text().toLower(), skinTag(), f);
                menu->close();
            });
            button->showMenu();
            if (!seen)
                m_faults << QStringLiteral("%1: the menu of %2 did not open").arg(scene, button->text());
        }
    }

    // Each page of the dialog's page controls in turn.
    void inspectPages(QDialog *dialog, const QString &scene, bool centred)
    {
        QTabWidget *pages = dialog->findChild<QTabWidget *>();
        if (!pages) {
            inspect(dialog, scene, centred);
            return;
        }
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            inspect(dialog, QStringLiteral("%1-%2").arg(scene).arg(i + 1), centred);
        }
    }

    // Runs the command; the dialog it opens is looked at instead of waiting for a user.
    void throughDialog(const std::function<void()> &open, const QString &scene, const QString &caption, bool centred,
                       const std::function<void(QDialog *)> &prepare = {})
    {
        bool seen = false;
        DialogSeam::setExecHandler([&](QDialog *dialog) {
            seen = true;
            dialog->show();
            QCoreApplication::processEvents();
            if (prepare) {
                prepare(dialog);
                QCoreApplication::processEvents();
            }
            if (auto *files = qobject_cast<QFileDialog *>(dialog))
                waitForFiles(files);
            if (dialog->windowTitle() != caption)
                m_faults << QStringLiteral("%1: caption \"%2\", not \"%3\"").arg(scene, dialog->windowTitle(), caption);
            inspectPages(dialog, scene, centred);
            // A dialog's controls fit it: none of its pages scrolls to reach them.
            for (QScrollArea *area : dialog->findChildren<QScrollArea *>()) {
                QWidget *content = area->widget();
                if (content && area->isVisibleTo(dialog)
                    && (content->minimumSizeHint().height() > area->viewport()->height()
                        || content->minimumSizeHint().width() > area->viewport()->width()))
                    m_faults << QStringLiteral("%1/%2: %3 scrolls to show its controls").arg(scene, skinTag(),
                                                                                       content->objectName());
            }
            for (const QString &f : LookCheck::escapeKept(dialog))
                m_faults << QStringLiteral("%1/%2: %3").arg(scene, skinTag(), f);
            dialog->hide();
            return int(QDialog::Rejected);
        });
        open();
        DialogSeam::setExecHandler({});
        if (!seen)
            m_faults << scene + QStringLiteral(": no dialog opened");
    }

    // A file dialog lists its folder in the background; the look is taken of the listing.
    static void waitForFiles(QFileDialog *dialog)
    {
        auto *view = dialog->findChild<QAbstractItemView *>(QStringLiteral("treeView"));
        if (!view || !view->model())
            return;
        if (!QTest::qWaitFor([view] { return view->model()->rowCount(view->rootIndex()) > 0; }, 5000))
            qWarning("%s: the folder's files were not listed", qPrintable(dialog->windowTitle()));
        QCoreApplication::processEvents();
    }

    void trigger(const char *name)
    {
        QAction *a = m_form->action(QLatin1String(name));
        QVERIFY2(a, name);
        a->setEnabled(true);
        a->trigger();
    }

    // The selected text's first line on the screen.
    static QRect selectionOnScreen(TSynEdit *editor)
    {
        using S = QsciScintillaBase;
        const long start = editor->SendScintilla(S::SCI_GETSELECTIONSTART);
        const long end = editor->SendScintilla(S::SCI_GETSELECTIONEND);
        const long line = editor->SendScintilla(S::SCI_LINEFROMPOSITION, (unsigned long)start);
        const int x1 = int(editor->SendScintilla(S::SCI_POINTXFROMPOSITION, 0UL, start));
        const int x2 = int(editor->SendScintilla(S::SCI_POINTXFROMPOSITION, 0UL, end));
        const int y = int(editor->SendScintilla(S::SCI_POINTYFROMPOSITION, 0UL, start));
        const int height = int(editor->SendScintilla(S::SCI_TEXTHEIGHT, (unsigned long)line));
        return QRect(editor->viewport()->mapToGlobal(QPoint(x1, y)), QSize(qMax(1, x2 - x1), height));
    }

    void report()
    {
        for (const QString &f : std::as_const(m_faults))
            qWarning("%s", qPrintable(f));
        QVERIFY2(m_faults.isEmpty(), "faults listed above");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        startCase();
        // The styles gallery and its menu list the shipped styles, as after an installation.
        const QDir shipped(QStringLiteral(TARNEL_SOURCE_DIR "/resources/styles"));
        for (const QString &name : shipped.entryList({QStringLiteral("*.ustyle")}))
            QFile::copy(shipped.filePath(name), QDir(GetCommonDataFolder()).filePath(name));
        InstallProgramExtensions();
    }

    void init()
    {
        QFETCH(QString, skin);
        QFETCH(bool, touch);
        m_skin = skin;
        m_touch = touch;
        m_faults.clear();
        QVERIFY(ApplySkin(skin));
        // The style of the skin is the one last used, so that the window starts in that skin.
        QFile last(QDir(GetUserDataFolder()).filePath(QStringLiteral("LastUsed.style")));
        QVERIFY(last.open(QIODevice::WriteOnly | QIODevice::Truncate));
        last.write(SkinIsDark(skin) ? "Dark" : "Default");
        last.close();
        // A first start: no window place or toggle kept from the test before.
        QFile::remove(m_dir.filePath(QStringLiteral("settings.ini")));
        startTest();
        QCOMPARE(CurrentSkin(), skin);
        // The toggle is kept with the window's settings from the test before.
        QAction *tablet = m_form->action(QStringLiteral("btnTabletMode"));
        QVERIFY(tablet);
        if (tablet->isChecked() != touch)
            tablet->trigger();
        QCOMPARE(SkinTouchMode(), touch);
        const QString file = writeFile(QStringLiteral("sample.cpp"),
                                       "// sample\nint main()\n{\n    return 0;\n}\n\n\nint  other()  \n{\n}\n");
        m_form->OpenFile(file);
        QCoreApplication::processEvents();
    }

    void cleanup()
    {
        DialogSeam::setExecHandler({});
        endTest();
        SetSkinTouchMode(false);
        ApplySkin(QStringLiteral("Office2013LightGray"));
    }

    // Every command picture keeps strokes that read on the ribbon: a picture drawn only in colours
    // close to the ribbon's vanishes there (the dark skin's navy accents did).
    void commandPicturesReadOnTheRibbon_data() { skins(); }
    void commandPicturesReadOnTheRibbon()
    {
        const QColor ribbon = SkinColors(m_skin).ribbon;
        for (int i = 0; i < TIconSet::Count; ++i) {
            QImage img(32, 32, QImage::Format_ARGB32);
            img.fill(ribbon);
            QPainter p(&img);
            TIconSet::paint(p, i, 32);
            p.end();
            int readable = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    readable += LookCheck::contrastRatio(img.pixelColor(x, y), ribbon) >= 3.0;
            QVERIFY2(readable >= 20, qPrintable(QStringLiteral("picture %1: %2 readable pixels").arg(i).arg(readable)));
        }
    }

    // The shipped styles' texts read on their grounds at 4.5:1: line numbers on the gutter, the
    // text and every element that has a colour of its own on the editor (or its own background).
    void shippedStylesRead_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("touch");
        QTest::newRow("files") << QStringLiteral("Office2013LightGray") << false;
    }
    void shippedStylesRead()
    {
        const QDir shipped(QStringLiteral(TARNEL_SOURCE_DIR "/resources/styles"));
        const QStringList files = shipped.entryList({QStringLiteral("*.ustyle")});
        QVERIFY(!files.isEmpty());
        QStringList faults;
        auto check = [&](const QString &what, TColor fg, TColor bg) {
            const QColor text = ColorToQColor(fg);
            const QColor ground = ColorToQColor(bg);
            if (!text.isValid() || !ground.isValid())
                return;
            const double ratio = LookCheck::contrastRatio(text, ground);
            if (ratio < 4.5)
                faults << QStringLiteral("%1: contrast %2").arg(what).arg(ratio, 0, 'f', 2);
        };
        for (const QString &file : files) {
            TUniStyle style;
            LoadFromXMLFile(&style, shipped.filePath(file));
            check(file + QStringLiteral(" line numbers"), style.GutterFont()->Color(), style.GutterBackground());
            check(file + QStringLiteral(" text"), style.Font()->Color(), style.EditorBackground());
            for (int i = 0; i < TUniStyle::ElementNames().size(); ++i) {
                const TColor bg = style.ElementBG(i) == clNone ? style.EditorBackground() : style.ElementBG(i);
                check(file + u' ' + TUniStyle::ElementNames().at(i), style.ElementFG(i), bg);
            }
        }
        for (const QString &f : std::as_const(faults))
            qWarning("%s", qPrintable(f));
        QVERIFY2(faults.isEmpty(), "faults listed above");
    }

    void mainWindow_data() { skins(); }
    void mainWindow()
    {
        // A toggle that is on shows its caption on the checked colour.
        QAction *wrap = m_form->action(QStringLiteral("btnWWrap"));
        QVERIFY(wrap);
        if (!wrap->isChecked())
            wrap->trigger();
        TRibbon *ribbon = m_form->ribbon();
        for (int i = 0; i < ribbon->tabCount(); ++i) {
            ribbon->setCurrentTab(i);
            const QString tab = ribbon->tabCaption(i).toLower();
            inspect(m_form.get(), QStringLiteral("main-%1").arg(tab), true);
            inspectButtonMenus(ribbon, QStringLiteral("main-%1").arg(tab));
            // A group collapsed for want of width opens as a popup of its own.
            for (TRibbonGroup *group : ribbon->findChildren<TRibbonGroup *>()) {
                if (group->mode() != TRibbonGroup::Mode::Collapsed || !group->isVisible())
                    continue;
                group->collapsedButton()->click();
                QCoreApplication::processEvents();
                if (!group->popup()->isVisible())
                    m_faults << QStringLiteral("%1: the collapsed group %2 opens nothing").arg(tab, group->caption());
                const QString scene = QStringLiteral("main-%1-%2").arg(tab, group->caption().toLower());
                inspect(group->popup(), scene, false, false);
                for (const QString &f : LookCheck::outsideWindow(group->popup(), m_form.get()))
                    m_faults << QStringLiteral("%1/%2: %3").arg(scene, skinTag(), f);
                inspectButtonMenus(group->popup(), scene);
                group->popup()->hide();
            }
        }
        report();
    }

    // A window made small: the ribbon, the document tabs and the status bar still read.
    void narrowMainWindow_data() { skins(); }
    void narrowMainWindow()
    {
        for (const QSize size : {QSize(700, 500), QSize(560, 420)}) {
            m_form->resize(size);
            TRibbon *ribbon = m_form->ribbon();
            for (int i = 0; i < ribbon->tabCount(); ++i) {
                ribbon->setCurrentTab(i);
                inspect(m_form.get(), QStringLiteral("main-%1-%2").arg(size.width()).arg(ribbon->tabCaption(i).toLower()),
                        false, false);
            }
        }
        report();
    }

    // The status bar with a changed document far down a long file, at the window's first size:
    // every item reads whole, and a panel is left out only when the bar has no room for it.
    void statusBar_data() { skins(); }
    void statusBar()
    {
        QByteArray text;
        for (int i = 0; i < 1500; ++i)
            text += QByteArray(130, 'x') + '\n';
        m_form->OpenFile(writeFile(QStringLiteral("long.txt"), text));
        TSynEdit *editor = m_form->ActiveChild()->Editor;
        editor->setFocus();
        editor->setCursorPosition(1498, 120);
        QTest::keyClick(editor, Qt::Key_Y);
        QCoreApplication::processEvents();
        inspect(m_form.get(), QStringLiteral("status"), true);
        TRibbonStatusBar *bar = m_form->ribbonStatusBar();
        QVERIFY(bar);
        QVERIFY(bar->findChild<QLabel *>(QStringLiteral("slbModif"))->isVisible());
        QWidget *spare = bar->panel(QStringLiteral("StatusText"));
        QVERIFY(spare);
        for (const QString &name : bar->panelNames()) {
            QWidget *panel = bar->panel(name);
            if (panel && panel->isHidden() && panel->sizeHint().width() + 8 <= spare->width())
                m_faults << QStringLiteral("status/%1: panel %2 (%3 px) left out beside %4 px to spare")
                                .arg(skinTag(), name).arg(panel->sizeHint().width()).arg(spare->width());
        }
        report();
    }

    void backstage_data() { skins(); }
    void backstage()
    {
        TBackstageView *view = m_form->backstage();
        view->showView();
        auto *scroll = view->findChild<QScrollArea *>(QStringLiteral("backstagePageScroll"));
        QVERIFY(scroll);
        for (int i = 0; i < view->count(); ++i) {
            view->setCurrentIndex(i);
            const QString scene = QStringLiteral("backstage-%1").arg(view->tabCaption(i).toLower().remove(QLatin1Char(' ')));
            inspect(view, scene, false, false);
            // A page scrolls only for room that it needs itself.
            const QSize need = view->page(i)->minimumSizeHint().expandedTo(view->page(i)->minimumSize());
            const QSize content = scroll->widget()->size();
            if ((content.width() > scroll->viewport()->width() && need.width() <= scroll->width())
                || (content.height() > scroll->viewport()->height() && need.height() <= scroll->height()))
                m_faults << QStringLiteral("%1/%2: scrolls %3 x %4 px in %5 x %6 px though it needs %7 x %8 px")
                                .arg(scene, skinTag()).arg(content.width()).arg(content.height())
                                .arg(scroll->width()).arg(scroll->height()).arg(need.width()).arg(need.height());
        }
        // A window made narrower than a page: the page scrolls rather than losing its right part.
        m_form->resize(700, 600);
        for (int i = 0; i < view->count(); ++i) {
            view->setCurrentIndex(i);
            QCoreApplication::processEvents();
            inspect(view, QStringLiteral("backstage-narrow-%1").arg(view->tabCaption(i).toLower().remove(QLatin1Char(' '))),
                    false, false);
        }
        view->hideView();
        report();
    }

    void dialogs_data() { skins(); }
    void dialogs()
    {
        throughDialog([this] { trigger("actFind"); }, QStringLiteral("search"), QStringLiteral("Search Text"), false);
        throughDialog([this] { trigger("actReplace"); }, QStringLiteral("replace"), QStringLiteral("Replace text"), false);
        throughDialog([this] { trigger("actEditOpt"); }, QStringLiteral("editoroptions"), QStringLiteral("Editor Options"), false);
        throughDialog([this] { trigger("actFindFiles"); }, QStringLiteral("findinfiles"), QStringLiteral("Find in Files"), true);
        throughDialog([this] { trigger("actHash"); }, QStringLiteral("hash"), QStringLiteral("Hash Code"), true);
        TPrintPage *print = m_form->findChild<TPrintPage *>();
        QVERIFY(print);
        throughDialog([print] { print->cxButton1Click(); }, QStringLiteral("pagesetup"), QStringLiteral("Page Setup"), true);
        // The margins in the unit with the longest numbers, as a user switches to it.
        throughDialog([print] { print->cxButton1Click(); }, QStringLiteral("pagesetup-thousandths"),
                      QStringLiteral("Page Setup"), true, [](QDialog *dialog) {
                          auto *setup = qobject_cast<TPageSetupDlg *>(dialog);
                          QVERIFY(setup);
                          setup->CBUnits->setCurrentIndex(0);
                          emit setup->CBUnits->activated(0);
                          for (QLineEdit *e : setup->findChildren<QLineEdit *>(QRegularExpression(QStringLiteral("^Edit"))))
                              e->setText(QStringLiteral("15"));
                          setup->CBUnits->setCurrentIndex(3);
                          emit setup->CBUnits->activated(3);
                      });
        report();
    }

    // The toolkit's file dialogs, each listing a folder of files with long names and types.
    void fileDialogs_data() { skins(); }
    void fileDialogs()
    {
        writeFile(QStringLiteral("a rather long file name for the listing.txt"), "text\n");
        writeFile(QStringLiteral("settings.conf"), "a=1\n");
        writeFile(QStringLiteral("notes.md"), "# notes\n");
        QDir(m_dir.path()).mkpath(QStringLiteral("a folder with a rather long name for the listing"));
        const QString folder = QFileInfo(m_form->ActiveChild()->FileName()).absolutePath();
        QDir::setCurrent(folder);
        // The toolkit's dialogs themselves, not the recorder that answers for them elsewhere.
        DialogSeam::setFileHandler({});
        DialogSeam::setDirectoryHandler({});
        throughDialog([this] { trigger("actOpen"); }, QStringLiteral("open"), QStringLiteral("Open"), false);
        throughDialog([this] { trigger("actSaveAs"); }, QStringLiteral("saveas"), QStringLiteral("Save As"), false);
        throughDialog([this, folder] { DialogSeam::getExistingDirectory(m_form.get(), QStringLiteral("Folder"), folder); },
                      QStringLiteral("folder"), QStringLiteral("Folder"), false);
        m_seam.install();
        report();
    }

    // The round menu of a right click in the text: whole on the screen near its edge, and every
    // label readable, the one under the mouse too.
    void radialMenu_data() { skins(); }
    void radialMenu()
    {
        TSynEdit *editor = m_form->ActiveChild()->Editor;
        QWidget *area = editor->viewport();
        TRadialMenu *menu = m_form->findChild<TRadialMenu *>();
        QVERIFY(menu);
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2), area->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(area, &click);
        QVERIFY(menu->isVisible());
        // The window stands in the screen's corner, so the menu would reach past the edges.
        m_form->move(0, 0);
        menu->hide();
        QContextMenuEvent corner(QContextMenuEvent::Mouse, QPoint(2, 2), area->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(area, &corner);
        QVERIFY(menu->isVisible());
        QCoreApplication::processEvents();
        for (const QString &f : LookCheck::misplaced(menu, false))
            m_faults << QStringLiteral("radial/%1: %2").arg(skinTag(), f);
        const QPointF centre(menu->width() / 2.0, menu->height() / 2.0);
        // Every label within its own wedge, clear of the lines between the wedges.
        for (int i = 0; i < menu->itemCount(); ++i) {
            for (const QRectF &part : {menu->labelRect(i), menu->iconRect(i)}) {
                if (!part.isEmpty() && !menu->layout().contains(i, part.translated(-centre), 1))
                    m_faults << QStringLiteral("radial/%1: \"%2\" runs across its wedge's edge").arg(skinTag(),
                                                                                               menu->actionAt(i)->iconText());
            }
        }
        for (int hover = -1; hover < menu->itemCount(); ++hover) {
            if (hover >= 0)
                QTest::mouseMove(menu, (centre + menu->layout().labelCentre(hover)).toPoint());
            const QImage image = LookCheck::render(menu);
            for (int i = 0; i < menu->itemCount(); ++i) {
                if (!menu->actionAt(i)->isEnabled())
                    continue;
                const double ratio = LookCheck::textContrast(image, menu->labelRect(i).toAlignedRect());
                if (ratio < 4.5)
                    m_faults << QStringLiteral("radial/%1: \"%2\" contrast %3 with %4 under the mouse")
                                    .arg(skinTag(), menu->actionAt(i)->iconText()).arg(ratio, 0, 'f', 2)
                                    .arg(hover < 0 ? QStringLiteral("nothing") : menu->actionAt(hover)->iconText());
            }
        }
        LookCheck::keepShot(menu, QStringLiteral("tarnel-radial-%1").arg(skinTag()));
        menu->hide();
        report();
    }

    void prompts_data() { skins(); }
    void prompts()
    {
        TConfirmReplaceDialog confirm(m_form.get());
        confirm.show();
        inspect(&confirm, QStringLiteral("confirmreplace"), false);
        for (const QString &f : LookCheck::escapeKept(&confirm))
            m_faults << QStringLiteral("confirmreplace/%1: %2").arg(skinTag(), f);
        confirm.hide();

        // The first question of a replace, for a match high in the text (asked below it) and low
        // (asked above it): beside its match, never over it, with its frame not known beforehand.
        TSynEdit *editor = m_form->ActiveChild()->Editor;
        const int onScreen = int(editor->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN));
        QVERIFY(onScreen > 4);
        for (const int target : {1, onScreen - 2}) {
            QStringList lines;
            for (int i = 0; i < onScreen + 20; ++i)
                lines << (i == target ? QStringLiteral("the needle") : QStringLiteral("line %1").arg(i));
            editor->setText(lines.join(QLatin1Char('\n')));
            editor->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, 0UL);
            bool asked = false;
            DialogSeam::setExecHandler([&](QDialog *dialog) {
                if (auto *question = qobject_cast<TConfirmReplaceDialog *>(dialog)) {
                    asked = true;
                    question->show();
                    QCoreApplication::processEvents();
                    const QString scene = QStringLiteral("replacequestion-line%1/%2: ").arg(target + 1).arg(skinTag());
                    for (const QString &f : LookCheck::overText(question, selectionOnScreen(editor), 4)
                                                + LookCheck::misplaced(question, false))
                        m_faults << scene + f;
                    question->hide();
                    return int(TConfirmReplaceDialog::mrCancel);
                }
                auto *replace = qobject_cast<TTextReplaceDialog *>(dialog);
                if (!replace)
                    return int(QDialog::Rejected);
                replace->show();
                QCoreApplication::processEvents();
                replace->setSearchText(QStringLiteral("needle"));
                replace->setReplaceText(QStringLiteral("pin"));
                replace->done(QDialog::Accepted);
                return int(QDialog::Accepted);
            });
            trigger("actReplace");
            DialogSeam::setExecHandler({});
            QVERIFY2(asked, qPrintable(QStringLiteral("no question for line %1").arg(target + 1)));
        }

        auto *update = new TUpdateCheck(m_form.get(), nullptr, nullptr);
        if (auto *timer = update->findChild<QTimer *>(QStringLiteral("ShowTimer")))
            timer->stop();
        throughDialog([update] { update->AnnounceUpdate(QStringLiteral("9.9.9.9")); }, QStringLiteral("update"),
                      QStringLiteral("Update available!"), false);
        delete update;
        report();
    }

private:
    void skins()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("touch");
        QTest::newRow("light") << QStringLiteral("Office2013LightGray") << false;
        QTest::newRow("dark") << QStringLiteral("Office2013DarkGray") << false;
        // Touch mode pads every ribbon and backstage control.
        QTest::newRow("light, touch") << QStringLiteral("Office2013LightGray") << true;
        QTest::newRow("dark, touch") << QStringLiteral("Office2013DarkGray") << true;
    }
};

QTEST_MAIN(LookTarnelTest)
#include "look_tarnel_test.moc"
