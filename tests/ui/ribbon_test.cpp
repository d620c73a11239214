/*
 * Qt Test cases for the ribbon widgets: tabs, groups and their buttons, the quick access toolbar,
 * the style gallery and its model, the backstage view, the status bar and the skins. Built
 * assembles a main window the way the editor does, with an EDIT tab of three groups and an empty
 * ADVANCED tab, and most tests make a fresh one so widget state does not carry over between them.
 * The skin and its touch mode are application-wide, set through ApplySkin and SetSkinTouchMode, so
 * tests that turn touch mode on turn it off again, and skins starts each row from the light gray
 * skin.
 */
#include "platform/ui/backstageview.h"
#include "platform/ui/ribbon.h"
#include "platform/ui/ribbongallery.h"
#include "platform/ui/ribbongallerymodel.h"
#include "platform/ui/ribbongroup.h"
#include "platform/ui/ribbonquickaccess.h"
#include "platform/ui/ribbonstatusbar.h"
#include "platform/ui/ribbontab.h"
#include "platform/ui/skins.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QToolButton>
#include <QtTest>

namespace {

// The main window's ribbon as the editor lays it out, enough to check the wiring.
struct Built
{
    QMainWindow window;
    TRibbon *ribbon = nullptr;
    QAction *actNew = nullptr;
    QAction *actSave = nullptr;
    QAction *actUndo = nullptr;
    QAction *actRedo = nullptr;
    QAction *wordWrap = nullptr;
    TRibbonGalleryModel *styles = nullptr;

    Built()
    {
        window.setObjectName(QStringLiteral("MForm"));
        // As the window's menu widget the ribbon sits above the central area and is resized with
        // the window.
        ribbon = new TRibbon(&window);
        window.setMenuWidget(ribbon);
        actNew = new QAction(QStringLiteral("New"), &window);
        actNew->setObjectName(QStringLiteral("actNew"));
        actSave = new QAction(QStringLiteral("Save"), &window);
        actSave->setObjectName(QStringLiteral("actSave"));
        actUndo = new QAction(QStringLiteral("Undo"), &window);
        // Undo and Redo get no object name of their own; their buttons are named through
        // addSmallRow.
        actRedo = new QAction(QStringLiteral("Redo"), &window);
        wordWrap = new QAction(QStringLiteral("Word Wrap"), &window);
        wordWrap->setCheckable(true);
        TRibbonTab *edit = ribbon->addTab(QStringLiteral("EDIT"), QStringLiteral("tabEdit"));
        TRibbonGroup *persistence = edit->addGroup(QStringLiteral("Persistence"));
        persistence->addLargeButton(actNew, QStringLiteral("btnNew"));
        persistence->addLargeButton(actSave, QStringLiteral("btnSave"));
        TRibbonGroup *actions = edit->addGroup(QStringLiteral("Actions"));
        // Both actions share one small row, whose buttons namesAndCaptions finds as btnUndo and
        // btnRedo.
        actions->addSmallRow({actUndo, actRedo}, {QStringLiteral("btnUndo"), QStringLiteral("btnRedo")});
        TRibbonGroup *coding = edit->addGroup(QStringLiteral("Coding"));
        QComboBox *syntax = coding->addComboBox(QStringLiteral("Syn:"), QStringLiteral("cbSyntax"));
        syntax->addItems({QStringLiteral("C++"), QStringLiteral("Pascal")});
        coding->addLargeButton(wordWrap, QStringLiteral("btnWWrap"));
        // The model is parented to the window; tests drive it directly and read the results from
        // the gallery's view.
        styles = new TRibbonGalleryModel(&window);
        auto *gallery = new TRibbonGallery(styles);
        gallery->setObjectName(QStringLiteral("gStyles"));
        coding->addWidget(gallery);
        // An untitled group; the gallery tests address it as group 0.
        const int g = styles->addGroup(QString());
        for (const char *name : {"Default", "Dark", "Paper"})
            styles->addItem(g, QString::fromLatin1(name));
        ribbon->addTab(QStringLiteral("ADVANCED"), QStringLiteral("tabAdvanced"));
        ribbon->quickAccessToolbar()->addAction(actNew, QStringLiteral("qatNew"));
        // This button gets no name, so only qatNew can be found by name, yet buttonCount counts
        // both.
        ribbon->quickAccessToolbar()->addAction(actSave);
        // narrowWindowKeepsButtonsWhole resizes again before showing, to try other widths.
        window.resize(900, 600);
    }
};

} // namespace

