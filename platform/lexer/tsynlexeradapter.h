#pragma once

#include "platform/lexer/tstyledextent.h"
#include "styles/highlight/tsynhighlighter.h"

#include <Qsci/qscilexercustom.h>

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPointer>

// Shows an editor's text through a shared highlighter. Each QsciScintilla editor gets its own
// adapter (QScintilla binds a lexer to one editor); any number of adapters may share a highlighter.
// Style numbers are attribute index + 1 (0 = plain text); each line's end state is kept in the
// editor's line state, so an edit restyles from its line and stops once the state settles: the
// lines after it were styled from that same state, so they are skipped up to the first line never
// styled (in every view of the document alike).
class TSynLexerAdapter : public QsciLexerCustom
{
    Q_OBJECT
public:
    explicit TSynLexerAdapter(TSynCustomHighlighter *highlighter, QObject *parent = nullptr);

    TSynCustomHighlighter *highlighter() const { return m_highlighter; }

    // The editor's own colours, shown where an attribute has no colour (clNone).
    void setDefaultColors(const QColor &paper, const QColor &text);
    // The text font; attributes add their bold, italic, underline and strike-out bits.
    void setDefaultFont(const QFont &font);

    // The Scintilla style of an attribute index, and back (-1 for plain text or unknown styles).
    static int styleForAttribute(int index);
    static int attributeForStyle(int style);

    const char *language() const override;
    QString description(int style) const override;
    QColor color(int style) const override;
    QColor paper(int style) const override;
    QFont font(int style) const override;
    bool eolFill(int style) const override;
    QColor defaultColor(int style) const override { return color(style); }
    QColor defaultPaper(int style) const override { return paper(style); }
    QFont defaultFont(int style) const override { return font(style); }

    void styleText(int start, int end) override;
    void setEditor(QsciScintilla *editor) override;

    // Lines tokenized by the last styleText call (what an edit cost).
    int lastStyledLines() const { return m_lastStyledLines; }
    // How far past the requested range restyling may follow a state that has not settled;
    // what lies beyond is restyled when the editor asks for it.
    void setMaxLinesBeyondRange(int lines) { m_maxBeyond = lines; }
    // Style requests are left unanswered while set (the control asks again for what it shows).
    void setIgnoreRequests(bool ignore) { m_ignoreRequests = ignore; }

private:
    void attributeLookChanged(int index);
    void restyleAll();
    void emitAllStyles();
    void beforeEdit(int position, int type, int length);
    TStyledExtent &extent(QsciScintilla *ed);
    void repaintLater();
    TSynHighlighterAttributes *attributeOf(int style) const;

    QPointer<TSynCustomHighlighter> m_highlighter;
    QByteArray m_language;
    QColor m_paper = Qt::white;
    QColor m_text = Qt::black;
    QFont m_font;
    int m_lastStyledLines = 0;
    int m_maxBeyond = 0;
    bool m_ignoreRequests = false;
    bool m_repaintQueued = false;
    QList<TSynToken> m_tokens;
    QByteArray m_bytes;
    QByteArray m_styles;
    std::shared_ptr<TStyledExtent> m_extent;
    const void *m_document = nullptr;
};
