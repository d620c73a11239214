#pragma once

#include "engines/search/tsynsearchengine.h"

#include <QByteArray>

#include <functional>

// Find next and previous over a UTF-8 text read in pieces around the starting point, so that a
// search costs what it reads instead of the size of the document. Positions are byte offsets.
class TSynPieceSearch
{
public:
    // The bytes [start, end) of the text.
    using Reader = std::function<QByteArray(qsizetype start, qsizetype end)>;

    TSynPieceSearch(const TSynSearchEngine &engine, qsizetype length, Reader read);

    // The first piece read; later pieces double. Tests use tiny pieces to reach every piece border.
    void setFirstPieceSize(qsizetype bytes) { m_firstPiece = qMax<qsizetype>(1, bytes); }

    // First match lying inside [from, to), as found by the engine over the whole text; skipEmptyAtFrom
    // passes over an empty match at from.
    bool findFirst(qsizetype from, qsizetype to, qsizetype &start, qsizetype &end,
                   bool skipEmptyAtFrom = false) const;
    // Last match lying inside [from, to), as found by the engine over the whole text: the forward
    // matches begin at the nearest line start before the window (at from for a pattern that may match
    // a line break).
    bool findLast(qsizetype from, qsizetype to, qsizetype &start, qsizetype &end, bool skipEmptyAtTo = false) const;

private:
    struct Piece
    {
        qsizetype origin = 0; // byte offset of text's first character
        QString text;
        QByteArray bytes;
        qsizetype utf16At(qsizetype byte) const;
        qsizetype byteAt(qsizetype utf16) const;
    };
    Piece read(qsizetype start, qsizetype end) const;
    // Start of the line holding byte, not before floor.
    qsizetype lineStartBefore(qsizetype byte, qsizetype floor) const;

    const TSynSearchEngine &m_engine;
    qsizetype m_length;
    Reader m_read;
    qsizetype m_firstPiece = 4 * 1024;
};