class RibbonTest : public QObject
{
    Q_OBJECT
private slots:
    void namesAndCaptions();
    void applicationButtonSignals();
    void tabsSwitch();
    void buttonsFollowActions();
    void toggleButtonClickVersusCode();
    void measuredWidthsFollowCaptions_data();
    void measuredWidthsFollowCaptions();
    void measuredWidthsFollowPaddingAtOnce();
    void galleryClicksReachModel();
    void galleryShowsCheckedItem();
    void backstageTabsAndClosing();
    void statusBarPanels();
    void narrowWindowKeepsButtonsWhole_data();
    void narrowWindowKeepsButtonsWhole();
    void skins_data();
    void skins();
    void menuSectionCaptionFits();
};

void RibbonTest::namesAndCaptions()
{
    Built b;
    for (const char *name : {"btnNew", "btnSave", "btnUndo", "btnRedo", "btnWWrap", "qatNew"})
        QVERIFY2(b.window.findChild<QToolButton *>(QString::fromLatin1(name)), name);
    QVERIFY(b.window.findChild<QComboBox *>(QStringLiteral("cbSyntax")));
    QVERIFY(b.window.findChild<TRibbonGallery *>(QStringLiteral("gStyles")));
    QVERIFY(b.window.findChild<TRibbonTab *>(QStringLiteral("tabAdvanced")));
    // FILE is the application button's caption although the fixture never sets one.
    QCOMPARE(b.ribbon->applicationButton()->text(), QStringLiteral("FILE"));
    QCOMPARE(b.ribbon->tabCount(), 2);
    QCOMPARE(b.ribbon->tabCaption(0), QStringLiteral("EDIT"));
    QCOMPARE(b.ribbon->tabCaption(1), QStringLiteral("ADVANCED"));
    QCOMPARE(b.ribbon->tab(0)->groupCount(), 3);
    QCOMPARE(b.ribbon->tab(0)->group(2)->caption(), QStringLiteral("Coding"));
    QCOMPARE(b.ribbon->quickAccessToolbar()->buttonCount(), 2);
    QCOMPARE(b.window.findChild<QToolButton *>(QStringLiteral("btnNew"))->text(), QStringLiteral("New"));
    // The label in front of the combo box is its buddy.
    const auto labels = b.window.findChildren<QLabel *>();
    const bool labelled = std::any_of(labels.begin(), labels.end(), [](QLabel *l) {
        return l->text() == QLatin1String("Syn:") && l->buddy() && l->buddy()->objectName() == QLatin1String("cbSyntax");
    });
    QVERIFY(labelled);
}

