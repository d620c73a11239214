#pragma once

#include <QList>
#include <QWidget>

class QButtonGroup;
class QHBoxLayout;
class QStackedWidget;
class QToolButton;
class TRibbonQuickAccess;
class TRibbonTab;

// The ribbon bar of a main window: the quick-access toolbar, the application button "FILE" (which
// opens the backstage view), the tab headers and the page of the current tab with its groups.
class TRibbon : public QWidget
{
    Q_OBJECT
public:
    explicit TRibbon(QWidget *parent = nullptr);

    QToolButton *applicationButton() const;
    TRibbonQuickAccess *quickAccessToolbar() const;

    // Adds a tab; objectName is given to the tab page.
    TRibbonTab *addTab(const QString &caption, const QString &objectName = QString());
    int tabCount() const;
    TRibbonTab *tab(int index) const;
    QString tabCaption(int index) const;
    int currentTab() const;
    void setCurrentTab(int index);

    // Larger buttons and fonts for touch input.
    void setTouchMode(bool on);
    bool touchMode() const;
    // Measures the groups again and fits every tab to the ribbon's width.
    void fitTabs();

signals:
    void applicationButtonClicked();
    void currentTabChanged(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The pages take the height of the tallest tab, at least the design height.
    void fitHeight();

    QToolButton *m_appButton = nullptr;
    TRibbonQuickAccess *m_quickAccess = nullptr;
    QHBoxLayout *m_tabRow = nullptr;
    QButtonGroup *m_tabButtons = nullptr;
    QStackedWidget *m_pages = nullptr;
    QList<TRibbonTab *> m_tabs;
    bool m_touch = false;
    bool m_emittedFirst = false;
};
