#include "platform/ui/ribbongroup.h"

#include "platform/ui/windowutil.h"

#include <QAction>
#include <QEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kSmallSlots = 3;
constexpr int kLargeIcon = 32;
constexpr int kSmallIcon = 16;

// Large buttons show a long caption on two lines, broken at the blank nearest the middle.
QString twoLineCaption(const QString &caption)
{
    if (caption.size() < 9)
        return caption;
    qsizetype best = -1;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char(' ')
            && (best < 0 || qAbs(i - caption.size() / 2) < qAbs(best - caption.size() / 2)))
            best = i;
    }
    if (best <= 0)
        return caption;
    return caption.left(best) + QLatin1Char('\n') + caption.mid(best + 1);
}

// A ribbon button asks for room for its widest caption line beside or under its icon, with the
// padding of the skin's style sheet, so that a caption is never elided in mid-word.
class TRibbonButton : public QToolButton
{
public:
    using QToolButton::QToolButton;

    QSize sizeHint() const override
    {
        const QSize hint = QToolButton::sizeHint();
        const QFontMetrics fm(font());
        int text = 0;
        for (const QString &line : this->text().split(QLatin1Char('\n')))
            text = qMax(text, fm.horizontalAdvance(line));
        const bool under = toolButtonStyle() == Qt::ToolButtonTextUnderIcon;
        const int width = under ? qMax(44, qMax(text, iconSize().width()) + 14) : text + iconSize().width() + 20;
        return QSize(qMax(hint.width(), width), hint.height());
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// The look of a button in its slot: large (icon above a caption of up to two lines) or small
// (icon beside a one-line caption).
void setLook(QToolButton *button, QAction *action, bool large)
{
    if (action->icon().isNull())
        button->setIcon(TRibbonGroup::fallbackIcon(action->iconText(), large ? kLargeIcon : kSmallIcon));
    if (large) {
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(kLargeIcon, kLargeIcon));
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
        button->setText(twoLineCaption(action->iconText()));
    } else {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(kSmallIcon, kSmallIcon));
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        button->setText(action->iconText());
    }
}

const char *const kLargeSlot = "ribbonLargeSlot";
const char *const kRoom = "ribbonRoom";

QList<QLayoutItem *> takeAll(QLayout *layout)
{
    QList<QLayoutItem *> items;
    while (layout->count() > 0)
        items.append(layout->takeAt(0));
    return items;
}

// A layout keeps the sizes it measured until the toolkit lays its widget out again, at the next
// turn of the event loop; a button's change of size reaches only the outermost layout before that.
// Measured at once (touch mode measures right after the skin's padding changes), the rows and
// columns inside would still hold the old sizes.
void forgetMeasuredSizes(QLayout *layout)
{
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout *inner = layout->itemAt(i)->layout())
            forgetMeasuredSizes(inner);
    }
    layout->invalidate();
}

// An item taken from the columns goes back at their end, as it was added.
void putBack(QHBoxLayout *columns, QLayoutItem *item)
{
    if (QLayout *l = item->layout()) {
        columns->addLayout(l);
    } else if (QWidget *w = item->widget()) {
        delete item;
        columns->addWidget(w);
    } else {
        columns->addItem(item);
    }
}
} // namespace

TRibbonGroup::TRibbonGroup(const QString &caption, QWidget *parent)
    : QWidget(parent)
    , m_caption(caption)
{
    setAttribute(Qt::WA_StyledBackground, true);
    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(3, 0, 3, 0);
    m_outer->setSpacing(1);
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("ribbonGroupBody"));
    m_columns = new QHBoxLayout(m_body);
    m_columns->setSpacing(2);
    m_columns->setContentsMargins(0, 0, 0, 0);
    m_outer->addWidget(m_body, 1);

    m_collapsedButton = new TRibbonButton(this);
    m_collapsedButton->setObjectName(QStringLiteral("ribbonGroupDropDown"));
    m_collapsedButton->setAutoRaise(true);
    m_collapsedButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_collapsedButton->setIconSize(QSize(kLargeIcon, kLargeIcon));
    m_collapsedButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    // The button also covers the group's caption row: a blank last line keeps its caption level
    // with the captions of the large buttons beside it.
    m_collapsedButton->setText(twoLineCaption(caption) + QStringLiteral(" \u25BE\n"));
    m_collapsedButton->setToolTip(caption);
    m_collapsedButton->hide();
    connect(m_collapsedButton, &QToolButton::clicked, this, &TRibbonGroup::showPopup);
    m_outer->addWidget(m_collapsedButton, 1);

    m_captionLabel = new QLabel(caption, this);
    m_captionLabel->setObjectName(QStringLiteral("ribbonGroupCaption"));
    m_captionLabel->setAlignment(Qt::AlignCenter);
    m_outer->addWidget(m_captionLabel);

    m_popup = new QFrame(this, Qt::Popup);
    m_popup->setObjectName(QStringLiteral("ribbonGroupPopup"));
    m_popup->setFrameShape(QFrame::StyledPanel);
    auto *popupLayout = new QVBoxLayout(m_popup);
    popupLayout->setContentsMargins(4, 4, 4, 2);
    popupLayout->setSpacing(1);
    auto *popupCaption = new QLabel(caption, m_popup);
    popupCaption->setObjectName(QStringLiteral("ribbonGroupCaption"));
    popupCaption->setAlignment(Qt::AlignCenter);
    popupLayout->addWidget(popupCaption);
}

