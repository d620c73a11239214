#pragma once

#include <QString>

// The sample text of a language (stem "cpp", "pas", ...) from the highlighter resources;
// empty when there is none.
QString SynSampleText(const QString &stem);
