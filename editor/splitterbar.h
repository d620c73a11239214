#pragma once

#include <QWidget>

// The bar between a document's two editors: dragging it changes the width of the pane to its
// right and reports the move once the mouse is released.
class SplitterBar : public QWidget
{
    Q_OBJECT
public:
    explicit SplitterBar(QWidget *parent = nullptr);

signals:
    // The pane on the right should become this many pixels wider (negative: narrower).
    void dragged(int delta);
    void moved();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_dragging = false;
    int m_lastX = 0;
};
