/*
 * Inspects a live Qt widget tree for faults of look and returns each fault as one line of text,
 * most of them naming the widget by class and object name. The checks measure the tree in place:
 * text fit, controls clipped by their parents, stray grips and toolbars, and placement on the
 * screen. Contrast is judged from renders, where the most common colour of an area is taken as its
 * ground. The geometry helpers map every rectangle into the inspected window's coordinates, and
 * one of them exempts parents that can scroll. Call settle first so layouts stop moving before
 * anything is measured; hiddenFocus and escapeKept change focus or send keys, so they alter the
 * window they inspect.
 */
#include "tests/look/lookcheck.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSizeGrip>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTest>
#include <QTableView>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QWidget>

#include <cmath>

namespace LookCheck {

namespace {

// WCAG 2's least contrast of normal text; the parts of a control that are no text need 3:1.
constexpr double kTextContrast = 4.5;
// Applied only to the box or circle of check boxes and radio buttons in poorContrast.
constexpr double kPartContrast = 3.0;

// Turns an 8-bit sRGB channel into linear light: a straight segment near black, then the 2.4 power
// curve; e.g. 128 gives v = 0.502 and about 0.216, while 255 gives 1.0.
double channel(int c)
{
    const double v = c / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Relative luminance from the linear channels, weighted towards green; black is 0 and white is 1.
double luminance(const QColor &c)
{
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// Class name followed by the object name when one is set, e.g. "QLabel slbModif".
QString nameOf(const QWidget *w)
{
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        name += QLatin1Char(' ') + w->objectName();
    return name;
}

// The text as drawn: mnemonic ampersands gone, rich text as plain, the widest line.
QString shownText(QString text)
{
    // Doubled ampersands are parked on a placeholder so removing the single mnemonic ones keeps
    // them: "Save && &Close" becomes "Save & Close".
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// Width of the widest line after mnemonics are stripped; empty text gives 0.
int textWidth(const QFontMetrics &fm, const QString &text)
{
    int widest = 0;
    for (const QString &line : shownText(text).split(QLatin1Char('\n')))
        widest = qMax(widest, fm.horizontalAdvance(line));
    return widest;
}

// Only the top-left corner is mapped; the size is kept as it is.
QRect inWindow(const QWidget *w, const QRect &r, const QWidget *window)
{
    return QRect(w->mapTo(window, r.topLeft()), r.size());
}

// The part of the widget that its parents let show, in window coordinates; a parent that
// scrolls in that direction shows every part in turn, unless its own parents cut it.
QRect shownPart(const QWidget *w, const QWidget *window, bool *scrolls)
{
    // Starts from the whole widget and narrows it by each ancestor's rectangle below the window.
    QRect part = inWindow(w, w->rect(), window);
    *scrolls = false;
    // The walk stops at the inspected window or at the first ancestor that is a window of its own.
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        // The ancestor is a scroll area's viewport, and at least one scroll bar is allowed;
        // clipping by it counts as scrolling rather than cutting.
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget())) {
            if (area->viewport() == p && (area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff
                                          || area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)) {
                bool areaScrolls = false;
                const QRect areaPart = shownPart(area, window, &areaScrolls);
                // The exemption holds only if the scroll area is itself shown whole or also lies
                // in something that scrolls, found by the same walk from the area upwards.
                if (areaScrolls || areaPart == inWindow(area, area->rect(), window)) {
                    *scrolls = true;
                    break;
                }
            }
        }
        // Intersects with every ancestor's rectangle, so the result is what all of them leave
        // visible.
        part &= inWindow(p, p->rect(), window);
        if (p->isWindow())
            break;
    }
    // The last clip is the window's own rectangle, so parts off the window's edge count as not
    // shown.
    return part & window->rect();
}

// The part of the widget drawn as the window stands now, in window coordinates.
QRect drawnPart(const QWidget *w, const QWidget *window)
{
    // Same walk as shownPart without the scroll exemption: exactly what is painted now.
    QRect part = inWindow(w, w->rect(), window);
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        part &= inWindow(p, p->rect(), window);
        if (p->isWindow())
            break;
    }
    return part & window->rect();
}

// Excludes hidden widgets, zero-sized ones and those living in a different top-level window, such
// as popups.
bool shown(const QWidget *w, const QWidget *window)
{
    return w->isVisibleTo(window) && w->window() == window->window() && w->width() > 0 && w->height() > 0;
}

// Works out the room each kind of text widget needs. It then reports at most one fault: the widget
// is too small, a later sibling covers it, or an ancestor clips it. Widget types not listed below
// return without a check.
void checkFit(QWidget *w, QWidget *window, QStringList &faults)
{
    const QFontMetrics fm(w->font());
    QString text;
    int needW = 0;
    int needH = 0;
    // Labels showing a pixmap are skipped. Wrapped labels are checked only for the height their
    // width gives; others are checked for sizeHint width and one font height per line, with no
    // height check for rich text.
    if (auto *label = qobject_cast<QLabel *>(w)) {
        text = label->text();
        if (text.isEmpty() || !label->pixmap().isNull())
            return;
        const QRect box = label->contentsRect();
        if (label->wordWrap()) {
            needW = 0;
            needH = label->heightForWidth(label->width());
        } else {
            needW = label->sizeHint().width();
            needH = Qt::mightBeRichText(text) ? 0 : fm.height() * int(text.count(QLatin1Char('\n')) + 1);
        }
        // A label whose text holds an ellipsis character is reported as elided even when it fits.
        if (text.contains(QChar(0x2026)))
            faults << QStringLiteral("%1 \"%2\": elided").arg(nameOf(w), text);
        Q_UNUSED(box)
    } else if (auto *tool = qobject_cast<QToolButton *>(w)) {
        text = tool->text();
        // Icon-only tool buttons show no text, so there is nothing to fit.
        if (text.isEmpty() || tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return;
        // Only width is checked for tool buttons, check boxes and radio buttons; their needH stays
        // 0.
        needW = tool->sizeHint().width();
    } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
        text = check->text();
        needW = check->sizeHint().width();
    } else if (auto *radio = qobject_cast<QRadioButton *>(w)) {
        text = radio->text();
        needW = radio->sizeHint().width();
    } else if (auto *push = qobject_cast<QPushButton *>(w)) {
        text = push->text();
        // The style's least width of a button is no need of its text, but its margins and frame
        // are: text that runs into the frame reads as cut.
        const int margin = push->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push)
                           + push->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, push);
        // The icon counts as its width plus a 4 px gap; e.g. a 60 px text with a 16 px icon and a
        // margin of 4 needs 60 + 20 + 8 = 88 px.
        needW = textWidth(fm, text) + (push->icon().isNull() ? 0 : push->iconSize().width() + 4) + margin * 2;
    } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
        text = group->title();
        // Adds 20 px for a checkable title's box and 12 px for the frame around the title.
        needW = textWidth(fm, text) + (group->isCheckable() ? 20 : 0) + 12;
    } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
        // Each visible tab is judged on its own rectangle: it must hold its text plus 8 px and lie
        // wholly inside the bar. The return after the loop skips the checks below.
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i))
                continue;
            const QRect r = tabs->tabRect(i);
            const int need = textWidth(fm, tabs->tabText(i)) + 8;
            if (r.width() < need || !tabs->rect().contains(r))
                faults << QStringLiteral("%1 tab \"%2\": %3 px of %4").arg(nameOf(w), tabs->tabText(i)).arg(r.width()).arg(need);
        }
        return;
    } else if (auto *header = qobject_cast<QHeaderView *>(w)) {
        // Only horizontal headers with a model have column captions to measure.
        if (!header->model() || header->orientation() != Qt::Horizontal)
            return;
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int logical = 0; logical < header->count(); ++logical) {
            if (header->isSectionHidden(logical))
                continue;
            const QString caption = header->model()->headerData(logical, Qt::Horizontal).toString();
            const int need = textWidth(fm, caption) + 2 * margin;
            const int pos = header->sectionViewportPosition(logical);
            // Sections scrolled out of the header's viewport are not judged.
            if (pos < 0 || pos >= header->viewport()->width())
                continue;
            // A section must hold its caption plus the header margin on both sides.
            if (header->sectionSize(logical) < need)
                faults << QStringLiteral("%1 column \"%2\": %3 px of %4")
                              .arg(nameOf(w), caption).arg(header->sectionSize(logical)).arg(need);
        }
        return;
    } else {
        return;
    }
    // Reached by check boxes, radio buttons, push buttons and group boxes without text.
    if (text.isEmpty())
        return;
    // The fault reports the widget's size first and then what it needs.
    if (needW > w->width() || needH > w->height()) {
        faults << QStringLiteral("%1 \"%2\": %3 x %4 px for %5 x %6")
                      .arg(nameOf(w), shownText(text))
                      .arg(w->width()).arg(w->height()).arg(needW).arg(needH);
        return;
    }
    // A sibling laid over the text hides part of it.
    if (auto *label = qobject_cast<QLabel *>(w); label && w->parentWidget() && !label->wordWrap()) {
        // Taken in the parent's coordinates, like the siblings' geometry; for a left-aligned label
        // only the span its text takes counts.
        QRect textRect = w->geometry();
        if (label->alignment() & Qt::AlignLeft)
            textRect.setWidth(qMin(w->width(), label->sizeHint().width()));
        // Only siblings after the label in the parent's child list are tested; Qt paints those
        // above it.
        const QList<QWidget *> siblings = w->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            QWidget *s = siblings.at(i);
            // Separate windows and hidden siblings cover nothing.
            if (!s->isWindow() && s->isVisibleTo(window) && s->geometry().intersects(textRect)) {
                faults << QStringLiteral("%1 \"%2\": covered by %3").arg(nameOf(w), shownText(text), nameOf(s));
                return;
            }
        }
    }
    bool scrolls = false;
    const QRect part = shownPart(w, window, &scrolls);
    // Clipping is a fault only where no ancestor scrolls the widget into view.
    if (!scrolls && part != inWindow(w, w->rect(), window))
        faults << QStringLiteral("%1 \"%2\": cut by its parent (%3 x %4 px shown of %5 x %6)")
                      .arg(nameOf(w), shownText(text))
                      .arg(qMax(0, part.width())).arg(qMax(0, part.height())).arg(w->width()).arg(w->height());
}

