/*
 * Checks TForm1's layout, its start state and each control's effect on the preview state, the
 * highlighter attributes and the editor. Modal dialogs are replaced by handlers. The message
 * handler counts messages, and cleanup fails any test that caused one. The colour handler records
 * how often it ran and the value it was given. It then cancels when m_answer is empty, confirms
 * unchanged for 0xFFFFFFFE, and otherwise writes m_answer. Font tests install their own handlers,
 * which cleanup clears along with a font substitution and the skin, so each test starts from a new
 * form and the light skin.
 */
#include "platform/editorcontrol/tsynedit.h"
#include "platform/ui/dialogseam.h"
#include "platform/ui/skins.h"
#include "style-editor/alphacolor.h"
#include "style-editor/colordialogseam.h"
#include "style-editor/elementstylemodel.h"
#include "style-editor/fontdialog.h"
#include "style-editor/fontdialogseam.h"
#include "style-editor/previewstate.h"
#include "style-editor/tform1.h"
#include "styles/highlight/tsynhighlighter.h"
#include "styles/tunistyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <memory>
#include <optional>

using Target = PreviewState::ColorTarget;
// QTest::addColumn needs a registered meta-type, so this lets ColorTarget and TColor-typed rows
// name their colour target directly.
Q_DECLARE_METATYPE(PreviewState::ColorTarget)

class TForm1Test : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void labels();
    void resizeFollowsAnchors();
    void startState();
    void tabOrder();
    void showPutsSampleText();
    void elementButtonsNeedAnElement();
    void colorButtons_data();
    void colorButtons();
    void elementColors_data();
    void elementColors();
    void fontButtons_data();
    void fontButtons();
    void styleBoxes();
    void skinChoice();
    void fontDialog_data();
    void fontDialog();
    void fontDialogSampleShowsTheColor_data();
    void fontDialogSampleShowsTheColor();
    void systemColorsIgnoreSkin();

private:
    // Aborts the run with qFatal when the control is missing, so tests can use the result without
    // a null check.
    template<typename T> T *child(const char *name) const
    {
        auto *w = m_form->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    // Emits activated by hand, because setCurrentIndex alone does not and the form reacts only to
    // that signal.
    void choose(const char *combo, int index);
    QList<TFontStyles> elementStyles() const;
    // Maps each colour target to the editor getter that shows it, so tests check what is drawn and
    // not only what is stored; LineNormalColor is shown as the saved-line colour.
    QColor shownColor(Target target) const;

    std::unique_ptr<TForm1> m_form;
    // Number of colour dialogs opened in the current test, reset in init.
    int m_colorDialogs = 0;
    // The value the form passed to the colour dialog, before the handler changed it.
    quint32 m_seen = 0;
    std::optional<quint32> m_answer; // nullopt: cancel; the seen value is answered when equal to ~0
    int m_messages = 0;
};

void TForm1Test::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // Bold first: a chooser that falls back to a family's first face shows it.
    for (const char *face : {"bold", "book"})
        QVERIFY(QFontDatabase::addApplicationFont(QStringLiteral(TARNEL_TEST_DATA "/tarnel-upright-%1.ttf")
                                                      .arg(QLatin1String(face))) >= 0);
    // Counts messages instead of showing them; cleanup requires the count to be zero.
    DialogSeam::setMessageHandler([this](const DialogSeam::Message &) {
        ++m_messages;
        return QMessageBox::Ok;
    });
    ColorDialogSeam::setHandler([this](quint32 &alpha) {
        ++m_colorDialogs;
        // Recorded before the handler writes anything, so it shows what the form passed to the
        // dialog.
        m_seen = alpha;
        if (!m_answer) {
            alpha = 0xFF123456u; // a cancelled dialog's value must not be used
            return false;
        }
        // 0xFFFFFFFE leaves the given value as it is, so the form gets its own colour back
        // confirmed; any other answer replaces it.
        if (*m_answer != 0xFFFFFFFEu)
            alpha = *m_answer;
        return true;
    });
}

void TForm1Test::init()
{
    m_form = std::make_unique<TForm1>();
    m_colorDialogs = 0;
    m_seen = 0;
    m_answer.reset();
    m_messages = 0;
}

