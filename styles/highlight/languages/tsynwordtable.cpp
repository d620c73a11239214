/*
 * Keeps words in an open-addressed hash table with linear probing, whose size is a power of two
 * and which is at most half full. insert grows the table through rehash, value probes it, and
 * setCaseless rebuilds it, because keys are stored lowered with SynScan::lowerAscii only in
 * caseless mode.
 */
#include "styles/highlight/languages/tsynwordtable.h"

#include "styles/highlight/languages/tsynscan.h"

void TSynWordTable::setCaseless(bool caseless)
{
    if (caseless == m_caseless)
        return;
    m_caseless = caseless;
    // Entries are reinserted under the new mode; in caseless mode, words that differ only in case
    // collapse to one key and the last one reinserted wins.
    QVector<Slot> old = m_slots;
    m_slots.clear();
    m_count = 0;
    for (const Slot &s : old)
        if (s.value >= 0)
            insert(s.word, s.value);
}

// Each UTF-16 unit is mixed in by XOR and then a multiply, lowered first in caseless mode so that
// both spellings of a word land in the same slot.
quint32 TSynWordTable::hashOf(QStringView word) const
{
    quint32 h = 2166136261u;
    for (QChar ch : word) {
        char16_t c = m_caseless ? SynScan::lowerAscii(ch.unicode()) : ch.unicode();
        h = (h ^ c) * 16777619u;
    }
    return h;
}

void TSynWordTable::rehash(int capacity)
{
    QVector<Slot> old = m_slots;
    m_slots = QVector<Slot>(capacity);
    m_count = 0;
    for (const Slot &s : old)
        if (s.value >= 0)
            insert(s.word, s.value);
}

void TSynWordTable::insert(QStringView word, int value)
{
    if (word.isEmpty() || value < 0)
        return;
    // This keeps at least one slot empty so the probe loops in insert and value always end: with
    // 16 slots the eighth word still fits, and the ninth doubles the table to 32.
    if ((m_count + 1) * 2 > m_slots.size())
        rehash(qMax(16, int(m_slots.size()) * 2));
    const quint32 mask = quint32(m_slots.size() - 1);
    quint32 i = hashOf(word) & mask;
    QString key = word.toString();
    if (m_caseless)
        for (QChar &ch : key)
            ch = QChar(SynScan::lowerAscii(ch.unicode()));
    while (m_slots[i].value >= 0) {
        if (m_slots[i].word == key) {
            m_slots[i].value = value;
            return;
        }
        i = (i + 1) & mask;
    }
    m_slots[i].word = key;
    m_slots[i].value = value;
    ++m_count;
    m_maxLength = qMax(m_maxLength, int(word.size()));
}

int TSynWordTable::value(QStringView word) const
{
    // Words longer than any inserted word cannot be present, and an empty table returns here
    // before a mask is taken from a zero-sized vector.
    if (m_count == 0 || word.size() > m_maxLength)
        return -1;
    const quint32 mask = quint32(m_slots.size() - 1);
    quint32 i = hashOf(word) & mask;
    for (;;) {
        const Slot &s = m_slots[i];
        if (s.value < 0)
            return -1;
        if (s.word.size() == word.size()) {
            bool same = true;
            for (qsizetype k = 0; k < word.size() && same; ++k) {
                char16_t a = word[k].unicode();
                char16_t b = s.word[k].unicode();
                // Only the looked-up word is lowered here, since the stored key already is.
                same = (m_caseless ? SynScan::lowerAscii(a) : a) == b;
            }
            if (same)
                return s.value;
        }
        i = (i + 1) & mask;
    }
}
