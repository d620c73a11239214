/*
 * Builds a status bar from named panels added as permanent widgets, recording each by name and in
 * insertion order through wrap. Tool panels hold a horizontal layout that addItemWidget fills with
 * labels, buttons and separators. Text panels are eliding labels that either keep a fixed width or
 * stretch into the leftover room. On every resize and layout request, dropPanelsThatDoNotFit hides
 * panels from the right until every visible panel gets its minimum width. It then shows hidden
 * ones again when the stretching panel has room for them, and a flag stops that pass from
 * re-entering itself.
 */
#include "platform/ui/ribbonstatusbar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QScopedValueRollback>
#include <QToolButton>

namespace {

// The room kept between two panels when deciding whether a left-out one comes back.
constexpr int kPanelGap = 8;

// A label that cuts its text with an ellipsis instead of growing the bar.
class ElidingLabel : public QLabel
{
public:
    using QLabel::QLabel;

    // The whole text is kept apart from the shown, cut text, so fullText and the tooltip give it
    // back untouched.
    void setFullText(const QString &text)
    {
        m_full = text;
        setToolTip(text);
        updateText();
    }
    QString fullText() const { return m_full; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        updateText();
    }
    // A zero minimum width lets the layout shrink the label to nothing; the text then elides
    // instead of widening the bar.
    QSize minimumSizeHint() const override { return QSize(0, QLabel::minimumSizeHint().height()); }

private:
    // Leaves 4 pixels of slack inside the width; qMax keeps the width passed in non-negative when
    // the label is narrower than 4 pixels.
    void updateText() { QLabel::setText(fontMetrics().elidedText(m_full, Qt::ElideRight, qMax(0, width() - 4))); }
    QString m_full;
};

// A label with a small glyph in front of its caption.
class GlyphLabel : public QLabel
{
public:
    GlyphLabel(const QIcon &icon, const QString &text)
        : QLabel(text)
        , m_icon(icon)
    {
        setIndent(0);
        // The left margin of kGlyph + kGap (20 pixels) moves the text right, leaving room for the
        // glyph drawn in paintEvent.
        setContentsMargins(kGlyph + kGap, 0, 0, 0);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        QPainter p(this);
        // The glyph sits at the left edge, centred vertically: in a 22-pixel-high label it starts
        // at row 3 and ends at row 18.
        m_icon.paint(&p, QRect(0, (height() - kGlyph) / 2, kGlyph, kGlyph));
    }

private:
    static constexpr int kGlyph = 16;
    static constexpr int kGap = 4;
    QIcon m_icon;
};

} // namespace

TRibbonStatusBar::TRibbonStatusBar(QWidget *parent)
    : QStatusBar(parent)
{
    setAttribute(Qt::WA_StyledBackground, true);
    setSizeGripEnabled(false);
}

QWidget *TRibbonStatusBar::wrap(const QString &name, QWidget *widget)
{
    // A second panel with the same name replaces the first in the hash but is listed twice in
    // m_order.
    widget->setProperty("statusPanel", name);
    m_panels.insert(name, widget);
    m_order.append(name);
    return widget;
}

QWidget *TRibbonStatusBar::addToolPanel(const QString &name)
{
    auto *bar = new QWidget(this);
    bar->setObjectName(name);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);
    addPermanentWidget(bar, 0);
    wrap(name, bar);
    return bar;
}

QLabel *TRibbonStatusBar::addTextPanel(const QString &name, int width)
{
    auto *label = new ElidingLabel(this);
    label->setObjectName(name);
    // A positive width pins the label. Zero or negative makes it ignore its size hint and take the
    // remaining room with stretch 1, which makes it the spare panel in dropPanelsThatDoNotFit.
    if (width > 0) {
        label->setFixedWidth(width);
        addPermanentWidget(label, 0);
    } else {
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        addPermanentWidget(label, 1);
    }
    wrap(name, label);
    return label;
}

void TRibbonStatusBar::addWidgetPanel(const QString &name, QWidget *widget, int stretch)
{
    // A name the widget already has is kept.
    if (widget->objectName().isEmpty())
        widget->setObjectName(name);
    addPermanentWidget(widget, stretch);
    wrap(name, widget);
}

