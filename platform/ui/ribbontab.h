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

    // Sizes the groups for a page of this width: as they are when they fit, else the groups from
    // the right first become compact, then collapse to drop-down buttons, until the page fits.
    void fitTo(int width);

private:
    QString m_caption;
    QHBoxLayout *m_layout = nullptr;
    QList<TRibbonGroup *> m_groups;
};