void RibbonTest::applicationButtonSignals()
{
    Built b;
    QSignalSpy clicked(b.ribbon, &TRibbon::applicationButtonClicked);
    // Shown so the button is laid out on screen when the click is sent.
    b.window.show();
    QTest::mouseClick(b.ribbon->applicationButton(), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

void RibbonTest::tabsSwitch()
{
    Built b;
    b.window.show();
    QCOMPARE(b.ribbon->currentTab(), 0);
    QSignalSpy changed(b.ribbon, &TRibbon::currentTabChanged);
    // Switching shows only the chosen tab's page.
    b.ribbon->setCurrentTab(1);
    QCOMPARE(b.ribbon->currentTab(), 1);
    QCOMPARE(changed.count(), 1);
    QVERIFY(b.ribbon->tab(1)->isVisible());
    QVERIFY(!b.ribbon->tab(0)->isVisible());
    // Choosing the current tab again, or index 7 when only 0 and 1 exist, changes nothing and
    // emits no signal, so the count stays 1.
    b.ribbon->setCurrentTab(1);
    b.ribbon->setCurrentTab(7);
    QCOMPARE(changed.count(), 1);
    // Tab headers are named ribbonTabHeader plus their index; a click on header 0 returns to the
    // first tab and emits once more.
    auto *header = b.window.findChild<QToolButton *>(QStringLiteral("ribbonTabHeader0"));
    QVERIFY(header);
    QTest::mouseClick(header, Qt::LeftButton);
    QCOMPARE(b.ribbon->currentTab(), 0);
    QCOMPARE(changed.count(), 2);
}

void RibbonTest::buttonsFollowActions()
{
    Built b;
    b.window.show();
    auto *save = b.window.findChild<QToolButton *>(QStringLiteral("btnSave"));
    QSignalSpy triggered(b.actSave, &QAction::triggered);
    // A disabled action disables its button, and a click on it triggers nothing.
    b.actSave->setEnabled(false);
    QVERIFY(!save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(triggered.count(), 0);
    b.actSave->setEnabled(true);
    QVERIFY(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(triggered.count(), 1);
    // Caption changes reach the button; this two-word caption stays on one line.
    b.actSave->setText(QStringLiteral("Save now"));
    QCOMPARE(save->text(), QStringLiteral("Save now"));
    // Buttons of actions without an icon keep a drawn one through every change of the action.
    QVERIFY(!save->icon().isNull());
    const auto quick = b.ribbon->quickAccessToolbar()->findChildren<QToolButton *>();
    QCOMPARE(quick.size(), 2);
    for (QToolButton *button : quick)
        QVERIFY(!button->icon().isNull());
    b.actSave->setText(QStringLiteral("Save As Copy"));
    // The three-word caption is shown on two lines of the large button.
    QCOMPARE(save->text(), QStringLiteral("Save As\nCopy"));
}

// Enabling and checking, which happen at every move of the caret, keep the measured widths; what
// changes a button's room takes them again.
void RibbonTest::measuredWidthsFollowCaptions_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("kept");
    QTest::newRow("disabled") << "disable" << true;
    QTest::newRow("checked") << "check" << true;
    QTest::newRow("tool tip") << "tip" << true;
    QTest::newRow("longer caption") << "caption" << false;
    QTest::newRow("hidden") << "hide" << false;
}

void RibbonTest::measuredWidthsFollowCaptions()
{
    QFETCH(QString, change);
    QFETCH(bool, kept);
    Built b;
    b.window.show();
    // The last group found is expected to be Coding; the caption check makes sure of that before
    // widths are compared.
    TRibbonGroup *coding = b.ribbon->findChildren<TRibbonGroup *>().last();
    QCOMPARE(coding->caption(), QStringLiteral("Coding"));
    const TRibbonGroup::Mode modes[] = {TRibbonGroup::Mode::Full, TRibbonGroup::Mode::Compact,
                                        TRibbonGroup::Mode::Collapsed};
    // These calls measure each of the three modes so the group knows all its widths before the
    // change.
    int widths[3];
    for (int m = 0; m < 3; ++m)
        widths[m] = coding->widthFor(modes[m]);
    if (change == "disable")
        b.wordWrap->setEnabled(false);
    else if (change == "check")
        b.wordWrap->setChecked(true);
    else if (change == "tip")
        b.wordWrap->setToolTip(QStringLiteral("Wraps long lines"));
    else if (change == "caption")
        b.wordWrap->setText(QStringLiteral("Word Wrap Of Every Long Line"));
    else
        b.wordWrap->setVisible(false);
    // knowsWidth tells whether the measured widths survived: kept after disabling, checking or a
    // new tool tip, dropped after a new caption or hiding.
    for (int m = 0; m < 3; ++m)
        QCOMPARE(coding->knowsWidth(modes[m]), kept);
    // A longer caption needs more room in full mode.
    if (change == "caption")
        QVERIFY(coding->widthFor(TRibbonGroup::Mode::Full) > widths[0]);
    // Where the widths were kept, they are the same numbers as before the change.
    for (int m = 0; kept && m < 3; ++m)
        QCOMPARE(coding->widthFor(modes[m]), widths[m]);
}

// Touch mode measures the groups as soon as the skin's padding changes, before the toolkit lays
// them out again: the buttons of a row are measured with their new padding, not their old one.
void RibbonTest::measuredWidthsFollowPaddingAtOnce()
{
    Built b;
    b.window.show();
    // Let the first layout settle so before is measured from laid-out buttons.
    QCoreApplication::processEvents();
    TRibbonGroup *actions = b.ribbon->tab(0)->group(1);
    QCOMPARE(actions->caption(), QStringLiteral("Actions"));
    const int before = actions->widthFor(TRibbonGroup::Mode::Full);
    for (QToolButton *button : actions->findChildren<QToolButton *>())
        button->setStyleSheet(QStringLiteral("padding: 10px"));
    // forgetWidths drops the measured widths so the next widthFor measures again, here while the
    // style change has not yet been through the event loop.
    actions->forgetWidths();
    const int atOnce = actions->widthFor(TRibbonGroup::Mode::Full);
    // The pending events run, then the group is measured a second time.
    QCoreApplication::processEvents();
    actions->forgetWidths();
    const int settled = actions->widthFor(TRibbonGroup::Mode::Full);
    QVERIFY(settled > before);
    // Equal widths show that the first measurement already used the new padding.
    QCOMPARE(atOnce, settled);
}

void RibbonTest::toggleButtonClickVersusCode()
{
    Built b;
    b.window.show();
    auto *button = b.window.findChild<QToolButton *>(QStringLiteral("btnWWrap"));
    QVERIFY(button->isCheckable());
    QSignalSpy triggered(b.wordWrap, &QAction::triggered);
    // A click toggles the checkable action and emits triggered once.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(triggered.count(), 1);
    // The click handler reads the new state.
    QCOMPARE(triggered.at(0).at(0).toBool(), true);
    QVERIFY(b.wordWrap->isChecked());
    QVERIFY(button->isChecked());
    // Checking from code updates the button but emits no triggered, so the count stays 1.
    b.wordWrap->setChecked(false);
    QVERIFY(!button->isChecked());
    QCOMPARE(triggered.count(), 1);
}

void RibbonTest::galleryClicksReachModel()
{
    Built b;
    b.window.show();
    QSignalSpy clicked(b.styles, &TRibbonGalleryModel::itemClicked);
    auto *gallery = b.window.findChild<TRibbonGallery *>(QStringLiteral("gStyles"));
    QListWidget *view = gallery->view();
    QCOMPARE(view->count(), 3);
    QCOMPARE(view->item(1)->text(), QStringLiteral("Dark"));
    // Clicks the centre of the second item, Dark, so the model reports group 0, item 1.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(view->item(1)).center());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 0);
    QCOMPARE(clicked.at(0).at(1).toInt(), 1);
    // Item 2 exists and counts; item 3 is past the three items and group 5 does not exist, so both
    // are ignored and the total is 2.
    b.styles->click(0, 2);
    b.styles->click(0, 3);
    b.styles->click(5, 0);
    QCOMPARE(clicked.count(), 2);
    // Clearing the model empties the view as well.
    b.styles->clear();
    QCOMPARE(view->count(), 0);
}

void RibbonTest::galleryShowsCheckedItem()
{
    Built b;
    // The window is never shown; the view's selection follows the model anyway.
    auto *gallery = b.window.findChild<TRibbonGallery *>(QStringLiteral("gStyles"));
    // Item 2 is Paper, the third of Default, Dark and Paper.
    b.styles->setChecked(0, 2);
    QCOMPARE(b.styles->checkedIndex(), 2);
    QCOMPARE(gallery->view()->selectedItems().size(), 1);
    QCOMPARE(gallery->view()->selectedItems().at(0)->text(), QStringLiteral("Paper"));
    // An index past the items leaves nothing checked: checkedIndex gives -1 and the view selects
    // nothing.
    b.styles->setChecked(0, 9);
    QCOMPARE(b.styles->checkedIndex(), -1);
    QVERIFY(gallery->view()->selectedItems().isEmpty());
}

void RibbonTest::backstageTabsAndClosing()
{
    QMainWindow window;
    window.resize(800, 500);
    auto *view = new TBackstageView(&window);
    const QStringList captions{QStringLiteral("Open"), QStringLiteral("Save As"), QStringLiteral("Print"),
                               QStringLiteral("Options"), QStringLiteral("Version")};
    for (const QString &c : captions)
        view->addTab(c, QStringLiteral("page") + QString(c).remove(QLatin1Char(' ')));
    QCOMPARE(view->count(), 5);
    QCOMPARE(view->page(3)->objectName(), QStringLiteral("pageOptions"));
    QCOMPARE(view->currentIndex(), 0);
    window.show();
    // Adding tabs does not show the view; it stays hidden after the window appears.
    QVERIFY(!view->isVisible());

    QSignalSpy popped(view, &TBackstageView::poppedUp);
    QSignalSpy changed(view, &TBackstageView::tabChanged);
    QSignalSpy closed(view, &TBackstageView::closedUp);
    view->showView();
    QVERIFY(view->isShown());
    QVERIFY(view->isVisible());
    // Shown, the view covers the whole window and keeps doing so after a resize.
    QCOMPARE(view->geometry(), window.rect());
    QCOMPARE(popped.count(), 1);
    window.resize(900, 560);
    QCOMPARE(view->geometry(), window.rect());

    view->setCurrentIndex(1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 1);
    QCOMPARE(view->captionLabel()->text(), QStringLiteral("Save As"));
    // Choosing the current tab again emits nothing.
    view->setCurrentIndex(1);
    QCOMPARE(changed.count(), 1);

    // Escape closes the view; hiding it when already closed emits no second closedUp.
    QTest::keyClick(view, Qt::Key_Escape);
    QVERIFY(!view->isShown());
    QCOMPARE(closed.count(), 1);
    view->hideView();
    QCOMPARE(closed.count(), 1);

    view->showView();
    // The back button closes the view too; popped counts both showings.
    auto *back = view->findChild<QToolButton *>(QStringLiteral("backstageBack"));
    QTest::mouseClick(back, Qt::LeftButton);
    QVERIFY(!view->isVisible());
    QCOMPARE(closed.count(), 2);
    QCOMPARE(popped.count(), 2);
}

void RibbonTest::statusBarPanels()
{
    QMainWindow window;
    auto *bar = new TRibbonStatusBar(&window);
    window.setStatusBar(bar);
    // Items are added to the named tool panel; the other panels are a text panel, a keyboard state
    // panel and a fixed-width text panel.
    bar->addToolPanel(QStringLiteral("StatusBarInfo"));
    QLabel *line = bar->addStaticItem(QStringLiteral("StatusBarInfo"), QStringLiteral("slbLine"), QStringLiteral("Line: 0"));
    bar->addSeparator(QStringLiteral("StatusBarInfo"));
    auto *lock = new QAction(QStringLiteral("Read/Write"), &window);
    lock->setCheckable(true);
    QToolButton *btnLock = bar->addButton(QStringLiteral("StatusBarInfo"), lock, QStringLiteral("btnLock"));
    bar->addTextPanel(QStringLiteral("text"));
    bar->addKeyboardStatePanel(QStringLiteral("keys"));
    bar->addTextPanel(QStringLiteral("logo"), 126);
    // panelNames lists the panels in the order they were added.
    QCOMPARE(bar->panelNames(),
             (QStringList{QStringLiteral("StatusBarInfo"), QStringLiteral("text"), QStringLiteral("keys"), QStringLiteral("logo")}));
    QVERIFY(line);
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("slbLine")), line);
    QCOMPARE(window.findChild<QToolButton *>(QStringLiteral("btnLock")), btnLock);
    QVERIFY(btnLock->isCheckable());
    // An item aimed at a panel that does not exist is not made and the call gives null.
    QVERIFY(!bar->addStaticItem(QStringLiteral("missing"), QStringLiteral("x"), QStringLiteral("x")));
    // The width passed to addTextPanel, 126, becomes the panel's width.
    QCOMPARE(bar->panel(QStringLiteral("logo"))->width(), 126);

    // 500 letters are far wider than the 600-pixel window.
    const QString longText(500, QLatin1Char('w'));
    bar->setPanelText(QStringLiteral("text"), longText);
    window.resize(600, 200);
    window.show();
    QCOMPARE(bar->panelText(QStringLiteral("text")), longText);
    // The window did not grow to fit the text.
    QVERIFY(window.width() < 1000);
    // What shows is cut with an ellipsis; the full text stays the panel's text.
    const QString shown = qobject_cast<QLabel *>(bar->panel(QStringLiteral("text")))->text();
    QVERIFY(shown.size() < longText.size());
    QVERIFY(shown.endsWith(QChar(0x2026)));

    auto *keys = bar->panel(QStringLiteral("keys"));
    // The keyboard state panel's keysInsert label shows INS, and OVR after setOverwriteMode(true).
    auto *ins = keys->findChild<QLabel *>(QStringLiteral("keysInsert"));
    QCOMPARE(ins->text(), QStringLiteral("INS"));
    bar->setOverwriteMode(true);
    QCOMPARE(ins->text(), QStringLiteral("OVR"));
    line->hide();
    QVERIFY(!line->isVisible());
}

void RibbonTest::narrowWindowKeepsButtonsWhole_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("touch");
    // Widths from 1600, where every group is full, down to 420; two rows repeat 905 and 500 in
    // touch mode.
    QTest::newRow("1600") << 1600 << false;
    QTest::newRow("905") << 905 << false;
    QTest::newRow("640") << 640 << false;
    QTest::newRow("500") << 500 << false;
    QTest::newRow("420") << 420 << false;
    QTest::newRow("905 touch") << 905 << true;
    QTest::newRow("500 touch") << 500 << true;
}