void TForm1Test::cleanup()
{
    m_form.reset();
    // Undoes the substitution that fontDialog rows insert and goes back to the light skin, so
    // neither affects the next test. Comparing the message count here fails the test that caused a
    // message.
    QFont::removeSubstitutions(QStringLiteral("Tarnel Missing"));
    FontDialogSeam::setHandler({});
    FontDialogSeam::setDialogHandler({});
    ApplySkin(QStringLiteral("Office2013LightGray"));
    QCOMPARE(m_messages, 0);
}

void TForm1Test::choose(const char *combo, int index)
{
    auto *box = child<QComboBox>(combo);
    box->setCurrentIndex(index);
    emit box->activated(index);
}

QList<TFontStyles> TForm1Test::elementStyles() const
{
    QList<TFontStyles> result;
    for (int i = 0; i < m_form->elements()->elementCount(); ++i)
        result.append(m_form->elements()->attribute(i)->Style());
    return result;
}

QColor TForm1Test::shownColor(Target target) const
{
    const TSynEdit *e = m_form->editor();
    switch (target) {
    case PreviewState::GutterColor: return e->GutterColor();
    case PreviewState::EditorColor: return e->EditorColor();
    case PreviewState::SelBackground: return e->SelectedBackground();
    case PreviewState::SelForeground: return e->SelectedForeground();
    case PreviewState::RightEdgeColor: return e->RightEdgeColor();
    case PreviewState::ActiveLineColor: return e->ActiveLineColor();
    case PreviewState::LineModifiedColor: return e->LineModifiedColor();
    case PreviewState::LineNormalColor: return e->LineSavedColor();
    }
    return {};
}

void TForm1Test::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    // Design geometry and caption for each control, one data row per control.
    const struct { const char *name; const char *caption; int x, y, w, h; } rows[] = {
        {"Button1", "Save To Style File", 151, 8, 137, 25}, {"Button2", "Load from Style File", 8, 8, 137, 25},
        {"Button3", "Font", 81, 43, 75, 25}, {"Button4", "Color", 162, 43, 75, 25},
        {"Button5", "Font", 81, 74, 75, 25}, {"Button6", "Color", 162, 74, 75, 25},
        {"Button7", "Background", 81, 105, 75, 25}, {"Button8", "Font Color", 162, 105, 75, 25},
        {"Button9", "Background", 337, 43, 75, 25}, {"Button10", "Font Color", 418, 43, 75, 25},
        {"Button11", "Modified", 81, 136, 75, 25}, {"Button12", "Saved", 162, 136, 75, 25},
        {"Button13", "Color", 81, 167, 75, 25}, {"Button14", "Background", 81, 198, 75, 25},
        {"cbBold", "Bold", 337, 74, 75, 17}, {"cbIta", "Italic", 418, 74, 75, 17},
        {"cbUnder", "Underline", 337, 97, 75, 17}, {"cbStrike", "Strikeout", 418, 97, 75, 17},
        {"GroupBox1", "Parameters", 8, 39, 889, 242},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << QString::fromLatin1(row.caption)
                                << QRect(row.x, row.y, row.w, row.h);
}

void TForm1Test::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    auto *w = m_form->findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    // The design place and size; a caption wider in this font than in the design's widens its
    // control and moves what stands to its right along, by a few pixels at most.
    QCOMPARE(w->y(), geometry.y());
    QCOMPARE(w->height(), geometry.height());
    // y and height must match exactly, while x may be up to 24 pixels to the right and the width
    // up to 16 pixels wider.
    QVERIFY2(w->x() >= geometry.x() && w->x() <= geometry.x() + 24, qPrintable(QString::number(w->x())));
    QVERIFY2(w->width() >= geometry.width() && w->width() <= geometry.width() + 16, qPrintable(QString::number(w->width())));
    // Every row that is not a button is GroupBox1, so the cast to QGroupBox holds for this table.
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        QCOMPARE(b->text(), caption);
    else
        QCOMPARE(qobject_cast<QGroupBox *>(w)->title(), caption);
    // Each style box shows its caption in its own style.
    if (auto *box = qobject_cast<QCheckBox *>(w)) {
        const QFont f = box->font();
        // Each box's font has exactly its own attribute set; for example, cbIta is italic and
        // nothing else.
        QCOMPARE((QList<bool>{f.bold(), f.italic(), f.underline(), f.strikeOut()}),
                 (QList<bool>{name == "cbBold", name == "cbIta", name == "cbUnder", name == "cbStrike"}));
    }
}

