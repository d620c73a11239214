#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

// Decodes one line of an editor's UTF-8 bytes and remembers where each UTF-16 unit starts in
// the bytes, so that tokens found in the text can be styled byte-exact. A byte that starts no
// valid sequence becomes one U+FFFD of its own, so offsets never drift on damaged text.
class TLineDecoder
{
public:
    void decode(QByteArrayView bytes, bool utf8);

    const QString &text() const { return m_text; }
    // Byte offset of UTF-16 unit i (i == text().size() gives the byte length).
    int byteOffset(int i) const { return m_identity ? i : m_offsets.at(i); }

private:
    QString m_text;
    QList<int> m_offsets;
    bool m_identity = true;
};