// Cells of a view with columns whose text does not fit their column while another column of the
// same view has the room they lack to spare (the widths are dealt out badly), or in more than one
// column at once (the view is too small).
void checkCells(QAbstractItemView *view, QStringList &faults)
{
    // Only tree and table views have a header to measure against; list views return.
    QHeaderView *header = nullptr;
    if (auto *tree = qobject_cast<QTreeView *>(view))
        header = tree->header();
    else if (auto *table = qobject_cast<QTableView *>(view))
        header = table->horizontalHeader();
    QAbstractItemModel *model = view->model();
    // Wrapped cells take the lines they need.
    if (!header || header->isHidden() || !model || (qobject_cast<QTableView *>(view) && qobject_cast<QTableView *>(view)->wordWrap()))
        return;
    const QFontMetrics fm(view->font());
    // Both sides' focus-frame margin plus one pixel each; a metric of 2 gives 6 px.
    const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    // At most the first 40 rows are measured.
    const int rows = qMin(model->rowCount(view->rootIndex()), 40);
    // A visible column's logical index, the widest need found in it, its current width and the
    // text that needed most.
    struct Column { int logical; int need; int width; QString widest; };
    QList<Column> columns;
    for (int logical = 0; logical < header->count(); ++logical) {
        if (header->isSectionHidden(logical))
            continue;
        Column c{logical, 0, header->sectionSize(logical), QString()};
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = model->index(row, logical, view->rootIndex());
            const QString text = model->data(index).toString();
            int need = fm.horizontalAdvance(text) + margin;
            // A decorated cell adds the view's icon width plus a 4 px gap, or 20 px when no icon
            // size is set.
            if (!model->data(index, Qt::DecorationRole).isNull())
                need += view->iconSize().isValid() ? view->iconSize().width() + 4 : 20;
            // The column shown leftmost in a tree with root decoration also needs the branch
            // indentation.
            if (logical == header->logicalIndex(0))
                if (auto *tree = qobject_cast<QTreeView *>(view); tree && tree->rootIsDecorated())
                    need += tree->indentation();
            if (need > c.need) {
                c.need = need;
                c.widest = text;
            }
        }
        columns << c;
    }
    // One overlong value may be cut (a digest in a narrow window); several columns cut at once
    // mean the view was given too little room.
    QStringList cutColumns;
    for (const Column &c : std::as_const(columns)) {
        if (c.need > c.width)
            cutColumns << QStringLiteral("%1 (\"%2\", %3 px of %4)").arg(model->headerData(c.logical, Qt::Horizontal).toString(),
                                                                      c.widest).arg(c.width).arg(c.need);
    }
    if (cutColumns.size() > 1)
        faults << QStringLiteral("%1: cells cut in the columns %2").arg(nameOf(view), cutColumns.join(QStringLiteral(", ")));
    // Example: a column needing 150 px in 120 lacks 30; another column 200 px wide needing 160
    // spares 40 ≥ 30, which is a fault. The cut column can never match itself, since its spare is
    // −lack.
    for (const Column &cut : std::as_const(columns)) {
        const int lack = cut.need - cut.width;
        if (lack <= 0)
            continue;
        for (const Column &roomy : std::as_const(columns)) {
            if (roomy.width - roomy.need >= lack) {
                faults << QStringLiteral("%1 cell \"%2\": %3 px of %4, while column %5 has %6 px to spare")
                              .arg(nameOf(view), cut.widest).arg(cut.width).arg(cut.need)
                              .arg(model->headerData(roomy.logical, Qt::Horizontal).toString())
                              .arg(roomy.width - roomy.need);
                // One fault per cut column, naming the first roomy column found.
                break;
            }
        }
    }
}

