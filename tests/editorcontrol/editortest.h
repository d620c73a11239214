#pragma once

#include "platform/editorcontrol/tsynedit.h"

#include <QtTest>

// Small views of an editor's state shared by the editor control's tests.
namespace EditorTest {

inline QStringList linesOf(const TSynEdit &e)
{
    QStringList lines;
    for (int i = 0; i < e.lineCount(); ++i)
        lines << e.lineText(i);
    return lines;
}

inline QString allText(const TSynEdit &e)
{
    return QString::fromUtf8(e.textRangeUtf8(0, e.lengthUtf8()));
}

inline void typeText(TSynEdit &e, const QString &text)
{
    QTest::keyClicks(&e, text);
}

inline QList<TSynLineMark> marksOf(const TSynEdit &e)
{
    QList<TSynLineMark> marks;
    for (int i = 0; i < e.lineCount(); ++i)
        marks << e.lineMark(i);
    return marks;
}

} // namespace EditorTest
