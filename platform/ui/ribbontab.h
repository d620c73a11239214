#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;
class TRibbonGroup;

// One page of the ribbon: groups side by side, each with its caption below.
class TRibbonTab : public QWidget
{
    Q_OBJECT
public:
    explicit TRibbonTab(const QString &caption, QWidget *parent = nullptr);

    QString caption() const;
    TRibbonGroup *addGroup(const QString &caption, const QString &objectName = QString());
    int groupCount() const;
    TRibbonGroup *group(int index) const;

private:
    QString m_caption;
    QHBoxLayout *m_layout = nullptr;
    QList<TRibbonGroup *> m_groups;
};