// The window rendered three times as fine: there the stems of a small font fill whole pixels and
// show the text's own colour, which at one pixel antialiasing blends with the background by as
// much as the machine's font is thin.
QImage renderFine(QWidget *window)
{
    // The device pixel ratio of 3 makes render paint at three times scale while callers keep using
    // window coordinates.
    constexpr int scale = 3;
    QImage image(window->size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    // Filled with the window colour first, so transparent areas sample as the ground rather than
    // as black.
    image.fill(window->palette().color(QPalette::Window));
    window->render(&image);
    return image;
}

// Contrast of the text in an area of the rendered window (in the window's coordinates):
// background = the most common colour, text = the colour farthest from it.
double areaContrast(const QImage &image, const QRect &area)
{
    // Area converted to device pixels and clipped to the image; e.g. (10,5 20 x 8) at scale 3
    // becomes (30,15 60 x 24).
    const qreal scale = image.devicePixelRatio();
    const QRect r = QRect((QPointF(area.topLeft()) * scale).toPoint(), (QSizeF(area.size()) * scale).toSize())
                    & image.rect();
    // Nothing to sample: 21, the highest possible ratio, so no fault follows.
    if (r.isEmpty())
        return 21;
    // Alpha is forced opaque so equal colours with different alpha count together.
    QHash<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[line[x] | 0xff000000];
    }
    // Ties for most common go to whichever colour QHash iteration meets first, which is
    // unspecified.
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    // Starts at 1, the value an area of a single colour gives.
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = qMax(best, contrastRatio(QColor(background), QColor(it.key())));
    return best;
}

