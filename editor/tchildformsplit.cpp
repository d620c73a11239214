// The split view of a document window.
#include "editor/tchildform.h"

#include "editor/splitterbar.h"
#include "platform/editorcontrol/tsynedit.h"

#include <QResizeEvent>

#include <cmath>

// While the split view is hidden, commands always get the main editor, whatever m_currEditor last
// held.
TSynEdit *TChildForm::CurrEditor() const
{
    return isSplitShown() ? m_currEditor : Editor;
}

bool TChildForm::isSplitShown() const
{
    return !RightPanel->isHidden();
}

void TChildForm::Split(bool AShow)
{
    const int client = width();
    // Each call, including a hide, resets the right pane to half the width, less half the bar. For
    // example, width 800 and bar 6 give 400 − 3 = 397.
    m_rightWidth = client / 2 - Splitter->width() / 2;
    RightPanel->setVisible(AShow);
    Splitter->setVisible(AShow);
    if (AShow) {
        UpdateSplitEditor();
        // The flag keeps a second show from adding another connection, which would copy the text
        // twice per edit.
        if (!m_editorChangeBound) {
            connect(Editor, &TSynEdit::userChanged, this, &TChildForm::EditorChange);
            m_editorChangeBound = true;
        }
        // A window without width has no ratio to keep.
        m_prevRatio = client > 0 ? double(m_rightWidth) / client : 0.0;
    } else if (m_editorChangeBound) {
        disconnect(Editor, &TSynEdit::userChanged, this, &TChildForm::EditorChange);
        m_editorChangeBound = false;
    }
    layoutPanels();
}

void TChildForm::UpdateSplitEditor()
{
    if (!isSplitShown())
        return;
    copyLines(Editor, SplitEditor);
}

void TChildForm::copyLines(TSynEdit *source, TSynEdit *target)
{
    // Editors that view one text are always alike; this copy only serves editors that do not.
    if (target->sharesDocumentWith(source))
        return;
    target->BeginUpdate();
    target->setText(source->text());
    target->EndUpdate();
}

void TChildForm::EditorChange()
{
    UpdateSplitEditor();
}

void TChildForm::SplitEditorChange()
{
    copyLines(SplitEditor, Editor);
    // The copy is not a user edit, so the split twin's change is marked on the main editor here.
    if (!Editor->Modified())
        Editor->setModified(true);
}

void TChildForm::SplitterMoved()
{
    const int client = width();
    m_prevRatio = client > 0 ? double(m_rightWidth) / client : 0.0;
}

void TChildForm::FormResize()
{
    // Keeps the right pane's share of the width. For example, ratio 0.5 at width 801 gives
    // nearbyint(400.5) = 400 with the default rounding.
    m_rightWidth = int(std::nearbyint(width() * m_prevRatio));
}

void TChildForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The new width must be turned into m_rightWidth before the panels are placed from it.
    FormResize();
    layoutPanels();
}

void TChildForm::layoutPanels()
{
    const int w = width();
    const int h = height();
    CntPanel->setGeometry(0, 0, w, h);
    int left = w;
    if (isSplitShown()) {
        // A right width larger than the window clamps the left side to zero instead of going
        // negative.
        const int right = qMax(0, m_rightWidth);
        const int bar = Splitter->width();
        left = qMax(0, w - right - bar);
        Splitter->setGeometry(left, 0, bar, h);
        RightPanel->setGeometry(left + bar, 0, right, h);
    }
    LeftPanel->setGeometry(0, 0, left, h);
    Editor->setGeometry(0, 0, left, h);
    // RightPanel's width was just set above when the split is shown.
    SplitEditor->setGeometry(0, 0, RightPanel->width(), h);
}
