#pragma once

#include "styles/highlight/languages/tsynstateintern.h"
#include "styles/highlight/languages/tsyntablehighlighter.h"

#include <QHash>
#include <memory>

class TSynHTMLSyn;

// The PHP highlighter: code between <?php (or <?=, <?) and ?> by the PHP definition, the
// markup around it by an embedded HTML tokenizer whose tokens take this highlighter's attributes.
class TSynPHPSyn : public TSynTableHighlighter
{
    Q_OBJECT
public:
    explicit TSynPHPSyn(QObject *parent = nullptr);
    ~TSynPHPSyn() override;

    TSynLineState highlightLine(QStringView line, TSynLineState previous,
                                QList<TSynToken> &tokens) const override;

private:
    std::unique_ptr<TSynHTMLSyn> m_markup;
    QHash<const TSynHighlighterAttributes *, TSynHighlighterAttributes *> m_markupMap;
    TSynHighlighterAttributes *m_key = nullptr;
    mutable TSynStateIntern m_hereDocStates;
};
