#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

// Gives a small number to a text that a line state must carry (a here-document's end word, an
// embedded language's state), so the state stays a plain number that compares by value.
// Shared by all highlighters of a kind and safe to use from several threads.
class TSynStateIntern
{
public:
    // The number of text (1 and up); equal texts get equal numbers.
    quint32 intern(const QString &text);
    // The text of a number given out before, or an empty text.
    QString text(quint32 id) const;

private:
    mutable QMutex m_mutex;
    QHash<QString, quint32> m_ids;
    QStringList m_texts;
};