// Where a widget draws its text, in its own coordinates.
QRect textArea(QWidget *w)
{
    // Tool buttons skip the icon's height or width plus 2 px, following the button's style.
    if (auto *tool = qobject_cast<QToolButton *>(w)) {
        const QSize icon = tool->iconSize();
        switch (tool->toolButtonStyle()) {
        case Qt::ToolButtonTextUnderIcon:
            return w->rect().adjusted(0, icon.height() + 2, 0, 0);
        case Qt::ToolButtonTextBesideIcon:
            return w->rect().adjusted(icon.width() + 2, 0, 0, 0);
        default:
            return w->rect();
        }
    }
    // The style's contents rectangle holds the text and leaves out the indicator.
    if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
        QStyleOptionButton option;
        option.initFrom(w);
        const bool radio = qobject_cast<QRadioButton *>(w);
        return w->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, w);
    }
    // Push buttons are inset 3 px; with an icon the left edge also skips the icon width plus 6 px.
    if (auto *push = qobject_cast<QPushButton *>(w)) {
        if (!push->icon().isNull())
            return w->rect().adjusted(push->iconSize().width() + 6, 3, -3, -3);
        return w->rect().adjusted(3, 3, -3, -3);
    }
    return w->contentsRect();
}

bool hasText(QWidget *w)
{
    // A label of blanks only (a dialog's place kept for a later message) shows no text.
    if (auto *label = qobject_cast<QLabel *>(w))
        return !label->text().trimmed().isEmpty() && label->pixmap().isNull();
    // A button has text unless the text is empty or it is an icon-only tool button.
    if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        auto *tool = qobject_cast<QToolButton *>(w);
        return !button->text().isEmpty() && !(tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly);
    }
    // Every other widget counts as textless, so poorContrast judges text only on labels and
    // buttons.
    return false;
}

} // namespace

