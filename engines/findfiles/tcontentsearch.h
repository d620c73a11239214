#pragma once

#include "engines/findfiles/bytephrase.h"
#include "styles/filelayer.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <vector>

class FolderHandle;

// Looks for a phrase in a file's text, read in the file's own encoding: UTF-16 or UTF-8 by its
// byte-order mark, UTF-8 when its start passes the editor's UTF-8 test, else the ANSI code page.
// The file is read in pieces, so size does not matter; where the encoding allows, the phrase is
// looked for in the bytes themselves, and a large file is read by several threads at once.
class TContentSearch
{
public:
    TContentSearch(const QString &phrase, bool caseSensitive, bool wholeWord);

    enum class Result { Found, NotFound, Unreadable };
    // Only regular files are read; anything else is unreadable. A set cancel flag ends the
    // search between two pieces.
    Result searchFile(const FolderHandle &folder, const FileLayer::NativePath &name,
                      const std::atomic_bool *cancel = nullptr) const;
    // The same over bytes already in memory, handed over in pieces of pieceSize bytes (0: at once).
    Result searchBytes(const QByteArray &bytes, qsizetype pieceSize = 0) const;

    static bool isWordChar(QChar c);
    // The longest run of ASCII characters in phrase (of two or more) that every text holding the
    // phrase holds as the same bytes, without regard to case; empty when there is none.
    static QString asciiPart(const QString &phrase);
    // The characters that compare equal to the phrase's first character beyond ASCII without
    // regard to case; empty when it has none.
    static QStringList caseForms(const QString &phrase);

    // Called on the reading thread before each file is opened: tests stand in for a file on a
    // stalled network share with it.
    using ReadHook = void (*)(const QString &path);
    static void setReadHook(ReadHook hook);

    // Reads bytes at an offset; returns the count (less than asked only at the end) or -1.
    struct Source
    {
        virtual ~Source() = default;
        virtual qint64 readAt(char *data, qint64 len, qint64 offset) const = 0;
    };

private:
    Result search(const Source &src, qint64 size, qint64 piece, const std::atomic_bool *cancel) const;
    Result searchText(const Source &src, TextEncoding encoding, qint64 skip, qint64 piece,
                      const std::atomic_bool *cancel) const;

    QString m_phrase;
    Qt::CaseSensitivity m_cs;
    bool m_wholeWord;
    BytePhrase m_utf8;
    BytePhrase m_ansi;
    // Where m_utf8 is not usable: a file without asciiPart, or without any of caseForms, is ruled
    // out.
    BytePhrase m_utf8Part;
    std::vector<BytePhrase> m_utf8Forms;
    bool m_utf8Test = true; // whether the encoding of a file without mark matters
    // Whether it matters only for a whole word next to a byte beyond ASCII (an ASCII phrase).
    bool m_utf8TestAtMatch = false;
};
