/*
 * Maps texts to small numbers and back under one mutex, handing out ids in the order texts are
 * first seen.
 */
#include "styles/highlight/languages/tsynstateintern.h"

#include <QMutexLocker>

quint32 TSynStateIntern::intern(const QString &text)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_ids.constFind(text);
    if (it != m_ids.constEnd())
        return *it;
    m_texts.append(text);
    // The id is the list size after appending, so id n reads back from index n-1 and 0 is never
    // given out.
    const quint32 id = quint32(m_texts.size());
    m_ids.insert(text, id);
    return id;
}

QString TSynStateIntern::text(quint32 id) const
{
    QMutexLocker lock(&m_mutex);
    if (id == 0 || id > quint32(m_texts.size()))
        return {};
    return m_texts.at(int(id - 1));
}