// Symmetric and between 1 and 21: white on black gives 1.05 / 0.05 = 21, and white on channel-128
// grey gives 1.05 / 0.266, about 3.95.
double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QStringList cutTexts(QWidget *window)
{
    QStringList faults;
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    // Every descendant shown in the window gets the fit check; item views also get the cell check.
    for (QWidget *w : all) {
        if (!shown(w, window))
            continue;
        checkFit(w, window, faults);
        if (auto *view = qobject_cast<QAbstractItemView *>(w))
            checkCells(view, faults);
    }
    return faults;
}

QStringList poorContrast(QWidget *window)
{
    QStringList faults;
    // Rendered once at three times scale; every widget's area is sampled from this one image.
    const QImage image = renderFine(window);
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (QWidget *w : all) {
        // Disabled widgets are not judged.
        if (!shown(w, window) || !w->isEnabled())
            continue;
        bool scrolls = false;
        // Only the scroll flag is used here; the judged area comes from drawnPart.
        shownPart(w, window, &scrolls);
        // Where the widget scrolls, what lies partly out of sight shows a sliver or nothing, as the
        // fonts' sizes decide: only what shows whole is judged.
        const QRect part = drawnPart(w, window);
        if (part.isEmpty())
            continue;
        // Where an ancestor scrolls, only rectangles drawn whole are judged; otherwise the clipped
        // part is judged.
        const auto judged = [&](const QRect &r) { return !scrolls || (r & part) == r; };
        const QRect text = inWindow(w, textArea(w), window);
        if (hasText(w) && judged(text)) {
            const double ratio = areaContrast(image, text & part);
            if (ratio < kTextContrast)
                faults << QStringLiteral("%1 \"%2\": contrast %3").arg(nameOf(w), shownText(qobject_cast<QLabel *>(w)
                    ? qobject_cast<QLabel *>(w)->text() : qobject_cast<QAbstractButton *>(w)->text())).arg(ratio, 0, 'f', 2);
        }
        if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
            // The box or circle itself must show, checked or not.
            QStyleOptionButton option;
            option.initFrom(w);
            const bool radio = qobject_cast<QRadioButton *>(w);
            const QRect mark = w->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator
                                                                : QStyle::SE_CheckBoxIndicator, &option, w);
            // The indicator is grown by 2 px each side so the ground around it is sampled along
            // with the mark.
            const QRect around = inWindow(w, mark.adjusted(-2, -2, 2, 2), window);
            const double ratio = judged(around) ? areaContrast(image, around & part) : 21;
            if (ratio < kPartContrast)
                faults << QStringLiteral("%1: indicator contrast %2").arg(nameOf(w)).arg(ratio, 0, 'f', 2);
        }
        if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            QAbstractItemModel *model = view->model();
            if (!model)
                continue;
            // At most the first 40 rows, and every column of them; cells with empty text are
            // skipped.
            const int rows = qMin(model->rowCount(view->rootIndex()), 40);
            const int columns = model->columnCount(view->rootIndex());
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < columns; ++column) {
                    const QModelIndex index = model->index(row, column, view->rootIndex());
                    if (model->data(index).toString().isEmpty())
                        continue;
                    const QRect cell = view->visualRect(index) & view->viewport()->rect();
                    // A row the view shows only in part, at its edge, is scrolled to for reading.
                    if (cell.isEmpty() || cell.height() < qMin(view->visualRect(index).height(), QFontMetrics(view->font()).height()))
                        continue;
                    // The cell's outermost pixel on each side is left out of the sample.
                    const QRect area = inWindow(view->viewport(), cell.adjusted(1, 1, -1, -1), window);
                    if (!judged(area))
                        continue;
                    const double ratio = areaContrast(image, area & part);
                    if (ratio < kTextContrast)
                        faults << QStringLiteral("%1 cell \"%2\": contrast %3")
                                      .arg(nameOf(w), model->data(index).toString()).arg(ratio, 0, 'f', 2);
                }
            }
        }
    }
    return faults;
}

