#pragma once

#include <QStringList>

// Command-line parameters 1..n whose bytes do not survive the way to a file name and back (on Linux,
// bytes that are not valid in the locale's encoding, UTF-8 as a rule): such a name cannot be
// opened through it. Each is given as the program sees it (with replacement characters). Empty on
// Windows, where parameters arrive as UTF-16.
QStringList ParametersWithLossyNames(int argc, const char *const *argv);

// What the user is told of a file whose name the program holds only with replacement characters.
QString LossyNameMessage(const QString &shownName);
