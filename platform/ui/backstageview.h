#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

class QLabel;
class QListWidget;
class QStackedWidget;
class QToolButton;

// The full-window page that the ribbon's application button opens: a back button and a list of
// tabs on the left, the active tab's caption and page on the right. The caller adds the tabs and
// fills their pages. It covers its host widget while shown; Escape or the back button closes it.
class TBackstageView : public QWidget
{
    Q_OBJECT
public:
    explicit TBackstageView(QWidget *host);

    // Adds a tab and returns its (empty) page, named objectName.
    QWidget *addTab(const QString &caption, const QString &objectName = QString());
    int count() const;
    QWidget *page(int index) const;
    // The index of the tab whose page is named objectName, or -1.
    int indexOf(const QString &objectName) const;
    // The tab, with the room the view keeps on either side of its page, is at least width wide.
    void setTabMinimumWidth(int index, int width);
    QString tabCaption(int index) const;
    int currentIndex() const;
    void setCurrentIndex(int index);
    void setTabVisible(int index, bool visible);

    void setCaptionVisible(bool visible);
    QLabel *captionLabel() const;

    bool isShown() const;
    void showView();
    void hideView();

signals:
    void poppedUp();
    void tabChanged(int index);
    void closedUp();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void onRowChanged(int row);
    void fitToCurrentPage();

    QWidget *m_host;
    QToolButton *m_back = nullptr;
    QListWidget *m_tabs = nullptr;
    QLabel *m_caption = nullptr;
    QStackedWidget *m_pages = nullptr;
    bool m_shown = false;
    QHash<QWidget *, int> m_minimumWidths;
};
