/*
 * Shows one page of the print at a time in a scroll area. UpdatePreview lays the print out again
 * for the current paper and keeps the page in range. pageRect scales the paper to the viewport,
 * and paintEvent paints the page into a cached image that is reused until the page or its size
 * changes. Page width mode scrolls vertically; whole page mode fits the page into the viewport.
 */
#include "editor/print/tsyneditprintpreview.h"

#include "editor/print/tsyneditprint.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>

namespace {
// Pixels of background kept around the page.
constexpr int Border = 12;
const QColor Silver(0xC0, 0xC0, 0xC0);
}

TSynEditPrintPreview::TSynEditPrintPreview(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("PrintPrev"));
    // paintEvent covers the whole viewport itself, so no automatic fill is needed.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QSizeF TSynEditPrintPreview::paperMM() const
{
    // Without a print the paper is A4, 210 by 297 mm.
    return m_print ? m_print->pageLayout().fullRect(QPageLayout::Millimeter).size() : QSizeF(210, 297);
}

void TSynEditPrintPreview::UpdatePreview()
{
    if (m_print) {
        m_paper = paperMM();
        m_layout.configure(*m_print, m_paper);
    } else {
        m_layout = TPrintLayout();
    }
    // Dropping the image forces the page to be painted again from the new layout.
    m_pageImage = QImage();
    // Keeps the page within 1 to the page count, or 0 when there are no pages.
    setPage(qBound(m_layout.pageCount() > 0 ? 1 : 0, m_page, m_layout.pageCount()));
    updateScrollBars();
    viewport()->update();
    emit previewChanged();
}

void TSynEditPrintPreview::setPage(int page)
{
    if (page == m_page)
        return;
    m_page = page;
    // A new page is shown from its top.
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit previewChanged();
}

// Gives page 0 when there are no pages.
void TSynEditPrintPreview::FirstPage() { setPage(qMin(1, PageCount())); }
void TSynEditPrintPreview::PreviousPage() { if (m_page > 1) setPage(m_page - 1); }
void TSynEditPrintPreview::NextPage() { if (m_page < PageCount()) setPage(m_page + 1); }
void TSynEditPrintPreview::LastPage() { setPage(PageCount()); }

void TSynEditPrintPreview::setScaleMode(TSynPreviewScale mode)
{
    if (mode == m_scale)
        return;
    m_scale = mode;
    updateScrollBars();
    viewport()->update();
    emit previewChanged();
}

QRect TSynEditPrintPreview::pageRect() const
{
    if (m_paper.isEmpty())
        return {};
    const QSize area = viewport()->size() - QSize(2 * Border, 2 * Border);
    // Scale is pixels per millimetre fitting the width: a viewport 624 wide leaves 600, so A4 gets
    // about 2.86 and a page 600 by 849 at x 12.
    double scale = area.width() / m_paper.width();
    if (m_scale == pscWholePage)
        scale = qMin(scale, area.height() / m_paper.height());
    // The floor keeps the scale positive in a viewport narrower than its borders.
    scale = qMax(scale, 0.01);
    const QSize size(qMax(1, qRound(m_paper.width() * scale)), qMax(1, qRound(m_paper.height() * scale)));
    const int x = (viewport()->width() - size.width()) / 2;
    // Whole page mode centres the page; page width mode shifts it up by the scroll value.
    const int y = m_scale == pscWholePage ? (viewport()->height() - size.height()) / 2
                                          : Border - verticalScrollBar()->value();
    return QRect(QPoint(x, y), size);
}

void TSynEditPrintPreview::updateScrollBars()
{
    const QRect r = pageRect();
    // Only page width mode scrolls, by how far the page and both borders exceed the viewport: a
    // page 849 high in a viewport 500 high gives 373.
    const int overflow = m_scale == pscPageWidth ? r.height() + 2 * Border - viewport()->height() : 0;
    verticalScrollBar()->setRange(0, qMax(0, overflow));
    verticalScrollBar()->setPageStep(viewport()->height());
}

void TSynEditPrintPreview::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void TSynEditPrintPreview::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    // Painted here rather than left to the palette, which a skin's style sheet replaces.
    p.fillRect(viewport()->rect(), Silver);
    // With no pages only the background shows.
    if (m_page < 1)
        return;
    const QRect r = pageRect();
    // A page of small print takes long to draw: scrolling and exposing reuse the picture.
    if (m_pageImage.isNull() || m_pageImage.size() != r.size() || m_imagePage != m_page) {
        m_pageImage = QImage(r.size(), QImage::Format_RGB32);
        // Dots per metre are the pixels across over the paper's width in metres, 600 over 0.21
        // giving about 2857, so the image's resolution matches the shown scale.
        const double dpm = r.width() / (m_paper.width() / 1000.0);
        m_pageImage.setDotsPerMeterX(qRound(dpm));
        m_pageImage.setDotsPerMeterY(qRound(dpm));
        m_pageImage.fill(Qt::white);
        m_imagePage = m_page;
        QPainter ip(&m_pageImage);
        ip.setRenderHint(QPainter::Antialiasing);
        ip.setRenderHint(QPainter::TextAntialiasing);
        m_layout.paintPage(ip, m_page);
    }
    // A grey shadow 3 pixels down and right of the page.
    p.fillRect(r.translated(3, 3), QColor(0x80, 0x80, 0x80));
    p.drawImage(r.topLeft(), m_pageImage);
}
