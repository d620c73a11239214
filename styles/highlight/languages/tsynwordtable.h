#pragma once

#include <QString>
#include <QStringView>
#include <QVector>

// A fixed set of words, each with a small value (an attribute index), looked up by a view of
// the line without building a string: the hot path of every keyword-coloured tokenizer.
class TSynWordTable
{
public:
    explicit TSynWordTable(bool caseless = false) : m_caseless(caseless) {}

    void setCaseless(bool caseless);
    bool caseless() const { return m_caseless; }
    // Adds or replaces a word; the last value given wins.
    void insert(QStringView word, int value);
    // The value of word, or -1.
    int value(QStringView word) const;
    bool isEmpty() const { return m_count == 0; }
    int count() const { return m_count; }

private:
    struct Slot
    {
        QString word;
        int value = -1;
    };
    quint32 hashOf(QStringView word) const;
    void rehash(int capacity);

    QVector<Slot> m_slots;
    int m_count = 0;
    int m_maxLength = 0;
    bool m_caseless = false;
};
