/*
 * Adds to the status bar three small buttons, each opening one public page in the browser, and a
 * logo label in a panel of its own whose left click opens the products page. The buttons go to the
 * front of the info panel's box layout. Without that panel or layout, they become permanent
 * widgets of the bar instead. They are kept in table order for button().
 */
#include "editor/update/tmakerlinks.h"

#include "editor/commands/componentnames.h"
#include "platform/ui/ribbonstatusbar.h"
#include "platform/ui/shellopen.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

// Pages opened by the three link buttons and by a click on the logo.
const char *const TMakerLinks::FacebookPage = "https://www.facebook.com/kavrel";
const char *const TMakerLinks::TwitterPage = "https://twitter.com/kavrel";
const char *const TMakerLinks::GooglePlusPage = "https://plus.google.com/+kavrel";
const char *const TMakerLinks::ProductsPage = "https://www.kavrel.com/products";

namespace {

// Draws a 16-pixel rounded square in the colour with a bold white letter. Two letters are drawn at
// 8 pixels so that they fit, one at 12.
QIcon glyph(const QColor &colour, const QString &letter)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, 16, 16), 3, 3);
    QFont f = p.font();
    f.setPixelSize(letter.size() > 1 ? 8 : 12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letter);
    return QIcon(pm);
}

} // namespace

TMakerLinks::TMakerLinks(TRibbonStatusBar *bar) : QObject(bar)
{
    setObjectName(QStringLiteral("MakerLinks"));
    struct Link
    {
        QLatin1String name;
        const char *hint, *page, *letter;
        QColor colour;
    };
    const Link links[] = {
        {Names::dxBarLargeButton24, "Like Kavrel on Facebook", FacebookPage, "f", QColor(59, 89, 152)},
        {Names::dxBarLargeButton25, "Follow Kavrel on Twitter", TwitterPage, "t", QColor(29, 161, 242)},
        {Names::dxBarLargeButton26, "Add Kavrel on Google+", GooglePlusPage, "g+", QColor(219, 68, 55)},
    };
    QWidget *info = bar->panel(Names::StatusBarInfo);
    // row stays null when the panel is missing or its layout is not a box layout.
    auto *row = info ? qobject_cast<QBoxLayout *>(info->layout()) : nullptr;
    // Insertion index: the buttons land at 0, 1 and 2, keeping the table's order ahead of the
    // panel's existing items.
    int at = 0;
    for (const Link &l : links) {
        auto *action = new QAction(glyph(l.colour, QLatin1String(l.letter)), QStringLiteral("New Button"), this);
        action->setToolTip(QLatin1String(l.hint));
        const QString page = QLatin1String(l.page);
        // The page is captured by value, since l belongs to the loop.
        connect(action, &QAction::triggered, this, [page] { ShellOpen::openUrl(page); });
        auto *button = new QToolButton;
        button->setObjectName(l.name);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // The links come first in the panel, ahead of the items already there.
        if (row) {
            button->setParent(info);
            row->insertWidget(at++, button);
        } else {
            button->setParent(bar);
            bar->addPermanentWidget(button);
        }
        m_buttons << button;
    }

    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedWidth(126);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setTextFormat(Qt::RichText);
    Image1->setText(QStringLiteral("<b><span style=\"color:#ffffff\">KAVREL</span></b>"));
    // A QLabel has no click signal, so the press is caught by this object's event filter.
    Image1->installEventFilter(this);
    bar->addWidgetPanel(QStringLiteral("LogoPanel"), Image1);
}

QToolButton *TMakerLinks::button(int index) const
{
    // value() gives nullptr for an index out of range.
    return m_buttons.value(index);
}

bool TMakerLinks::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release is consumed. Every other event goes on to the label.
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        ShellOpen::openUrl(QLatin1String(ProductsPage));
        return true;
    }
    return QObject::eventFilter(watched, event);
}
