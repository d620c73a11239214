#pragma once

#include <QByteArray>
#include <QString>

#include <array>

enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

// A phrase as the bytes it takes in UTF-8 or in a single-byte ANSI code page, looked for in those
// bytes without decoding them. Letters compare through a table of byte classes, so that "Case
// Sensitive" off costs no more than on. Where bytes cannot decide (a phrase with letters beyond
// ASCII in UTF-8 without regard to case, a code page of several bytes a character), it is not
// usable and the text must be decoded.
class BytePhrase
{
public:
    BytePhrase() = default;
    static BytePhrase forUtf8(const QString &phrase, bool caseSensitive, bool wholeWord);
    static BytePhrase forAnsi(const QString &phrase, bool caseSensitive, bool wholeWord);

    bool usable() const { return m_usable; }
    // The encoding cannot hold the phrase, so no file in it has the phrase.
    bool impossible() const { return m_impossible; }
    qsizetype size() const { return m_pattern.size(); }
    bool wholeWord() const { return m_wholeWord; }

    // The first position p in [from, end - size()] where the phrase starts, or -1.
    qsizetype find(const uchar *data, qsizetype from, qsizetype end) const;
    // Whether the match at p stands between non-word characters. data[lo, end) are the bytes at
    // hand, at least four on either side of the match unless the text begins or ends sooner.
    bool standsAlone(const uchar *data, qsizetype p, qsizetype lo, qsizetype end) const;
    // Whether the bytes next to the match at p are ASCII or the text's ends: then they read the
    // same in UTF-8 and in the ANSI code page, and standsAlone need not know which it is.
    bool asciiAround(const uchar *data, qsizetype p, qsizetype lo, qsizetype end) const
    {
        const qsizetype after = p + m_pattern.size();
        return (p <= lo || data[p - 1] < 0x80) && (after >= end || data[after] < 0x80);
    }

private:
    // Sets m_probes for the first and last byte of the pattern where each stands for one byte, or
    // for two that differ only in bit 0x20 (a letter in two cases).
    void makeProbes();

    // The UTF-8 character that ends at p, or starts at p.
    static QChar charBefore(const uchar *data, qsizetype p, qsizetype lo);
    static QChar charAt(const uchar *data, qsizetype p, qsizetype end);

    bool m_usable = false;
    bool m_impossible = false;
    bool m_wholeWord = false;
    bool m_utf8 = false;
    bool m_folded = false;
    bool m_exact = false; // every byte stands for itself
    QByteArray m_pattern; // folded bytes
    std::array<uchar, 256> m_fold{};
    std::array<qsizetype, 256> m_shift{};
    std::array<char16_t, 256> m_ansiChars{};
    // Whether a byte is a word character on its own: every byte in the ANSI code page, the ASCII
    // ones in UTF-8 (the others are looked at as the characters they start or end).
    std::array<bool, 256> m_wordByte{};
    // A byte b is one the probe stands for when (b | orMask) == want.
    struct Probe
    {
        uchar want = 0;
        uchar orMask = 0;
    };
    std::array<Probe, 2> m_probes{};
    bool m_probed = false; // m_probes can find candidates 16 bytes at a time
};
