/*
 * Keeps one highlighter attribute per element, the chosen index, and a cache of four box states.
 * setElementIndex copies the chosen attribute's style bits into the cache, signalling each box
 * that changes. clickBox writes a box's state back into the chosen attribute.
 */
#include "style-editor/elementstylemodel.h"

#include "style-editor/styleelements.h"
#include "styles/highlight/tsynhighlighter.h"

ElementStyleModel::ElementStyleModel(const QList<TSynHighlighterAttributes *> &attributes,
                                     QObject *parent)
    : QObject(parent), m_attributes(attributes)
{
}

QList<TSynHighlighterAttributes *> ElementStyleModel::elementAttributes(
    const TSynCustomHighlighter *highlighter)
{
    QList<TSynHighlighterAttributes *> result;
    // The result has one entry per style element, all nullptr when no highlighter is given.
    for (const StyleElement &element : StyleElements)
        result.append(highlighter ? highlighter->attribute(QString::fromLatin1(element.attribute))
                                  : nullptr);
    return result;
}

TSynHighlighterAttributes *ElementStyleModel::attribute(int element) const
{
    if (element < 0 || element >= m_attributes.size())
        return nullptr;
    return m_attributes.at(element);
}

void ElementStyleModel::setElementIndex(int index)
{
    // Any index outside the list becomes -1. With no attribute chosen, the boxes keep their
    // previous states.
    m_index = (index >= 0 && index < m_attributes.size()) ? index : -1;
    TSynHighlighterAttributes *attr = selectedAttribute();
    if (!attr)
        return;
    // Refreshing a box behaves like clicking it: it writes back the bit it just read, so the
    // element's style stays as it was.
    for (TFontStyle bit : Bits) {
        const bool checked = (attr->Style() & bit) != 0;
        // Only boxes whose state differs from the attribute are signalled and clicked.
        if (m_boxes[slot(bit)] == checked)
            continue;
        m_boxes[slot(bit)] = checked;
        emit boxChanged(bit, checked);
        clickBox(bit, checked);
    }
}

bool ElementStyleModel::isBoxChecked(TFontStyle bit) const
{
    return m_boxes[slot(bit)];
}

void ElementStyleModel::clickBox(TFontStyle bit, bool checked)
{
    m_boxes[slot(bit)] = checked;
    TSynHighlighterAttributes *attr = selectedAttribute();
    if (!attr)
        return;
    // Example: a bold style with italic checked becomes bold|italic; unchecking bold then leaves
    // italic alone.
    const TFontStyles style = checked ? TFontStyles(attr->Style() | bit)
                                      : TFontStyles(attr->Style() & ~bit);
    attr->setStyle(style);
}

int ElementStyleModel::slot(TFontStyle bit)
{
    switch (bit) {
    case fsBold: return 0;
    case fsItalic: return 1;
    case fsUnderline: return 2;
    case fsStrikeOut: return 3;
    }
    // A bit outside the four shares the bold slot.
    return 0;
}
