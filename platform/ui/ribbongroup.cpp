#include "platform/ui/ribbongroup.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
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

// The style's size hint leaves no room for the padding of the skin's style sheet, and a caption
// cut to "S...s" helps nobody; keep room for the widest line.
void fitWidth(QToolButton *button, bool large)
{
    const QFontMetrics fm(button->font());
    int text = 0;
    for (const QString &line : button->text().split(QLatin1Char('\n')))
        text = qMax(text, fm.horizontalAdvance(line));
    const int width = large ? qMax(text, kLargeIcon) + 14 : text + kSmallIcon + 20;
    button->setMinimumWidth(qMax(large ? 44 : 0, width));
}
} // namespace

TRibbonGroup::TRibbonGroup(const QString &caption, QWidget *parent)
    : QWidget(parent)
    , m_caption(caption)
{
    setAttribute(Qt::WA_StyledBackground, true);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(3, 0, 3, 0);
    outer->setSpacing(1);
    m_columns = new QHBoxLayout;
    m_columns->setSpacing(2);
    m_columns->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(m_columns, 1);
    m_captionLabel = new QLabel(caption, this);
    m_captionLabel->setObjectName(QStringLiteral("ribbonGroupCaption"));
    m_captionLabel->setAlignment(Qt::AlignCenter);
    outer->addWidget(m_captionLabel);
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
    auto *button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    if (!objectName.isEmpty())
        button->setObjectName(objectName);
    if (action->icon().isNull())
        button->setIcon(fallbackIcon(action->iconText(), large ? kLargeIcon : kSmallIcon));
    if (large) {
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(kLargeIcon, kLargeIcon));
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    } else {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(kSmallIcon, kSmallIcon));
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    }
    if (large)
        button->setText(twoLineCaption(action->iconText()));
    fitWidth(button, large);
    // The button takes the action's data again on every change; put back what is ours.
    connect(action, &QAction::changed, button, [button, action, large] {
        if (action->icon().isNull())
            button->setIcon(fallbackIcon(action->iconText(), large ? kLargeIcon : kSmallIcon));
        if (large)
            button->setText(twoLineCaption(action->iconText()));
        fitWidth(button, large);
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
    QVBoxLayout *column = smallColumn();
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    auto *caption = new QLabel(label, this);
    auto *combo = new QComboBox(this);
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
    widget->setParent(this);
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
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    m_columns->addWidget(line);
}
