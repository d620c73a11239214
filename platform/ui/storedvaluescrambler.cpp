/*
 * Scrambles text into a "~" followed by uppercase hex, and reverses it. Each UTF-8 byte is XORed
 * with a repeating key byte and a running chain byte. The chain is seeded from the byte count and
 * advanced from each scrambled byte, so unscramble can rebuild it from the stored bytes alone.
 * Both methods must keep the same seed and the same update.
 */
#include "platform/ui/storedvaluescrambler.h"

#include <QStringDecoder>

namespace {
// Fixed 12-character key; changing it makes every stored scrambled value unreadable.
const char kDefaultKey[] = "kT4r!nEl#v9Q";
const char kPrefix = '~';
}

// An empty key falls back to the built-in one. The key is kept as UTF-8 bytes and indexed modulo
// its byte length.
TStoredValueScrambler::TStoredValueScrambler(const QString &key)
    : m_key((key.isEmpty() ? defaultKey() : key).toUtf8())
{
}

QString TStoredValueScrambler::defaultKey()
{
    return QString::fromLatin1(kDefaultKey);
}

QString TStoredValueScrambler::scramble(const QString &text) const
{
    const QByteArray plain = text.toUtf8();
    QByteArray out;
    out.reserve(plain.size() + 1);
    // A running byte makes equal characters scramble differently along the text.
    quint8 chain = static_cast<quint8>(plain.size() * 31 + 7);
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const quint8 k = static_cast<quint8>(m_key.at(i % m_key.size()));
        const quint8 c = static_cast<quint8>(plain.at(i)) ^ k ^ chain;
        out.append(static_cast<char>(c));
        // The chain advances from the scrambled byte c, not the plain one, which lets unscramble
        // recompute it from its input. For a 3-byte text the seed is 3*31+7 = 100; for 9 bytes it
        // is 286, truncated to 30.
        chain = static_cast<quint8>(chain * 5 + c + 1);
    }
    // A 3-byte text gives "~" and six hex digits; an empty text gives "~" alone, which unscrambles
    // back to an empty string.
    return QLatin1Char(kPrefix) + QString::fromLatin1(out.toHex().toUpper());
}

bool TStoredValueScrambler::unscramble(const QString &scrambled, QString *text) const
{
    // Needs the prefix and an even count of hex digits, two per scrambled byte.
    if (!scrambled.startsWith(QLatin1Char(kPrefix)) || (scrambled.size() - 1) % 2 != 0)
        return false;
    const QString hex = scrambled.mid(1);
    // Hex digits of either case are accepted; anything else rejects the input before decoding.
    for (const QChar ch : hex) {
        if (!ch.isDigit() && !(ch >= QLatin1Char('A') && ch <= QLatin1Char('F'))
            && !(ch >= QLatin1Char('a') && ch <= QLatin1Char('f')))
            return false;
    }
    const QByteArray data = QByteArray::fromHex(hex.toLatin1());
    QByteArray plain;
    plain.reserve(data.size());
    // The seed uses the scrambled byte count, which equals the plain byte count it was made from.
    quint8 chain = static_cast<quint8>(data.size() * 31 + 7);
    for (qsizetype i = 0; i < data.size(); ++i) {
        const quint8 k = static_cast<quint8>(m_key.at(i % m_key.size()));
        const quint8 c = static_cast<quint8>(data.at(i));
        plain.append(static_cast<char>(c ^ k ^ chain));
        chain = static_cast<quint8>(chain * 5 + c + 1);
    }
    // Bytes that do not decode as UTF-8 return false, and *text is not touched.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString result = decoder.decode(plain);
    if (decoder.hasError())
        return false;
    // A null text just tests whether the input decodes.
    if (text)
        *text = result;
    return true;
}
