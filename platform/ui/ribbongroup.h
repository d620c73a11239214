#pragma once

#include <QList>
#include <QWidget>

class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

// A group of a ribbon tab: large buttons (icon above the caption), small buttons stacked three to a
// column, rows of small buttons, labelled combo boxes and other widgets such as galleries.
// Buttons are bound to actions: caption, icon, enabled and checked state come from the action, and
// a checkable action shows as a toggle button.
class TRibbonGroup : public QWidget
{
    Q_OBJECT
public:
    explicit TRibbonGroup(const QString &caption, QWidget *parent = nullptr);

    QString caption() const;

    QToolButton *addLargeButton(QAction *action, const QString &objectName = QString());
    QToolButton *addSmallButton(QAction *action, const QString &objectName = QString());
    // Several small buttons on one row, taking one small slot.
    QList<QToolButton *> addSmallRow(const QList<QAction *> &actions, const QStringList &objectNames = {});
    // A combo box with a label in front ("Syn:"), taking one small slot.
    QComboBox *addComboBox(const QString &label, const QString &objectName = QString());
    // Any widget; a large one takes a column of its own.
    void addWidget(QWidget *widget, bool large = true);
    void addSeparator();

    // Icon shown for an action without one: its caption's first letter on a coloured tile.
    static QIcon fallbackIcon(const QString &caption, int size);

private:
    QVBoxLayout *smallColumn();
    QToolButton *makeButton(QAction *action, const QString &objectName, bool large);

    QString m_caption;
    QHBoxLayout *m_columns = nullptr;
    QVBoxLayout *m_openColumn = nullptr;
    int m_openSlots = 0;
    QLabel *m_captionLabel = nullptr;
};
