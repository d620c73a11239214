#pragma once

#include <QWidget>

class QAction;
class QHBoxLayout;
class QToolButton;

// The quick-access toolbar ("Quick Access Toolbar"): small buttons bound to actions.
class TRibbonQuickAccess : public QWidget
{
    Q_OBJECT
public:
    explicit TRibbonQuickAccess(QWidget *parent = nullptr);

    QToolButton *addAction(QAction *action, const QString &objectName = QString());
    int buttonCount() const;

private:
    QHBoxLayout *m_layout = nullptr;
    int m_count = 0;
};