void TForm1Test::labels()
{
    // The captions' design places; a column moves right, a little, where the font is wider than
    // the design's.
    QStringList shown;
    for (const QLabel *label : child<QGroupBox>("GroupBox1")->findChildren<QLabel *>()) {
        // The design column is worked out from x: 280 or more belongs to the Element column,
        // anything else to the left column at 24, and a label may sit up to 16 pixels right of it.
        const int designX = label->x() >= 280 ? 280 : 24;
        QVERIFY2(label->x() - designX <= 16, qPrintable(label->text()));
        shown << QStringLiteral("%1 %2,%3").arg(label->text()).arg(designX).arg(label->y());
    }
    // Sorting makes the check independent of the order in which findChildren returns the labels.
    shown.sort();
    QCOMPARE(shown, QStringList({"ActiveLine: 24,203", "Editor: 24,79", "Element 280,20", "Gutter: 24,48",
                                 "R-Margin: 24,172", "Selection: 24,110", "Side-line: 24,141", "Skin 24,20"}));
}

void TForm1Test::resizeFollowsAnchors()
{
    m_form->show();
    // At the design size of 905x665, growing the form by 100 in each direction makes GroupBox1 100
    // wider at the same height, and makes Editor 100 wider and 100 taller. Button1 does not move.
    QCOMPARE(m_form->size(), QSize(905, 665));
    QCOMPARE(child<QWidget>("Editor")->geometry(), QRect(8, 287, 889, 370));
    m_form->resize(1005, 765);
    QCOMPARE(child<QGroupBox>("GroupBox1")->geometry(), QRect(8, 39, 989, 242));
    QCOMPARE(child<QWidget>("Editor")->geometry(), QRect(8, 287, 989, 470));
    QCOMPARE(child<QWidget>("Button1")->geometry(), QRect(151, 8, 137, 25));
}

void TForm1Test::startState()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Palvane for Kavrel Tarnel!"));
    QCOMPARE(m_form->skinName(), QStringLiteral("Office2013LightGray"));
    QCOMPARE(CurrentSkin(), QStringLiteral("Office2013LightGray"));

    auto *skin = child<QComboBox>("cbSkin");
    auto *elem = child<QComboBox>("cbElem");
    // Neither combo has a choice at start, so the style boxes show no element and are all
    // unchecked.
    QCOMPARE(skin->currentIndex(), -1);
    QCOMPARE(elem->currentIndex(), -1);
    QStringList skins, elems;
    for (int i = 0; i < skin->count(); ++i)
        skins << skin->itemText(i);
    for (int i = 0; i < elem->count(); ++i)
        elems << elem->itemText(i);
    QCOMPARE(skins, QStringList({"Light", "Dark"}));
    QCOMPARE(elems, TUniStyle::ElementCaptions());
    for (const char *box : {"cbBold", "cbIta", "cbUnder", "cbStrike"})
        QVERIFY(!child<QCheckBox>(box)->isChecked());

    const PreviewState &p = m_form->preview();
    QCOMPARE(p.color(PreviewState::GutterColor), TColor(0x864C25));
    QCOMPARE(p.color(PreviewState::SelBackground), TColor(0x864C25));
    QCOMPARE(p.color(PreviewState::ActiveLineColor), TColor(0xDADADA));
    QCOMPARE(p.color(PreviewState::RightEdgeColor), clSilver);
    QCOMPARE(p.color(PreviewState::LineModifiedColor), TColor(0x99FFFF));
    QCOMPARE(p.color(PreviewState::LineNormalColor), TColor(0x68FF98));
    // The stored TColor 0x864C25 is drawn as QColor 0x25,0x4C,0x86: the byte order is reversed on
    // the way to the editor.
    QCOMPARE(m_form->editor()->GutterColor(), QColor(0x25, 0x4C, 0x86));
    QCOMPARE(p.textFont().Name(), QStringLiteral("Consolas"));
    QCOMPARE(p.textFont().Height(), -13);
    QCOMPARE(p.textFont().Pitch(), TFont::fpFixed);
    QCOMPARE(p.gutterFont().Height(), -11);
    QCOMPARE(p.gutterFont().Color(), clWhite);
    QCOMPARE(p.gutterFont().Charset(), quint8(0));
    QCOMPARE(m_form->editor()->RightEdge(), 80);
    QVERIFY(m_form->editor()->MinimapVisible());
    QVERIFY(!m_form->editor()->WordWrap());
    QCOMPARE(m_form->editor()->Highlighter(), m_form->highlighter());

    const TSynCustomHighlighter *hl = m_form->highlighter();
    QCOMPARE(hl->attribute(u"KeyAttri")->Foreground(), TColor(0x864C25));
    QCOMPARE(hl->attribute(u"KeyAttri")->Style(), TFontStyles(fsBold));
    QCOMPARE(hl->attribute(u"CommentAttri")->Foreground(), clGreen);
    QCOMPARE(hl->attribute(u"CommentAttri")->Style(), TFontStyles(fsItalic));
    QCOMPARE(hl->attribute(u"DirectiveAttri")->Foreground(), clMaroon);
    QCOMPARE(hl->attribute(u"StringAttri")->Foreground(), clNone);
    QCOMPARE(hl->attribute(u"StringAttri")->Background(), clNone);
    QCOMPARE(hl->attribute(u"StringAttri")->Style(), TFontStyles(0));
}

