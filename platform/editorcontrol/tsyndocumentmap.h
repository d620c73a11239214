#pragma once

#include <Qsci/qsciscintilla.h>

#include <QPointer>

class TSynEdit;

// A narrow read-only overview of an editor's text: the same document drawn at the smallest zoom.
// Clicking or dragging in it scrolls the editor to that place.
class TSynDocumentMap : public QsciScintilla
{
    Q_OBJECT
public:
    static constexpr int MapWidth = 100;

    explicit TSynDocumentMap(TSynEdit *editor, QWidget *parent = nullptr);

    TSynEdit *editor() const { return m_editor; }
    // Shows the editor's current document again (after the editor switched documents).
    void followDocument();
    // Takes the editor's colours for the styles in use.
    void syncStyles();
    // Scrolls so that the editor's visible lines are in view and marked.
    void syncView();
    // Centres the editor's view on document line `line`.
    void scrollEditorTo(int line);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    int lineAt(int y) const;

    QPointer<TSynEdit> m_editor;
    bool m_dragging = false;
};
