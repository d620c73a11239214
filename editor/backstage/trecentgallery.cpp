#include "editor/backstage/trecentgallery.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// An entry: its caption over its path. A path too long for the row is elided in the middle (the
// hint holds it whole), so that the row's pin button stays in view.
class TRecentItemButton : public QToolButton
{
public:
    TRecentItemButton(const QString &caption, const QString &description, QWidget *parent)
        : QToolButton(parent)
        , m_caption(caption)
        , m_description(description)
    {
        setText(m_caption + u'\n' + m_description);
    }

    // Room for the caption; the path takes what is left.
    QSize minimumSizeHint() const override
    {
        return QSize(chrome() + textWidth(m_caption), sizeHint().height());
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QToolButton::resizeEvent(event);
        fitText();
    }
    void changeEvent(QEvent *event) override
    {
        QToolButton::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            fitText();
    }

private:
    int textWidth(const QString &text) const
    {
        return fontMetrics().size(Qt::TextShowMnemonic, text).width();
    }
    // The button's width beside its text: icon, spacing, margins and padding.
    int chrome() const { return QToolButton::sizeHint().width() - textWidth(text()); }

    void fitText()
    {
        // Eliding measures in fractions of a pixel, the hint in whole ones rounded up: a path just
        // within the room by the one can be a pixel past it by the other.
        const int room = width() - chrome();
        QString shown;
        for (int within = room;; --within) {
            shown = fontMetrics().elidedText(m_description, Qt::ElideMiddle, within, Qt::TextShowMnemonic);
            if (within <= 0 || textWidth(shown) <= room)
                break;
        }
        const QString text = m_caption + u'\n' + shown;
        if (text != this->text())
            setText(text);
    }

    QString m_caption;
    QString m_description;
};

} // namespace

TRecentGallery::TRecentGallery(TRecentDocumentsController *controller, TRecentDocumentsController::List list,
                               bool withPins, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_list(list)
    , m_withPins(withPins)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(2);
    m_layout->addStretch(1);
    connect(controller, &TRecentDocumentsController::changed, this,
            [this](TRecentDocumentsController::List changed) {
                if (changed != m_list)
                    return;
                // A hidden column is built when it shows: opening many documents at once changes
                // the lists once for each.
                if (isVisible())
                    rebuild();
                else
                    m_stale = true;
            });
    rebuild();
}

QIcon TRecentGallery::imageOf(int imageIndex)
{
    const QStyle::StandardPixmap kinds[] = {QStyle::SP_FileIcon, QStyle::SP_DirIcon, QStyle::SP_FileDialogDetailedView,
                                            QStyle::SP_ComputerIcon};
    // Made once per style: the lists are drawn again at every document opened.
    static QPointer<QStyle> madeFor;
    static QIcon made[4];
    const int kind = qBound(0, imageIndex, 3);
    if (madeFor != QApplication::style()) {
        madeFor = QApplication::style();
        for (QIcon &icon : made)
            icon = QIcon();
    }
    if (made[kind].isNull()) {
        // Some of the style's pictures come at 16 px only; every row shows them at 32.
        QPixmap picture = QApplication::style()->standardIcon(kinds[kind]).pixmap(32);
        if (picture.width() < 32)
            picture = picture.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        made[kind] = QIcon(picture);
    }
    return made[kind];
}

int TRecentGallery::itemCount()
{
    rebuildIfStale();
    return int(m_items.size());
}

QToolButton *TRecentGallery::itemButton(int index)
{
    rebuildIfStale();
    return m_items.value(index);
}

QToolButton *TRecentGallery::pinButton(int index)
{
    rebuildIfStale();
    return m_pins.value(index);
}

void TRecentGallery::showEvent(QShowEvent *event)
{
    rebuildIfStale();
    QWidget::showEvent(event);
}

void TRecentGallery::rebuildIfStale()
{
    if (m_stale)
        rebuild();
}

void TRecentGallery::rebuild()
{
    m_stale = false;
    // Rows are few (ten at most), so the column is simply made again.
    while (m_layout->count() > 1) {
        QLayoutItem *item = m_layout->takeAt(0);
        // The row may be the sender of the click that led here, so it goes later, unseen.
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    m_items.clear();
    m_pins.clear();
    if (!m_controller)
        return;
    const QList<TRecentEntry> &entries = m_controller->entries(m_list);
    for (int i = 0; i < entries.size(); ++i) {
        const TRecentEntry &e = entries.at(i);
        auto *row = new QWidget(this);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        auto *button = new TRecentItemButton(e.Caption, e.Description, row);
        button->setObjectName(QStringLiteral("item%1").arg(i));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        button->setIcon(imageOf(e.ImageIndex));
        button->setIconSize(QSize(32, 32));
        button->setToolTip(e.Hint);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const QString path = e.Hint;
        connect(button, &QToolButton::clicked, this, [this, path] { emit itemClicked(path); });
        rowLayout->addWidget(button, 1);
        m_items << button;
        if (m_withPins) {
            auto *pin = new QToolButton(row);
            pin->setObjectName(QStringLiteral("pin%1").arg(i));
            pin->setAutoRaise(true);
            pin->setCheckable(true);
            pin->setChecked(e.Pinned);
            pin->setText(e.Pinned ? QStringLiteral("\u25C9") : QStringLiteral("\u25CB"));
            pin->setToolTip(e.Pinned ? tr("Unpin this item from the list") : tr("Pin this item to the list"));
            connect(pin, &QToolButton::toggled, this, [this, i](bool on) {
                if (m_controller)
                    m_controller->setPinned(m_list, i, on);
            });
            rowLayout->addWidget(pin);
            m_pins << pin;
        }
        m_layout->insertWidget(i, row);
    }
}