void TForm1Test::tabOrder()
{
    const QStringList expected = {
        "Button1", "Button2", "Button3", "Button4", "Button5", "Button6", "Button7", "Button8",
        "cbSkin", "cbElem", "Button9", "Button10", "cbBold", "cbIta", "cbUnder", "cbStrike",
        "Button11", "Button12", "Button13", "Button14", "Editor",
    };
    // Walks the focus chain once around from Button1 and keeps only the first visit of each
    // expected name, so inner widgets and repeat visits do not count.
    QStringList chain;
    QWidget *start = child<QWidget>("Button1");
    QWidget *w = start;
    do {
        if (expected.contains(w->objectName()) && !chain.contains(w->objectName()))
            chain << w->objectName();
        w = w->nextInFocusChain();
    } while (w && w != start);
    QCOMPARE(chain, expected);
}

void TForm1Test::showPutsSampleText()
{
    // The sample must be non-empty, or the equality after show would hold for an editor that was
    // never filled.
    QVERIFY(!m_form->highlighter()->SampleSource().isEmpty());
    m_form->show();
    QCOMPARE(m_form->editor()->text(), m_form->highlighter()->SampleSource());
}

void TForm1Test::elementButtonsNeedAnElement()
{
    const QList<TFontStyles> styles = elementStyles();
    // An answer is ready, so any dialog that did open would change a colour; the checks below show
    // that none opened.
    m_answer = 0xFF00FF00u;
    child<QPushButton>("Button9")->click();
    child<QPushButton>("Button10")->click();
    for (const char *box : {"cbBold", "cbIta", "cbUnder", "cbStrike"})
        child<QCheckBox>(box)->click();
    QCOMPARE(m_colorDialogs, 0);
    QCOMPARE(elementStyles(), styles);
    for (int i = 0; i < m_form->elements()->elementCount(); ++i)
        QVERIFY(m_form->elements()->attribute(i)->Foreground() != 0x00FF00);
}

void TForm1Test::colorButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Target>("target");
    QTest::addColumn<TColor>("start");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<quint32>("answer"); // 0xFFFFFFFE: confirm the shown value unchanged
    QTest::addColumn<quint32>("seen");
    QTest::addColumn<TColor>("result");
    const quint32 same = 0xFFFFFFFEu;
    // The dialog sees 0xFF followed by RGB, so TColor 0x864C25 is seen as 0xFF254C86. A none
    // colour is seen as 0, and an answer of 0xFF102030 is stored as TColor 0x302010. Opaque black
    // gives clBlack and fully transparent black gives clNone.
    QTest::newRow("gutter #254C86 shown opaque, kept")
        << "Button4" << PreviewState::GutterColor << TColor(0x864C25) << true << same << 0xFF254C86u << TColor(0x864C25);
    QTest::newRow("editor system colour becomes fixed")
        << "Button6" << PreviewState::EditorColor << clWindow << true << same << ColorToAlphaColor(clWindow) << ColorToRGB(clWindow);
    QTest::newRow("selection background new colour")
        << "Button7" << PreviewState::SelBackground << TColor(0x864C25) << true << 0xFF102030u << 0xFF254C86u << TColor(0x302010);
    QTest::newRow("selection text none stays none")
        << "Button8" << PreviewState::SelForeground << clNone << true << same << 0u << clNone;
    QTest::newRow("modified mark cancelled")
        << "Button11" << PreviewState::LineModifiedColor << TColor(0x99FFFF) << false << 0u << 0xFFFFFF99u << TColor(0x99FFFF);
    QTest::newRow("saved mark new colour")
        << "Button12" << PreviewState::LineNormalColor << TColor(0x68FF98) << true << 0xFFABCDEFu << 0xFF98FF68u << TColor(0xEFCDAB);
    QTest::newRow("margin none, opaque black gives black")
        << "Button13" << PreviewState::RightEdgeColor << clNone << true << 0xFF000000u << 0u << clBlack;
    QTest::newRow("active line transparent black gives none")
        << "Button14" << PreviewState::ActiveLineColor << TColor(0xDADADA) << true << 0u << 0xFFDADADAu << clNone;
}

