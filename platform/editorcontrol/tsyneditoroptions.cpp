/*
 * Converts an editor option set to and from a bracketed, comma-separated list of names. Both
 * directions use one static name list, where a name's index is its option's bit position, so that
 * list must keep the enum's order.
 */
#include "platform/editorcontrol/tsyneditoroptions.h"

const QStringList &SynEditorOptionNames()
{
    // Built once, on the first call. Index i names the option at bit 1u << i.
    static const QStringList names{
        QStringLiteral("eoAltSetsColumnMode"), QStringLiteral("eoAutoIndent"),
        QStringLiteral("eoAutoSizeMaxScrollWidth"), QStringLiteral("eoDisableScrollArrows"),
        QStringLiteral("eoDragDropEditing"), QStringLiteral("eoDropFiles"),
        QStringLiteral("eoEnhanceHomeKey"), QStringLiteral("eoEnhanceEndKey"),
        QStringLiteral("eoGroupUndo"), QStringLiteral("eoHalfPageScroll"),
        QStringLiteral("eoHideShowScrollbars"), QStringLiteral("eoKeepCaretX"),
        QStringLiteral("eoNoCaret"), QStringLiteral("eoNoSelection"),
        QStringLiteral("eoRightMouseMovesCursor"), QStringLiteral("eoScrollByOneLess"),
        QStringLiteral("eoScrollHintFollows"), QStringLiteral("eoScrollPastEof"),
        QStringLiteral("eoScrollPastEol"), QStringLiteral("eoShowScrollHint"),
        QStringLiteral("eoShowSpecialChars"), QStringLiteral("eoSmartTabDelete"),
        QStringLiteral("eoSmartTabs"), QStringLiteral("eoSpecialLineDefaultFg"),
        QStringLiteral("eoTabIndent"), QStringLiteral("eoTabsToSpaces"),
        QStringLiteral("eoTrimTrailingSpaces"), QStringLiteral("eoTripleClicks"),
        QStringLiteral("eoNonBlinkingCaret"),
    };
    return names;
}

QString SynEditorOptionsToString(TSynEditorOptions options)
{
    const QStringList &names = SynEditorOptionNames();
    QStringList parts;
    for (int i = 0; i < names.size(); ++i) {
        // Only bits 0 to size-1 are tested, so a set bit beyond the list leaves no name. Example:
        // eoAutoIndent | eoSmartTabs sets bits 1 and 22, which gives "[eoAutoIndent,eoSmartTabs]".
        if (options.testFlag(TSynEditorOption(1u << i)))
            parts << names.at(i);
    }
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

bool SynEditorOptionsFromString(QStringView text, TSynEditorOptions &options)
{
    const QStringView t = text.trimmed();
    // Blanks may surround the brackets and each name, so " [ eoAutoIndent , eoSmartTabs ] "
    // parses.
    if (t.size() < 2 || t.front() != u'[' || t.back() != u']')
        return false;
    const QStringView inner = t.sliced(1, t.size() - 2).trimmed();
    TSynEditorOptions result;
    // "[]" or "[  ]" reads as the empty set.
    if (!inner.isEmpty()) {
        const QStringList &names = SynEditorOptionNames();
        for (QStringView part : inner.split(u',')) {
            // The match is exact and case-sensitive. An empty part, as in "[a,,b]", fails. A
            // repeated name sets its bit again.
            const qsizetype index = names.indexOf(part.trimmed().toString());
            if (index < 0)
                return false;
            result |= TSynEditorOption(1u << index);
        }
    }
    // Written only after every part matched, so a failure leaves options unchanged.
    options = result;
    return true;
}
