#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Turns the line breaks of a UTF-8 text given in pieces into LF: CR LF, CR, LF and U+2028 are one
// break each, and U+2028 directly followed by CR, LF or CR LF is a single break. Pieces must be cut
// at character boundaries; a break split across two pieces is still recognised.
class LineBreakNormalizer
{
public:
    // Appends the normalised piece to out.
    void feed(QByteArrayView utf8, QByteArray &out);
    // True when the piece needs no change (no CR, no U+2028 and nothing pending from the last piece).
    bool passesThrough(QByteArrayView utf8) const;

private:
    bool m_afterCR = false;
    bool m_afterLS = false;
};
