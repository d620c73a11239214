#pragma once

#include <QString>

// Looks for a phrase in a file's text, read in the file's own encoding: UTF-16 or UTF-8 by its
// byte-order mark, else the ANSI code page. The file is read in pieces, so size does not matter.
class TContentSearch
{
public:
    TContentSearch(const QString &phrase, bool caseSensitive, bool wholeWord);

    enum class Result { Found, NotFound, Unreadable };
    Result searchFile(const QString &path) const;
    // The same over bytes already in memory, handed over in pieces of pieceSize bytes (0: at once).
    Result searchBytes(const QByteArray &bytes, qsizetype pieceSize = 0) const;

    static bool isWordChar(QChar c);

private:
    template <typename Reader>
    Result run(Reader &&read) const;

    QString m_phrase;
    Qt::CaseSensitivity m_cs;
    bool m_wholeWord;
};
