/*
 * In-memory search target for tests: a string with a selection and caret that search-and-replace
 * code drives through the TSynSearchTarget overrides, while counters record how many replacements
 * ran and how deeply undo blocks nest.
 */
#pragma once

#include "engines/search/synsearchreplace.h"

// A text with a selection and a caret, standing in for an editor.
class FakeSearchTarget : public TSynSearchTarget
{
public:
    explicit FakeSearchTarget(const QString &text) : m_text(text) {}

    QString text() const override { return m_text; }
    qsizetype selStart() const override { return m_selStart; }
    qsizetype selEnd() const override { return m_selEnd; }
    qsizetype caretPos() const override { return m_caret; }
    void setSelection(qsizetype start, qsizetype end, qsizetype caret) override
    {
        m_selStart = start;
        m_selEnd = end;
        m_caret = caret;
    }
    void replaceRange(qsizetype start, qsizetype end, const QString &with) override
    {
        // Replaces the half-open range [start, end) with the new text and counts one edit; the
        // selection and caret are left as they were.
        m_text.replace(start, end - start, with);
        ++m_edits;
    }
    void beginUndoBlock() override { ++m_undoDepth; }
    void endUndoBlock() override { --m_undoDepth; }
    // Both results are 1-based: line is one plus the newlines among the first pos characters, and
    // column is the distance from the character after the preceding newline, plus one.
    void lineColumn(qsizetype pos, int &line, int &column) const override
    {
        const qsizetype lineStart = m_text.lastIndexOf(u'\n', pos - 1) + 1;
        line = int(QStringView(m_text).first(pos).count(u'\n')) + 1;
        column = int(pos - lineStart) + 1;
    }

    QString m_text;
    qsizetype m_selStart = 0;
    qsizetype m_selEnd = 0;
    qsizetype m_caret = 0;
    int m_edits = 0;
    // Raised by beginUndoBlock and lowered by endUndoBlock, so balanced calls leave it at zero.
    int m_undoDepth = 0;
};