bool TRibbonGroup::event(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        forgetWidths();
    return QWidget::event(event);
}

void TRibbonGroup::forgetWidths()
{
    for (int &w : m_widths)
        w = -1;
}

int TRibbonGroup::widthFor(Mode mode)
{
    int &cached = m_widths[int(mode)];
    if (cached < 0) {
        // The drop-down button and the popup's buttons are hidden until used: measured unpolished,
        // they lack the skin's padding.
        ensurePolished();
        const Mode was = m_mode;
        setMode(mode);
        forgetMeasuredSizes(m_columns);
        const QMargins margins = m_outer->contentsMargins();
        const int content = mode == Mode::Collapsed
                                ? m_collapsedButton->sizeHint().width()
                                : qMax(m_columns->totalMinimumSize().width(), m_captionLabel->sizeHint().width());
        cached = content + margins.left() + margins.right();
        setMode(was);
    }
    return cached;
}

void TRibbonGroup::setMode(Mode mode)
{
    if (mode == m_mode)
        return;
    if (m_mode == Mode::Collapsed) {
        m_popup->hide();
        m_outer->insertWidget(0, m_body, 1);
        m_body->show();
        m_collapsedButton->hide();
        m_captionLabel->show();
    } else if (m_mode == Mode::Compact) {
        unpackLargeButtons();
    }
    m_mode = mode;
    if (mode == Mode::Compact) {
        packLargeButtons();
    } else if (mode == Mode::Collapsed) {
        // The picture of the drop-down button is the group's first.
        QIcon icon;
        for (QToolButton *b : m_body->findChildren<QToolButton *>()) {
            if (!b->icon().isNull()) {
                icon = b->icon();
                break;
            }
        }
        m_collapsedButton->setIcon(icon.isNull() ? fallbackIcon(m_caption, kLargeIcon) : icon);
        // Under the buttons, as the caption of a group in the ribbon.
        static_cast<QVBoxLayout *>(m_popup->layout())->insertWidget(0, m_body);
        m_body->show();
        m_captionLabel->hide();
        m_collapsedButton->show();
    }
}

void TRibbonGroup::showPopup()
{
    if (m_mode != Mode::Collapsed)
        return;
    // Placed again once shown: the skin's padding reaches the popup's buttons only then, and the
    // wider popup ran past the screen's edge.
    auto place = [this] {
        m_popup->adjustSize();
        PlacePopup(m_popup, m_collapsedButton);
    };
    place();
    m_popup->show();
    place();
}

// Runs of large buttons become small buttons with captions, three to a column.
void TRibbonGroup::packLargeButtons()
{
    const QList<QLayoutItem *> items = takeAll(m_columns);
    QVBoxLayout *column = nullptr;
    for (QLayoutItem *item : items) {
        auto *button = qobject_cast<QToolButton *>(item->widget());
        if (button && button->property(kLargeSlot).toBool()) {
            delete item;
            if (!column || column->count() >= kSmallSlots) {
                column = new QVBoxLayout;
                column->setSpacing(1);
                column->setContentsMargins(0, 0, 0, 0);
                m_columns->addLayout(column);
                m_packed.append(column);
            }
            setLook(button, button->defaultAction(), false);
            column->addWidget(button, 0, Qt::AlignLeft | Qt::AlignVCenter);
            continue;
        }
        column = nullptr;
        putBack(m_columns, item);
    }
}

void TRibbonGroup::unpackLargeButtons()
{
    const QList<QLayoutItem *> items = takeAll(m_columns);
    for (QLayoutItem *item : items) {
        QLayout *l = item->layout();
        if (l && m_packed.contains(l)) {
            while (l->count() > 0) {
                QLayoutItem *inner = l->takeAt(0);
                if (auto *button = qobject_cast<QToolButton *>(inner->widget())) {
                    setLook(button, button->defaultAction(), true);
                    m_columns->addWidget(button);
                }
                delete inner;
            }
            m_packed.removeAll(l);
            delete l;
            continue;
        }
        putBack(m_columns, item);
    }
}

QString TRibbonGroup::caption() const
{
    return m_caption;
}

