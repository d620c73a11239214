#pragma once

#include "styles/highlight/tsynhighlighterattributes.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringView>

// A run of a line drawn with one attribute; attr == nullptr means the editor's plain text.
struct TSynToken
{
    int start = 0;
    int length = 0;
    TSynHighlighterAttributes *attr = nullptr;
};

// What one line hands to the next (open comment, string, here-document, embedded language...).
// 0 means nothing carries over; highlighters that need more than a number intern it themselves.
using TSynLineState = quint32;

// Base of the 36 highlighters. A highlighter is shared by every editor that shows its language;
// tokenizing is const and keeps no per-document state, so one object serves all documents.
class TSynCustomHighlighter : public QObject
{
    Q_OBJECT
public:
    explicit TSynCustomHighlighter(QObject *parent = nullptr);

    // The class-level language name ("C/C++"), the same for every instance.
    virtual QString GetFriendlyLanguageName() const = 0;
    // The class's own filter: description, "|", masks separated by ";" (empty for General).
    virtual QString GetDefaultFilter() const = 0;
    // A short text that shows every attribute of the language.
    virtual QString SampleSource() const { return {}; }

    QString DefaultFilter() const;
    void setDefaultFilter(const QString &filter);

    const QList<TSynHighlighterAttributes *> &Attributes() const { return m_attributes; }
    // The attribute published under that name ("KeyAttri"), or nullptr.
    TSynHighlighterAttributes *attribute(QStringView name) const;
    TSynHighlighterAttributes *attribute(QLatin1StringView name) const;

    // Splits one line (without its line break) into tokens that cover it from left to right,
    // given the state the previous line ended in; returns the state this line ends in.
    virtual TSynLineState highlightLine(QStringView line, TSynLineState previous,
                                        QList<TSynToken> &tokens) const = 0;

signals:
    // An attribute changed its look; every editor using the highlighter repaints.
    void attributeChanged();
    // A setting changed how text is split (a property such as DetectPreprocessor); editors restyle.
    void settingsChanged();

protected:
    TSynHighlighterAttributes *addAttribute(const QString &name, TColor background = clNone,
                                            TColor foreground = clNone, TFontStyles style = 0);

private:
    QList<TSynHighlighterAttributes *> m_attributes;
    QString m_defaultFilter;
    bool m_filterSet = false;
};
