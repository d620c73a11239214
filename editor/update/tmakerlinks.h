#pragma once

#include <QObject>

class QLabel;
class QToolButton;
class TRibbonStatusBar;

// The main window's links to the maker's web pages: three buttons at the front of the status
// bar's "StatusBarInfo" panel (Facebook, Twitter, Google+) and the maker's logo in a panel of its
// own, each opening its page in the browser.
class TMakerLinks : public QObject
{
    Q_OBJECT
public:
    explicit TMakerLinks(TRibbonStatusBar *bar);

    static const char *const FacebookPage;
    static const char *const TwitterPage;
    static const char *const GooglePlusPage;
    static const char *const ProductsPage;

    QToolButton *button(int index) const;
    QLabel *logo() const { return Image1; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QToolButton *> m_buttons;
    QLabel *Image1 = nullptr;
};
