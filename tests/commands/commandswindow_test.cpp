/*
 * Drives a real main window through its command surface. Each test builds a new window with
 * form(), adds documents with document(), triggers actions, and checks enabled and checked states,
 * status-bar labels and editor contents. DialogSeam handlers installed once in initTestCase answer
 * every message, file and dialog request at once. savingHidesModified swaps the file handler only
 * for its one save. cleanup deletes the window after each test, but the clipboard is shared, so
 * tests that depend on it set it first.
 */
#include "editor/commands/actionlist.h"
#include "editor/commands/tcommandsurface.h"
#include "editor/commands/tkeyboardstate.h"
#include "editor/commands/tribbonarranger.h"
#include "editor/tchildform.h"
#include "editor/tmform.h"
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/dialogseam.h"
#include "platform/ui/radialmenu.h"
#include "platform/ui/ribbongroup.h"
#include "platform/ui/ribbonstatusbar.h"
#include "tests/common/mainwindowfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

class CommandsWindowTest : public QObject
{
    Q_OBJECT

private:
    // Owns the window of the running test; form() replaces it and cleanup resets it.
    std::unique_ptr<TMForm> m_form;
    // The surface attached to m_form. It is not owned, and it is stale once m_form is reset.
    TCommandSurface *m_commands = nullptr;

    // A shown, active main window without documents.
    TMForm *form()
    {
        m_form = MainWindowFixture::create();
        m_form->chkReopen->setChecked(false);
        m_commands = TCommandSurface::of(m_form.get());
        // Shown and activated so that visibility checks, focus and shortcuts behave as they do in
        // use.
        m_form->show();
        m_form->activateWindow();
        return m_form.get();
    }
    // Null when the surface has no command of that name.
    QAction *act(const char *name) const { return m_commands->command(QLatin1String(name)); }
    QLabel *label(const char *name) const { return m_form->ribbonStatusBar()->findChild<QLabel *>(QLatin1String(name)); }
    // UpdateControls is called so command states reflect the new document before the test looks at
    // them.
    TChildForm *document(const QString &text)
    {
        TChildForm *doc = m_form->CreateNewChild();
        doc->Editor->setText(text);
        m_form->UpdateControls();
        return doc;
    }
    void click(const char *name)
    {
        // A click flips the state and runs the handler with the new state.
        act(name)->trigger();
    }

private slots:
    void initTestCase()
    {
        // Qt then uses test locations for standard paths, so settings of a normal run are neither
        // read nor changed.
        QStandardPaths::setTestModeEnabled(true);
        TCommandSurface::install();
        // Unsaved documents are let go without saving; no dialog ever waits for a user.
        DialogSeam::setMessageHandler([](const DialogSeam::Message &) { return QMessageBox::No; });
        // Returns no file names; savingHidesModified briefly swaps in a handler that returns a
        // path.
        DialogSeam::setFileHandler([](const DialogSeam::FileRequest &, bool) { return QStringList(); });
        // Every dialog run through the seam returns 0 at once.
        DialogSeam::setExecHandler([](QDialog *) { return 0; });
    }
    void cleanup()
    {
        // Runs after every test function, deleting the window and its documents.
        m_form.reset();
    }

    // First of all: the paste command must follow the clipboard whichever listener was made first.
    void pasteFollowsTheClipboardAtOnce()
    {
        form();
        TChildForm *doc = document(QStringLiteral("alpha"));
        // A clipboard holding only an image leaves nothing to paste.
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QApplication::clipboard()->setImage(picture);
        m_form->UpdateControls();
        QVERIFY(!act("actPaste")->isEnabled());

        // Selecting alpha enables Copy, and Copy then puts text on the clipboard.
        doc->Editor->setSelection(0, 0, 0, 5);
        m_form->UpdateControls();
        act("actCopy")->trigger();
        // Nothing else moves: the clipboard's own notice brings the commands up to date.
        QVERIFY(act("actPaste")->isEnabled());
        QVERIFY(act("actCut")->isEnabled());

        // Another program takes the clipboard with a picture.
        QApplication::clipboard()->setImage(picture);
        // No UpdateControls in between: the clipboard change alone turns Paste off, while Copy
        // still follows the selection.
        QVERIFY(!act("actPaste")->isEnabled());
        QVERIFY(act("actCopy")->isEnabled());
        QApplication::clipboard()->setText(QStringLiteral("text"));
        QVERIFY(act("actPaste")->isEnabled());
    }