void TForm1Test::colorButtons()
{
    QFETCH(QString, button);
    QFETCH(Target, target);
    QFETCH(TColor, start);
    QFETCH(bool, confirm);
    QFETCH(quint32, answer);
    QFETCH(quint32, seen);
    QFETCH(TColor, result);
    // The starting colour is set on the preview state directly, so each row controls what the
    // dialog sees.
    m_form->preview().setColor(target, start);
    if (confirm)
        m_answer = answer;
    m_form->findChild<QPushButton *>(button)->click();
    QCOMPARE(m_colorDialogs, 1);
    QCOMPARE(m_seen, seen);
    QCOMPARE(m_form->preview().color(target), result);
    // clNone has no drawn colour to compare, so only other results are checked against the editor.
    if (result != clNone)
        QCOMPARE(shownColor(target).rgb(), ColorToQColor(result).rgb());
}

void TForm1Test::elementColors_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<bool>("background");
    QTest::addColumn<quint32>("answer");
    QTest::addColumn<quint32>("seen");
    QTest::addColumn<TColor>("result");
    // A none colour is seen as 0, and an answer of 0 gives none. For example, Comment's green is
    // seen as 0xFF008000 and becomes none when answered with 0.
    QTest::newRow("Identifier text none, confirmed unchanged") << 4 << false << 0u << 0u << clNone;
    QTest::newRow("Keyword text #254C86 to red") << 1 << false << 0xFFFF0000u << 0xFF254C86u << clRed;
    QTest::newRow("Keyword background none to green") << 1 << true << 0xFF00FF00u << 0u << TColor(0x00FF00);
    QTest::newRow("Comment text green to none") << 2 << false << 0u << 0xFF008000u << clNone;
}

void TForm1Test::elementColors()
{
    QFETCH(int, element);
    QFETCH(bool, background);
    QFETCH(quint32, answer);
    QFETCH(quint32, seen);
    QFETCH(TColor, result);
    choose("cbElem", element);
    // Changing a colour must leave every element's style and the attribute's other colour
    // unchanged.
    const QList<TFontStyles> styles = elementStyles();
    TSynHighlighterAttributes *attr = m_form->elements()->attribute(element);
    const TColor other = background ? attr->Foreground() : attr->Background();
    m_answer = answer;
    child<QPushButton>(background ? "Button9" : "Button10")->click();
    QCOMPARE(m_colorDialogs, 1);
    QCOMPARE(m_seen, seen);
    QCOMPARE(background ? attr->Background() : attr->Foreground(), result);
    QCOMPARE(background ? attr->Foreground() : attr->Background(), other);
    QCOMPARE(elementStyles(), styles);
}

void TForm1Test::fontButtons_data()
{
    QTest::addColumn<bool>("gutter");
    QTest::addColumn<bool>("confirm");
    QTest::newRow("gutter font confirmed") << true << true;
    QTest::newRow("gutter font cancelled") << true << false;
    QTest::newRow("text font confirmed") << false << true;
    QTest::newRow("text font cancelled") << false << false;
}