QWidget *TRibbonStatusBar::addKeyboardStatePanel(const QString &name)
{
    auto *panel = new QWidget(this);
    panel->setObjectName(name);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(2);
    for (const char *key : {"CAPS", "NUM", "SCRL"})
        layout->addWidget(new QLabel(QString::fromLatin1(key), panel));
    // Only the INS label is kept, so setOverwriteMode can switch it; CAPS, NUM and SCRL stay fixed
    // text.
    m_insLabel = new QLabel(QStringLiteral("INS"), panel);
    m_insLabel->setObjectName(name + QStringLiteral("Insert"));
    layout->addWidget(m_insLabel);
    addPermanentWidget(panel, 0);
    wrap(name, panel);
    return panel;
}

QWidget *TRibbonStatusBar::panel(const QString &name) const
{
    // Null for an unknown name.
    return m_panels.value(name);
}

QStringList TRibbonStatusBar::panelNames() const
{
    return m_order;
}

void TRibbonStatusBar::setPanelText(const QString &name, const QString &text)
{
    QWidget *w = panel(name);
    // ElidingLabel has no Q_OBJECT, so qobject_cast cannot tell it from a QLabel; it is checked
    // first because plain setText on it would be replaced by the old full text at the next resize.
    if (auto *eliding = dynamic_cast<ElidingLabel *>(w))
        eliding->setFullText(text);
    else if (auto *label = qobject_cast<QLabel *>(w))
        label->setText(text);
}

QString TRibbonStatusBar::panelText(const QString &name) const
{
    QWidget *w = panel(name);
    if (auto *eliding = dynamic_cast<ElidingLabel *>(w))
        return eliding->fullText();
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    return QString();
}

QLabel *TRibbonStatusBar::addStaticItem(const QString &panelName, const QString &objectName, const QString &caption,
                                        const QIcon &icon)
{
    // A panel without a layout, such as a text panel, cannot hold items, so null is returned.
    if (!panel(panelName) || !panel(panelName)->layout())
        return nullptr;
    QLabel *label = nullptr;
    // No icon gives a plain caption label, an icon without a caption gives a 16-pixel pixmap, and
    // both give a GlyphLabel.
    if (icon.isNull()) {
        label = new QLabel(caption);
    } else if (caption.isEmpty()) {
        label = new QLabel;
        label->setPixmap(icon.pixmap(16, 16));
    } else {
        label = new GlyphLabel(icon, caption);
    }
    label->setObjectName(objectName);
    addItemWidget(panelName, label);
    return label;
}

QToolButton *TRibbonStatusBar::addButton(const QString &panelName, QAction *action, const QString &objectName)
{
    if (!panel(panelName) || !panel(panelName)->layout())
        return nullptr;
    auto *button = new QToolButton;
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    // Text-only style for an action without an icon, so no empty icon room is reserved.
    button->setToolButtonStyle(action->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
    if (!objectName.isEmpty())
        button->setObjectName(objectName);
    addItemWidget(panelName, button);
    return button;
}

void TRibbonStatusBar::addItemWidget(const QString &panelName, QWidget *widget)
{
    QWidget *bar = panel(panelName);
    // The widget is deleted when the panel is missing or has no layout, so a caller must not use
    // it after this call; a separator for such a panel is deleted this way too.
    if (!bar || !bar->layout()) {
        delete widget;
        return;
    }
    // Reparenting makes the panel own the widget.
    widget->setParent(bar);
    bar->layout()->addWidget(widget);
}

void TRibbonStatusBar::addSeparator(const QString &panelName)
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    addItemWidget(panelName, line);
}

void TRibbonStatusBar::setOverwriteMode(bool overwrite)
{
    if (m_insLabel)
        m_insLabel->setText(overwrite ? QStringLiteral("OVR") : QStringLiteral("INS"));
}

QSize TRibbonStatusBar::minimumSizeHint() const
{
    // A zero width lets the window get narrower than the panels together; the height stays the
    // base class's.
    return QSize(0, QStatusBar::minimumSizeHint().height());
}