    void oneSurfaceAndNoDuplicateActions()
    {
        form();
        QVERIFY(m_commands);
        // attach on a form that already has a surface returns that same surface.
        QCOMPARE(TCommandSurface::attach(m_form.get()), m_commands);
        // Actions may be absent but never doubled, and each toggle exists exactly once.
        for (const TActionInfo &info : ActionList::actions())
            QVERIFY2(m_form->findChildren<QAction *>(info.name).size() <= 1, qPrintable(info.name));
        for (const TToggleInfo &info : ActionList::toggles())
            QCOMPARE(m_form->findChildren<QAction *>(info.name).size(), 1);
    }

    void actionsCompleted()
    {
        form();
        // Each listed action takes its caption, category, shortcut and icon from ActionList.
        for (const char *name : {"actNew", "actOpen", "actSave", "actSaveAs", "actSaveAll", "actPaste", "actCut", "actCopy",
                                 "actSelectAll", "actUndo", "actRedo", "actIndent", "actUnindent"}) {
            QAction *a = act(name);
            QVERIFY2(a, name);
            const TActionInfo *info = ActionList::find(QLatin1String(name));
            QCOMPARE(a->text(), info->caption);
            QCOMPARE(a->property("category").toString(), info->category);
            QCOMPARE(a->shortcut(), ActionList::keySequence(info->shortcut));
            QVERIFY2(!a->icon().isNull(), name);
        }
        // Undo gets no window shortcut; Ctrl+Z is left to the editor, as keysInEditor shows.
        QVERIFY(act("actUndo")->shortcut().isEmpty());
        // iconText carries the shorter button caption.
        QCOMPARE(act("actIndent")->iconText(), QStringLiteral("Indent block"));
        QCOMPARE(act("actUnindent")->iconText(), QStringLiteral("Unindent block"));
        QCOMPARE(act("btnColMode")->text(), QStringLiteral("Column Selection"));
        QVERIFY(act("btnColMode")->isCheckable());
    }

    void ribbonOrder()
    {
        form();
        // Another part of the program adding its items after ours, as the editing surface does.
        auto extra = [this](const char *name) {
            // Returns null when the action already exists, so nothing is added twice and only new
            // actions get placed.
            if (m_form->action(QLatin1String(name)))
                return static_cast<QAction *>(nullptr);
            auto *a = new QAction(QLatin1String(name), m_form.get());
            a->setObjectName(QLatin1String(name));
            return a;
        };
        TRibbonGroup *actions = m_form->ribbonGroup(QStringLiteral("Actions"));
        TRibbonGroup *coding = m_form->ribbonGroup(QStringLiteral("Coding"));
        for (const char *name : {"actFind", "actReplace"}) {
            if (QAction *a = extra(name))
                actions->addLargeButton(a);
        }
        if (!m_form->findChild<QWidget *>(QStringLiteral("cbSyntax")))
            coding->addComboBox(QStringLiteral("Syn:"), QStringLiteral("cbSyntax"));
        if (!m_form->findChild<QWidget *>(QStringLiteral("gStylesWidget"))) {
            auto *gallery = new QWidget;
            gallery->setObjectName(QStringLiteral("gStylesWidget"));
            // The gallery goes at the end of Coding; the expected name gStyles matches
            // gStylesWidget by prefix.
            coding->addWidget(gallery, true);
        }
        if (QAction *a = extra("actEditOpt"))
            coding->addLargeButton(a);
        // arrange must reorder what was added into the order given by ActionList::ribbon.
        m_commands->arrange();
        for (const TRibbonGroupInfo &g : ActionList::ribbon()) {
            // present lists the expected names that exist, in expected order; shown lists the same
            // names in the order the group holds them. If the two are equal, arrange kept the
            // expected order.
            QStringList present;
            const QStringList names = TRibbonArranger::itemNames(m_form->ribbonGroup(g.group));
            // Expected items that exist, in the expected order, must be the group's named items.
            for (const QString &want : g.items) {
                for (const QString &have : names) {
                    if (have == want || have.startsWith(want))
                        present << want;
                }
            }
            QStringList shown;
            for (const QString &have : names) {
                for (const QString &want : g.items) {
                    if (have == want || have.startsWith(want))
                        shown << want;
                }
            }
            QCOMPARE(shown, present);
        }
        QCOMPARE(TRibbonArranger::itemNames(m_form->ribbonGroup(QStringLiteral("Clipboard"))),
                 QStringList({"actPaste", "actCut", "actCopy", "actSelectAll"}));
        // Undo and Redo form one item placed before Find and Replace.
        QCOMPARE(TRibbonArranger::itemNames(m_form->ribbonGroup(QStringLiteral("Actions"))),
                 QStringList({"actUndo|actRedo", "actFind", "actReplace"}));
        QCOMPARE(TRibbonArranger::itemNames(m_form->ribbonGroup(QStringLiteral("Coding"))),
                 QStringList({"cbSyntax", "actIndent", "actUnindent", "btnColMode", "btnSChars", "btnWWrap",
                              "gStylesWidget", "actEditOpt"}));
    }

