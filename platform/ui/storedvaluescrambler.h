#pragma once

#include <QString>

// Keyed, reversible scrambling of a stored value's text, so that values such as the time of the
// last update check are not kept as plain text. Not a protection against a determined reader.
class TStoredValueScrambler
{
public:
    // key: 12 characters; an empty key selects the built-in one.
    explicit TStoredValueScrambler(const QString &key = QString());

    QString scramble(const QString &text) const;
    // Returns false (and leaves *text alone) when the input was not made by scramble() with this key.
    bool unscramble(const QString &scrambled, QString *text) const;

    static QString defaultKey();

private:
    QByteArray m_key;
};
