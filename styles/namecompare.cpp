/*
 * Compares names with only ASCII letters folded, working on UTF-16 code units one by one. The
 * three functions fold the same way, so UpperAZ keys, SameTextAZ and a zero result from
 * CompareTextAZ all agree.
 */
#include "styles/namecompare.h"

namespace {

inline char16_t upperAZ(char16_t c)
{
    // Only a to z move, down by 32 to A to Z; "é" and "É" stay different.
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

} // namespace

bool SameTextAZ(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (upperAZ(a[i].unicode()) != upperAZ(b[i].unicode()))
            return false;
    }
    return true;
}

int CompareTextAZ(QStringView a, QStringView b)
{
    // Folded code units are compared up to the shorter length: "abc" against "ABD" stops at C < D
    // and gives -1.
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = upperAZ(a[i].unicode());
        const char16_t y = upperAZ(b[i].unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    // With equal prefixes the length decides: "ab" comes before "ABC".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

QString UpperAZ(QStringView text)
{
    // The output has the same length; each code unit is folded on its own, so surrogates pass
    // through unchanged.
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = QChar(upperAZ(text[i].unicode()));
    return out;
}
