/*
 * Checks the editor's command model without any window. It covers the static action, ribbon,
 * toggle and quick-access tables of ActionList, the mapping from stored shortcut values to key
 * sequences, the enabling rules of TCommandEnabling, and the status-bar captions. It also checks
 * the exact order of settings that TChildControls::apply makes. Recorder stands in for the window,
 * turning each setter call into a TControlAssignment so a whole sequence compares in one QCOMPARE.
 * The icon test draws every TIconSet image and checks that each is painted and distinct.
 */
#include "editor/commands/actionlist.h"
#include "editor/commands/tchildcontrols.h"
#include "editor/commands/tcommandenabling.h"
#include "editor/commands/ticonset.h"
#include "editor/commands/tkeyboardstate.h"
#include "editor/commands/tstatusbarinfo.h"

#include <QImage>
#include <QTest>

namespace {

// One setting of UpdateChildControls as the component, property and value that it sets.
struct TControlAssignment
{
    QString component;
    QString property;
    QVariant value;

    // Defaulted so that QCOMPARE on whole lists compares component, property and value, the value
    // by QVariant equality.
    bool operator==(const TControlAssignment &other) const = default;
};

// Writes down UpdateChildControls' settings in their order.
class Recorder : public TChildControlsTarget
{
public:
    // One entry per recorded setting. setCaretVisible and setCaret each add two, one for slbLine
    // and one for slbPos.
    QList<TControlAssignment> steps;

    void setLockVisible(bool visible) override { add("btnLock", "Visible", visible); }
    void setCaretVisible(bool visible) override
    {
        add("slbLine", "Visible", visible);
        add("slbPos", "Visible", visible);
    }
    void setModifiedVisible(bool visible) override { add("slbModif", "Visible", visible); }
    void setCaret(int line, int column) override
    {
        add("slbLine", "Caption", TStatusBarInfo::lineCaption(line));
        add("slbPos", "Caption", TStatusBarInfo::positionCaption(column));
    }
    // The toggle's own name is the component, so this one override records every Down setting,
    // including btnLock's.
    void setDown(QLatin1String toggle, bool down) override { steps.append({toggle, QStringLiteral("Down"), down}); }
    void setSyntaxName(const QString &name) override { add("cbSyntax", "Text", name); }
    // Two steps: the visibility first, then the image index chosen by which editor is current.
    void setWhichEditor(bool shown, bool mainCurrent) override
    {
        add("stWhichEditor", "Visible", shown);
        add("stWhichEditor", "ImageIndex",
            mainCurrent ? TStatusBarInfo::MainEditorImage : TStatusBarInfo::SplitEditorImage);
    }
    void setLockHint(const QString &hint) override { add("btnLock", "Hint", hint); }

private:
    // Latin-1 literals become QStrings so the steps compare equal to the expected lists.
    void add(const char *component, const char *property, const QVariant &value)
    {
        steps.append({QLatin1String(component), QLatin1String(property), value});
    }
};

// Runs apply on a fresh Recorder and returns its steps. A null document is allowed and gives the
// shorter no-document sequence.
QList<TControlAssignment> assignments(const TDocumentStatus *document)
{
    Recorder r;
    TChildControls::apply(document, r);
    return r.steps;
}

} // namespace