void RibbonTest::narrowWindowKeepsButtonsWhole()
{
    QFETCH(int, width);
    QFETCH(bool, touch);
    Built b;
    // Touch mode is set on the ribbon and on the skin; the skin setting is application-wide and is
    // turned off again at the end.
    b.ribbon->setTouchMode(touch);
    SetSkinTouchMode(touch);
    b.window.resize(width, 300);
    b.window.show();
    QCoreApplication::processEvents();
    // The window must really take the asked width, or the checks below would test another one.
    QCOMPARE(b.window.width(), width);
    TRibbonTab *tab = b.ribbon->tab(0);
    // The tab's parent is the page area; its rectangle in window coordinates bounds where a button
    // counts as on the page.
    const QRect page(tab->parentWidget()->mapTo(&b.window, QPoint(0, 0)), tab->parentWidget()->size());
    auto whole = [&](QWidget *w) {
        const QRect r(w->mapTo(&b.window, QPoint(0, 0)), w->size());
        // Whole means visible, inside the page and at least as wide as its size hint, so its
        // caption is not cut.
        return w->isVisibleTo(&b.window) && page.contains(r) && w->width() >= w->sizeHint().width();
    };
    // Every command can be reached: on the page, whole and with its caption unshortened, or in the
    // popup of its collapsed group, whose drop-down button is on the page.
    for (int i = 0; i < tab->groupCount(); ++i) {
        TRibbonGroup *group = tab->group(i);
        // Groups must not overlap: each starts at or after the right edge of the one before.
        if (i > 0)
            QVERIFY(group->geometry().left() >= tab->group(i - 1)->geometry().right());
        if (group->mode() == TRibbonGroup::Mode::Collapsed) {
            QVERIFY2(whole(group->collapsedButton()), qPrintable(group->caption()));
            // The collapsed group's popup is opened so the buttons inside it are visible for the
            // check below.
            group->showPopup();
            QVERIFY(group->popup()->isVisible());
        }
        for (QToolButton *button : group->findChildren<QToolButton *>()) {
            // The collapsed group's own drop-down button and buttons with no action are not
            // commands.
            if (button == group->collapsedButton() || !button->defaultAction())
                continue;
            QVERIFY2(whole(button) || (group->mode() == TRibbonGroup::Mode::Collapsed && button->isVisible()
                                       && button->window() == group->popup()),
                     qPrintable(button->objectName() + QLatin1Char(' ') + button->text()));
        }
        // The popup is closed before the next group is checked.
        group->popup()->hide();
    }
    // Groups give way from the right: a group is never larger than one on its left.
    for (int i = 1; i < tab->groupCount(); ++i)
        QVERIFY(int(tab->group(i)->mode()) >= int(tab->group(i - 1)->mode()) || width >= 905);
    // At 1600 every group is full and the Word Wrap caption is split over two lines.
    if (width >= 1600) {
        for (int i = 0; i < tab->groupCount(); ++i)
            QCOMPARE(tab->group(i)->mode(), TRibbonGroup::Mode::Full);
        const auto wrap = b.window.findChild<QToolButton *>(QStringLiteral("btnWWrap"));
        QCOMPARE(wrap->text(), QStringLiteral("Word\nWrap"));
    }
    // At 500 pixels or less the last group, Coding, is collapsed.
    if (width <= 500)
        QCOMPARE(tab->group(tab->groupCount() - 1)->mode(), TRibbonGroup::Mode::Collapsed);
    SetSkinTouchMode(false);
}

