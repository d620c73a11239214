#pragma once

#include <QWidget>

// The picture beside the margin edits: an even and an odd page side by side with their margins
// mirrored for two-sided printing, and a sketch of the header's height, internal margin and
// text indent above the text.
class TMarginsPicture : public QWidget
{
    Q_OBJECT
public:
    explicit TMarginsPicture(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