void TRibbonStatusBar::resizeEvent(QResizeEvent *event)
{
    QStatusBar::resizeEvent(event);
    dropPanelsThatDoNotFit();
}

bool TRibbonStatusBar::event(QEvent *event)
{
    const bool handled = QStatusBar::event(event);
    // A panel that grows ("Modified" shown, a line number of more digits) takes room from the
    // others without the bar changing its size.
    if (event->type() == QEvent::LayoutRequest)
        dropPanelsThatDoNotFit();
    return handled;
}

int TRibbonStatusBar::needOf(const QWidget *panel)
{
    // A panel needs the larger of its minimum size hint and its set minimum width, so a text panel
    // fixed at 120 needs 120.
    return qMax(panel->minimumSizeHint().width(), panel->minimumWidth());
}

void TRibbonStatusBar::dropPanelsThatDoNotFit()
{
    // Show, hide and activate below can bring resize and layout events back here; the flag,
    // restored by the rollback on every return, ends such nested calls at once.
    if (m_fitting || !layout())
        return;
    const QScopedValueRollback<bool> guard(m_fitting, true);
    // Geometry is settled first so the widths compared below are current.
    layout()->activate();
    // Panels in the order they show, the one that stretches (which may shrink to nothing) apart.
    QList<QWidget *> panels;
    QWidget *spare = nullptr;
    for (const QString &name : std::as_const(m_order)) {
        QWidget *panel = m_panels.value(name);
        // A hidden panel not in m_dropped was hidden elsewhere and is left alone, while panels
        // dropped here still take part.
        if (!panel || (panel->isHidden() && !m_dropped.contains(panel)))
            continue; // hidden by its owner
        // If several panels ignore their width, only the last in m_order becomes the spare and the
        // others take no part.
        if (panel->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
            spare = panel;
        else
            panels << panel;
    }
    // Their order in the bar's row, which hidden panels keep too.
    auto placeOf = [this](QWidget *panel) {
        // The bar's own layout holds the panels in inner box layouts, so each is searched; a panel
        // not found gets -1 and sorts first.
        for (const QBoxLayout *row : layout()->findChildren<QBoxLayout *>()) {
            if (const int i = row->indexOf(panel); i >= 0)
                return i;
        }
        return -1;
    };
    std::sort(panels.begin(), panels.end(), [&placeOf](QWidget *a, QWidget *b) { return placeOf(a) < placeOf(b); });
    auto squeezed = [&panels, this] {
        for (QWidget *panel : std::as_const(panels)) {
            // Dropped panels are hidden, so only the visible ones are checked against their need.
            if (!m_dropped.contains(panel) && panel->width() < needOf(panel))
                return true;
        }
        return false;
    };
    // Too little room: panels are left out from the right, the first one always stays.
    while (squeezed()) {
        QWidget *last = nullptr;
        // The search stops at index 1, so panel 0 is never dropped. With panels A, B, C and C
        // already dropped, B is picked; with only A left visible, the loop breaks.
        for (qsizetype i = panels.size() - 1; i > 0 && !last; --i) {
            if (!m_dropped.contains(panels.at(i)))
                last = panels.at(i);
        }
        if (!last)
            break;
        m_dropped.append(last);
        last->hide();
        // Activating after each hide gives the remaining panels their new widths before squeezed
        // checks again.
        layout()->activate();
    }
    // Room to spare: a panel left out comes back when it fits there, the leftmost first.
    for (QWidget *next : std::as_const(panels)) {
        // A dropped panel comes back only if the spare is at least its need plus 8 pixels: a panel
        // needing 120 returns with a 130-pixel spare but stays out with 125.
        if (!spare || !m_dropped.contains(next) || spare->width() < needOf(next) + kPanelGap)
            continue;
        m_dropped.removeAll(next);
        next->show();
        layout()->activate();
        // If showing it leaves some visible panel narrower than its need, it is hidden and listed
        // as dropped again, and the next panel is tried.
        if (squeezed()) {
            m_dropped.append(next);
            next->hide();
            layout()->activate();
        }
    }
}