QStringList strayControls(QWidget *window)
{
    QStringList faults;
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (!shown(w, window))
            continue;
        // A visible extension button means commands overflowed the bar; toolbars get no other
        // check.
        if (auto *bar = qobject_cast<QToolBar *>(w)) {
            auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
            if (more && more->isVisibleTo(window))
                faults << QStringLiteral("%1: commands hidden behind its extension button").arg(nameOf(w));
            continue;
        }
        if (qobject_cast<QSizeGrip *>(w)) {
            // A grip belongs in the window's lower right corner; one left by an embedded dialog
            // sits in the middle of the window and resizes nothing.
            const QRect r = inWindow(w, w->rect(), window);
            // The grip's right and bottom edges must lie within 4 px of the window's.
            if (qAbs(r.right() - window->rect().right()) > 4 || qAbs(r.bottom() - window->rect().bottom()) > 4)
                faults << QStringLiteral("%1: size grip at %2,%3, away from the window's corner")
                              .arg(nameOf(w)).arg(r.x()).arg(r.y());
            continue;
        }
        if (auto *edit = qobject_cast<QLineEdit *>(w); edit && !edit->hasFocus() && !edit->text().isEmpty()) {
            // A text too long for its edit should show from its start, not as the tail the caret
            // was left at ("02362" of 590.551181102362).
            const QFontMetrics fm(edit->font());
            QStyleOptionFrame option;
            option.initFrom(edit);
            // Room is the style's contents width less 4 px. A text wider than that, with the caret
            // not at 0, is being shown from a later point.
            const int room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() - 4;
            if (fm.horizontalAdvance(edit->displayText()) > room && edit->cursorPosition() > 0)
                faults << QStringLiteral("%1 \"%2\": shows the end of a text too long for it")
                              .arg(nameOf(w), edit->text());
        }
        // Texted controls are skipped, so this clipping check covers only textless ones.
        const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w)
                             || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)
                             || qobject_cast<QSlider *>(w);
        if (!control || hasText(w))
            continue; // texts are looked at by cutTexts
        // Line edits and spin boxes inside other controls are their parts, not controls of their own.
        if (qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
            continue;
        bool scrolls = false;
        // Same exemption as in checkFit: clipping by a scrolling ancestor is not a fault.
        const QRect part = shownPart(w, window, &scrolls);
        if (!scrolls && part != inWindow(w, w->rect(), window))
            faults << QStringLiteral("%1: cut by its parent (%2 x %3 px shown of %4 x %5)")
                          .arg(nameOf(w)).arg(qMax(0, part.width())).arg(qMax(0, part.height()))
                          .arg(w->width()).arg(w->height());
    }
    return faults;
}

