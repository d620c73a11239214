#pragma once

#include "platform/editorcontrol/tsynedit.h"

// Marks the span of a user action in one editor; text changes during it raise userChanged
// once, when the outermost action ends.
class TSynUserAction
{
public:
    explicit TSynUserAction(TSynEdit *e) : m_editor(e) { ++m_editor->m_userDepth; }
    ~TSynUserAction()
    {
        if (m_editor->m_userDepth == 1)
            m_editor->flushLineMarks();
        if (--m_editor->m_userDepth == 0 && m_editor->m_pendingChange) {
            m_editor->m_pendingChange = false;
            emit m_editor->userChanged();
        }
    }

private:
    TSynEdit *m_editor;
};