    // Only named widgets of the info panel are counted, in layout order.
    void statusBarLayout()
    {
        form();
        TRibbonStatusBar *bar = m_form->ribbonStatusBar();
        QStringList info;
        QLayout *row = bar->panel(QStringLiteral("StatusBarInfo"))->layout();
        for (int i = 0; i < row->count(); ++i) {
            if (QWidget *w = row->itemAt(i)->widget(); w && !w->objectName().isEmpty())
                info << w->objectName();
        }
        QCOMPARE(info, QStringList({"stWhichEditor", "slbLine", "slbPos", "btnLock", "slbModifGlyph", "slbModif"}));
        // With no document, the which-editor indicator is hidden while the lock button shows.
        QVERIFY(!m_commands->whichEditor()->isVisibleTo(m_form.get()));
        QVERIFY(m_commands->lockButton()->isVisibleTo(m_form.get()));
        QCOMPARE(m_commands->lockButton()->text(), QStringLiteral("Read/Write"));
        // The first text is Line: 0 with a single space, not the padded form that lineCaption
        // gives.
        QCOMPARE(label("slbLine")->text(), QStringLiteral("Line: 0"));
        QCOMPARE(label("slbPos")->text(), QStringLiteral("Position: 0"));
        // StatusBarInfo and StatusText come first among the panels.
        QCOMPARE(bar->panelNames().mid(0, 2), QStringList({"StatusBarInfo", "StatusText"}));
    }

    // Enabled states with and without a document.
    void enabling()
    {
        form();
        const QStringList always = {"actNew", "actOpen", "btnMap", "btnSplit", "btnTabletMode", "btnLock"};
        const QStringList needDocument = {"actSave", "actSaveAs", "actSaveAll", "actPaste", "actCut", "actCopy",
                                          "actSelectAll", "actUndo", "actRedo", "actIndent", "actUnindent",
                                          "btnColMode", "btnSChars", "btnWWrap"};
        // Text goes on the clipboard so that, once a document exists, Paste needs nothing else.
        QApplication::clipboard()->setText(QStringLiteral("clip"));
        for (const QString &n : always)
            QVERIFY2(act(qPrintable(n))->isEnabled(), qPrintable(n));
        for (const QString &n : needDocument)
            QVERIFY2(!act(qPrintable(n))->isEnabled(), qPrintable(n));

        // In a new, unmodified document without a selection, Save, Cut, Copy, Undo and Redo stay
        // off.
        TChildForm *doc = document(QStringLiteral("one\ntwo"));
        for (const char *n : {"actSaveAs", "actSaveAll", "actSelectAll", "actIndent", "actUnindent", "btnColMode",
                              "btnSChars", "btnWWrap", "actPaste"})
            QVERIFY2(act(n)->isEnabled(), n);
        for (const char *n : {"actSave", "actCut", "actCopy", "actUndo", "actRedo"})
            QVERIFY2(!act(n)->isEnabled(), n);

        // Selects the first three characters, one, so Cut has something to take.
        doc->Editor->setSelection(0, 0, 0, 3);
        m_form->UpdateControls();
        QVERIFY(act("actCut")->isEnabled());
        QVERIFY(act("actCopy")->isEnabled());

        act("actCut")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("one"));
        // Cutting modifies the document, which turns on Save and Undo and shows both modified
        // labels.
        m_form->UpdateControls();
        QVERIFY(act("actSave")->isEnabled());
        QVERIFY(act("actUndo")->isEnabled());
        QVERIFY(label("slbModif")->isVisibleTo(m_form.get()));
        QVERIFY(label("slbModifGlyph")->isVisibleTo(m_form.get()));

