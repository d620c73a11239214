/*
 * Holds a highlighter's attributes and an optional filter override. Attributes made by
 * addAttribute are QObject children of the highlighter, and their changed signal is relayed as
 * attributeChanged, so editors listen to the highlighter alone.
 */
#include "styles/highlight/tsynhighlighter.h"

TSynCustomHighlighter::TSynCustomHighlighter(QObject *parent) : QObject(parent) {}

QString TSynCustomHighlighter::DefaultFilter() const
{
    // Once setDefaultFilter has been called, the stored filter wins even when it is empty.
    return m_filterSet ? m_defaultFilter : GetDefaultFilter();
}

void TSynCustomHighlighter::setDefaultFilter(const QString &filter)
{
    m_defaultFilter = filter;
    m_filterSet = true;
}

TSynHighlighterAttributes *TSynCustomHighlighter::attribute(QStringView name) const
{
    // The first attribute in creation order whose name matches, ignoring case, is returned.
    for (TSynHighlighterAttributes *a : m_attributes)
        if (name.compare(a->Name(), Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

TSynHighlighterAttributes *TSynCustomHighlighter::attribute(QLatin1StringView name) const
{
    for (TSynHighlighterAttributes *a : m_attributes)
        if (name.compare(a->Name(), Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

TSynHighlighterAttributes *TSynCustomHighlighter::addAttribute(const QString &name, TColor background,
                                                               TColor foreground, TFontStyles style)
{
    // The highlighter is the parent, so it owns and deletes the attribute.
    auto *a = new TSynHighlighterAttributes(name, background, foreground, style, this);
    m_attributes.append(a);
    connect(a, &TSynHighlighterAttributes::changed, this, &TSynCustomHighlighter::attributeChanged);
    return a;
}
