#pragma once

#include "styles/tcolor.h"

#include <QList>

class TSynHighlighterAttributes;

// The look a token is exported with: its attribute's colours and font style, the background
// only when the exporter writes backgrounds. Exporters number the looks in order of first use.
struct TSynTokenLook
{
    TColor foreground = clNone;
    TColor background = clNone;
    TFontStyles style = 0;

    bool isPlain() const { return foreground == clNone && background == clNone && style == 0; }
    friend bool operator==(const TSynTokenLook &, const TSynTokenLook &) = default;

    static TSynTokenLook of(const TSynHighlighterAttributes *attr, bool useBackground);
};

// The distinct looks of one export, numbered from 0 in order of first use.
class TSynTokenLooks
{
public:
    // The look's number, adding it when new.
    int indexOf(const TSynTokenLook &look);
    const QList<TSynTokenLook> &looks() const { return m_looks; }
    void clear() { m_looks.clear(); }

private:
    QList<TSynTokenLook> m_looks;
};
