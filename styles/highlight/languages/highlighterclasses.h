#pragma once

#include <QStringList>

// The class names that CreateHighlighter knows, in the order the module declares them.
QStringList HighlighterClassNames();
