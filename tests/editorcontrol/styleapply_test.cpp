/*
 * Checks what ApplyStyleToEditor carries from a TUniStyle into a TSynEdit. It checks both the
 * editor's own accessors and, through SendScintilla, the values the control itself holds. Style
 * colours are integers with red in the low byte, so bgr turns them into the QColor the accessors
 * return. The control reports the same integers unchanged. A style colour of clNone must leave the
 * editor's defaults in place.
 */
#include "platform/editorcontrol/styleapply.h"
#include "platform/editorcontrol/tsynedit.h"
#include "styles/tcolor.h"
#include "styles/tunistyle.h"

#include <QtTest>

class StyleApplyTest : public QObject
{
    Q_OBJECT
private slots:
    void colours();
    void fontsAndSizes_data();
    void fontsAndSizes();
    void noColourLeavesDefaults();
};

namespace {
// Reads red from the low byte and blue from the third: 0x112233 gives red 0x33, green 0x22, blue
// 0x11.
QColor bgr(quint32 v)
{
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}
} // namespace

void StyleApplyTest::colours()
{
    TUniStyle style;
    style.setGutterBackground(0x112233);
    style.setEditorBackground(0x445566);
    style.setSelBackground(0x778899);
    style.setSelForeground(0xAABBCC);
    // 0x0000FF has 0xFF in the red byte, so it shows as Qt::red; the active line and modified line
    // values likewise give green and blue.
    style.setRMarginColor(0x0000FF);
    style.setActiveLine(0x00FF00);
    style.setLineModified(0xFF0000);
    style.setLineSaved(0x123456);
    TSynEdit e;
    ApplyStyleToEditor(&e, style, 10, 8);
    QCOMPARE(e.GutterColor(), bgr(0x112233));
    QCOMPARE(e.EditorColor(), bgr(0x445566));
    QCOMPARE(e.SelectedBackground(), bgr(0x778899));
    QCOMPARE(e.SelectedForeground(), bgr(0xAABBCC));
    // Both the right edge accessor and edgeColor must carry the margin colour.
    QCOMPARE(e.RightEdgeColor(), QColor(Qt::red));
    QCOMPARE(e.edgeColor(), QColor(Qt::red));
    QCOMPARE(e.ActiveLineColor(), QColor(Qt::green));
    QCOMPARE(e.LineModifiedColor(), QColor(Qt::blue));
    QCOMPARE(e.LineSavedColor(), bgr(0x123456));
    // The colours reach the control: background of the text, gutter and marks.
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, QsciScintillaBase::STYLE_DEFAULT), 0x445566L);
    // The line number style and margin number 2 both take the gutter background, and the caret
    // line takes the active line colour.
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, QsciScintillaBase::STYLE_LINENUMBER), 0x112233L);
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_GETMARGINBACKN, 2), 0x112233L);
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_GETCARETLINEBACK), 0x00FF00L);
}

// Font sizes of 0 make the style's own heights decide, which the test works out at the editor's
// resolution.
void StyleApplyTest::fontsAndSizes_data()
{
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("gutterSize");
    QTest::addColumn<int>("expectedFont");
    QTest::addColumn<int>("expectedGutter");
    // Height -16 px and -12 px at the screen's resolution; 0 keeps the style's sizes.
    QTest::newRow("zoomed sizes") << 15 << 11 << 15 << 11;
    QTest::newRow("style sizes") << 0 << 0 << -1 << -1;
}

void StyleApplyTest::fontsAndSizes()
{
    QFETCH(int, fontSize);
    QFETCH(int, gutterSize);
    QFETCH(int, expectedFont);
    QFETCH(int, expectedGutter);
    TUniStyle style;
    style.Font()->setName(QStringLiteral("Courier New"));
    style.Font()->setHeight(-16);
    style.Font()->setStyle(fsBold);
    style.Font()->setColor(0x0000FF);
    style.GutterFont()->setName(QStringLiteral("DejaVu Sans Mono"));
    style.GutterFont()->setHeight(-12);
    style.GutterFont()->setColor(0x00FF00);
    TSynEdit e;
    ApplyStyleToEditor(&e, style, fontSize, gutterSize);
    const int dpi = e.logicalDpiY();
    // Heights are pixel counts turned into points: at 96 dpi, 16 px gives 16 * 72 / 96 = 12 and 12
    // px gives 9.
    if (expectedFont < 0) {
        expectedFont = qRound(16 * 72.0 / dpi);
        expectedGutter = qRound(12 * 72.0 / dpi);
    }
    QCOMPARE(e.EditorFont().family(), QStringLiteral("Courier New"));
    QVERIFY(e.EditorFont().bold());
    QCOMPARE(e.EditorFontColor(), QColor(Qt::red));
    QCOMPARE(e.GutterFont().family(), QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(e.GutterFontColor(), QColor(Qt::green));
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, QsciScintillaBase::STYLE_DEFAULT), long(expectedFont));
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, QsciScintillaBase::STYLE_LINENUMBER), long(expectedGutter));
    QVERIFY(e.SendScintilla(QsciScintillaBase::SCI_STYLEGETBOLD, QsciScintillaBase::STYLE_DEFAULT) != 0);
}

// clNone on a colour leaves the editor as it was: gutter and background keep their earlier values,
// and no selection colour is set.
void StyleApplyTest::noColourLeavesDefaults()
{
    TUniStyle style;
    style.setGutterBackground(clNone);
    style.setEditorBackground(clNone);
    style.setSelBackground(clNone);
    style.setSelForeground(clNone);
    style.setActiveLine(clNone);
    style.setRMarginColor(0x000080);
    style.setLineModified(0);
    style.setLineSaved(0);
    TSynEdit e;
    // The defaults are read before applying, so the comparison does not depend on what they are.
    const QColor gutter = e.GutterColor();
    const QColor background = e.EditorColor();
    ApplyStyleToEditor(&e, style);
    QCOMPARE(e.GutterColor(), gutter);
    QCOMPARE(e.EditorColor(), background);
    QVERIFY(!e.SelectedBackground().isValid());
    // An active line colour of clNone turns the caret line highlight off entirely.
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_GETCARETLINEVISIBLE), 0L);
}

QTEST_MAIN(StyleApplyTest)
#include "styleapply_test.moc"
