#pragma once

#include <QStringView>

// "*" matches any run of characters, "?" any single one; letters compare without regard to case.
// No other character is special.
bool WildcardMatch(QStringView pattern, QStringView text);

// A name mask as the file system's own wildcard search reads it: "*" and "*.*" match every name,
// and a mask ending with "." also matches a name without extension.
bool NameMaskMatch(QStringView mask, QStringView name);