QStringList hiddenFocus(QWidget *window)
{
    QStringList faults;
    // The focus held before the check is restored at the end.
    QWidget *had = window->focusWidget();
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (QWidget *w : all) {
        // Only enabled check boxes, radio buttons and push buttons that take Tab focus and are
        // drawn whole are tried.
        const bool button = qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)
                            || qobject_cast<QPushButton *>(w);
        if (!button || !shown(w, window) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        const QRect part = drawnPart(w, window);
        if (part != inWindow(w, w->rect(), window))
            continue;
        // Focus is cleared first so the before image shows the button without focus.
        if (QWidget *f = window->focusWidget())
            f->clearFocus();
        QCoreApplication::processEvents();
        const QImage before = render(window);
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        // A button that does not take focus is skipped, not reported.
        if (!w->hasFocus())
            continue;
        const QImage after = render(window);

        int marked = 0;
        // Counts the pixels inside the button that changed by a contrast of at least 2 on focus; a
        // ring drawn outside the button is not counted.
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x)
                marked += contrastRatio(before.pixelColor(x, y), after.pixelColor(x, y)) >= 2;
        if (marked < 8)
            faults << QStringLiteral("%1 \"%2\": focus shows in %3 pixels")
                          .arg(nameOf(w), shownText(qobject_cast<QAbstractButton *>(w)->text())).arg(marked);
    }
    if (had)
        had->setFocus();
    return faults;
}

QStringList menuFaults(QMenu *menu)
{
    QStringList faults;
    // Rendered at 1× for the edge, so pixel coordinates match the menu's own.
    const QImage image = render(menu);
    if (image.width() < 3 || image.height() < 3)
        return {QStringLiteral("%1: empty (%2 x %3 px)").arg(nameOf(menu)).arg(menu->width()).arg(menu->height())};
    // The left-edge pixel at mid-height must differ by at least 2:1 from both the Window and Base
    // colours of the menu's palette.
    const QColor edge = image.pixelColor(0, image.height() / 2);
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base}) {
        const QColor under = menu->palette().color(role);
        const double ratio = contrastRatio(edge, under);
        if (ratio < 2)
            faults << QStringLiteral("%1: edge %2 on %3, contrast %4")
                          .arg(nameOf(menu), edge.name(), under.name()).arg(ratio, 0, 'f', 2);
    }
    const QImage fine = renderFine(menu);
    // Hidden, disabled and textless actions are not judged.
    for (QAction *action : menu->actions()) {
        if (!action->isVisible() || !action->isEnabled() || action->text().isEmpty())
            continue;
        const double ratio = areaContrast(fine, menu->actionGeometry(action));
        if (ratio < kTextContrast)
            faults << QStringLiteral("%1 item \"%2\": contrast %3").arg(nameOf(menu), shownText(action->text()))
                          .arg(ratio, 0, 'f', 2);
    }
    return faults;
}