class CommandsModelTest : public QObject
{
    Q_OBJECT

private slots:
    // One row per action, tagged with the action name, which actionTable reads back through
    // currentDataTag. A shortcut of 0 means none.
    void actionTable_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("image");
        QTest::addColumn<int>("shortcut");
        QTest::addColumn<QString>("category");
        auto row = [](const char *name, const char *caption, int image, int shortcut, const char *category) {
            QTest::newRow(name) << QString::fromLatin1(caption) << image << shortcut << QString::fromLatin1(category);
        };
        // 0x4057 is 16471, the value shortcutValues expects to give Ctrl+W.
        row("actNew", "New", 0, 0x4057, "Persistence");
        row("actOpen", "Open", 1, 0x404F, "Persistence");
        row("actSave", "Save", 2, 0x4053, "Persistence");
        row("actSaveAs", "Save As...", 3, 0, "Persistence");
        row("actPaste", "Paste", 4, 0, "Clipboard");
        row("actCut", "Cut", 5, 0, "Clipboard");
        row("actCopy", "Copy", 6, 0, "Clipboard");
        row("actSelectAll", "Select All", 7, 0x4041, "Clipboard");
        row("actFind", "Find", 8, 0x4046, "FindReplace");
        row("actReplace", "Replace", 9, 0x4052, "FindReplace");
        // 0x105A is 4186, which shortcutValues expects to reach no key, so Undo ends up with no
        // shortcut.
        row("actUndo", "Undo", 10, 0x105A, "FindReplace");
        row("actRedo", "Redo", 11, 0, "FindReplace");
        row("actSaveAll", "Save All", 12, 0, "Persistence");
        row("actEditOpt", "Editor Options", 13, 0, "Coding");
        row("actIndent", "Indent code block", 14, 0, "Coding");
        row("actUnindent", "Unindent code block", 15, 0, "Coding");
        // Images 16 to 18, 30 and 32 are skipped here; the toggles test gives them to btnColMode,
        // btnSChars, btnWWrap, btnMap and btnSplit.
        row("actExpRTF", "As RTF", 19, 0, "Export");
        row("actExpHTML", "As HTML", 20, 0, "Export");
        row("actDelBlank", "Remove Blank Lines", 21, 0, "Utilities");
        // Sort takes image 23 and Trim 22, because the rows follow the list order rather than the
        // image order.
        row("actSort", "Sort Lines", 23, 0, "Utilities");
        row("actTrim", "Trim Lines", 22, 0, "Utilities");
        row("actFindFiles", "Find in Files", 24, 0, "Toolbox");
        row("actHash", "Hash Code", 25, 0, "Toolbox");
        row("actPrnFirst", "First Page", 26, 0, "Print");
        row("actPrnPrev", "Previous Page", 27, 0, "Print");
        row("actPrnNext", "Next Page", 28, 0, "Print");
        row("actPrnLast", "Last Page", 29, 0, "Print");
        row("actSortZtoA", "Sort Lines Backwards", 31, 0, "Utilities");
        row("actPageWidth", "Fit to page width", 35, 0, "Print");
        row("actWholePage", "Preview whole page", 36, 0, "Print");
    }
    void actionTable()
    {
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        QFETCH(QString, caption);
        QFETCH(int, image);
        QFETCH(int, shortcut);
        QFETCH(QString, category);
        const TActionInfo *a = ActionList::find(name);
        QVERIFY(a);
        QCOMPARE(a->caption, caption);
        QCOMPARE(a->image, image);
        QCOMPARE(a->shortcut, shortcut);
        QCOMPARE(a->category, category);
        // Each listed image index must exist in TIconSet.
        QVERIFY(TIconSet::hasImage(a->image));
    }
    void actionListHasNothingElse()
    {
        QStringList names;
        for (const TActionInfo &a : ActionList::actions())
            names << a.name;
        // The whole list in exact order, so adding or moving an action must be reflected here.
        QCOMPARE(names, QStringList({"actNew", "actOpen", "actSave", "actSaveAs", "actPaste", "actCut", "actCopy",
                                     "actSelectAll", "actFind", "actReplace", "actUndo", "actRedo", "actSaveAll",
                                     "actEditOpt", "actIndent", "actUnindent", "actExpRTF", "actExpHTML", "actDelBlank",
                                     "actSort", "actTrim", "actFindFiles", "actHash", "actPrnFirst", "actPrnPrev",
                                     "actPrnNext", "actPrnLast", "actSortZtoA", "actPageWidth", "actWholePage"}));
        QVERIFY(!ActionList::find(QStringLiteral("actPrint")));
        // actPageWidth's hint equals its caption.
        QCOMPARE(ActionList::find(QStringLiteral("actPageWidth"))->hint, QStringLiteral("Fit to page width"));
    }

    void shortcutValues_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QKeySequence>("keys");
        // 16471 and 0x4057, actNew's value, are the same number.
        QTest::newRow("Ctrl+W") << 16471 << QKeySequence(Qt::CTRL | Qt::Key_W);
        QTest::newRow("Ctrl+A") << 0x4041 << QKeySequence(Qt::CTRL | Qt::Key_A);
        // Shift, Alt and the key value are combined by OR.
        QTest::newRow("Shift+Alt+F3") << (0x2000 | 0x8000 | 0x72) << QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_F3);
        QTest::newRow("Undo's $105A reaches no key") << 4186 << QKeySequence();
        QTest::newRow("none") << 0 << QKeySequence();
        // As the row name says, a value without a key gives an empty sequence, like 0.
        QTest::newRow("code without a key") << 0x40FF << QKeySequence();
    }
    void shortcutValues()
    {
        QFETCH(int, value);
        QFETCH(QKeySequence, keys);
        QCOMPARE(ActionList::keySequence(value), keys);
    }

    void ribbonAndQuickAccess()
    {
        // Seven groups over two tabs, tab first and then group, so at(3) is EDIT/Coding and at(5)
        // is ADVANCED/Utility.
        QCOMPARE(ActionList::tabs(), QStringList({"EDIT", "ADVANCED"}));
        QStringList groups;
        for (const TRibbonGroupInfo &g : ActionList::ribbon())
            groups << g.tab + QLatin1Char('/') + g.group;
        QCOMPARE(groups, QStringList({"EDIT/Persistence", "EDIT/Clipboard", "EDIT/Actions", "EDIT/Coding",
                                      "ADVANCED/Export", "ADVANCED/Utility", "ADVANCED/Toolbox"}));
        QCOMPARE(ActionList::ribbon().at(3).items,
                 QStringList({"cbSyntax", "actIndent", "actUnindent", "btnColMode", "btnSChars", "btnWWrap", "gStyles",
                              "actEditOpt"}));
        QCOMPARE(ActionList::ribbon().at(5).items,
                 QStringList({"btnMap", "btnSplit", "actDelBlank", "actTrim", "actSort|actSortZtoA"}));
        // Quick access mixes actions with a toggle, btnTabletMode.
        QCOMPARE(ActionList::quickAccess(), QStringList({"actNew", "actOpen", "actSave", "actSaveAll", "btnTabletMode"}));
        // Two groups; the window's radial menu shows them as six items in this order.
        QCOMPARE(ActionList::radialGroups(),
                 QList<QStringList>({{"actSelectAll", "actCut", "actCopy", "actPaste"}, {"actIndent", "actUnindent"}}));
        // Button captions are shorter than the action captions Indent code block and Unindent code
        // block.
        QCOMPARE(ActionList::buttonCaption(QStringLiteral("actIndent")), QStringLiteral("Indent block"));
        QCOMPARE(ActionList::buttonCaption(QStringLiteral("actUnindent")), QStringLiteral("Unindent block"));
    }

    void toggles()
    {
        QStringList rows;
        for (const TToggleInfo &t : ActionList::toggles())
            rows << QStringLiteral("%1 %2 %3 %4").arg(t.name, t.caption).arg(t.image).arg(t.stored);
        QCOMPARE(rows, QStringList({"btnLock Read/Write -1 0", "btnColMode Column Selection 16 0",
                                    "btnSChars Special Chars 17 1", "btnWWrap Word Wrap 18 1",
                                    "btnMap Document Map 30 1", "btnSplit Split Editor 32 1",
                                    "btnTabletMode Touch Mode -1 1"}));
    }

    // The enabling table: columns are open, modified, canPaste, selAvail, canUndo, canRedo.
    void enabling_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("enabled");
        struct Row
        {
            const char *name;
            bool none;        // no document
            bool bare;        // a document, nothing modified, no selection, nothing to paste/undo/redo
            const char *flag; // the flag that the command needs besides a document, or ""
        };
        // none and bare give the expected state with no document and with a bare document. A
        // command with a flag is off in the bare document and needs that flag.
        const Row rows[] = {
            {"actNew", true, true, ""},          {"actOpen", true, true, ""},
            {"actFindFiles", true, true, ""},    {"actHash", true, true, ""},
            {"btnMap", true, true, ""},          {"btnSplit", true, true, ""},
            {"btnTabletMode", true, true, ""},   {"btnLock", true, true, ""},
            {"actSave", false, false, "M"},      {"actSaveAs", false, true, ""},
            {"actSaveAll", false, true, ""},     {"actPaste", false, false, "P"},
            {"actCut", false, false, "S"},       {"actCopy", false, false, "S"},
            {"actSelectAll", false, true, ""},   {"actFind", false, true, ""},
            {"actReplace", false, true, ""},     {"actUndo", false, false, "U"},
            {"actRedo", false, false, "R"},      {"actIndent", false, true, ""},
            {"actUnindent", false, true, ""},    {"actEditOpt", false, true, ""},
            {"cbSyntax", false, true, ""},       {"btnColMode", false, true, ""},
            {"btnSChars", false, true, ""},      {"btnWWrap", false, true, ""},
        };
        // Every command gets four rows: flags alone never enable a command without a document, and
        // a document with every flag enables every command.
        for (const Row &r : rows) {
            const QString n = QLatin1String(r.name);
            QTest::addRow("%s no document", r.name) << n << QString() << r.none;
            QTest::addRow("%s no document, all flags", r.name) << n << QStringLiteral("MPSUR") << r.none;
            QTest::addRow("%s document", r.name) << n << QStringLiteral("D") << r.bare;
            QTest::addRow("%s document, all flags", r.name) << n << QStringLiteral("DMPSUR") << true;
            // Commands with a flag get two more rows. A document with only that flag enables the
            // command, and a document with every other flag does not. For actSave, DM is on, and
            // DPSUR, made by removing M, is off.
            if (*r.flag) {
                QTest::addRow("%s document with its flag", r.name) << n << QStringLiteral("D") + QLatin1String(r.flag) << true;
                QString others = QStringLiteral("DMPSUR");
                others.remove(QLatin1String(r.flag));
                QTest::addRow("%s document, other flags", r.name) << n << others << false;
            }
        }
    }
    void enabling()
    {
        QFETCH(QString, name);
        QFETCH(QString, state);
        QFETCH(bool, enabled);
        // Each letter of the state string sets one field: D document open, M modified, P can
        // paste, S selection, U undo, R redo.
        TCommandState s;
        s.documentOpen = state.contains(u'D');
        s.mainModified = state.contains(u'M');
        s.canPaste = state.contains(u'P');
        s.selAvail = state.contains(u'S');
        s.canUndo = state.contains(u'U');
        s.canRedo = state.contains(u'R');
        const std::optional<bool> on = TCommandEnabling::enabled(name, s);
        // Every command in the table must be decided here rather than left open.
        QVERIFY(on.has_value());
        QCOMPARE(*on, enabled);
    }
    void enablingLeftToOthers()
    {
        // nullopt means the rule is decided elsewhere; an unknown name such as nothing gives
        // nullopt too.
        for (const char *n : {"actExpRTF", "actDelBlank", "actSort", "actPrnFirst", "actPageWidth", "nothing"})
            QVERIFY2(!TCommandEnabling::enabled(QLatin1String(n), TCommandState{}).has_value(), n);
    }

    void captions_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("position");
        // The number is right-aligned in three places after "Line: " and "Position: ". 1234 is
        // wider than that and is kept whole.
        QTest::newRow("7") << 7 << "Line:   7" << "Position:   7";
        QTest::newRow("12") << 12 << "Line:  12" << "Position:  12";
        QTest::newRow("0") << 0 << "Line:   0" << "Position:   0";
        QTest::newRow("1234") << 1234 << "Line: 1234" << "Position: 1234";
    }
    void captions()
    {
        QFETCH(int, value);
        QFETCH(QString, line);
        QFETCH(QString, position);
        QCOMPARE(TStatusBarInfo::lineCaption(value), line);
        QCOMPARE(TStatusBarInfo::positionCaption(value), position);
    }

    // Without a document, apply only hides the four status items and sets the writable hint. It
    // sets no captions, Down states or syntax text.
    void childControlsWithoutDocument()
    {
        const QList<TControlAssignment> steps = assignments(nullptr);
        const QList<TControlAssignment> expected = {
            {"btnLock", "Visible", false},
            {"slbLine", "Visible", false},
            {"slbPos", "Visible", false},
            {"slbModif", "Visible", false},
            {"btnLock", "Hint", QStringLiteral("Editing protection: Writable. Click to switch to read-only mode.")},
        };
        QCOMPARE(steps, expected);
    }
    void childControlsInOrder()
    {
        // caretX feeds Position and caretY feeds Line. readOnly puts btnLock down and picks the
        // read-only hint, which comes last.
        TDocumentStatus d;
        d.mainModified = true;
        d.caretX = 3;
        d.caretY = 12;
        d.readOnly = true;
        d.mainHasHighlighter = true;
        d.highlighterName = QStringLiteral("C/C++");
        d.columnMode = true;
        d.wordWrap = true;
        d.splitShown = true;
        d.currentIsMain = false;
        // btnSChars and btnMap stay up because their fields are left unset; 34 is the image with
        // the split editor current.
        const QList<TControlAssignment> expected = {
            {"btnLock", "Visible", true},
            {"slbLine", "Visible", true},
            {"slbPos", "Visible", true},
            {"slbModif", "Visible", true},
            {"slbLine", "Caption", QStringLiteral("Line:  12")},
            {"slbPos", "Caption", QStringLiteral("Position:   3")},
            {"btnLock", "Down", true},
            {"cbSyntax", "Text", QStringLiteral("C/C++")},
            {"btnColMode", "Down", true},
            {"btnSChars", "Down", false},
            {"btnWWrap", "Down", true},
            {"btnMap", "Down", false},
            {"btnSplit", "Down", true},
            {"stWhichEditor", "Visible", true},
            {"stWhichEditor", "ImageIndex", 34},
            {"btnLock", "Hint", QStringLiteral("Editing protection: Read only. Click to enable editing.")},
        };
        QCOMPARE(assignments(&d), expected);
    }
    void childControlsPlainDocument()
    {
        TDocumentStatus d;
        // The name is set, but the main editor has no highlighter, so cbSyntax gets an empty text.
        d.highlighterName = QStringLiteral("ignored without a highlighter on the main editor");
        const QList<TControlAssignment> steps = assignments(&d);
        // Returns the first setting of that component and property, or the <missing> marker when
        // apply never set it.
        auto value = [&steps](const char *c, const char *p) {
            for (const TControlAssignment &s : steps) {
                if (s.component == QLatin1String(c) && s.property == QLatin1String(p))
                    return s.value;
            }
            return QVariant(QStringLiteral("<missing>"));
        };
        QCOMPARE(value("slbModif", "Visible"), QVariant(false));
        QCOMPARE(value("cbSyntax", "Text"), QVariant(QString()));
        QCOMPARE(value("stWhichEditor", "Visible"), QVariant(false));
        // 33 is the image when the main editor is current, the default state here.
        QCOMPARE(value("stWhichEditor", "ImageIndex"), QVariant(33));
        QCOMPARE(value("btnLock", "Hint").toString(), TChildControls::lockHint(false));
        QCOMPARE(value("btnLock", "Caption"), QVariant(QStringLiteral("<missing>"))); // the caption stays
    }
    void lockTexts()
    {
        QCOMPARE(TChildControls::lockCaption(true), QStringLiteral("Read-Only"));
        QCOMPARE(TChildControls::lockCaption(false), QStringLiteral("Read/Write"));
        QCOMPARE(TChildControls::lockHint(true), QStringLiteral("Editing protection: Read only. Click to enable editing."));
    }

    void keyboardTexts()
    {
        // Only the fourth label depends on the argument: INS or OVR.
        QCOMPARE(TKeyboardState::texts(false), QStringList({"CAPS", "NUM", "SCRL", "INS"}));
        QCOMPARE(TKeyboardState::texts(true), QStringList({"CAPS", "NUM", "SCRL", "OVR"}));
    }

    // Every image is drawn and no two images of the list look the same.
    void imagesAreDistinct()
    {
        QList<QImage> seen;
        for (int i = 0; i < TIconSet::Count; ++i) {
            const QImage img = TIconSet::pixmap(i, 32).toImage();
            // A 32-pixel image counts as drawn when more than 20 of its pixels are not fully
            // transparent.
            int painted = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    painted += qAlpha(img.pixel(x, y)) > 0;
            QVERIFY2(painted > 20, qPrintable(QString::number(i)));
            // Each new image is compared with every earlier one, so a failure message names both
            // indexes.
            for (int j = 0; j < seen.size(); ++j)
                QVERIFY2(seen.at(j) != img, qPrintable(QStringLiteral("%1 == %2").arg(i).arg(j)));
            seen << img;
        }
        // -1, the image given to some toggles, yields a null icon.
        QVERIFY(TIconSet::icon(-1).isNull());
        QVERIFY(!TIconSet::icon(TIconSet::TouchGlyph).isNull());
    }
};

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(CommandsModelTest)
#include "commandsmodel_test.moc"
