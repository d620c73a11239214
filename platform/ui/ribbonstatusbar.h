#pragma once

#include <QHash>
#include <QStatusBar>

class QLabel;
class QAction;
class QToolButton;

// Status bar made of named panels from left to right: tool panels (a row of buttons and
// labels), text panels (fixed width or taking the rest, cut with an ellipsis), any widget, and a
// keyboard-state panel ("CAPS", "NUM", "SCRL", "INS"/"OVR").
class TRibbonStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit TRibbonStatusBar(QWidget *parent = nullptr);

    QWidget *addToolPanel(const QString &name);
    QLabel *addTextPanel(const QString &name, int width = 0);
    void addWidgetPanel(const QString &name, QWidget *widget, int stretch = 0);
    QWidget *addKeyboardStatePanel(const QString &name);

    QWidget *panel(const QString &name) const;
    QStringList panelNames() const;
    void setPanelText(const QString &name, const QString &text);
    QString panelText(const QString &name) const;

    // Items of a tool panel, left to right. A static item is a label with a caption or, without
    // one, an icon; hiding an item closes its gap.
    QLabel *addStaticItem(const QString &panelName, const QString &objectName, const QString &caption,
                          const QIcon &icon = QIcon());
    QToolButton *addButton(const QString &panelName, QAction *action, const QString &objectName = QString());
    void addItemWidget(const QString &panelName, QWidget *widget);
    // A thin line that starts a new group of items.
    void addSeparator(const QString &panelName);

    void setOverwriteMode(bool overwrite);

    // The bar lets its window be narrower than all its panels: panels that do not fit are left
    // out from the right and come back when there is room.
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void dropPanelsThatDoNotFit();
    static int needOf(const QWidget *panel);
    QWidget *wrap(const QString &name, QWidget *widget);

    QHash<QString, QWidget *> m_panels;
    QStringList m_order;
    QLabel *m_insLabel = nullptr;
    QList<QWidget *> m_dropped;
    bool m_fitting = false;
};