void TForm1Test::fontButtons()
{
    QFETCH(bool, gutter);
    QFETCH(bool, confirm);
    const PreviewState &p = m_form->preview();
    // target and other are references into the preview, so copies are made with Assign to hold
    // their values from before the click.
    const TFont &target = gutter ? p.gutterFont() : p.textFont();
    const TFont &other = gutter ? p.textFont() : p.gutterFont();
    TFont before, otherBefore;
    before.Assign(target);
    otherBefore.Assign(other);
    int calls = 0;
    FontDialogSeam::setHandler([&](TFont &font) {
        ++calls;
        // A dialog seeded with anything but the target font is cancelled, which makes the
        // confirmed rows fail.
        if (!font.sameAs(before))
            return false;
        font.setName(QStringLiteral("DejaVu Sans"));
        font.setHeight(-20);
        font.setStyle(fsBold | fsUnderline);
        font.setColor(clRed);
        font.setCharset(204);
        return confirm;
    });
    child<QPushButton>(gutter ? "Button3" : "Button5")->click();
    QCOMPARE(calls, 1);
    QVERIFY(other.sameAs(otherBefore));
    if (!confirm) {
        QVERIFY(target.sameAs(before));
        return;
    }
    QCOMPARE(target.Name(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(target.Height(), -20);
    QCOMPARE(target.Style(), TFontStyles(fsBold | fsUnderline));
    QCOMPARE(target.Color(), clRed);
    QCOMPARE(target.Charset(), quint8(204));
    // Confirming must also reach the editor's drawn font, as its bold and underline show.
    const QFont shown = gutter ? m_form->editor()->GutterFont() : m_form->editor()->EditorFont();
    QVERIFY(shown.bold());
    QVERIFY(shown.underline());
}

void TForm1Test::styleBoxes()
{
    const QList<TFontStyles> styles = elementStyles();
    // Reads the four boxes into style bits, using the order of ElementStyleModel::Bits.
    auto checked = [this] {
        int bits = 0;
        const char *names[] = {"cbBold", "cbIta", "cbUnder", "cbStrike"};
        for (int i = 0; i < 4; ++i)
            if (child<QCheckBox>(names[i])->isChecked())
                bits |= ElementStyleModel::Bits[i];
        return bits;
    };
    choose("cbElem", 1);
    QCOMPARE(checked(), int(fsBold));
    choose("cbElem", 2);
    QCOMPARE(checked(), int(fsItalic));
    choose("cbElem", 4);
    QCOMPARE(checked(), 0);
    // Choosing elements only updates the boxes and never writes a style.
    QCOMPARE(elementStyles(), styles);

    choose("cbElem", 1);
    TSynHighlighterAttributes *key = m_form->highlighter()->attribute(u"KeyAttri");
    const TColor fg = key->Foreground();
    // Keyword starts bold, so clicking cbBold clears its style and clicking cbStrike then sets
    // only strike-out; the foreground stays as it was.
    child<QCheckBox>("cbBold")->click();
    QCOMPARE(key->Style(), TFontStyles(0));
    QCOMPARE(key->Foreground(), fg);
    child<QCheckBox>("cbStrike")->click();
    QCOMPARE(key->Style(), TFontStyles(fsStrikeOut));
}

void TForm1Test::skinChoice()
{
    // The skin changes the form's skin name and the global skin, but after switching to dark and
    // back the editor and gutter colours are the same as before.
    const QColor editorColor = m_form->editor()->EditorColor();
    const QColor gutterColor = m_form->editor()->GutterColor();
    choose("cbSkin", 1);
    QCOMPARE(m_form->skinName(), QStringLiteral("Office2013DarkGray"));
    QCOMPARE(CurrentSkin(), QStringLiteral("Office2013DarkGray"));
    choose("cbSkin", 0);
    QCOMPARE(m_form->skinName(), QStringLiteral("Office2013LightGray"));
    QCOMPARE(CurrentSkin(), QStringLiteral("Office2013LightGray"));
    QCOMPARE(m_form->editor()->EditorColor(), editorColor);
    QCOMPARE(m_form->editor()->GutterColor(), gutterColor);
}

// Selects which change, if any, the dialog handler makes before answering.
enum class FontEdit { None, PlainFace, ColorAndScript, MoreColors, FamilySizeStyle };
Q_DECLARE_METATYPE(FontEdit)

void TForm1Test::fontDialog_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("drawnAs"); // the family drawn in place of a missing one; empty: the machine's choice
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("shownStyle");
    QTest::addColumn<FontEdit>("edit");
    QTest::addColumn<bool>("confirm");
    // Consolas is not installed here: the chooser shows a stand-in, which must not leak out.
    // "Tarnel Upright" (tests/palvane/data) has a "Book" and a "Bold" face and no italic one.
    const QString upright = QStringLiteral("Tarnel Upright");
    QTest::newRow("missing family, OK unchanged") << "Consolas" << "" << int(fsItalic) << int(fsItalic)
                                                  << FontEdit::None << true;
    QTest::newRow("missing family drawn by one without italic") << "Tarnel Missing" << upright << int(fsItalic)
                                                               << int(fsItalic) << FontEdit::None << true;
    QTest::newRow("missing family drawn by one without bold italic")
        << "Tarnel Missing" << upright << int(fsBold | fsItalic) << int(fsBold | fsItalic) << FontEdit::None << true;
    QTest::newRow("installed family without italic shows its plain face")
        << upright << "" << int(fsItalic) << 0 << FontEdit::None << true;
    QTest::newRow("plain face of a family without a Regular face") << upright << "" << 0 << 0 << FontEdit::PlainFace
                                                                   << true;
    QTest::newRow("colour and script") << "Consolas" << "" << int(fsItalic) << int(fsItalic)
                                       << FontEdit::ColorAndScript << true;
    QTest::newRow("more colours") << "Consolas" << "" << int(fsItalic) << int(fsItalic) << FontEdit::MoreColors
                                  << true;
    QTest::newRow("family, size and style") << "Consolas" << "" << int(fsItalic) << int(fsItalic)
                                            << FontEdit::FamilySizeStyle << true;
    QTest::newRow("cancel") << "Consolas" << "" << int(fsItalic) << int(fsItalic) << FontEdit::ColorAndScript
                            << false;
}

void TForm1Test::fontDialog()
{
    QFETCH(QString, family);
    QFETCH(QString, drawnAs);
    QFETCH(int, style);
    QFETCH(int, shownStyle);
    QFETCH(FontEdit, edit);
    QFETCH(bool, confirm);
    // The substitution makes the missing family draw with the test family; cleanup removes it
    // again.
    if (!drawnAs.isEmpty())
        QFont::insertSubstitution(family, drawnAs);
    TFont start;
    start.setName(family);
    start.setHeight(-13);
    start.setPitch(TFont::fpFixed);
    start.setColor(clWindowText);
    start.setCharset(1);
    start.setStyle(TFontStyles(style));
    m_form->preview().setTextFont(start);
    TFontStyles shown = 0;

    // Used only by the MoreColors row: the last entry of the colour box opens the colour dialog,
    // whose answer of 0xFF102030 becomes TColor 0x302010.
    m_answer = 0xFF102030u;
    FontDialogSeam::setDialogHandler([&](FontDialog &dialog) {
        // Records the bold and italic of the face the chooser shows when it opens, before any
        // edit.
        shown = FontStylesOf(dialog.fontChooser()->currentFont()) & (fsBold | fsItalic);
        switch (edit) {
        case FontEdit::None:
        case FontEdit::PlainFace:
            break;
        case FontEdit::ColorAndScript:
            dialog.colorBox()->setCurrentIndex(dialog.colorBox()->findText(QStringLiteral("Red")));
            dialog.charsetBox()->setCurrentIndex(dialog.charsetBox()->findText(QStringLiteral("Cyrillic")));
            break;
        case FontEdit::MoreColors:
            // Calling the signal directly gives the same effect as the user picking the last
            // entry, since setting the index would not emit activated.
            dialog.colorBox()->activated(dialog.colorBox()->count() - 1);
            break;
        case FontEdit::FamilySizeStyle: {
            QFont f(QStringLiteral("Tarnel Upright"));
            f.setPointSize(15);
            f.setBold(true);
            dialog.fontChooser()->setCurrentFont(f);
            break;
        }
        }
        return confirm;
    });
    child<QPushButton>("Button5")->click();

    const TFont &font = m_form->preview().textFont();
    TFont expected;
    expected.Assign(start);
    if (confirm) {
        switch (edit) {
        case FontEdit::None:
        case FontEdit::PlainFace:
            break;
        case FontEdit::ColorAndScript:
            expected.setColor(clRed);
            expected.setCharset(204);
            break;
        case FontEdit::MoreColors:
            expected.setColor(0x302010);
            break;
        case FontEdit::FamilySizeStyle:
            expected.setName(QStringLiteral("Tarnel Upright"));
            expected.setPitch(TFont::fpDefault);
            // Picking a family resets pitch to default and turns points into a negative pixel
            // height; for example, at 96 pixels per inch, 15 points gives 15*96/72 = 20, so the
            // height is -20.
            expected.setHeight(-int(std::lround(15 * TFont::PixelsPerInch() / 72.0)));
            expected.setStyle(fsBold);
            break;
        }
    }
    // A family that is installed but has no italic face shows its plain face (0), while a missing
    // family keeps the requested style.
    QCOMPARE(int(shown), shownStyle);
    QCOMPARE(font.Name(), expected.Name());
    QCOMPARE(font.Pitch(), expected.Pitch());
    QCOMPARE(font.Height(), expected.Height());
    QCOMPARE(font.Style(), expected.Style());
    QCOMPARE(font.Color(), expected.Color());
    QCOMPARE(font.Charset(), expected.Charset());
    // The editor's text colour must follow the font colour, including a cancelled dialog that
    // leaves the system colour in place.
    QCOMPARE(m_form->editor()->EditorFontColor(), ColorToQColor(expected.Color()));
}

void TForm1Test::fontDialogSampleShowsTheColor_data()
{
    QTest::addColumn<TColor>("start");
    // shown is the colour whose pixels must appear in the dialog's sample.
    QTest::addColumn<QString>("chosen"); // a named colour of the list, or empty
    QTest::addColumn<QColor>("shown");
    QTest::newRow("the font's colour") << clRed << "" << QColor(Qt::red);
    QTest::newRow("a colour chosen in the list") << clRed << "Blue" << QColor(Qt::blue);
    QTest::newRow("a colour of no name") << TColor(0x00C000) << "" << QColor(0, 0xC0, 0);
}

void TForm1Test::fontDialogSampleShowsTheColor()
{
    QFETCH(TColor, start);
    QFETCH(QString, chosen);
    QFETCH(QColor, shown);
    TFont font;
    font.setName(QStringLiteral("DejaVu Sans"));
    font.setHeight(-24);
    font.setColor(start);
    FontDialog dialog(font);
    if (!chosen.isEmpty())
        dialog.colorBox()->setCurrentIndex(dialog.colorBox()->findText(chosen));
    QWidget *sample = dialog.sample();
    QVERIFY(sample);
    // The dialog is shown and exposed before the grab, so the sample has been painted.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Some of the sample's letters are drawn in the colour itself.
    const QImage image = sample->grab().toImage();
    int inColor = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts when its summed channel difference from the expected colour is below
            // 40, which allows for antialiased edges; one such pixel is enough.
            inColor += qAbs(c.red() - shown.red()) + qAbs(c.green() - shown.green()) + qAbs(c.blue() - shown.blue()) < 40;
        }
    }
    QVERIFY2(inColor > 0, qPrintable(shown.name()));
    dialog.hide();
}