        act("actUndo")->trigger();
        QCOMPARE(doc->Editor->lineText(0), QStringLiteral("one"));
        m_form->UpdateControls();
        QVERIFY(act("actRedo")->isEnabled());
        act("actRedo")->trigger();
        QCOMPARE(doc->Editor->lineText(0), QString());

        // Posted deletes are flushed so the closed form is gone before ActiveChild is checked.
        QVERIFY(doc->closeDocument());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QVERIFY(!m_form->ActiveChild());
        // With no document, UpdateChildControls hides the modified glyph, and every document
        // command is off again.
        m_form->UpdateChildControls(nullptr);
        QVERIFY(!label("slbModifGlyph")->isVisibleTo(m_form.get()));
        for (const QString &n : needDocument)
            QVERIFY2(!act(qPrintable(n))->isEnabled(), qPrintable(n));
    }

    void savingHidesModified()
    {
        form();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saved.txt"));
        // The file dialog now answers with the temporary path, so Save writes there instead of
        // being cancelled.
        DialogSeam::setFileHandler([path](const DialogSeam::FileRequest &, bool) { return QStringList{path}; });
        TChildForm *doc = document(QStringLiteral("text"));
        doc->Editor->setCaretXY(1, 1);
        // Typing a at the start modifies the document.
        QTest::keyClick(doc->Editor, Qt::Key_A);
        m_form->UpdateControls();
        QVERIFY(act("actSave")->isEnabled());
        QVERIFY(label("slbModif")->isVisibleTo(m_form.get()));
        act("actSave")->trigger();
        // Restored right after the save so later file requests are cancelled again.
        DialogSeam::setFileHandler([](const DialogSeam::FileRequest &, bool) { return QStringList(); });
        QVERIFY(QFile::exists(path));
        m_form->UpdateControls();
        // Saving clears the modified state: Save goes off and the modified label hides.
        QVERIFY(!act("actSave")->isEnabled());
        QVERIFY(!label("slbModif")->isVisibleTo(m_form.get()));
    }

    // With no document the map and split buttons only change; the next document takes them.
    void togglesWithoutDocument()
    {
        form();
        // Both are set up first so that each click checks them, whatever state they started in.
        act("btnMap")->setChecked(false);
        act("btnSplit")->setChecked(false);
        click("btnMap");
        click("btnSplit");
        click("btnColMode");
        QVERIFY(act("btnMap")->isChecked() && act("btnSplit")->isChecked());
        // The new document picks up the map and the split, but not column mode, which stays
        // normal.
        TChildForm *doc = m_form->CreateNewChild();
        QVERIFY(doc->Editor->MinimapVisible());
        QVERIFY(doc->isSplitShown());
        QCOMPARE(doc->Editor->SelectionMode(), smNormal);
    }

    void commandsWithoutDocumentAreHarmless()
    {
        form();
        for (const char *n : {"actPaste", "actCut", "actCopy", "actSelectAll", "actUndo", "actRedo", "actIndent",
                              "actUnindent", "btnColMode", "btnLock"}) {
            act(n)->setEnabled(true); // as if the state were stale
            act(n)->trigger();
        }
        // No command creates a document; only btnLock changes visibly, its caption turning to
        // Read-Only.
        QVERIFY(!m_form->ActiveChild());
        QCOMPARE(m_commands->lockButton()->text(), QStringLiteral("Read-Only"));
    }

    void pasteSelectAllIndent()
    {
        form();
        TChildForm *doc = document(QStringLiteral("alpha\nbeta"));
        QApplication::clipboard()->setText(QStringLiteral("X"));
        doc->Editor->setCaretXY(1, 1);
        m_form->UpdateControls();
        act("actPaste")->trigger();
        QCOMPARE(doc->Editor->lineText(0), QStringLiteral("Xalpha"));
        act("actSelectAll")->trigger();
        // Line breaks in SelText may be LF or CR LF, so the expected text uses whichever the
        // selection holds.
        QCOMPARE(doc->Editor->SelText(), QStringLiteral("Xalpha\nbeta").replace(u'\n', doc->Editor->SelText().contains(u'\r') ? QStringLiteral("\r\n") : QStringLiteral("\n")));
        act("actIndent")->trigger();
        // Indent adds leading whitespace to every selected line, and Unindent removes exactly
        // that.
        QVERIFY(doc->Editor->lineText(0).startsWith(u' ') || doc->Editor->lineText(0).startsWith(u'\t'));
        QVERIFY(doc->Editor->lineText(1).endsWith(QLatin1String("beta")) && doc->Editor->lineText(1) != QLatin1String("beta"));
        act("actUnindent")->trigger();
        QCOMPARE(doc->Editor->lineText(0), QStringLiteral("Xalpha"));
        QCOMPARE(doc->Editor->lineText(1), QStringLiteral("beta"));
    }

    void lockActsOnBothEditors()
    {
        form();
        TChildForm *locked = document(QStringLiteral("a"));
        // The lock applies to the main and the split editor together.
        click("btnLock");
        QVERIFY(locked->Editor->ReadOnly());
        QVERIFY(locked->SplitEditor->ReadOnly());
        QCOMPARE(m_commands->lockButton()->text(), QStringLiteral("Read-Only"));
        QCOMPARE(act("btnLock")->toolTip(), QStringLiteral("Editing protection: Read only. Click to enable editing."));

        // Another, writable document: the button is up and says writable, the caption stays.
        document(QStringLiteral("b"));
        // The new, writable document puts the button up and makes the hint writable. The button
        // caption is not updated and still reads Read-Only, and the first document stays locked.
        QVERIFY(!act("btnLock")->isChecked());
        QCOMPARE(act("btnLock")->toolTip(),
                 QStringLiteral("Editing protection: Writable. Click to switch to read-only mode."));
        QCOMPARE(m_commands->lockButton()->text(), QStringLiteral("Read-Only"));
        QVERIFY(locked->Editor->ReadOnly());
    }

    void splitEditorCurrent()
    {
        TMForm *f = form();
        // Waited for so that focus changes take effect.
        QVERIFY(QTest::qWaitForWindowActive(f));
        TChildForm *doc = document(QStringLiteral("some text\n").repeated(20));
        act("btnSplit")->setChecked(false);
        click("btnSplit");
        QVERIFY(doc->isSplitShown());
        doc->SplitEditor->setFocus();
        QCOMPARE(doc->CurrEditor(), doc->SplitEditor);
        // The status bar follows the current editor, the split one, so its caret 3,12 shows rather
        // than the main editor's 1,2.
        doc->SplitEditor->setCaretXY(3, 12);
        doc->Editor->setCaretXY(1, 2);
        m_form->UpdateControls();
        QCOMPARE(label("slbLine")->text(), QStringLiteral("Line:  12"));
        QCOMPARE(label("slbPos")->text(), QStringLiteral("Position:   3"));
        QCOMPARE(label("slbLine")->toolTip(), QStringLiteral("Line: 0"));
        QVERIFY(m_commands->whichEditor()->isVisibleTo(f));
        // 34 marks the split editor as current; 33 follows once focus returns to the main editor.
        QCOMPARE(m_commands->whichEditor()->property("imageIndex").toInt(), 34);
        QVERIFY(act("btnSplit")->isChecked());

        // Column mode changes only the current editor.
        click("btnColMode");
        QCOMPARE(doc->SplitEditor->SelectionMode(), smColumn);
        QCOMPARE(doc->Editor->SelectionMode(), smNormal);
        click("btnColMode");
        QCOMPARE(doc->SplitEditor->SelectionMode(), smNormal);

        doc->Editor->setFocus();
        m_form->UpdateControls();
        QCOMPARE(m_commands->whichEditor()->property("imageIndex").toInt(), 33);
        // Hiding the split editor hides the indicator too.
        click("btnSplit");
        QVERIFY(!doc->isSplitShown());
        QVERIFY(!m_commands->whichEditor()->isVisibleTo(f));
    }

    void specialCharsKeepOtherOptions()
    {
        form();
        TChildForm *doc = document(QStringLiteral("a b"));
        // The main editor has special chars and the split editor does not; the button follows the
        // main editor and shows down.
        doc->Editor->setOptions(doc->Editor->Options() | eoShowSpecialChars);
        doc->SplitEditor->setOptions(doc->SplitEditor->Options() & ~TSynEditorOptions(eoShowSpecialChars));
        const TSynEditorOptions mainOthers = doc->Editor->Options() & ~TSynEditorOptions(eoShowSpecialChars);
        const TSynEditorOptions splitOthers = doc->SplitEditor->Options();
        m_form->UpdateControls();
        QVERIFY(act("btnSChars")->isChecked());
        click("btnSChars"); // now up: both lose the flag
        QCOMPARE(doc->Editor->Options(), mainOthers);
        QCOMPARE(doc->SplitEditor->Options(), splitOthers);
        // The second click gives both editors the flag and leaves their other options as they
        // were.
        click("btnSChars");
        QCOMPARE(doc->Editor->Options(), mainOthers | eoShowSpecialChars);
        QCOMPARE(doc->SplitEditor->Options(), splitOthers | eoShowSpecialChars);

        // Stored states of an earlier run must not decide the direction of the clicks.
        act("btnWWrap")->setChecked(false);
        act("btnMap")->setChecked(false);
        // Both are set up first so each click turns its option on in both editors.
        click("btnWWrap");
        QVERIFY(doc->Editor->WordWrap() && doc->SplitEditor->WordWrap());
        click("btnMap");
        QVERIFY(doc->Editor->MinimapVisible() && doc->SplitEditor->MinimapVisible());
        m_form->UpdateControls();
        // UpdateControls keeps both checked, matching the editors.
        QVERIFY(act("btnWWrap")->isChecked() && act("btnMap")->isChecked());
    }

    void radialMenu()
    {
        form();
        TRadialMenu *menu = m_commands->radialMenu();
        QStringList items;
        // The six items are ActionList::radialGroups flattened in order.
        for (int i = 0; i < menu->itemCount(); ++i)
            items << menu->actionAt(i)->objectName();
        QCOMPARE(items, QStringList({"actSelectAll", "actCut", "actCopy", "actPaste", "actIndent", "actUnindent"}));

        TChildForm *doc = document(QStringLiteral("some text"));
        QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(5, 5), doc->Editor->mapToGlobal(QPoint(5, 5)));
        // A context-menu event on the editor opens the menu.
        QApplication::sendEvent(doc->Editor, &right);
        QVERIFY(menu->isVisible());
        menu->hide();
        // A click of the mouse lands on the text area, not on the editor's frame.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), doc->Editor->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(doc->Editor->viewport(), &click);
        QVERIFY(menu->isVisible());
        // No other popup is left open above it.
        QVERIFY(!QApplication::activePopupWidget() || QApplication::activePopupWidget() == menu);
        menu->hide();
    }

    // The window's shortcuts come before the editor's keys; Ctrl+Z is the editor's own.
    void keysInEditor()
    {
        TMForm *f = form();
        QVERIFY(QTest::qWaitForWindowActive(f));
        TChildForm *doc = document(QStringLiteral("abc"));
        doc->Editor->setFocus();
        // Caret after abc, so typing appends x; Ctrl+Z then undoes it through the editor.
        doc->Editor->setCaretXY(4, 1);
        QTest::keyClick(doc->Editor, Qt::Key_X);
        QCOMPARE(doc->Editor->lineText(0), QStringLiteral("abcx"));
        QTest::keyClick(doc->Editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(doc->Editor->lineText(0), QStringLiteral("abc"));

        // Ctrl+A selects all, and Ctrl+W, actNew's shortcut, adds a child form.
        QTest::keyClick(doc->Editor, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(doc->Editor->SelText(), QStringLiteral("abc"));
        const int before = int(f->childForms().size());
        QTest::keyClick(doc->Editor, Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(int(f->childForms().size()), before + 1);
    }

    void keyboardPanel()
    {
        form();
        QWidget *panel = m_form->ribbonStatusBar()->panel(QStringLiteral("KeyboardState"));
        QVERIFY(panel);
        auto texts = [panel] {
            QStringList t;
            for (QLabel *l : panel->findChildren<QLabel *>())
                t << l->text();
            return t;
        };
        // The labels follow TKeyboardState::texts for the current insert toggle.
        QCOMPARE(texts(), TKeyboardState::texts(m_commands->keyboardState()->insertToggled()));
#ifndef Q_OS_WIN
        // Checked only outside Windows: the panel starts at INS, and each Insert key press in the
        // editor flips it between OVR and INS.
        QCOMPARE(texts().last(), QStringLiteral("INS"));
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        TChildForm *doc = document(QStringLiteral("text"));
        doc->Editor->setFocus();
        QTest::keyClick(doc->Editor, Qt::Key_Insert);
        QCOMPARE(texts(), QStringList({"CAPS", "NUM", "SCRL", "OVR"}));
        QTest::keyClick(doc->Editor, Qt::Key_Insert);
        QCOMPARE(texts().last(), QStringLiteral("INS"));
#endif
    }
};

QTEST_MAIN(CommandsWindowTest)
#include "commandswindow_test.moc"
