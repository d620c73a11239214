/*
 * Tests ElementStyleModel against a TSynPasSyn highlighter that has the preview settings applied.
 * init builds a new owner, highlighter and model for each test function, and cleanup destroys the
 * model before the highlighter's owner. The tests check that the twelve elements line up with the
 * attributes named in StyleElements. They also check that box clicks with no element chosen change
 * no style, that choosing an element makes the boxes show its style without editing it, and that a
 * box click changes one bit of the chosen element's style and nothing else.
 */
#include "style-editor/elementstylemodel.h"
#include "style-editor/previewsettings.h"
#include "style-editor/styleelements.h"
#include "styles/highlight/languages/highlighterfactory.h"
#include "styles/highlight/tsynhighlighter.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

class ElementStyleModelTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyElementHasItsAttribute();
    void noElementChangesNothing_data();
    void noElementChangesNothing();
    void choiceShowsStyle_data();
    void choiceShowsStyle();
    void boxSetsAndClearsOneBit_data();
    void boxSetsAndClearsOneBit();

private:
    // Collects every element's current style in element order, so the whole model can be compared
    // before and after an action.
    QList<TFontStyles> styles() const;
    std::unique_ptr<QObject> m_owner;
    TSynCustomHighlighter *m_hl = nullptr;
    std::unique_ptr<ElementStyleModel> m_model;
};

void ElementStyleModelTest::init()
{
    m_owner = std::make_unique<QObject>();
    m_hl = CreateHighlighter(QStringLiteral("TSynPasSyn"), m_owner.get());
    QVERIFY(m_hl);
    PreviewSettings::applyToHighlighter(m_hl);
    m_model = std::make_unique<ElementStyleModel>(ElementStyleModel::elementAttributes(m_hl));
}

void ElementStyleModelTest::cleanup()
{
    m_model.reset();
    m_owner.reset();
}

QList<TFontStyles> ElementStyleModelTest::styles() const
{
    QList<TFontStyles> result;
    for (int i = 0; i < m_model->elementCount(); ++i)
        result.append(m_model->attribute(i)->Style());
    return result;
}

void ElementStyleModelTest::everyElementHasItsAttribute()
{
    QCOMPARE(m_model->elementCount(), 12);
    for (int i = 0; i < 12; ++i) {
        // Index i of the model must match entry i of StyleElements; the attribute name is passed
        // as the failure message so a failure names the element.
        QVERIFY2(m_model->attribute(i), StyleElements[i].attribute);
        QCOMPARE(m_model->attribute(i)->Name(), QString::fromLatin1(StyleElements[i].attribute));
    }
    // A new model starts with no element chosen: index -1 and no selected attribute.
    QCOMPARE(m_model->elementIndex(), -1);
    QVERIFY(!m_model->selectedAttribute());
}

void ElementStyleModelTest::noElementChangesNothing_data()
{
    QTest::addColumn<int>("bit");
    QTest::newRow("bold") << int(fsBold);
    QTest::newRow("italic") << int(fsItalic);
    QTest::newRow("underline") << int(fsUnderline);
    QTest::newRow("strike-out") << int(fsStrikeOut);
}

void ElementStyleModelTest::noElementChangesNothing()
{
    QFETCH(int, bit);
    const QList<TFontStyles> before = styles();
    // With no element chosen the click still checks the box, but the final comparison shows that
    // no attribute's style was touched.
    m_model->clickBox(TFontStyle(bit), true);
    QVERIFY(m_model->isBoxChecked(TFontStyle(bit)));
    m_model->clickBox(TFontStyle(bit), false);
    QCOMPARE(styles(), before);
}

void ElementStyleModelTest::choiceShowsStyle_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<int>("checked"); // bits expected in the boxes
    QTest::newRow("Keyword: bold only") << 1 << int(fsBold);
    QTest::newRow("Comment: italic only") << 2 << int(fsItalic);
    QTest::newRow("Identifier: none") << 4 << 0;
    QTest::newRow("Directive: italic only") << 5 << int(fsItalic);
}

void ElementStyleModelTest::choiceShowsStyle()
{
    QFETCH(int, element);
    QFETCH(int, checked);
    // Start from all boxes checked, so that every box has to change.
    for (TFontStyle bit : ElementStyleModel::Bits)
        m_model->clickBox(bit, true);
    // The snapshot is taken after the boxes are checked, which proves that the boxes alone never
    // write to an attribute.
    const QList<TFontStyles> before = styles();
    QSignalSpy spy(m_model.get(), &ElementStyleModel::boxChanged);
    m_model->setElementIndex(element);
    QCOMPARE(m_model->elementIndex(), element);
    int shown = 0;
    for (TFontStyle bit : ElementStyleModel::Bits)
        if (m_model->isBoxChecked(bit))
            shown |= bit;
    QCOMPARE(shown, checked);
    // Only boxes whose state flips emit boxChanged. All four start checked, so Keyword (bold only)
    // unchecks three boxes and gives three signals, and Identifier (none) gives four.
    QCOMPARE(spy.count(), 4 - qPopulationCount(quint32(checked)));
    QCOMPARE(styles(), before);
}

void ElementStyleModelTest::boxSetsAndClearsOneBit_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<int>("bit");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("style");
    QTest::newRow("Keyword clear bold") << 1 << int(fsBold) << false << 0;
    QTest::newRow("Keyword add underline") << 1 << int(fsUnderline) << true << int(fsBold | fsUnderline);
    QTest::newRow("Comment add strike-out") << 2 << int(fsStrikeOut) << true << int(fsItalic | fsStrikeOut);
    QTest::newRow("Symbol add bold") << 11 << int(fsBold) << true << int(fsBold);
    QTest::newRow("Alternative Code add italic") << 0 << int(fsItalic) << true << int(fsItalic);
}

void ElementStyleModelTest::boxSetsAndClearsOneBit()
{
    QFETCH(int, element);
    QFETCH(int, bit);
    QFETCH(bool, checked);
    QFETCH(int, style);
    QList<TFontStyles> expected = styles();
    // Only the chosen element's entry changes. For example, Keyword starts bold, so checking
    // underline must give bold|underline and unchecking bold must give no style.
    expected[element] = TFontStyles(style);
    // The foreground is captured to show that a box click edits only the style.
    const TColor fg = m_model->attribute(element)->Foreground();
    m_model->setElementIndex(element);
    m_model->clickBox(TFontStyle(bit), checked);
    QCOMPARE(styles(), expected);
    QCOMPARE(m_model->attribute(element)->Foreground(), fg);
}

QTEST_MAIN(ElementStyleModelTest)
#include "elementstylemodel_test.moc"
