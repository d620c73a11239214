#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

// Items of a ribbon gallery in groups, each item a caption with an optional icon and tag.
// Plain model: clicking an item by program raises the same signal as a click in the widget.
class TRibbonGalleryModel : public QObject
{
    Q_OBJECT
public:
    struct Item
    {
        QString caption;
        QIcon icon;
        QString hint;
        QVariant tag;
    };

    explicit TRibbonGalleryModel(QObject *parent = nullptr);

    int addGroup(const QString &caption);
    int groupCount() const;
    QString groupCaption(int group) const;
    int addItem(int group, const QString &caption, const QIcon &icon = QIcon(), const QString &hint = QString(),
                const QVariant &tag = QVariant());
    int itemCount(int group) const;
    const Item &item(int group, int index) const;
    void clear();

    // Checked item (single choice) or -1/-1.
    void setChecked(int group, int index);
    int checkedGroup() const;
    int checkedIndex() const;

    void click(int group, int index);

signals:
    void changed();
    void itemClicked(int group, int index);

private:
    struct Group
    {
        QString caption;
        QList<Item> items;
    };
    QList<Group> m_groups;
    int m_checkedGroup = -1;
    int m_checkedIndex = -1;
};
