#pragma once

#include <QStringView>

// "*" matches any run of characters, "?" any single one; letters compare without regard to case.
// No other character is special.
bool WildcardMatch(QStringView pattern, QStringView text);

// A name mask as the file system's own wildcard search reads it: "*" and "*.*" match every name,
// a mask ending with "." also matches a name without extension, a "?" matches no character where
// the name has a dot or ends, a "*" before a dot stops at the name's last dot, and a dot before a
// wildcard also matches the name's end.
bool NameMaskMatch(QStringView mask, QStringView name);
