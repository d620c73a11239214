/*
 * Checks that each editor option is one bit whose position is its index in SynEditorOptionNames.
 * SynEditorOptionsToString writes the set bits in bit order, comma-separated inside brackets, and
 * SynEditorOptionsFromString reads that text back into an equal set. The rejection rows check that
 * malformed text makes the reader return false and leaves the target value as it was.
 */
#include "platform/editorcontrol/tsyneditoroptions.h"

#include <QtTest>

class TSynEditorOptionsTest : public QObject
{
    Q_OBJECT
private slots:
    void bitPositions();
    void toString_data();
    void toString();
    void fromStringRejects_data();
    void fromStringRejects();
};

void TSynEditorOptionsTest::bitPositions()
{
    // 29 names means bits 0 to 28; 0x100000 is 1 << 20, matching eoShowSpecialChars at index 20.
    QCOMPARE(SynEditorOptionNames().size(), 29);
    QCOMPARE(quint32(eoShowSpecialChars), 0x100000u);
    QCOMPARE(SynEditorOptionNames().at(20), QStringLiteral("eoShowSpecialChars"));
    QCOMPARE(SynEditorOptionNames().at(28), QStringLiteral("eoNonBlinkingCaret"));
    QCOMPARE(quint32(eoNonBlinkingCaret), 1u << 28);
}

void TSynEditorOptionsTest::toString_data()
{
    QTest::addColumn<quint32>("options");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << 0u << "[]";
    QTest::newRow("one") << quint32(eoShowSpecialChars) << "[eoShowSpecialChars]";
    // The operands are ORed in one order, but the text lists eoAltSetsColumnMode first because its
    // bit is lower.
    QTest::newRow("bit order, not call order") << quint32(eoTabsToSpaces | eoAltSetsColumnMode)
                                               << "[eoAltSetsColumnMode,eoTabsToSpaces]";
    QTest::newRow("design set") << quint32(SynDefaultEditorOptions())
                                << "[eoAutoIndent,eoDragDropEditing,eoDropFiles,eoEnhanceEndKey,eoGroupUndo,"
                                   "eoHideShowScrollbars,eoRightMouseMovesCursor,eoScrollPastEol,"
                                   "eoShowScrollHint,eoSmartTabDelete,eoSmartTabs,eoTabsToSpaces]";
    // (1 << 29) - 1 sets all 29 bits, so the expected text is the whole name table in order.
    QTest::newRow("all") << quint32((1u << 29) - 1) << "[" + SynEditorOptionNames().join(',') + "]";
}

void TSynEditorOptionsTest::toString()
{
    QFETCH(quint32, options);
    QFETCH(QString, text);
    const TSynEditorOptions set = TSynEditorOptions::fromInt(int(options));
    QCOMPARE(SynEditorOptionsToString(set), text);
    // Preset to eoNoCaret so that rows without that bit, such as "empty", show that the reader
    // replaces the old value rather than adding to it.
    TSynEditorOptions back = eoNoCaret;
    QVERIFY(SynEditorOptionsFromString(text, back));
    QCOMPARE(back, set);
}

void TSynEditorOptionsTest::fromStringRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("no brackets") << "eoAutoIndent";
    QTest::newRow("unknown name") << "[eoAutoIndent,eoBogus]";
    QTest::newRow("empty member") << "[eoAutoIndent,]";
    QTest::newRow("open only") << "[";
    QTest::newRow("empty text") << "";
}

void TSynEditorOptionsTest::fromStringRejects()
{
    QFETCH(QString, text);
    TSynEditorOptions options = eoNoCaret;
    // On failure the preset eoNoCaret must survive, so no partly parsed set is written.
    QVERIFY(!SynEditorOptionsFromString(text, options));
    QCOMPARE(options, TSynEditorOptions(eoNoCaret));
}

QTEST_GUILESS_MAIN(TSynEditorOptionsTest)
#include "tsyneditoroptions_test.moc"
