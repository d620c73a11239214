#pragma once

#include <QList>
#include <QWidget>

class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QFrame;
class QVBoxLayout;

// A group of a ribbon tab: large buttons (icon above the caption), small buttons stacked three to a
// column, rows of small buttons, labelled combo boxes and other widgets such as galleries.
// Buttons are bound to actions: caption, icon, enabled and checked state come from the action, and
// a checkable action shows as a toggle button.
// When its tab runs short of width the group gets smaller: its large buttons become small ones
// with captions, three to a column, and at last the whole group becomes one drop-down button that
// opens the group as a popup.
class TRibbonGroup : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { Full, Compact, Collapsed };

    explicit TRibbonGroup(const QString &caption, QWidget *parent = nullptr);

    QString caption() const;

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    // The width the group needs in a mode, measured with its current fonts and skin.
    int widthFor(Mode mode);
    // Measured widths are taken again (after a skin, font or content change).
    void forgetWidths();
    // Whether the width of a mode is measured and kept.
    bool knowsWidth(Mode mode) const { return m_widths[int(mode)] >= 0; }
    // The drop-down button of the collapsed group and the popup it opens.
    QToolButton *collapsedButton() const { return m_collapsedButton; }
    QFrame *popup() const { return m_popup; }
    void showPopup();
    // The layout of the group's columns, in the order they show.
    QHBoxLayout *columns() const { return m_columns; }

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

protected:
    bool event(QEvent *event) override;

private:
    QVBoxLayout *smallColumn();
    QToolButton *makeButton(QAction *action, const QString &objectName, bool large);
    void packLargeButtons();
    void unpackLargeButtons();

    QString m_caption;
    Mode m_mode = Mode::Full;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_outer = nullptr;
    QToolButton *m_collapsedButton = nullptr;
    QFrame *m_popup = nullptr;
    QList<QLayout *> m_packed;
    int m_widths[3] = {-1, -1, -1};
    QHBoxLayout *m_columns = nullptr;
    QVBoxLayout *m_openColumn = nullptr;
    int m_openSlots = 0;
    QLabel *m_captionLabel = nullptr;
};
