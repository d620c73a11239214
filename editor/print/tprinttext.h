#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

// The lines a print job was given, held once and never changed: either the editor's UTF-8 text
// with where each line starts, or a list of lines. Lines are decoded only when asked for, so a
// large document costs one copy of its bytes until pages are painted.
class TPrintText
{
public:
    static std::shared_ptr<const TPrintText> fromLines(const QStringList &lines);
    // utf8: the whole text with its line breaks (CR LF, LF or CR), split as the editor splits it;
    // lineCount: the editor's count of lines, 0 for an empty text.
    static std::shared_ptr<const TPrintText> fromUtf8(QByteArrayView utf8, int lineCount);

    int lineCount() const { return m_utf8Lines ? m_lineCount : int(m_list.size()); }
    QString line(int i) const;
    // Whether the lines are held as UTF-8 (utf8Line) or as a list (listLine).
    bool isUtf8() const { return m_utf8Lines; }
    QByteArrayView utf8Line(int i) const;
    QStringView listLine(int i) const { return m_list.at(i); }
    // Whether utf8 is the text this was made from, so that the same text is not taken again.
    bool sameUtf8(QByteArrayView utf8) const;
    QStringList lines() const;

private:
    bool m_utf8Lines = false;
    QStringList m_list;
    QByteArray m_bytes;
    QList<qsizetype> m_starts; // lineCount + 1 entries; the last is past the text
    int m_lineCount = 0;
};
