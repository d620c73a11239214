#include "styles/highlight/languages/tsynphpsyn.h"

#include "styles/highlight/languages/tsynhtmlsyn.h"
#include "styles/highlight/languages/tsynscan.h"

using namespace SynScan;

TSynPHPSyn::TSynPHPSyn(QObject *parent)
    : TSynTableHighlighter(QStringLiteral(":/highlight/php.def"), parent), m_markup(std::make_unique<TSynHTMLSyn>())
{
    const QHash<QString, QString> byName = {
        {QStringLiteral("KeyAttri"), QStringLiteral("KeyAttri")},
        {QStringLiteral("UndefKeyAttri"), QStringLiteral("KeyAttri")},
        {QStringLiteral("CommentAttri"), QStringLiteral("CommentAttri")},
        {QStringLiteral("IdentifierAttri"), QStringLiteral("IdentifierAttri")},
        {QStringLiteral("ValueAttri"), QStringLiteral("StringAttri")},
        {QStringLiteral("AndAttri"), QStringLiteral("SymbolAttri")},
        {QStringLiteral("SpaceAttri"), QStringLiteral("SpaceAttri")},
        {QStringLiteral("SymbolAttri"), QStringLiteral("SymbolAttri")},
    };
    m_key = attribute(u"KeyAttri");
    // Plain text of the markup keeps the editor's own colours.
    for (const TSynHighlighterAttributes *a : m_markup->Attributes())
        m_markupMap.insert(a, attribute(byName.value(a->Name())));
}

TSynPHPSyn::~TSynPHPSyn() = default;

TSynLineState TSynPHPSyn::highlightLine(QStringView line, TSynLineState previous, QList<TSynToken> &tokens) const
{
    tokens.clear();
    // Markup states have the top bit clear and are the markup tokenizer's own. Code states have
    // it set: below it the code tokenizer's state, or, for a here-document (whose state needs
    // the top bit itself), the interned number of that state with the next bit set as well.
    constexpr TSynLineState kCode = 0x80000000u, kInterned = 0x40000000u;
    bool code = previous & kCode;
    TSynLineState sub = previous & ~kCode;
    if (code && (previous & kInterned))
        sub = m_hereDocStates.text(previous & ~(kCode | kInterned)).toUInt();
    TSynHighlighterAttributes *const key = m_key;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n) {
        if (code) {
            // ?> in a string or a block comment belongs to it; in a line comment it ends the code.
            qsizetype end = line.indexOf(u"?>", i);
            for (;;) {
                const qsizetype stop = end < 0 ? n : end;
                sub = highlightRange(line, i, stop, sub, tokens);
                i = stop;
                if (end < 0 || !regionOpen(sub))
                    break;
                end = line.indexOf(u"?>", end + 2);
            }
            if (end >= 0) {
                tokens.append(TSynToken{int(end), 2, key});
                i = end + 2;
                code = false;
                sub = 0;
            }
            continue;
        }
        const qsizetype open = line.indexOf(u"<?", i);
        const qsizetype stop = open < 0 ? n : open;
        const qsizetype firstNew = tokens.size();
        sub = m_markup->highlightRange(line, i, stop, sub, tokens);
        for (qsizetype k = firstNew; k < tokens.size(); ++k)
            tokens[k].attr = m_markupMap.value(tokens[k].attr);
        i = stop;
        if (open >= 0) {
            qsizetype j = open + 2;
            if (matchAt(line, j, u"php", true))
                j += 3;
            else if (j < n && line[j] == QLatin1Char('='))
                ++j;
            tokens.append(TSynToken{int(open), int(j - open), key});
            i = j;
            code = true;
            sub = 0;
        }
    }
    if (!code)
        return sub & ~kCode;
    if (sub & (kCode | kInterned))
        return kCode | kInterned | (m_hereDocStates.intern(QString::number(sub)) & ~(kCode | kInterned));
    return kCode | sub;
}