void TForm1Test::systemColorsIgnoreSkin()
{
    const QColor window = ColorToQColor(clWindow);
    // clWindow converts to the same colour directly or through ColorToRGB, and switching to the
    // dark skin does not change that.
    QCOMPARE(window, QColor(ColorToQColor(ColorToRGB(clWindow))));
    choose("cbSkin", 1);
    QCOMPARE(ColorToQColor(clWindow), window);

    TUniStyle style;
    m_form->fillStyle(style);
    // A style taken from the form, with a system colour as the editor background and skin 1, is
    // applied as a whole; the editor still shows the same window colour.
    style.setEditorBackground(clWindow);
    style.setSkin(1);
    m_form->applyStyle(style);
    QCOMPARE(m_form->editor()->EditorColor(), window);

    m_answer = 0xFFFFFFFEu; // confirmed unchanged
    child<QPushButton>("Button6")->click();
    // The colour dialog sees the system colour as its opaque RGB value, and confirming it
    // unchanged stores the fixed RGB instead of the system colour.
    QCOMPARE(m_seen, 0xFF000000u | window.rgb());
    QCOMPARE(m_form->preview().color(PreviewState::EditorColor), ColorToRGB(clWindow));

    choose("cbSkin", 0);
    QCOMPARE(m_form->editor()->EditorColor(), window);
}

QTEST_MAIN(TForm1Test)
#include "tform1_test.moc"
