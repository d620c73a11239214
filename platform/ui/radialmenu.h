#pragma once

#include <QFont>
#include <QList>
#include <QWidget>

#include "platform/ui/radiallayout.h"

class QAction;

// Round popup menu for a right click: the caller's actions in groups on a ring around a close
// button. Clicking an enabled item triggers its action and closes the menu.
class TRadialMenu : public QWidget
{
    Q_OBJECT
public:
    explicit TRadialMenu(QWidget *parent = nullptr);

    void addGroup(const QList<QAction *> &actions);
    void clear();
    int itemCount() const;
    QAction *actionAt(int item) const;
    const TRadialLayout &layout() const;

    // Shows the menu centred on a global position.
    void popup(const QPoint &globalPos);
    // Acts as a click at a point in widget coordinates; returns the item hit or -1/-2.
    int clickAt(const QPoint &pos);
    // Where an item's picture and its caption's text are drawn, in widget coordinates: inside the
    // item's wedge, the caption broken into two lines or in a smaller font where it must.
    QRectF iconRect(int item) const;
    QRectF labelRect(int item) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Label
    {
        QRectF icon;
        QRectF text;
        QString caption; // with the line break it is drawn with
        QFont font;
    };
    Label label(int item) const;
    QPointF centre() const;

    QList<QList<QAction *>> m_groups;
    QList<QAction *> m_items;
    TRadialLayout m_layout;
    int m_hover = -1;
};
