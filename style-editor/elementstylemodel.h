#pragma once

#include "styles/tcolor.h"

#include <QList>
#include <QObject>

#include <array>

class TSynCustomHighlighter;
class TSynHighlighterAttributes;

// The element choice and the four font-style boxes of the style editor, without widgets.
// Choosing an element shows its style in the boxes; clicking a box sets or clears that style bit
// of the chosen element. With no element chosen (index -1) the boxes change nothing.
class ElementStyleModel : public QObject
{
    Q_OBJECT
public:
    // The four boxes in the order they are refreshed: bold, italic, underline, strike-out.
    static constexpr std::array<TFontStyle, 4> Bits = {fsBold, fsItalic, fsUnderline, fsStrikeOut};

    // attributes: one per element, in element order (missing ones may be nullptr).
    explicit ElementStyleModel(const QList<TSynHighlighterAttributes *> &attributes,
                               QObject *parent = nullptr);
    // The element attributes of a highlighter, looked up by their published names.
    static QList<TSynHighlighterAttributes *> elementAttributes(const TSynCustomHighlighter *highlighter);

    int elementCount() const { return int(m_attributes.size()); }
    int elementIndex() const { return m_index; }
    // Chooses an element (or none for an index outside the list) and refreshes the boxes.
    void setElementIndex(int index);
    TSynHighlighterAttributes *attribute(int element) const;
    // The chosen element's attribute, nullptr when none is chosen.
    TSynHighlighterAttributes *selectedAttribute() const { return attribute(m_index); }

    bool isBoxChecked(TFontStyle bit) const;
    // A click on a style box that leaves it in the given state.
    void clickBox(TFontStyle bit, bool checked);

signals:
    // A box changed its state by an element choice; the view mirrors it.
    void boxChanged(TFontStyle bit, bool checked);

private:
    static int slot(TFontStyle bit);

    QList<TSynHighlighterAttributes *> m_attributes;
    int m_index = -1;
    std::array<bool, 4> m_boxes{};
};