QIcon TRibbonGroup::fallbackIcon(const QString &caption, int size)
{
    QString letters;
    for (const QString &word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word.at(0).isLetterOrNumber())
            letters += word.at(0).toUpper();
        if (letters.size() == 2)
            break;
    }
    if (size <= kSmallIcon)
        letters = letters.left(1);
    // Stable colour per caption, so a button keeps its look from run to run.
    static const QColor tints[] = {QColor(0x2b, 0x57, 0x9a), QColor(0x21, 0x73, 0x46), QColor(0xb7, 0x47, 0x2a),
                                   QColor(0x80, 0x39, 0x7b), QColor(0x0f, 0x6f, 0xa8), QColor(0x6b, 0x6b, 0x6b)};
    const QColor tint = tints[qHash(caption) % (sizeof(tints) / sizeof(tints[0]))];
    QIcon icon;
    for (const qreal dpr : {1.0, 2.0}) {
        QPixmap pixmap(QSize(size, size) * dpr);
        pixmap.setDevicePixelRatio(dpr);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        const qreal r = size / 6.0;
        p.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), r, r);
        QFont font = p.font();
        font.setBold(true);
        font.setPixelSize(size <= kSmallIcon ? size - 5 : size * 4 / 10);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, letters);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QToolButton *TRibbonGroup::makeButton(QAction *action, const QString &objectName, bool large)
{
    auto *button = new TRibbonButton(m_body);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setProperty(kLargeSlot, large);
    if (!objectName.isEmpty())
        button->setObjectName(objectName);
    setLook(button, action, large);
    forgetWidths();
    // Of what an action holds only its caption and visibility take room: enabling and checking,
    // which happen at every move of the caret, keep the measured widths.
    const auto room = [action] { return action->iconText() + (action->isVisible() ? u'+' : u'-'); };
    button->setProperty(kRoom, room());
    // The button takes the action's data again on every change; put back what is ours.
    connect(action, &QAction::changed, button, [this, button, action, room] {
        setLook(button, action, button->property(kLargeSlot).toBool() && m_mode != Mode::Compact);
        if (button->property(kRoom).toString() != room()) {
            button->setProperty(kRoom, room());
            forgetWidths();
        }
    });
    // A command chosen in the popup of a collapsed group closes the popup.
    connect(button, &QToolButton::triggered, this, [this] {
        if (m_mode == Mode::Collapsed)
            m_popup->hide();
    });
    return button;
}

QVBoxLayout *TRibbonGroup::smallColumn()
{
    if (!m_openColumn || m_openSlots >= kSmallSlots) {
        m_openColumn = new QVBoxLayout;
        m_openColumn->setSpacing(1);
        m_openColumn->setContentsMargins(0, 0, 0, 0);
        m_openColumn->addStretch(1);
        m_columns->addLayout(m_openColumn);
        m_openSlots = 0;
    }
    ++m_openSlots;
    return m_openColumn;
}

QToolButton *TRibbonGroup::addLargeButton(QAction *action, const QString &objectName)
{
    m_openColumn = nullptr;
    QToolButton *button = makeButton(action, objectName, true);
    m_columns->addWidget(button);
    return button;
}

QToolButton *TRibbonGroup::addSmallButton(QAction *action, const QString &objectName)
{
    QVBoxLayout *column = smallColumn();
    QToolButton *button = makeButton(action, objectName, false);
    column->insertWidget(column->count() - 1, button, 0, Qt::AlignLeft);
    return button;
}

QList<QToolButton *> TRibbonGroup::addSmallRow(const QList<QAction *> &actions, const QStringList &objectNames)
{
    QVBoxLayout *column = smallColumn();
    auto *row = new QHBoxLayout;
    row->setSpacing(1);
    QList<QToolButton *> buttons;
    for (int i = 0; i < actions.size(); ++i) {
        QToolButton *button = makeButton(actions.at(i), objectNames.value(i), false);
        row->addWidget(button);
        buttons.append(button);
    }
    row->addStretch(1);
    column->insertLayout(column->count() - 1, row);
    return buttons;
}

QComboBox *TRibbonGroup::addComboBox(const QString &label, const QString &objectName)
{
    forgetWidths();
    QVBoxLayout *column = smallColumn();
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    auto *caption = new QLabel(label, m_body);
    auto *combo = new QComboBox(m_body);
    combo->setMinimumWidth(120);
    combo->setMaxVisibleItems(20);
    if (!objectName.isEmpty())
        combo->setObjectName(objectName);
    caption->setBuddy(combo);
    row->addWidget(caption);
    row->addWidget(combo, 1);
    column->insertLayout(column->count() - 1, row);
    return combo;
}

void TRibbonGroup::addWidget(QWidget *widget, bool large)
{
    widget->setParent(m_body);
    forgetWidths();
    if (large) {
        m_openColumn = nullptr;
        m_columns->addWidget(widget);
        return;
    }
    QVBoxLayout *column = smallColumn();
    column->insertWidget(column->count() - 1, widget);
}

void TRibbonGroup::addSeparator()
{
    m_openColumn = nullptr;
    auto *line = new QFrame(m_body);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    m_columns->addWidget(line);
}
