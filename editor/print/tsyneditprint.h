#pragma once

#include "editor/print/theaderfooter.h"
#include "editor/print/tprintrows.h"
#include "editor/print/tprinttext.h"
#include "editor/print/tsyneditprintmargins.h"
#include "styles/highlight/tsynhighlighter.h"

#include <QDateTime>
#include <QFont>
#include <QObject>
#include <QPageLayout>
#include <QPointer>
#include <QStringList>

#include <memory>

class QPrinter;
class TSynEdit;

// The print settings of a document: its text (a copy), highlighter, font, tab width, margins,
// options, header and footer, title and copies. It prints through a QPrinter; the pages are laid
// out by TPrintLayout, which the preview uses as well.
class TSynEditPrint : public QObject
{
    Q_OBJECT
public:
    explicit TSynEditPrint(QObject *parent = nullptr);

    // Takes the editor's highlighter, font, tab width and a copy of its lines (kept as it is when
    // the text is the one taken last).
    void setSynEdit(const TSynEdit *editor);
    QStringList Lines() const { return m_text->lines(); }
    void setLines(const QStringList &lines) { m_text = TPrintText::fromLines(lines); }
    std::shared_ptr<const TPrintText> text() const { return m_text; }
    void setText(std::shared_ptr<const TPrintText> text) { m_text = text ? std::move(text) : TPrintText::fromLines({}); }
    TSynCustomHighlighter *Highlighter() const { return m_highlighter; }
    void setHighlighter(TSynCustomHighlighter *highlighter);
    // Counts the changes of how the highlighter splits text, which make colours worked out
    // before wrong.
    int highlighterSettings() const { return m_highlighterSettings; }

    TSynEditPrintMargins &Margins() { return m_margins; }
    const TSynEditPrintMargins &Margins() const { return m_margins; }
    THeaderFooter &Header() { return m_header; }
    const THeaderFooter &Header() const { return m_header; }
    THeaderFooter &Footer() { return m_footer; }
    const THeaderFooter &Footer() const { return m_footer; }

    QFont Font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }
    int TabWidth() const { return m_tabWidth; }
    void setTabWidth(int width) { m_tabWidth = width; }
    bool Colors() const { return m_colors; }
    void setColors(bool on) { m_colors = on; }
    bool Highlight() const { return m_highlight; }
    void setHighlight(bool on) { m_highlight = on; }
    bool LineNumbers() const { return m_lineNumbers; }
    void setLineNumbers(bool on) { m_lineNumbers = on; }
    bool LineNumbersInMargin() const { return m_lineNumbersInMargin; }
    void setLineNumbersInMargin(bool on) { m_lineNumbersInMargin = on; }
    bool Wrap() const { return m_wrap; }
    void setWrap(bool on) { m_wrap = on; }
    QString Title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    int Copies() const { return m_copies; }
    void setCopies(int copies) { m_copies = copies; }
    QColor Color() const { return m_color; }
    void setColor(const QColor &c) { m_color = c; }

    // The paper the page count and the preview are computed for (the current printer's).
    QPageLayout pageLayout() const { return m_pageLayout; }
    void setPageLayout(const QPageLayout &layout) { m_pageLayout = layout; }
    // The moment "$DATE$" and "$TIME$" show; invalid means the time of laying out.
    QDateTime fixedDateTime() const { return m_now; }
    void setFixedDateTime(const QDateTime &now) { m_now = now; }

    // Pages of the current text with the current settings on the current paper.
    int PageCount() const;
    // All pages, Copies times; false when the printer could not be started.
    bool Print(QPrinter &printer) const;
    // Pages from to to (from 1, inclusive, limited to the pages there are), Copies times.
    bool PrintRange(QPrinter &printer, int from, int to) const;

    // The page breaks last worked out for this print; a layout of the same text, font and page
    // takes them instead of measuring the text again.
    std::shared_ptr<const TPrintRows> cachedRows() const { return m_rows; }
    void setCachedRows(std::shared_ptr<const TPrintRows> rows) const { m_rows = std::move(rows); }

private:
    std::shared_ptr<const TPrintText> m_text = TPrintText::fromLines({});
    mutable std::shared_ptr<const TPrintRows> m_rows;
    QPointer<TSynCustomHighlighter> m_highlighter;
    QMetaObject::Connection m_settingsChanged;
    int m_highlighterSettings = 0;
    TSynEditPrintMargins m_margins;
    THeaderFooter m_header;
    THeaderFooter m_footer;
    QFont m_font;
    int m_tabWidth = 4;
    bool m_colors = true;
    bool m_highlight = true;
    bool m_lineNumbers = true;
    bool m_lineNumbersInMargin = false;
    bool m_wrap = true;
    QString m_title;
    int m_copies = 1;
    QColor m_color = Qt::white;
    QPageLayout m_pageLayout;
    QDateTime m_now;
};
