#pragma once

#include "styles/highlight/tsynhighlighter.h"
#include "styles/tcolor.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QStringView>

class TSynHighlighterAttributes;

// Base of the HTML and RTF exporters: walks every line of a text through a highlighter and hands
// each run of one attribute to the format, which only opens a line, writes a token and closes a
// line. The result is kept as bytes until SaveToFile writes it.
class TSynCustomExporter : public QObject
{
    Q_OBJECT
public:
    explicit TSynCustomExporter(QObject *parent = nullptr);

    TSynCustomHighlighter *Highlighter() const { return m_highlighter; }
    void setHighlighter(TSynCustomHighlighter *highlighter) { m_highlighter = highlighter; }
    QString Title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    // Font of the plain text; the height is in pixels, negative as a character height.
    QString FontName() const { return m_fontName; }
    void setFontName(const QString &name) { m_fontName = name; }
    int FontHeight() const { return m_fontHeight; }
    void setFontHeight(int height) { m_fontHeight = height; }
    TColor FontColor() const { return m_fontColor; }
    void setFontColor(TColor color) { m_fontColor = color; }
    // Background of the page.
    TColor Color() const { return m_color; }
    void setColor(TColor color) { m_color = color; }
    // Whether token backgrounds are written.
    bool UseBackground() const { return m_useBackground; }
    void setUseBackground(bool use) { m_useBackground = use; }
    // "Description|masks" of the format's files.
    QString DefaultFilter() const { return m_defaultFilter; }
    void setDefaultFilter(const QString &filter) { m_defaultFilter = filter; }

    // Renders all lines into the buffer. Without a highlighter, or without text (no line, or one
    // empty line), it stops silently and leaves the buffer empty.
    void ExportAll(const QStringList &lines);
    // Creates or overwrites the file with the buffer; throws EFileError
    // ("Cannot create file "%s". %s") when the file cannot be created or written.
    void SaveToFile(const QString &fileName) const;
    QByteArray buffer() const { return m_buffer; }
    void Clear() { m_buffer.clear(); }

    // The font height in whole points at 96 pixels per inch (13 pixels make 10 points).
    int fontPointSize() const;

protected:
    // Called once before the first line and once after the last; the format builds its buffer
    // from what the token calls gathered.
    virtual void beginExport() = 0;
    virtual QByteArray finishExport() = 0;
    virtual void openLine(int index) = 0;
    // attr is nullptr for text the highlighter leaves plain.
    virtual void writeToken(QStringView text, const TSynHighlighterAttributes *attr) = 0;
    virtual void closeLine(int index, bool last) = 0;

private:
    QPointer<TSynCustomHighlighter> m_highlighter;
    QString m_title = QStringLiteral("Untitled");
    QString m_fontName = QStringLiteral("Courier New");
    int m_fontHeight = -13;
    TColor m_fontColor = clWindowText;
    TColor m_color = clWindow;
    bool m_useBackground = false;
    QString m_defaultFilter;
    QByteArray m_buffer;
};
