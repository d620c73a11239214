#pragma once

#include "styles/highlight/tsynhighlighter.h"

#include <QStringList>

// A highlighter that publishes the named attributes (each starting with distinct colours
// and the underline style) and tokenizes nothing; stands in for a language in the holder.
class TAttributeSetHighlighter : public TSynCustomHighlighter
{
    Q_OBJECT
public:
    TAttributeSetHighlighter(const QString &name, const QStringList &attributes, QObject *parent = nullptr)
        : TSynCustomHighlighter(parent), m_name(name)
    {
        int n = 0;
        for (const QString &a : attributes) {
            ++n;
            addAttribute(a, 0x100000 + n, 0x200000 + n, fsUnderline);
        }
    }

    QString GetFriendlyLanguageName() const override { return m_name; }
    QString GetDefaultFilter() const override { return {}; }
    TSynLineState highlightLine(QStringView line, TSynLineState, QList<TSynToken> &tokens) const override
    {
        tokens.append({0, int(line.size()), nullptr});
        return 0;
    }

private:
    QString m_name;
};
