/*
 * Checks the document map, a narrow read-only view of the editor's own document. It appears when
 * the minimap is made visible and takes its width from the text area. Clicking the map scrolls the
 * editor, and syncView brings the map along after the editor scrolls. When the editor shares
 * another editor's document, the map shows that shared document.
 */
#include "platform/editorcontrol/tsyndocumentmap.h"
#include "platform/editorcontrol/tsynedit.h"

#include <QtTest>

class TSynDocumentMapTest : public QObject
{
    Q_OBJECT
private slots:
    void showsTheSameDocument();
    void clickScrollsTheEditor();
    void followsASharedDocument();
};

namespace {
QString numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join('\n');
}

long firstVisible(const QsciScintilla &e)
{
    return e.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
}
} // namespace

void TSynDocumentMapTest::showsTheSameDocument()
{
    TSynEdit e;
    e.resize(500, 300);
    e.setText(QStringLiteral("alpha\nbeta"));
    QVERIFY(!e.MinimapVisible());
    e.setMinimapVisible(true);
    QVERIFY(e.MinimapVisible());
    TSynDocumentMap *map = e.DocumentMap();
    QCOMPARE(map->width(), TSynDocumentMap::MapWidth);
    QCOMPARE(map->text(), e.text());
    // The key goes in at the caret, still at the start, so the map must show the change at once.
    QTest::keyClicks(&e, QStringLiteral("x"));
    QCOMPARE(map->text(), QStringLiteral("xalpha\nbeta"));
    // Keys given to the map change nothing.
    QTest::keyClicks(map, QStringLiteral("zz"));
    QCOMPARE(e.text(), QStringLiteral("xalpha\nbeta"));
    // The map sits right of the text area, which gives up the map's width.
    QCOMPARE(map->geometry().left(), e.viewport()->geometry().right() + 1);
    const int withMap = e.viewport()->width();
    e.setMinimapVisible(false);
    QVERIFY(map->isHidden());
    // Hiding the map hands its whole width back to the text area.
    QCOMPARE(e.viewport()->width(), withMap + TSynDocumentMap::MapWidth);
}

void TSynDocumentMapTest::clickScrollsTheEditor()
{
    TSynEdit e;
    e.resize(500, 300);
    e.setText(numberedLines(5000));
    e.setMinimapVisible(true);
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    TSynDocumentMap *map = e.DocumentMap();
    QCOMPARE(firstVisible(e), 0L);

    // A click five pixels above the map's bottom must scroll a 5000-line document away from its
    // top.
    QTest::mouseClick(map->viewport(), Qt::LeftButton, {}, QPoint(10, map->viewport()->height() - 5));
    const long afterBottom = firstVisible(e);
    QVERIFY2(afterBottom > 0, qPrintable(QString::number(afterBottom)));

    QTest::mouseClick(map->viewport(), Qt::LeftButton, {}, QPoint(10, 2));
    QVERIFY(firstVisible(e) < afterBottom);

    // Scrolling the editor far down brings the map along.
    e.SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, 4000L);
    // syncView is called directly, so the map's position is checked without waiting for events.
    map->syncView();
    QVERIFY(firstVisible(*map) > 0);
}

void TSynDocumentMapTest::followsASharedDocument()
{
    TSynEdit owner;
    owner.setText(QStringLiteral("shared text"));
    TSynEdit e;
    e.setText(QStringLiteral("own text"));
    e.setMinimapVisible(true);
    // Sharing comes after the map is shown, so the map must change documents along with its
    // editor.
    e.shareDocumentWith(&owner);
    QCOMPARE(e.DocumentMap()->text(), QStringLiteral("shared text"));
}

QTEST_MAIN(TSynDocumentMapTest)
#include "tsyndocumentmap_test.moc"
