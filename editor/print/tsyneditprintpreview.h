#pragma once

#include "editor/print/tprintlayout.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>

class TSynEditPrint;

// Shows one page of a print at a time, scaled to the whole page or to the page's width, on a
// silver background; pages through them. It lays the pages out again only on UpdatePreview().
class TSynEditPrintPreview : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum TSynPreviewScale { pscWholePage, pscPageWidth };

    explicit TSynEditPrintPreview(QWidget *parent = nullptr);

    void setSynEditPrint(TSynEditPrint *print) { m_print = print; }
    TSynEditPrint *synEditPrint() const { return m_print; }

    void UpdatePreview();
    void FirstPage();
    void PreviousPage();
    void NextPage();
    void LastPage();
    // The page shown, from 1 (0 while there are no pages).
    int PageNumber() const { return m_page; }
    int PageCount() const { return m_layout.pageCount(); }
    TSynPreviewScale ScaleMode() const { return m_scale; }
    void setScaleMode(TSynPreviewScale mode);
    // The page's rectangle in the viewport at the current scale and scroll position.
    QRect pageRect() const;
    // The picture of the page shown, kept from paint to paint (scrolling, exposing) until the
    // layout, the page or its size changes; its cache key tells when it was drawn again.
    const QImage &pageImage() const { return m_pageImage; }

signals:
    // The page shown, the page count or the scale changed.
    void previewChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setPage(int page);
    void updateScrollBars();
    QSizeF paperMM() const;

    QPointer<TSynEditPrint> m_print;
    TPrintLayout m_layout;
    QSizeF m_paper;
    int m_page = 0;
    TSynPreviewScale m_scale = pscPageWidth;
    QImage m_pageImage;
    int m_imagePage = 0;
};