QStringList misplaced(QWidget *window, bool centred)
{
    QStringList faults;
    const QScreen *screen = window->screen();
    if (!screen)
        return {QStringLiteral("%1: on no screen").arg(nameOf(window))};
    // Available geometry excludes areas the platform reserves, such as task bars.
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (!area.contains(frame))
        faults << QStringLiteral("%1: frame %2,%3 %4 x %5 outside the screen's %6 x %7")
                      .arg(nameOf(window)).arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                      .arg(area.width()).arg(area.height());
    if (centred) {
        const QPoint off = frame.center() - area.center();
        // Centred means the frame's centre lies within 2 px of the available area's centre on both
        // axes.
        if (qAbs(off.x()) > 2 || qAbs(off.y()) > 2)
            faults << QStringLiteral("%1: at %2,%3 (%4 x %5), not in the screen centre")
                          .arg(nameOf(window)).arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
    }
    return faults;
}

QStringList escapeKept(QWidget *window)
{
    // Escape goes to the focused child, as a key press would, or to the window itself when nothing
    // has focus.
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    const QString at = nameOf(target);
    QTest::keyClick(target, Qt::Key_Escape);
    QCoreApplication::processEvents();
    // A window that closes as it should is left closed.
    if (window->isVisible())
        return {QStringLiteral("%1: Escape (at %2) does not close it").arg(nameOf(window), at)};
    return {};
}

QStringList outsideWindow(QWidget *popup, QWidget *window)
{
    QStringList faults = misplaced(popup, false);
    const QRect frame = popup->frameGeometry();
    const QRect owner = window->frameGeometry();
    // Only the horizontal edges are checked, and only for popups no wider than their window.
    if (frame.width() <= owner.width() && (frame.left() < owner.left() || frame.right() > owner.right()))
        faults << QStringLiteral("%1: frame %2 to %3 px runs past its window's edges (%4 to %5 px)")
                      .arg(nameOf(popup)).arg(frame.left()).arg(frame.right()).arg(owner.left()).arg(owner.right());
    return faults;
}

QStringList overText(QWidget *prompt, const QRect &text, int gap)
{
    const QRect frame = prompt->frameGeometry();
    // The text rectangle is grown by gap on every side; any overlap with the prompt's frame is a
    // fault.
    if (!frame.intersects(text.adjusted(-gap, -gap, gap, gap)))
        return {};
    return {QStringLiteral("%1: frame %2,%3 %4 x %5 comes within %6 px of the text it asks about (%7,%8 %9 x %10)")
                .arg(nameOf(prompt)).arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()).arg(gap)
                .arg(text.x()).arg(text.y()).arg(text.width()).arg(text.height())};
}

double textContrast(const QImage &image, const QRect &area)
{
    // The image's device pixel ratio sets the scale, so a render image is read 1:1 and a fine one
    // at 3×.
    return areaContrast(image, area);
}

QImage render(QWidget *window)
{
    QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A grab on a high-density screen is larger than the widget, so it is scaled back to the
    // widget's logical size and pixel positions then match widget coordinates.
    if (image.width() != window->width())
        image = image.scaled(window->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

void keepShot(QWidget *window, const QString &name)
{
    // Screenshots are kept only when this variable names a folder; the folder is created if
    // absent.
    const QString folder = qEnvironmentVariable("TARNEL_LOOK_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    render(window).save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

QStringList settle(QWidget *window)
{
    // Each round delivers pending events and layout requests, then activates every layout of the
    // window and its descendants. The loop ends at the first round in which no layout redoes its
    // geometry.
    for (int round = 0; round < 50; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        bool redone = false;
        QList<QWidget *> widgets = window->findChildren<QWidget *>();
        widgets.prepend(window);
        for (QWidget *w : std::as_const(widgets)) {
            if (w->layout() && w->layout()->activate())
                redone = true;
        }
        if (!redone)
            return {};
    }
    // A fault after 50 rounds means the layouts keep changing each other.
    return {QStringLiteral("layouts still changing after 50 rounds")};
}

} // namespace LookCheck