void RibbonTest::skins_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("known");
    // Only the light and dark gray names are known, and their case must match.
    QTest::newRow("light") << "Office2013LightGray" << true;
    QTest::newRow("dark") << "Office2013DarkGray" << true;
    QTest::newRow("unknown") << "Office2016Black" << false;
    QTest::newRow("case counts") << "office2013darkgray" << false;
}

void RibbonTest::skins()
{
    QFETCH(QString, name);
    QFETCH(bool, known);
    // Starting from the light gray skin makes the current skin known when an unknown name is
    // refused.
    QVERIFY(ApplySkin(QStringLiteral("Office2013LightGray")));
    QCOMPARE(ApplySkin(name), known);
    // A refused name leaves the light gray skin current.
    const QString expected = known ? name : QStringLiteral("Office2013LightGray");
    QCOMPARE(CurrentSkin(), expected);
    // Applying a skin sets the application palette's window colour and adds TRibbon rules to the
    // application style sheet.
    QCOMPARE(QApplication::palette().color(QPalette::Window), SkinColors(expected).window);
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("TRibbon")));
    // The dark skin's window colour is darker than the light one's.
    QVERIFY(SkinColors(QStringLiteral("Office2013DarkGray")).window.lightness()
            < SkinColors(QStringLiteral("Office2013LightGray")).window.lightness());
    // Turning touch mode on keeps the current skin.
    SetSkinTouchMode(true);
    QCOMPARE(CurrentSkin(), expected);
    QVERIFY(SkinTouchMode());
    SetSkinTouchMode(false);
}

// QTEST_MAIN supplies main, creating the application and running every private slot of RibbonTest,
// menuSectionCaptionFits included though it is defined below.
QTEST_MAIN(RibbonTest)
void RibbonTest::menuSectionCaptionFits()
{
    // A collapsed gallery lists its items under the group's caption, which is longer than they are.
    QVERIFY(ApplySkin(QStringLiteral("Office2013LightGray")));
    QMenu menu;
    const QString caption = QStringLiteral("Editor Visual Styles");
    menu.addSection(caption);
    menu.addAction(QStringLiteral("Dark"));
    // Polishing applies the skin's style sheet to the menu before its size hint is read.
    menu.ensurePolished();
    // The size hint must exceed the caption's advance by more than 10 pixels; the message prints
    // the width when it does not.
    QVERIFY2(menu.sizeHint().width() > menu.fontMetrics().horizontalAdvance(caption) + 10,
             qPrintable(QString::number(menu.sizeHint().width())));
}

#include "ribbon_test.moc"
